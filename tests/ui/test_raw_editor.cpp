// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "raw_editor_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

// The raw tab on its own, bound to a text held by the test.
class TestRawEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTextWithoutReportingAChange();
    void everyEditIsReported();
    void ownerReplacementIsShownButNotReported();
    void unchangedTextIsNotSetAgain();
    void hiddenViewIsFilledWhenShown();
    void ownerChangeReplacesOnlyWhatDiffers_data();
    void ownerChangeReplacesOnlyWhatDiffers();
    void nonBreakingSpacesSurviveAnEdit();
    void buttonsAndShortcut();
    void syntaxHelp();
    void validationBox();
};

namespace {
struct BoundEditor {
    QString text;
    int changes = 0;
    int parses = 0;
    int saves = 0;
    QWidget window;
    RawEditorView* view = nullptr;

    explicit BoundEditor(QString initial) : text(std::move(initial)) {
        RawEditorView::Binding binding;
        binding.readText = [this] { return text; };
        binding.writeText = [this](const QString& t) {
            text = t;
            view->reload(); // the owner's change announcement comes straight back
        };
        binding.onParse = [this] { ++parses; };
        binding.onSave = [this] { ++saves; };
        binding.onChanged = [this] { ++changes; };
        view = new RawEditorView(binding, &window);
        window.resize(700, 600);
        view->resize(700, 600);
        window.show();
    }
    QPlainTextEdit* editor() const { return view->findChild<QPlainTextEdit*>(QStringLiteral("rawTextEditor")); }
};
} // namespace

void TestRawEditor::showsTextWithoutReportingAChange() {
    BoundEditor bound(QStringLiteral("Host a\n  User b\n"));
    QCOMPARE(bound.editor()->toPlainText(), bound.text);
    QCOMPARE(bound.changes, 0);
    QVERIFY(bound.editor()->font().fixedPitch() || QFontInfo(bound.editor()->font()).fixedPitch());
}

void TestRawEditor::everyEditIsReported() {
    BoundEditor bound(QStringLiteral("Host a\n"));
    bound.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(bound.editor(), QStringLiteral("Host b"));
    QCOMPARE(bound.text, QStringLiteral("Host a\nHost b"));
    QCOMPARE(bound.changes, 6);
    QTest::keyClick(bound.editor(), Qt::Key_Z, Qt::ControlModifier); // undo is an edit too
    QVERIFY(bound.changes > 6);
    QCOMPARE(bound.text, bound.editor()->toPlainText());
}

void TestRawEditor::ownerReplacementIsShownButNotReported() {
    // The owner replaces the text on reload and after a structured save, and sets the dirty state
    // itself; reporting those as edits would mark a just-saved file as unsaved.
    BoundEditor bound(QStringLiteral("Host a\n"));
    bound.text = QStringLiteral("Host replaced\n");
    bound.view->reload();
    QCOMPARE(bound.editor()->toPlainText(), QStringLiteral("Host replaced\n"));
    QCOMPARE(bound.changes, 0);
}

void TestRawEditor::unchangedTextIsNotSetAgain() {
    BoundEditor bound(QStringLiteral("Host a\nHost b\n"));
    QTextCursor cursor = bound.editor()->textCursor();
    cursor.setPosition(3);
    bound.editor()->setTextCursor(cursor);
    const int revision = bound.editor()->document()->revision();
    bound.view->reload();
    QCOMPARE(bound.editor()->document()->revision(), revision);
    QCOMPARE(bound.editor()->textCursor().position(), 3);
}

void TestRawEditor::hiddenViewIsFilledWhenShown() {
    // Never shown: the text is not even read, so a start with a large file builds no document.
    QString text = QStringLiteral("Host a\n");
    int reads = 0;
    RawEditorView::Binding binding;
    binding.readText = [&] {
        ++reads;
        return text;
    };
    int changes = 0;
    binding.onChanged = [&] { ++changes; };
    QWidget window;
    auto* view = new RawEditorView(binding, &window);
    auto* editor = view->findChild<QPlainTextEdit*>(QStringLiteral("rawTextEditor"));
    QCOMPARE(reads, 0);
    QVERIFY(editor->document()->isEmpty());
    QVERIFY(view->isStale());

    window.show();
    QCOMPARE(editor->toPlainText(), text);
    QVERIFY(!view->isStale());

    // Hidden again (another tab shown): the owner's replacements only mark the text stale, and the
    // last one is shown on the next show, as the owner's text and not as an edit.
    view->hide();
    text = QStringLiteral("Host b\n");
    view->reload();
    text = QStringLiteral("Host c\n");
    view->reload();
    QCOMPARE(editor->toPlainText(), QStringLiteral("Host a\n"));
    QVERIFY(view->isStale());
    view->show();
    QCOMPARE(editor->toPlainText(), QStringLiteral("Host c\n"));
    QCOMPARE(changes, 0);

    // Shown again with nothing changed: the document is left alone, cursor and undo history too.
    const int revision = editor->document()->revision();
    view->hide();
    view->show();
    QCOMPARE(editor->document()->revision(), revision);

    // A typed edit after the refill reaches the owner as before.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_X);
    QCOMPARE(changes, 1);

    // A jump to a line while hidden goes to the line of the owner's text, not of the stale one.
    view->hide();
    text = QStringLiteral("Host a\nHost b\nHost c\n");
    view->reload();
    view->showLine(3);
    QCOMPARE(editor->textCursor().blockNumber(), 2);
    QCOMPARE(editor->toPlainText(), text);
    QCOMPARE(changes, 1);
}

void TestRawEditor::ownerChangeReplacesOnlyWhatDiffers_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString three = QStringLiteral("Host a\n  User x\nHost b\n  User y\nHost c\n  User z\n");
    QTest::newRow("a value in the middle") << three << QString(three).replace(u'y', QStringLiteral("yyy"));
    QTest::newRow("a block inserted") << three << QString(three).insert(14, QStringLiteral("Host n\n  Port 2\n"));
    QTest::newRow("a block removed") << three << QString(three).remove(14, 16);
    QTest::newRow("added at the start") << three << QStringLiteral("# top\n") + three;
    QTest::newRow("added at the end") << three << three + QStringLiteral("Host d\n");
    QTest::newRow("a repeated line doubled") << QStringLiteral("x\nx\nx\n") << QStringLiteral("x\nx\nx\nx\n");
    QTest::newRow("non-breaking space") << three << QString(three).replace(u'z', QChar(0x00A0));
    // U+1F600 and U+1F601 share their first UTF-16 half, U+1F600 and U+2F600 their second.
    QTest::newRow("characters beyond the BMP")
        << three + QStringLiteral("# \U0001F600\n") << three + QStringLiteral("# \U0001F601\n");
    QTest::newRow("beyond the BMP, same second half")
        << QStringLiteral("# \U0001F600 x\n") + three << QStringLiteral("# \U0002F600 x\n") + three;
    QTest::newRow("CR LF text") << QStringLiteral("Host a\r\n  User x\r\n") << QStringLiteral("Host a\r\n  User y\r\n");
    QTest::newRow("all replaced") << three << QStringLiteral("Host q\n");
    QTest::newRow("emptied") << three << QString();
}

void TestRawEditor::ownerChangeReplacesOnlyWhatDiffers() {
    // The owner's text after a structured save differs in a few lines; what the editor holds must be
    // that text exactly, not an edit, and not something Ctrl+Z takes back.
    QFETCH(QString, before);
    QFETCH(QString, after);
    BoundEditor bound(before);
    bound.text = after;
    bound.view->reload();
    QString shown = bound.editor()->document()->toRawText();
    shown.replace(QChar::ParagraphSeparator, u'\n');
    if (after.contains(u'\r'))
        QCOMPARE(bound.editor()->toPlainText(), QString(after).remove(u'\r')); // as setPlainText shows it
    else
        QCOMPARE(shown, after);
    QCOMPARE(bound.changes, 0);
    QVERIFY(!bound.editor()->document()->isUndoAvailable());
    // The next typed edit reports the whole text as the owner now holds it plus the key.
    bound.editor()->moveCursor(QTextCursor::Start);
    QTest::keyClick(bound.editor(), Qt::Key_Q);
    QCOMPARE(bound.changes, 1);
    QVERIFY(bound.text.startsWith(u'q'));
    if (!after.contains(u'\r'))
        QCOMPARE(bound.text, u'q' + after);
}

void TestRawEditor::nonBreakingSpacesSurviveAnEdit() {
    const QString withNbsp = QStringLiteral("Host a\n  User\u00A0b\n");
    BoundEditor bound(withNbsp);
    bound.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(bound.editor(), Qt::Key_X);
    QCOMPARE(bound.text, withNbsp + u'x');
}

void TestRawEditor::buttonsAndShortcut() {
    BoundEditor bound{QString()};
    QTest::mouseClick(bound.view->findChild<QPushButton*>(QStringLiteral("parseRawButton")), Qt::LeftButton);
    QTest::mouseClick(bound.view->findChild<QPushButton*>(QStringLiteral("saveRawButton")), Qt::LeftButton);
    QCOMPARE(bound.parses, 1);
    QCOMPARE(bound.saves, 1);

    QApplication::setActiveWindow(&bound.window);
    QVERIFY(QTest::qWaitForWindowActive(&bound.window));
    bound.editor()->setFocus();
    QTest::keyClick(bound.editor(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(bound.saves, 2);
    QCOMPARE(bound.changes, 0);

    // Hidden (another tab shown), the shortcut does not answer.
    bound.view->hide();
    QTest::keyClick(&bound.window, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(bound.saves, 2);
}

void TestRawEditor::syntaxHelp() {
    BoundEditor bound{QString()};
    auto* help = bound.view->findChild<QGroupBox*>(QStringLiteral("syntaxHelpBox"));
    QCOMPARE(help->title(), QStringLiteral("SSH syntax hulp"));
    QStringList lines;
    for (QLabel* label : help->findChildren<QLabel*>(QStringLiteral("syntaxHelpLine")))
        lines.append(label->text());
    QCOMPARE(lines, (QStringList{
                        QStringLiteral("• Start hostblokken met: Host <alias of patroon>"),
                        QStringLiteral("• Veelgebruikte opties: HostName, User, Port, IdentityFile"),
                        QStringLiteral("• Forwarding opties: LocalForward, RemoteForward, DynamicForward"),
                        QStringLiteral("• Groepen label je met: # Group: werk, klanten"),
                        QStringLiteral("• Disabled host: # Host old-server"),
                    }));
}

void TestRawEditor::validationBox() {
    BoundEditor bound{QString()};
    auto* box = bound.view->findChild<QGroupBox*>(QStringLiteral("validationBox"));
    auto* list = bound.view->findChild<QPlainTextEdit*>(QStringLiteral("parseErrorList"));
    QCOMPARE(box->title(), QStringLiteral("Validatie"));
    QVERIFY(!box->isVisible());

    const SSHParseError error{12, QStringLiteral("Ongeldige host-regel: Host")};
    QCOMPARE(RawEditorView::errorLine(error), QStringLiteral("Regel 12: Ongeldige host-regel: Host"));
    bound.view->setParseErrors({error});
    QVERIFY(box->isVisible());
    QCOMPARE(list->toPlainText(), QStringLiteral("Regel 12: Ongeldige host-regel: Host"));

    // A few errors: the list is as high as its lines, not the full limit, and nothing scrolls.
    const QList<SSHParseError> few{{3, QStringLiteral("Ongeldige host-regel: a")},
                                   {7, QStringLiteral("Ongeldige host-regel: b")},
                                   {9, QStringLiteral("Ongeldige host-regel: c")}};
    bound.view->setParseErrors(few);
    QApplication::processEvents();
    const int lineHeight = QFontMetrics(list->font()).lineSpacing();
    QVERIFY2(list->height() >= 3 * lineHeight, qPrintable(QString::number(list->height())));
    QVERIFY2(list->height() < 120 && list->height() <= 4 * lineHeight + 24,
             qPrintable(QString::number(list->height())));
    QCOMPARE(list->verticalScrollBar()->maximum(), 0);

    QList<SSHParseError> many;
    for (int line = 1; line <= 200; ++line)
        many.append({line, QStringLiteral("Onbekende regel")});
    bound.view->setParseErrors(many);
    QApplication::processEvents();
    QVERIFY(list->height() <= 120);
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QCOMPARE(list->document()->blockCount(), 200);

    bound.view->setParseErrors({});
    QVERIFY(!box->isVisible());
}

QTEST_MAIN(TestRawEditor)
#include "test_raw_editor.moc"
