// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The raw editor as a code editor: colours, find and replace, going to an error's line, keyword
// completion and the keyword help line, all through the raw tab a user sees.

#include "code_editor.h"
#include "find_bar.h"
#include "raw_editor_view.h"
#include "ssh_config_highlighter.h"
#include "ssh_keywords.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QtTest>

using Role = SSHConfigHighlighter::Role;
// Makes the enum a meta type, which is what addColumn<Role> and QFETCH work with. The macro has to
// stand outside any namespace and ahead of those uses.
Q_DECLARE_METATYPE(SSHConfigHighlighter::Role)

class TestCodeEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colours_data();
    void colours();
    void switchedOffBlockFollowsEdits();
    void onlyShownLinesAreColoured();
    void errorLinesAreUnderlined();
    void darkPaletteGetsDarkColours();
    void findWithKeyboard();
    void replaceAndReplaceAll();
    void clickOnErrorGoesToItsLine();
    void showLineWhileAnotherTabIsShown();
    void completionOffersKeywords();
    void keywordHelpFollowsCursor();
};

namespace {
// A raw editor in a window of its own, tied to a plain string: the view reads its text from the
// string and writes edits back, so a test sees an edit by comparing text. The callbacks hold a
// pointer to this object. Members are destroyed in reverse order, so the window and the view
// inside it go before the text they use.
struct BoundView {
    QString text;
    QWidget window;
    // Owned by window as its child, so nothing here deletes it.
    RawEditorView* view = nullptr;

    explicit BoundView(QString initial) : text(std::move(initial)) {
        RawEditorView::Binding binding;
        binding.readText = [this] { return text; };
        binding.writeText = [this](const QString& t) { text = t; };
        view = new RawEditorView(binding, &window);
        window.resize(800, 700);
        // The window has no layout, so the view needs its size set by hand. The height also
        // decides how many lines count as shown, which the colouring tests depend on.
        view->resize(800, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
        editor()->setFocus();
        // Colours the shown lines at once, so a test can read formats right after construction
        // without waiting for events.
        editor()->highlighter()->highlightVisibleBlocks();
    }
    CodeEditor* editor() const { return view->editor(); }
    // Lines are counted from 1, as the user sees them, and document blocks from 0.
    QTextBlock block(int line) const { return editor()->document()->findBlockByNumber(line - 1); }
    void placeCursor(int line, int column) const {
        QTextCursor cursor(block(line));
        cursor.setPosition(block(line).position() + column);
        editor()->setTextCursor(cursor);
    }
};

// The colour (and underline) the user sees at a column of a line.
QTextCharFormat formatAt(const QTextBlock& block, int column) {
    // Highlighters put their formats in the layout of a block, not in the document's own character
    // formats, so they are read there. Ranges that overlap are merged in order: a later one wins
    // only for the properties it sets, which lets an underline and a colour come from two ranges.
    // A range starting at 2 with length 5 covers columns 2 to 6.
    QTextCharFormat merged;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (column >= range.start && column < range.start + range.length)
            merged.merge(range.format);
    return merged;
}

const QString sample = QStringLiteral("Include /etc/ssh/extra.conf\n"
                                      "# PRODUCTION\n"
                                      "# Group: werk, klanten\n"
                                      "Host web\n"
                                      "  HostName=web.example.com\n"
                                      "  Bogus value\n"
                                      "  # a note\n"
                                      "# Host old-server\n"
                                      "#   User legacy\n"
                                      "Host next\n"
                                      "  # another note\n"
                                      "Match user bob\n"
                                      "# Host old-again\n"
                                      "  User live\n"
                                      "# after a live line\n"
                                      "#\u00A0Group: nbsp\n");
} // namespace

void TestCodeEditor::colours_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Role>("role");
    QTest::newRow("directive keyword") << 1 << 0 << Role::Keyword;
    QTest::newRow("directive value") << 1 << 10 << Role::Value;
    QTest::newRow("heading") << 2 << 4 << Role::HeadingComment;
    QTest::newRow("group comment") << 3 << 10 << Role::GroupComment;
    QTest::newRow("host keyword") << 4 << 0 << Role::BlockKeyword;
    QTest::newRow("host pattern") << 4 << 6 << Role::Value;
    QTest::newRow("option after =") << 5 << 2 << Role::Keyword;
    QTest::newRow("value after =") << 5 << 12 << Role::Value;
    QTest::newRow("unknown keyword") << 6 << 3 << Role::UnknownKeyword;
    QTest::newRow("comment in block") << 7 << 4 << Role::Comment;
    QTest::newRow("disabled host line") << 8 << 10 << Role::Disabled;
    QTest::newRow("disabled option") << 9 << 6 << Role::Disabled;
    QTest::newRow("comment after the next host") << 11 << 4 << Role::Comment;
    QTest::newRow("match keyword") << 12 << 1 << Role::BlockKeyword;
    // A live line after a switched-off block is read into the block before it: the switched-off block
    // ends there.
    QTest::newRow("live line after disabled block") << 14 << 2 << Role::Keyword;
    QTest::newRow("comment after that live line") << 15 << 3 << Role::Comment;
    // The parser reads a group line here: it trims the no-break space after "#".
    QTest::newRow("group after a no-break space") << 16 << 5 << Role::GroupComment;
}

// The expected colour is asked from the highlighter itself by role, so the test checks which role
// a place gets and no fixed colour value.
void TestCodeEditor::colours() {
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Role, role);
    BoundView bound(sample);
    const QTextCharFormat expected = bound.editor()->highlighter()->format(role);
    const QTextCharFormat shown = formatAt(bound.block(line), column);
    QCOMPARE(shown.foreground().color(), expected.foreground().color());
    QCOMPARE(shown.fontItalic(), expected.fontItalic());
    // The wavy underline belongs to parse errors, and none are set here, so even the unknown
    // keyword has none.
    QCOMPARE(shown.underlineStyle(), QTextCharFormat::NoUnderline);
}

void TestCodeEditor::switchedOffBlockFollowsEdits() {
    // A long switched-off block: its lower lines are coloured only once scrolled to, long after the
    // "# Host" line that decides their colour.
    QString text = QStringLiteral("Host a\n# Host old\n");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("#   User u%1\n").arg(i);
    BoundView bound(text);
    SSHConfigHighlighter* highlighter = bound.editor()->highlighter();
    // Both reference colours are taken up front; each check below asks which of the two a line
    // has.
    const QColor disabled = highlighter->format(Role::Disabled).foreground().color();
    const QColor comment = highlighter->format(Role::Comment).foreground().color();

    bound.view->showLine(250);
    QCOMPARE(formatAt(bound.block(250), 5).foreground().color(), disabled);

    // Switching the block on turns its lines into ordinary comments, also those out of sight.
    bound.view->showLine(1);
    QTextCursor cursor(bound.block(2));
    // Selects the two characters "# " so that removing them turns the comment into a live Host
    // line.
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    cursor.removeSelectedText();
    QCOMPARE(bound.block(2).text(), QStringLiteral("Host old"));
    // Asks for the colouring directly instead of waiting for the event loop.
    highlighter->highlightVisibleBlocks();
    QCOMPARE(formatAt(bound.block(3), 5).foreground().color(), comment);
    bound.view->showLine(250);
    // This line was already coloured as switched off, so the edit far above must have made that
    // old colour void.
    QCOMPARE(formatAt(bound.block(250), 5).foreground().color(), comment);

    // And back: undo restores the switched-off colours.
    bound.view->showLine(1);
    // The removal was one edit, so a single undo brings the "# " back.
    bound.editor()->undo();
    bound.view->showLine(250);
    QCOMPARE(formatAt(bound.block(250), 5).foreground().color(), disabled);
}

void TestCodeEditor::onlyShownLinesAreColoured() {
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("Host h%1\n  User u\n").arg(i);
    BoundView bound(QStringLiteral("Host a\n"));
    auto* gutter = bound.editor()->findChild<QWidget*>(QStringLiteral("lineNumberArea"));
    // Measured while the document is tiny, to compare with the width after the long text is
    // loaded.
    const int narrow = gutter->width();
    bound.text = text;
    // The new string was set behind the view's back; reload fetches it through the readText
    // callback.
    bound.view->reload();
    // Five-digit line numbers need a wider gutter, and get it.
    QVERIFY(gutter->width() > narrow);
    QCOMPARE(gutter->width(), bound.editor()->lineNumberAreaWidth());
    QVERIFY(!bound.block(1).layout()->formats().isEmpty());
    // Colouring all lines at load would cost time in proportion to the file. A line without
    // formats shows that it was left alone until needed.
    QVERIFY(bound.block(9000).layout()->formats().isEmpty());
    bound.view->showLine(9000);
    QVERIFY(!bound.block(9000).layout()->formats().isEmpty());
}

void TestCodeEditor::errorLinesAreUnderlined() {
    BoundView bound(sample);
    // The error's line number counts from 1, so 6 is the "Bogus value" line, and column 3 lies
    // within its first word.
    bound.view->setParseErrors({{6, QStringLiteral("Ongeldige host-regel: Bogus value")}});
    QCOMPARE(formatAt(bound.block(6), 3).underlineStyle(), QTextCharFormat::WaveUnderline);
    // The colours stay under the underline.
    QCOMPARE(formatAt(bound.block(6), 3).foreground().color(),
             bound.editor()->highlighter()->format(Role::UnknownKeyword).foreground().color());
    // The line above stays plain, so the underline is neither one line off nor spread over its
    // neighbours.
    QCOMPARE(formatAt(bound.block(5), 3).underlineStyle(), QTextCharFormat::NoUnderline);

    // An empty list takes away the underlines set before.
    bound.view->setParseErrors({});
    QCOMPARE(formatAt(bound.block(6), 3).underlineStyle(), QTextCharFormat::NoUnderline);
}

void TestCodeEditor::darkPaletteGetsDarkColours() {
    BoundView bound(sample);
    const QColor light = formatAt(bound.block(5), 3).foreground().color();
    QPalette dark = bound.editor()->palette();
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    // Only the editor's palette changes. The test does not ask for new colours afterwards, so the
    // editor has to react to the change by itself.
    bound.editor()->setPalette(dark);
    const QColor shown = formatAt(bound.block(5), 3).foreground().color();
    QVERIFY(shown != light);
    QCOMPARE(shown, bound.editor()->highlighter()->format(Role::Keyword).foreground().color());
    // Readable on the dark background: clearly lighter than it.
    QVERIFY(shown.lightness() > 128);
}

void TestCodeEditor::findWithKeyboard() {
    BoundView bound(QStringLiteral("Host a\n  User x\nHost b\n  User y\n"));
    FindBar* bar = bound.view->findBar();
    QVERIFY(!bar->isVisible());
    QTest::keyClick(bound.editor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->findField()->hasFocus());
    QVERIFY(!bar->findChild<QWidget*>(QStringLiteral("replaceRow"))->isVisible());

    QTest::keyClicks(bar->findField(), QStringLiteral("user"));
    QTest::keyClick(bar->findField(), Qt::Key_Return);
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 1);
    // The search ignores case: typing "user" selects "User" as it stands in the text.
    QCOMPARE(bound.editor()->textCursor().selectedText(), QStringLiteral("User"));
    QTest::keyClick(bar->findField(), Qt::Key_Return);
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 3);
    // Past the last match it wraps to the first, and Shift+Enter goes back.
    QTest::keyClick(bar->findField(), Qt::Key_Return);
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 1);
    QTest::keyClick(bar->findField(), Qt::Key_Return, Qt::ShiftModifier);
    // From the first match, going back wraps to the last one.
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 3);

    bar->findField()->setText(QStringLiteral("absent"));
    QTest::keyClick(bar->findField(), Qt::Key_Return);
    // A miss leaves the cursor at the last match and reports itself in the status label.
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 3);
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("findStatusLabel"))->text(), QStringLiteral("Niet gevonden"));

    QTest::keyClick(bar->findField(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(bound.editor()->hasFocus());
    // Escape in the text closes it as well.
    QTest::keyClick(bound.editor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    bound.editor()->setFocus();
    QTest::keyClick(bound.editor(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // Searching must not write anything back through the binding.
    QCOMPARE(bound.text, QStringLiteral("Host a\n  User x\nHost b\n  User y\n"));
}

void TestCodeEditor::replaceAndReplaceAll() {
    BoundView bound(QStringLiteral("Host a\n  User old\nHost b\n  User old\nHost c\n  User old\n"));
    FindBar* bar = bound.view->findBar();
    QTest::keyClick(bound.editor(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->findChild<QWidget*>(QStringLiteral("replaceRow"))->isVisible());

    QTest::keyClicks(bar->findField(), QStringLiteral("old"));
    QTest::keyClicks(bar->replaceField(), QStringLiteral("new"));
    // The first press selects a match, the second replaces it and moves on.
    QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("replaceButton")), Qt::LeftButton);
    QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("replaceButton")), Qt::LeftButton);
    QCOMPARE(bound.text, QStringLiteral("Host a\n  User new\nHost b\n  User old\nHost c\n  User old\n"));
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 3);

    // The replacement holding the search text must not be found again.
    bar->findField()->setText(QStringLiteral("User"));
    bar->replaceField()->setText(QStringLiteral("User User"));
    // The return value is the number of replacements, one on each User line. Searching again
    // inside the inserted "User User" would give a higher count, or never end.
    QCOMPARE(bar->replaceAll(), 3);
    QCOMPARE(bound.text, QStringLiteral("Host a\n  User User new\nHost b\n  User User old\nHost c\n  User User old\n"));
    // One undo step takes all of them back.
    bound.editor()->undo();
    QCOMPARE(bound.text, QStringLiteral("Host a\n  User new\nHost b\n  User old\nHost c\n  User old\n"));
}

void TestCodeEditor::clickOnErrorGoesToItsLine() {
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("Host h%1\n").arg(i);
    BoundView bound(text);
    bound.view->setParseErrors(
        {{5, QStringLiteral("Ongeldige host-regel: a")}, {120, QStringLiteral("Ongeldige host-regel: b")}});
    // Lets the error list be laid out before the position of a line in it is asked.
    QApplication::processEvents();
    auto* list = bound.view->findChild<QPlainTextEdit*>(QStringLiteral("parseErrorList"));
    // The second error is block 1 of the list.
    QTextCursor second(list->document()->findBlockByNumber(1));
    // cursorRect is in viewport coordinates, and the viewport is the widget that takes the mouse
    // in a text edit, so the click goes there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cursorRect(second).center());
    QCOMPARE(bound.editor()->textCursor().blockNumber(), 119);
    // The top left corner shows which line is first on screen: the line is scrolled to the top and
    // not merely into view.
    QCOMPARE(bound.editor()->cursorForPosition(QPoint(0, 0)).blockNumber(), 119);
    QVERIFY(bound.editor()->hasFocus());

    // The main window's way to the same place.
    bound.view->showLine(7);
    QCOMPARE(bound.editor()->cursorForPosition(QPoint(0, 0)).blockNumber(), 6);
    bound.view->showLine(100000);
    QCOMPARE(bound.editor()->textCursor().blockNumber(), bound.editor()->document()->blockCount() - 1);
    QCOMPARE(bound.text, text); // going somewhere edits nothing
}

void TestCodeEditor::showLineWhileAnotherTabIsShown() {
    // The window scrolls the raw text to the selected host while the host list is the tab in front.
    QString text;
    for (int i = 1; i <= 300; ++i)
        text += QStringLiteral("Host h%1\n").arg(i);
    BoundView bound(text);
    bound.view->hide();
    // Called while the view is hidden, so the request has to hold until the view is shown again.
    bound.view->showLine(150);
    bound.view->show();
    QApplication::processEvents();
    QCOMPARE(bound.editor()->cursorForPosition(QPoint(0, 0)).blockNumber(), 149);
    // The line must also be coloured once it appears, not just scrolled to.
    QVERIFY(!bound.block(150).layout()->formats().isEmpty());
}

void TestCodeEditor::completionOffersKeywords() {
    BoundView bound(QStringLiteral("Host a\n"));
    // The text ends in a newline, so the cursor starts on an empty second line, where a keyword is
    // expected.
    bound.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(bound.editor(), QStringLiteral("  ident"));
    QCompleter* completer = bound.editor()->completer();
    QAbstractItemView* popup = completer->popup();
    QVERIFY(popup->isVisible());
    QStringList offered;
    // completionModel() holds only the entries that match what was typed, in the order the popup
    // offers them.
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered.append(completer->completionModel()->index(row, 0).data().toString());
    QCOMPARE(offered, (QStringList{QStringLiteral("IdentitiesOnly"), QStringLiteral("IdentityAgent"),
                                   QStringLiteral("IdentityFile")}));

    // Two presses of Down reach the third entry, because the first is already current when the
    // popup opens.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    // The typed "ident" is replaced by the keyword in its own spelling, with a space after it so
    // that the value can follow at once.
    QCOMPARE(bound.text, QStringLiteral("Host a\n  IdentityFile "));

    // Values are not keywords: no popup there.
    QTest::keyClicks(bound.editor(), QStringLiteral("ident"));
    QVERIFY(!popup->isVisible());
}

void TestCodeEditor::keywordHelpFollowsCursor() {
    BoundView bound(QStringLiteral("Host a\n  IdentityFile ~/.ssh/id_ed25519\n  Frobnicate yes\n"));
    auto* help = bound.view->findChild<QLabel*>(QStringLiteral("keywordHelpLabel"));
    bound.placeCursor(2, 5);
    // The expected text is built from the same keyword table the application uses, so rewording a
    // description doesn't break the test.
    QCOMPARE(help->text(),
             QStringLiteral("IdentityFile: ") + SSHKeywords::description(*SSHKeywords::find(u"IdentityFile")));
    bound.placeCursor(2, 20); // on the value
    QCOMPARE(help->text(), QString());
    bound.placeCursor(3, 4); // a word OpenSSH does not know
    QCOMPARE(help->text(), QString());
    bound.placeCursor(1, 2);
    QVERIFY(help->text().startsWith(QStringLiteral("Host: ")));

    // The mouse gets the same help as a tool tip.
    QTextCursor onKeyword(bound.block(2));
    onKeyword.setPosition(bound.block(2).position() + 6);
    // The centre of the cursor's rectangle at column 6 is a point over the keyword, in viewport
    // coordinates.
    const QPoint position = bound.editor()->cursorRect(onKeyword).center();
    // A help event carries the position twice, within the widget and on the screen.
    QHelpEvent hover(QEvent::ToolTip, position, bound.editor()->viewport()->mapToGlobal(position));
    // Sending the event directly handles it before the call returns, without the delay a real
    // hover has.
    QApplication::sendEvent(bound.editor()->viewport(), &hover);
    QCOMPARE(QToolTip::text(),
             QStringLiteral("IdentityFile: ") + SSHKeywords::description(*SSHKeywords::find(u"IdentityFile")));
}

QTEST_MAIN(TestCodeEditor)
#include "test_code_editor.moc"
