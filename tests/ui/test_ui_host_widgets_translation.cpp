// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "code_editor.h"
#include "editor_state_fixture.h"
#include "file_state_bar.h"
#include "find_bar.h"
#include "group_sheet.h"
#include "host_detail_view.h"
#include "host_list_model.h"
#include "host_list_view.h"
#include "host_row_delegate.h"
#include "host_rules.h"
#include "pseudo_translator.h"
#include "raw_editor_view.h"
#include "ssh_keywords.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

// The host form, the sidebar's rows, the raw tab with its find bar, the group sheet and the file bar
// in another language: every fixed text comes through the translator and is set again when the
// language changes, texts that follow the state are worked out again, and taking the translator out
// brings back exactly what was shown before.
class TestHostWidgetsTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostFormFollowsTheLanguage_data();
    void hostFormFollowsTheLanguage();
    void hostRowsFollowTheLanguage();
    void rawEditorAndFindBarFollowTheLanguage();
    void groupSheetAndFileBarFollowTheLanguage();
};

namespace {

// The language change reaches the widgets as posted events, as when Preferences switches it.
void deliverLanguageChange() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

SSHOption option(const QString& key, const QString& value) {
    return SSHOption{QUuid::createUuid(), key, value};
}

// A form bound to a host held here; the owner takes every edit but groups named "weigeren", which it
// refuses without a reason of the rules.
struct BoundForm {
    SSHHost host;
    QWidget window;
    HostDetailView* form = nullptr;

    explicit BoundForm(SSHHost initial) : host(std::move(initial)) {
        form = new HostDetailView(&window);
        HostBinding binding;
        binding.read = [this] { return host; };
        binding.write = [this](const SSHHost& changed) {
            if (rules::refusedEdit(host, changed) || changed.groups.contains(QStringLiteral("weigeren")))
                return false;
            host = changed;
            return true;
        };
        form->setBinding(binding, [] {});
        window.resize(600, 900);
        form->resize(600, 900);
        window.show();
    }
    template <typename T> T* find(const char* name) const {
        T* child = form->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("missing %s", name);
        return child;
    }
};

} // namespace

void TestHostWidgetsTranslation::hostFormFollowsTheLanguage_data() {
    QTest::addColumn<bool>("match");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<qsizetype>("otherEntries");
    QTest::newRow("host block, one other entry") << false << false << qsizetype(1);
    QTest::newRow("match block, more entries") << true << false << qsizetype(3);
    QTest::newRow("included host") << false << true << qsizetype(0);
}

void TestHostWidgetsTranslation::hostFormFollowsTheLanguage() {
    QFETCH(bool, match);
    QFETCH(bool, readOnly);
    QFETCH(qsizetype, otherEntries);

    SSHHost host;
    host.id = QUuid::createUuid();
    host.kind = match ? SSHBlockKind::match : SSHBlockKind::host;
    host.patterns = {QStringLiteral("app"), QStringLiteral("app.example")};
    host.criteria = QStringLiteral("host *.internal");
    host.groups = {QStringLiteral("werk")};
    host.isEnabled = !match;
    host.items = {option(QStringLiteral("HostName"), QStringLiteral("app.example.com")),
                  option(QStringLiteral("LocalForward"), QStringLiteral("8080 localhost:80")),
                  option(QStringLiteral("LocalForward"), QStringLiteral("8443 localhost:443")),
                  option(QStringLiteral("ProxyJump"), QStringLiteral("bastion"))};
    BoundForm bound(host);
    // What the owner hands the form is its own to translate: the note of an overridden option.
    bound.form->setShadowedOptions({{QStringLiteral("ProxyJump"), QStringLiteral("overridden by Host *, line 3"),
                                     QStringLiteral("ssh uses the first value")}});
    HostDetailView::KnownHostKey key;
    key.state = match ? HostDetailView::KnownHostKey::State::hidden : HostDetailView::KnownHostKey::State::known;
    key.lookupName = QStringLiteral("app");
    key.displayType = QStringLiteral("ED25519");
    key.fingerprint = QStringLiteral("SHA256:abc");
    key.otherEntries = otherEntries;
    bound.form->setKnownHostKey(key);
    if (readOnly)
        bound.form->setReadOnlySource(QStringLiteral("/scratch/.ssh/config.d/work"), QStringLiteral("Host app\n"));
    // A field the owner refused says why until it is edited again.
    auto* groups = bound.find<QLineEdit>("hostGroupsField");
    if (!readOnly) {
        groups->setFocus();
        QTest::keyClicks(groups, QStringLiteral(", weigeren"));
        QVERIFY(!groups->toolTip().isEmpty());
    }
    auto* knownHostKey = bound.find<QLabel>("knownHostKeyLabel");
    const QString keyLine = knownHostKey->text();
    const QStringList before = visibleTexts(bound.form);

    const QStringList userData = {
        QStringLiteral("hostGroupBox: "),  // Host or Match, OpenSSH's keyword
        QStringLiteral("FieldCaption: "),  // HostNa&me, &User…: keywords with their access keys
        QStringLiteral("Field: HostName"), // the accessible names of the common fields
        QStringLiteral("Field: User"),
        QStringLiteral("Field: Port"),
        QStringLiteral("Field: IdentityFile"),
        QStringLiteral("extraOptionKey: "),                                  // keys as the file writes them
        QStringLiteral("shadowedOption"),                                    // the owner's note and tool tip
        QStringLiteral("readOnlyHostLabel: "),                               // the editor state's message
        QStringLiteral("hostPatternsField: host *.example.com user deploy"), // Match syntax
    };
    {
        ScopedPseudoTranslation pseudo;
        deliverLanguageChange();
        // Also where the state decides: the block's kind, the known_hosts line with its count, the refusal.
        QCOMPARE(untranslatedTexts(bound.form, userData), QStringList());
        QVERIFY(PseudoTranslator::isMarked(bound.find<QLabel>("hostPatternsTitle")->text()));
        if (match) {
            QVERIFY(knownHostKey->text().isEmpty());
        } else {
            QVERIFY2(knownHostKey->text().startsWith(QStringLiteral("⟦known_hosts: sleutel bekend⟧ — ED25519")),
                     qPrintable(knownHostKey->text()));
            if (otherEntries == 1)
                QVERIFY(knownHostKey->text().endsWith(QStringLiteral("⟦ (en 1 andere entries)⟧")));
            QCOMPARE(knownHostKey->toolTip(), QStringLiteral("⟦Opgezocht als app⟧"));
        }
        if (!readOnly)
            QCOMPARE(groups->toolTip(), QStringLiteral("⟦Deze waarde is niet overgenomen.⟧"));
    }
    deliverLanguageChange();
    QCOMPARE(visibleTexts(bound.form), before);
    QCOMPARE(knownHostKey->text(), keyLine);
}

void TestHostWidgetsTranslation::hostRowsFollowTheLanguage() {
    ViewModelFixture fixture;
    QDir(fixture.scratch.sshPath(QString())).mkpath(QStringLiteral("config.d"));
    fixture.writeConfig("Include config.d/*\n"
                        "# Group: werk\n"
                        "Host app\n"
                        "  HostName app.example\n"
                        "# Host retired\n"
                        "#   HostName retired.example\n"
                        "Match host *.internal\n"
                        "  ProxyJump bastion\n");
    fixture.writeFile(fixture.scratch.sshPath(QStringLiteral("config.d/work")), "Host work-1\n  User deploy\n");
    fixture.make();
    HostListModel model(fixture.vm.get());
    HostListView view;
    view.setUniformItemSizes(true);
    view.setItemDelegate(new HostRowDelegate(&view));
    view.setModel(&model);
    view.show();
    QCOMPARE(model.rowCount(), 5); // three hosts, the caption of config.d/work and its host
    model.setShadowedCounts({{model.hostIDAt(0), 1}, {model.hostIDAt(2), 2}});

    const QList<int> roles{Qt::DisplayRole, Qt::AccessibleTextRole, Qt::ToolTipRole};
    const auto texts = [&] {
        QStringList all;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int role : roles)
                all.append(model.index(row).data(role).toString());
        return all;
    };
    const QStringList before = texts();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    {
        ScopedPseudoTranslation pseudo;
        deliverLanguageChange();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), model.rowCount() - 1);

        const auto accessible = [&](int row) { return model.index(row).data(Qt::AccessibleTextRole).toString(); };
        QCOMPARE(accessible(0), QStringLiteral("app⟦, groups: werk⟧⟦, 1 overridden options⟧"));
        QCOMPARE(accessible(1), QStringLiteral("retired⟦, disabled⟧"));
        QCOMPARE(accessible(2), QStringLiteral("Match host *.internal⟦, Match block⟧⟦, 2 overridden options⟧"));
        QCOMPARE(model.index(3).data().toString(), QStringLiteral("⟦uit config.d/work⟧"));
        QCOMPARE(accessible(4), QStringLiteral("⟦work-1, read-only, ⟦uit config.d/work⟧⟧"));
        // The badge's tool tip gives the count a line of its own.
        QVERIFY2(model.index(2).data(Qt::ToolTipRole).toString().contains(QStringLiteral("⟦2 overridden options⟧")),
                 qPrintable(model.index(2).data(Qt::ToolTipRole).toString()));
        // The titles are the file's: the same in every language.
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("app"));
    }
    deliverLanguageChange();
    QCOMPARE(changed.size(), 2);
    QCOMPARE(texts(), before);
}

void TestHostWidgetsTranslation::rawEditorAndFindBarFollowTheLanguage() {
    QString text = QStringLiteral("Host a\n  User b\n  Port 22\n");
    QWidget window;
    RawEditorView::Binding binding;
    binding.readText = [&] { return text; };
    binding.writeText = [&](const QString& t) { text = t; };
    auto* view = new RawEditorView(binding, &window);
    window.resize(700, 600);
    view->resize(700, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->setParseErrors({SSHParseError{2, QStringLiteral("Ongeldige regel")}});
    // The text cursor on a keyword names it with its help.
    QTextCursor cursor(view->editor()->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::NextWord);
    view->editor()->setTextCursor(cursor);
    auto* keywordHelp = view->findChild<QLabel*>(QStringLiteral("keywordHelpLabel"));
    QVERIFY(keywordHelp->text().startsWith(QStringLiteral("User: ")));
    view->openReplace();
    FindBar* findBar = view->findBar();
    findBar->findField()->setText(QStringLiteral("nergens"));
    QVERIFY(!findBar->findNext());
    auto* status = findBar->findChild<QLabel*>(QStringLiteral("findStatusLabel"));
    QCOMPARE(status->text(), QStringLiteral("Niet gevonden"));
    auto* errors = view->findChild<QPlainTextEdit*>(QStringLiteral("parseErrorList"));
    const QString errorText = errors->toPlainText();
    const QString helpText = keywordHelp->text();
    const QStringList before = visibleTexts(view);

    const QStringList userData = {QStringLiteral("findCloseButton: ✕")};
    {
        ScopedPseudoTranslation pseudo;
        deliverLanguageChange();
        QCOMPARE(untranslatedTexts(view, userData), QStringList());
        QCOMPARE(status->text(), QStringLiteral("⟦Niet gevonden⟧"));
        QCOMPARE(errors->toPlainText(), QStringLiteral("⟦Regel 2: Ongeldige regel⟧"));
        // The help line is worked out again; the description is the keyword table's.
        QCOMPARE(keywordHelp->text(),
                 QStringLiteral("User: ") + SSHKeywords::description(*view->editor()->keywordAt(cursor)));
        QVERIFY(PseudoTranslator::isMarked(keywordHelp->text()));
        // A count says itself in the new language as well.
        findBar->findField()->setText(QStringLiteral("Port"));
        QCOMPARE(findBar->replaceAll(), 1);
        QCOMPARE(status->text(), QStringLiteral("⟦1 vervangen⟧"));
    }
    deliverLanguageChange();
    QCOMPARE(status->text(), QStringLiteral("1 vervangen"));
    findBar->findField()->setText(QStringLiteral("nergens"));
    QVERIFY(!findBar->findNext());
    QCOMPARE(visibleTexts(view), before);
    QCOMPARE(errors->toPlainText(), errorText);
    QCOMPARE(keywordHelp->text(), helpText);
}

void TestHostWidgetsTranslation::groupSheetAndFileBarFollowTheLanguage() {
    GroupSheet sheet;
    sheet.setName(QStringLiteral("klanten"));
    FileStateBar bar(QStringLiteral("configFileBar"));
    const QString message = QStringLiteral("~/.ssh/config is buiten Torvane gewijzigd.");
    bar.setMessage(message, FileStateBar::Tone::warning);
    const QStringList before = visibleTexts(&sheet) + visibleTexts(&bar);
    const QString title = sheet.windowTitle();
    auto* name = sheet.findChild<QLineEdit*>(QStringLiteral("newGroupNameField"));
    {
        ScopedPseudoTranslation pseudo;
        deliverLanguageChange();
        QCOMPARE(untranslatedTexts(&sheet), QStringList());
        QCOMPARE(untranslatedTexts(&bar, {message}), QStringList());
        QCOMPARE(sheet.windowTitle(), QStringLiteral("⟦Nieuwe groep⟧"));
        QCOMPARE(name->accessibleDescription(), QStringLiteral("⟦Bijv. TRUE SERVERS⟧"));
        // A refusal the window shows stays what the window said.
        sheet.setError(QStringLiteral("Groep bestaat al: klanten"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&sheet, &change);
        QCOMPARE(name->accessibleDescription(), QStringLiteral("Groep bestaat al: klanten"));
        sheet.setError(QString());
    }
    deliverLanguageChange();
    QCOMPARE(visibleTexts(&sheet) + visibleTexts(&bar), before);
    QCOMPARE(sheet.windowTitle(), title);
    QCOMPARE(bar.message(), message);
}

QTEST_MAIN(TestHostWidgetsTranslation)
#include "test_ui_host_widgets_translation.moc"
