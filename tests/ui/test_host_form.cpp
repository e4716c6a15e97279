// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_detail_view.h"
#include "host_rules.h"
#include "ssh_config_parser.h"
#include "ssh_keywords.h"

#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The host form on its own, bound to a host value held by the test, the way the window binds it to
// the document.
class TestHostForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setOptionRules_data();
    void setOptionRules();
    void optionValueTakesTheFirstMatchIgnoringCase();
    void patternsAndGroupsText_data();
    void patternsAndGroupsText();

    void commonFieldsEditTheirOption();
    void commonFieldShowsOtherCaseAndRewritesKey();
    void duplicateCommonKeyShowsOnlyTheFirst();
    void typingKeepsTheFieldAsTyped();
    void addUpdateButton();
    void toggleDisablesTheBlock();
    void ownerChangesAreShown();
    void extraOptionsShowTheirTextAsWritten();
    void anotherHostStartsWithoutUndoSteps();
    void refusedEditsChangeNothing();
    void matchBlockCriteriaField();

    void repeatableKeysAddRows_data();
    void repeatableKeysAddRows();
    void rowsEditRemoveAndReorder();
    void emptiedRowValueNeverDeletes();
    void keyCompletionFromTheKeywordTable();
    void secondForwardSurvivesTheWriterForSsh();
};

namespace {

// Each call makes a new id, so two options with the same key and value are still different items
// when hosts are compared.
SSHOption option(const QString& key, const QString& value) {
    return SSHOption{QUuid::createUuid(), key, value};
}

// Flattens the items to short texts that can be compared in order. A comment becomes a fixed
// marker, so its place is checked but not its wording, and any other kind of item is left out.
QStringList optionTexts(const SSHHost& host) {
    QStringList texts;
    for (const SSHHostItem& item : host.items) {
        if (const auto* o = std::get_if<SSHOption>(&item))
            texts.append(o->key + u'=' + o->value);
        else if (std::holds_alternative<SSHCommentItem>(item))
            texts.append(QStringLiteral("#comment"));
    }
    return texts;
}

// A form bound to `host`, counting the change callbacks. The owner refuses what the editor state
// refuses.
struct BoundForm {
    // The callbacks capture this and the form reads the host through them. The host is therefore
    // declared before the form, and a BoundForm must stay where it was built.
    SSHHost host;
    // Counts the calls the form makes to its change callback. It is kept apart from writes, which
    // the owner counts, so tests can check that the two agree.
    int changes = 0;
    int writes = 0;
    int refusals = 0;
    HostDetailView form;

    explicit BoundForm(SSHHost initial) : host(std::move(initial)) {
        HostBinding binding;
        binding.read = [this] { return host; };
        binding.write = [this](const SSHHost& changed) {
            // The rule gets the old and the new host, and a result that counts as true means
            // refusal. The host is then left alone and the form learns of it by the false return.
            if (rules::refusedEdit(host, changed)) {
                ++refusals;
                return false;
            }
            // The new host is stored before reload(), which reads it back at once. In the other
            // order the redraw would show the old value. The reload happens while the form is
            // still handling the edit, so the form must cope with being redrawn from inside its
            // own write.
            host = changed;
            ++writes;
            form.reload(); // the owner redraws after every write, as the window does
            return true;
        };
        form.setBinding(binding, [this] { ++changes; });
        // The width matters to extraOptionsShowTheirTextAsWritten(), which checks that a long
        // value fits in its field.
        form.resize(600, 700);
        form.show();
    }
    // A missing widget ends the whole run through qFatal(), so callers can use the pointer without
    // testing it.
    template <typename T> T* find(const char* name) {
        T* widget = form.findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("missing widget %s", name);
        return widget;
    }
};

// The comment sits between an option with a field of its own and one without, so a test sees at
// once when an edit moves or drops it. Every call gives new ids, and two samples are therefore two
// different hosts.
SSHHost sampleHost() {
    SSHHost host;
    host.id = QUuid::createUuid();
    host.patterns = {QStringLiteral("web"), QStringLiteral("web.internal")};
    host.groups = {QStringLiteral("werk")};
    host.items = {option(QStringLiteral("HostName"), QStringLiteral("10.0.0.1")),
                  SSHCommentItem{QStringLiteral("# note")},
                  option(QStringLiteral("ForwardAgent"), QStringLiteral("yes"))};
    return host;
}

} // namespace

// The value is trimmed first: "  h  " is stored as h, and three spaces count as empty. The key is
// then looked up ignoring case, and the outcome is a replacement, a removal, an addition at the
// end, or nothing.
void TestHostForm::setOptionRules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("changed");

    QTest::newRow("existing key, new value replaces in place")
        << "HostName"
        << "example.com" << QStringList{"HostName=example.com", "#comment", "ForwardAgent=yes"} << true;
    QTest::newRow("existing key in other case takes the given key")
        << "hostname"
        << "  h  " << QStringList{"hostname=h", "#comment", "ForwardAgent=yes"} << true;
    QTest::newRow("existing key, empty value removes the option")
        << "forwardagent"
        << "   " << QStringList{"HostName=10.0.0.1", "#comment"} << true;
    QTest::newRow("unknown key, empty value changes nothing")
        << "User"
        << "" << QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes"} << false;
    QTest::newRow("unknown key, value appended at the end, trimmed")
        << "User"
        << " deploy\t" << QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes", "User=deploy"} << true;
    QTest::newRow("key the parser would refuse is written as given")
        << "Not=AKey"
        << "x" << QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes", "Not=AKey=x"} << true;
}

void TestHostForm::setOptionRules() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QFETCH(bool, changed);

    SSHHost host = sampleHost();
    // The id is taken before the edit, to tell an option changed in place from one removed and
    // added again with the same text.
    const QUuid firstID = std::get<SSHOption>(host.items.first()).id;
    QCOMPARE(HostDetailView::setOption(host, key, value), changed);
    QCOMPARE(optionTexts(host), expected);
    // A removal leaves two items and an addition four, so the size of three picks the rows where
    // the first option was edited in place or not touched at all.
    if (host.items.size() == 3 && std::holds_alternative<SSHOption>(host.items.first()))
        QCOMPARE(std::get<SSHOption>(host.items.first()).id, firstID); // identity kept when edited in place

    // Through the form: the change callback follows the same rule.
    BoundForm bound(sampleHost());
    bound.form.setOption(key, value);
    QCOMPARE(optionTexts(bound.host), expected);
    // One accepted edit gives one callback. An edit that changes nothing gives none, so the owner
    // does not mark the document unsaved without a reason.
    QCOMPARE(bound.changes, changed ? 1 : 0);
}

void TestHostForm::optionValueTakesTheFirstMatchIgnoringCase() {
    SSHHost host = sampleHost();
    // The second entry differs from the first in case and value, so the answer shows both that
    // case is ignored and that the first one wins, as in ssh.
    host.items.append(option(QStringLiteral("HOSTNAME"), QStringLiteral("second")));
    QCOMPARE(HostDetailView::optionValue(host, u"hostName"), QStringLiteral("10.0.0.1"));
    // A key that is not there reads as an empty string, the same as an empty value would.
    QCOMPARE(HostDetailView::optionValue(host, u"User"), QString());
}

// The same text goes through two rules. Patterns split at spaces and tabs, and commas stay in
// them. Groups split at commas, lose the spaces around them and drop empty pieces. Neither rule
// removes duplicates: "  web   db,x  " gives the patterns web and db,x, but the groups "web   db"
// and x.
void TestHostForm::patternsAndGroupsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("empty text") << "" << QStringList{} << QStringList{};
    QTest::newRow("only spaces") << "  \t " << QStringList{} << QStringList{};
    // ssh splits at space and tab only: a no-break space is part of its pattern.
    QTest::newRow("no-break space inside a pattern")
        << "web\u00a0prod db" << QStringList{"web\u00a0prod", "db"} << QStringList{"web\u00a0prod db"};
    QTest::newRow("runs of white space, commas kept in words")
        << "  web   db,x  " << QStringList{"web", "db,x"} << QStringList{"web   db", "x"};
    QTest::newRow("empty piece between commas, duplicates stay")
        << "werk,, klanten ,werk" << QStringList{"werk,,", "klanten", ",werk"}
        << QStringList{"werk", "klanten", "werk"};
    QTest::newRow("piece of only spaces dropped") << "a,   ,b" << QStringList{"a,", ",b"} << QStringList{"a", "b"};
}

void TestHostForm::patternsAndGroupsText() {
    QFETCH(QString, text);
    QFETCH(QStringList, patterns);
    QFETCH(QStringList, groups);
    QCOMPARE(HostDetailView::patternsFromText(text), patterns);
    QCOMPARE(HostDetailView::groupsFromText(text), groups);
}

void TestHostForm::commonFieldsEditTheirOption() {
    BoundForm bound(sampleHost());
    auto* hostName = bound.find<QLineEdit>("hostNameField");
    auto* user = bound.find<QLineEdit>("userField");
    QCOMPARE(hostName->text(), QStringLiteral("10.0.0.1"));
    QCOMPARE(user->text(), QString());
    // The placeholders say what ssh uses while a field is empty, not a sample value.
    QCOMPARE(user->placeholderText(), QStringLiteral("standaard: je lokale gebruikersnaam"));
    QCOMPARE(bound.find<QLineEdit>("portField")->placeholderText(), QStringLiteral("standaard: 22"));
    QCOMPARE(bound.find<QLineEdit>("identityFileField")->placeholderText(),
             QStringLiteral("standaard: ~/.ssh/id_* sleutels"));
    QCOMPARE(hostName->placeholderText(), QStringLiteral("standaard: de alias zelf"));

    // Typing into an empty common field appends the option; surrounding spaces are not stored.
    QTest::keyClicks(user, QStringLiteral(" ops "));
    // The first key typed is a space, which trims to nothing and adds no option. The o then
    // appends User=o, and the following keys edit that same option until it holds ops.
    QCOMPARE(optionTexts(bound.host), (QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes", "User=ops"}));
    QCOMPARE(user->text(), QStringLiteral(" ops "));

    // Emptying a common field removes its option.
    hostName->selectAll();
    QTest::keyClick(hostName, Qt::Key_Backspace);
    // The one key press empties the field and removes the whole option. An extra row behaves
    // differently, as emptiedRowValueNeverDeletes() shows.
    QCOMPARE(optionTexts(bound.host), (QStringList{"#comment", "ForwardAgent=yes", "User=ops"}));
    QVERIFY(bound.changes > 0);

    // Extra options are the ones without a field of their own.
    const auto keys = bound.form.findChildren<QLabel*>(QStringLiteral("extraOptionKey"));
    // HostName is gone and User has its own field, which leaves ForwardAgent as the one row.
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.first()->text(), QStringLiteral("ForwardAgent"));
    QVERIFY(!bound.find<QLabel>("noExtraOptionsLabel")->isVisible());
}

void TestHostForm::commonFieldShowsOtherCaseAndRewritesKey() {
    SSHHost host = sampleHost();
    host.items = {option(QStringLiteral("user"), QStringLiteral("root"))};
    BoundForm bound(host);
    auto* user = bound.find<QLineEdit>("userField");
    QCOMPARE(user->text(), QStringLiteral("root"));
    // The key is matched ignoring case here too: lower-case user belongs to the User field and
    // does not become a row.
    QVERIFY(bound.form.findChildren<QLabel*>(QStringLiteral("extraOptionKey")).isEmpty());
    QVERIFY(bound.find<QLabel>("noExtraOptionsLabel")->isVisible());
    QCOMPARE(bound.find<QLabel>("noExtraOptionsLabel")->text(), QStringLiteral("Nog geen extra opties."));

    user->end(false);
    QTest::keyClick(user, Qt::Key_S);
    // The edit writes the field's own spelling of the key, so user becomes User along with the new
    // value. Just showing the host left it as it was.
    QCOMPARE(optionTexts(bound.host), QStringList{"User=roots"});
}

void TestHostForm::duplicateCommonKeyShowsOnlyTheFirst() {
    SSHHost host = sampleHost();
    // For a key that ssh reads once, the second entry has no effect.
    host.items = {option(QStringLiteral("Port"), QStringLiteral("22")),
                  option(QStringLiteral("port"), QStringLiteral("2222"))};
    BoundForm bound(host);
    auto* port = bound.find<QLineEdit>("portField");
    QCOMPARE(port->text(), QStringLiteral("22"));
    // The second port appears neither in the field nor as a row, yet it must stay in the host so
    // that a save does not lose it.
    QVERIFY(bound.form.findChildren<QLabel*>(QStringLiteral("extraOptionKey")).isEmpty());
    port->end(false);
    QTest::keyClick(port, Qt::Key_0);
    // The edit reaches the first entry alone: 22 becomes 220, and the later port keeps its value
    // and its lower-case key.
    QCOMPARE(optionTexts(bound.host), (QStringList{"Port=220", "port=2222"}));
}

void TestHostForm::typingKeepsTheFieldAsTyped() {
    BoundForm bound(sampleHost());
    auto* patterns = bound.find<QLineEdit>("hostPatternsField");
    auto* groups = bound.find<QLineEdit>("hostGroupsField");
    QCOMPARE(patterns->text(), QStringLiteral("web web.internal"));
    QCOMPARE(groups->text(), QStringLiteral("werk"));

    // Each keystroke writes the host and the owner redraws; the field must keep the typed spaces
    // and its cursor, or typing a second word would be impossible.
    patterns->end(false);
    QTest::keyClicks(patterns, QStringLiteral("  db "));
    QCOMPARE(patterns->text(), QStringLiteral("web web.internal  db "));
    QCOMPARE(patterns->cursorPosition(), patterns->text().size());
    // The extra spaces stay in the field but do not reach the host, which gets three patterns.
    QCOMPARE(bound.host.patterns, (QStringList{"web", "web.internal", "db"}));

    groups->end(false);
    QTest::keyClicks(groups, QStringLiteral(", ,klanten, "));
    // The pieces are werk, a space, klanten and a space. The two blank ones are dropped from the
    // host, while the field keeps all that was typed.
    QCOMPARE(groups->text(), QStringLiteral("werk, ,klanten, "));
    QCOMPARE(bound.host.groups, (QStringList{"werk", "klanten"}));

    // Each callback belongs to one accepted write, so the form reports no change that the owner
    // did not store.
    QCOMPARE(bound.changes, bound.writes);
}

void TestHostForm::addUpdateButton() {
    BoundForm bound(sampleHost());
    auto* key = bound.find<QLineEdit>("newOptionKeyField");
    auto* value = bound.find<QLineEdit>("newOptionValueField");
    auto* add = bound.find<QPushButton>("addOptionButton");
    QCOMPARE(key->placeholderText(), QStringLiteral("Option"));
    QCOMPARE(value->placeholderText(), QStringLiteral("Value"));
    QCOMPARE(add->text(), QStringLiteral("A&dd / Update")); // Alt+D
    QVERIFY(!add->isEnabled());
    // A key of only spaces counts as empty.
    QTest::keyClicks(key, QStringLiteral("  "));
    QVERIFY(!add->isEnabled());

    // New option, appended; both fields emptied. The button needs a key and a value.
    QTest::keyClicks(key, QStringLiteral("ProxyJump "));
    QVERIFY(!add->isEnabled());
    // The key was typed with a space after it. It is trimmed as well, as ProxyJump=bastion in the
    // list below shows.
    QTest::keyClicks(value, QStringLiteral("bastion"));
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(optionTexts(bound.host),
             (QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes", "ProxyJump=bastion"}));
    QCOMPARE(key->text(), QString());
    QCOMPARE(value->text(), QString());
    QVERIFY(!add->isEnabled());
    // ForwardAgent was a row already and ProxyJump is the new one.
    QCOMPARE(bound.form.findChildren<QLabel*>(QStringLiteral("extraOptionKey")).size(), 2);

    // Same key in another case: changed in place, key as typed.
    QTest::keyClicks(key, QStringLiteral("forwardAGENT"));
    QTest::keyClicks(value, QStringLiteral("no"));
    // Return in the value field does what the button does.
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(optionTexts(bound.host),
             (QStringList{"HostName=10.0.0.1", "#comment", "forwardAGENT=no", "ProxyJump=bastion"}));

    // A key without a value never removes its option: Enter goes on to the value field.
    const SSHHost before = bound.host;
    const int changes = bound.changes;
    // The focus is set explicitly because the end of this step checks where Return has taken it.
    key->setFocus();
    QTest::keyClicks(key, QStringLiteral("proxyjump"));
    QTest::keyClick(key, Qt::Key_Escape); // closes the completion list
    QTest::keyClick(key, Qt::Key_Return);
    // The first Return moved on to the value field. This one finds it empty, so the pair stays
    // where it is and ProxyJump keeps its value.
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(bound.host, before);
    QCOMPARE(bound.changes, changes);
    QCOMPARE(key->text(), QStringLiteral("proxyjump"));
    QCOMPARE(bound.form.focusWidget(), value);

    // A common key changes the common option and its field.
    key->clear();
    QTest::keyClicks(key, QStringLiteral("HOSTNAME"));
    QTest::keyClicks(value, QStringLiteral("h.example"));
    QTest::mouseClick(add, Qt::LeftButton);
    // HOSTNAME replaces the option in place with the key as typed. This differs from typing in the
    // HostName field, which writes the field's own spelling.
    QCOMPARE(optionTexts(bound.host),
             (QStringList{"HOSTNAME=h.example", "#comment", "forwardAGENT=no", "ProxyJump=bastion"}));
    QCOMPARE(bound.find<QLineEdit>("hostNameField")->text(), QStringLiteral("h.example"));
}

void TestHostForm::toggleDisablesTheBlock() {
    BoundForm bound(sampleHost());
    auto* toggle = bound.find<QCheckBox>("hostEnabledToggle");
    QCOMPARE(toggle->text(), QStringLiteral("Host &actief")); // Alt+A
    QVERIFY(toggle->isChecked());
    toggle->click();
    QVERIFY(!bound.host.isEnabled);
    QCOMPARE(bound.changes, 1);

    SSHConfigDocument document;
    // The form only sets a flag on the host. The writer turns that flag into a commented-out
    // block, so the host is rendered too, to see that the two agree.
    document.hosts = {bound.host};
    const QString rendered = SSHConfigParser().render(document);
    QVERIFY2(rendered.contains(QStringLiteral("# Host web web.internal")), qPrintable(rendered));
}

void TestHostForm::ownerChangesAreShown() {
    BoundForm bound(sampleHost());
    // The host is changed behind the form's back, as an owner may do on undo or reload. The form
    // cannot notice this by itself and needs the reload() below.
    bound.host.groups = {QStringLiteral("a"), QStringLiteral("b")};
    bound.host.isEnabled = false;
    bound.host.items.append(option(QStringLiteral("Port"), QStringLiteral("2200")));
    bound.form.reload();
    // Groups are joined with a comma and a space, a text that groupsFromText() reads back to the
    // same list.
    QCOMPARE(bound.find<QLineEdit>("hostGroupsField")->text(), QStringLiteral("a, b"));
    QVERIFY(!bound.find<QCheckBox>("hostEnabledToggle")->isChecked());
    QCOMPARE(bound.find<QLineEdit>("portField")->text(), QStringLiteral("2200"));
    QCOMPARE(bound.changes, 0); // showing is not editing
}

void TestHostForm::extraOptionsShowTheirTextAsWritten() {
    SSHHost host = sampleHost();
    // The value holds both tags and an entity. Read as markup, the tags would vanish and the
    // entity would turn into a plain ampersand.
    host.items = {option(QStringLiteral("LocalCommand"), QStringLiteral("echo <b>done</b> &amp; <i>x</i>")),
                  option(QStringLiteral("<b>Key</b>"), QStringLiteral("v"))};
    BoundForm bound(host);
    // The pending layout work must be done before the width of the value field is measured below.
    QApplication::processEvents();
    const QList<QLabel*> keys = bound.form.findChildren<QLabel*>(QStringLiteral("extraOptionKey"));
    const QList<QLineEdit*> values = bound.form.findChildren<QLineEdit*>(QStringLiteral("extraOptionValue"));
    QCOMPARE(keys.size(), 2);
    QCOMPARE(values.size(), 2);
    // Text from the file is never read as markup.
    for (QLabel* label : keys)
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // A QLabel guesses its format by default and would show this key as bold text without the
    // tags, which is why the format is checked as well.
    QCOMPARE(keys.at(1)->text(), QStringLiteral("<b>Key</b>"));
    QCOMPARE(values.at(0)->text(), QStringLiteral("echo <b>done</b> &amp; <i>x</i>"));
    // Each row is reached by name: its value field and its buttons.
    QCOMPARE(values.at(0)->accessibleName(), QStringLiteral("LocalCommand value"));
    const auto removes = bound.form.findChildren<QToolButton*>(QStringLiteral("extraOptionRemoveButton"));
    QCOMPARE(removes.size(), 2);
    QCOMPARE(removes.at(0)->accessibleName(), QStringLiteral("Remove LocalCommand"));
    // The focus policy is a set of bits, so this asks for the Tab part and leaves room for focus
    // by click.
    for (QToolButton* button : bound.form.findChildren<QToolButton*>())
        QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(button->objectName()));
    const QLineEdit* value = values.at(0);
    // The width is measured in the field's own font. The field must be at least that wide, or part
    // of the value would be scrolled out of sight.
    const int valueWidth = QFontMetrics(value->font()).horizontalAdvance(value->text());
    QVERIFY2(value->width() >= valueWidth, qPrintable(QStringLiteral("%1 < %2").arg(value->width()).arg(valueWidth)));
}

void TestHostForm::anotherHostStartsWithoutUndoSteps() {
    // Two hosts that read the same in every field: what was typed for the first must not be
    // undoable into the second.
    SSHHost first = sampleHost();
    SSHHost second = sampleHost();
    second.id = QUuid::createUuid();
    BoundForm bound(first);
    auto* user = bound.find<QLineEdit>("userField");
    auto* patterns = bound.find<QLineEdit>("hostPatternsField");
    user->setFocus();
    // setText() clears the undo history of a line edit, so the steps counted below come from the
    // typing that follows.
    user->setText(QString());
    QTest::keyClicks(user, QStringLiteral("ops"));
    patterns->setFocus();
    patterns->end(false);
    // The two typed characters are deleted again. The text ends as it began, but the undo steps
    // remain, which is the case a plain comparison of texts would miss.
    QTest::keyClicks(patterns, QStringLiteral(" x"));
    QTest::keyClick(patterns, Qt::Key_Backspace);
    QTest::keyClick(patterns, Qt::Key_Backspace);
    QVERIFY(user->isUndoAvailable());
    QVERIFY(patterns->isUndoAvailable());

    second.items = bound.host.items; // the same User value as typed
    // The second binding reads and writes through this pointer. From here on the form no longer
    // touches the host inside BoundForm.
    SSHHost* shown = &second;
    HostBinding binding;
    binding.read = [&] { return *shown; };
    binding.write = [&](const SSHHost& changed) {
        *shown = changed;
        return true;
    };
    int changes = 0;
    // The same form gets a new binding, as when another host is selected in the window.
    bound.form.setBinding(binding, [&] { ++changes; });
    QCOMPARE(user->text(), QStringLiteral("ops"));
    QCOMPARE(patterns->text(), QStringLiteral("web web.internal"));
    // The texts did not change, so a form that sets a field only when its text differs would keep
    // the old history. The new host must clear it all the same.
    QVERIFY(!user->isUndoAvailable());
    QVERIFY(!patterns->isUndoAvailable());

    user->setFocus();
    // With the history empty, Ctrl+Z has nothing to take back. Otherwise it would write the first
    // host's earlier text into the second.
    QTest::keyClick(user, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(changes, 0);
    QCOMPARE(HostDetailView::optionValue(second, u"User"), QStringLiteral("ops"));
}

void TestHostForm::refusedEditsChangeNothing() {
    BoundForm bound(sampleHost());
    const SSHHost before = bound.host;
    auto* patterns = bound.find<QLineEdit>("hostPatternsField");
    patterns->selectAll();
    QTest::keyClick(patterns, Qt::Key_Delete);
    // A host without patterns is refused, so the owner keeps the old ones.
    QCOMPARE(bound.host, before);
    QCOMPARE(bound.changes, 0); // nothing for the owner to mark unsaved
    // The field stays empty as the user left it, so that new text can be typed. The refused
    // property marks the difference between the field and the host.
    QCOMPARE(patterns->text(), QString());
    QVERIFY(patterns->property("refused").toBool());
    QTest::keyClicks(patterns, QStringLiteral("web"));
    QVERIFY(!patterns->property("refused").toBool());
    // The first letter already makes a valid pattern, so the mark goes away and the old patterns
    // are replaced by w, then we, then web.
    QCOMPARE(bound.host.patterns, QStringList{"web"});
    QCOMPARE(bound.changes, 3); // one per key

    // The new-option row keeps a refused pair, to be corrected.
    auto* key = bound.find<QLineEdit>("newOptionKeyField");
    auto* value = bound.find<QLineEdit>("newOptionValueField");
    QTest::keyClicks(key, QStringLiteral("port"));
    // A port has to be a number, so the owner refuses this pair when Return is pressed and the
    // host gets no Port at all.
    QTest::keyClicks(value, QStringLiteral("http"));
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(HostDetailView::optionValue(bound.host, u"Port"), QString());
    QCOMPARE(key->text(), QStringLiteral("port"));
    QCOMPARE(value->text(), QStringLiteral("http"));
    // The mark is on the value and not on the key, because the value is what has to be corrected.
    QVERIFY(value->property("refused").toBool());
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("8080"));
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(HostDetailView::optionValue(bound.host, u"Port"), QStringLiteral("8080"));
    // The port was added through the new-option row, but Port has a field of its own, and that
    // field must follow.
    QCOMPARE(bound.find<QLineEdit>("portField")->text(), QStringLiteral("8080"));
    QVERIFY(!value->property("refused").toBool());
    QCOMPARE(key->text(), QString());
}

void TestHostForm::matchBlockCriteriaField() {
    SSHHost match;
    match.id = QUuid::createUuid();
    // A Match block has criteria where a Host block has patterns. Both are edited in the same
    // field, so the form must choose by the kind of the block.
    match.kind = SSHBlockKind::match;
    match.criteria = QStringLiteral("host *.corp");
    BoundForm bound(match);
    auto* criteria = bound.find<QLineEdit>("hostPatternsField");
    QCOMPARE(criteria->text(), QStringLiteral("host *.corp"));
    QCOMPARE(bound.find<QCheckBox>("hostEnabledToggle")->text(), QStringLiteral("Blok &actief"));
    criteria->end(false);
    QTest::keyClicks(criteria, QStringLiteral(" exec  "));
    QCOMPARE(bound.host.criteria, QStringLiteral("host *.corp exec")); // as typed, without the ends
    QCOMPARE(criteria->text(), QStringLiteral("host *.corp exec  "));
    // The text must go into the criteria as one string. Splitting it into patterns would give the
    // block a second, conflicting content.
    QVERIFY(bound.host.patterns.isEmpty());
    criteria->selectAll();
    QTest::keyClick(criteria, Qt::Key_Delete);
    // Empty criteria are refused just as empty patterns are, and the host keeps its last accepted
    // text.
    QCOMPARE(bound.host.criteria, QStringLiteral("host *.corp exec"));
    QVERIFY(criteria->property("refused").toBool());
}

namespace {

// Adds an option through the new-option row, as a user does.
void addThroughForm(BoundForm& bound, const QString& key, const QString& value) {
    auto* keyField = bound.find<QLineEdit>("newOptionKeyField");
    auto* valueField = bound.find<QLineEdit>("newOptionValueField");
    // setText() does not open the completion list, which typing would do and which could then take
    // the next key or click.
    keyField->setText(key);
    valueField->setText(value);
    // A disabled button ignores the click, so a pair with an empty key or value would quietly add
    // nothing.
    QTest::mouseClick(bound.find<QPushButton>("addOptionButton"), Qt::LeftButton);
}

// Gives the values of the extra rows from top to bottom. Options shown in a common field are not
// among them.
QStringList rowValues(BoundForm& bound) {
    QStringList values;
    for (QLineEdit* field : bound.form.findChildren<QLineEdit*>(QStringLiteral("extraOptionValue")))
        values.append(field->text());
    return values;
}

} // namespace

// Says for each key whether adding it twice gives two lines or changes the first. The second row
// uses another case, since the rule must not depend on how the user spells the key.
void TestHostForm::repeatableKeysAddRows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("LocalForward") << "LocalForward" << true;
    QTest::newRow("RemoteForward, other case") << "remoteforward" << true;
    QTest::newRow("DynamicForward") << "DynamicForward" << true;
    QTest::newRow("SendEnv") << "SendEnv" << true;
    QTest::newRow("CertificateFile") << "CertificateFile" << true;
    // ssh reads only the first SetEnv line: a second one would be dead text.
    QTest::newRow("SetEnv updates") << "SetEnv" << false;
    QTest::newRow("ProxyJump updates") << "ProxyJump" << false;
}

void TestHostForm::repeatableKeysAddRows() {
    QFETCH(QString, key);
    QFETCH(bool, repeats);
    // The form's behaviour is checked against the same keyword table that decides it, so a change
    // in the table shows up here first.
    QCOMPARE(SSHKeywords::accumulates(key), repeats);
    BoundForm bound(sampleHost());
    addThroughForm(bound, key, QStringLiteral("one"));
    // Another option goes in between, so that a second line placed after the first can be told
    // from one added at the end.
    addThroughForm(bound, QStringLiteral("Compression"), QStringLiteral("yes"));
    addThroughForm(bound, key, QStringLiteral("two"));
    if (repeats) {
        // The second line goes right after the first, so the list reads as one group.
        QCOMPARE(optionTexts(bound.host), (QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes",
                                                       key + "=one", key + "=two", "Compression=yes"}));
        // The first yes is ForwardAgent from the sample host and the last one is Compression.
        QCOMPARE(rowValues(bound), (QStringList{"yes", "one", "two", "yes"}));
    } else {
        // The value two replaces one in its old place, before Compression.
        QCOMPARE(optionTexts(bound.host),
                 (QStringList{"HostName=10.0.0.1", "#comment", "ForwardAgent=yes", key + "=two", "Compression=yes"}));
        QCOMPARE(rowValues(bound), (QStringList{"yes", "two", "yes"}));
    }
}

void TestHostForm::rowsEditRemoveAndReorder() {
    SSHHost host = sampleHost();
    // The two keys alternate, so moving a row past its neighbour also moves it past an option of
    // another key.
    host.items = {option(QStringLiteral("IdentityFile"), QStringLiteral("~/.ssh/a")),
                  option(QStringLiteral("LocalForward"), QStringLiteral("8080 localhost:80")),
                  option(QStringLiteral("IdentityFile"), QStringLiteral("~/.ssh/b")),
                  option(QStringLiteral("LocalForward"), QStringLiteral("9090 localhost:90"))};
    BoundForm bound(host);
    // The first IdentityFile is the common field's; ssh tries the second too, so it is a row.
    QCOMPARE(bound.find<QLineEdit>("identityFileField")->text(), QStringLiteral("~/.ssh/a"));
    QCOMPARE(rowValues(bound), (QStringList{"8080 localhost:80", "~/.ssh/b", "9090 localhost:90"}));
    // Rows of one key are told apart by their place.
    QStringList names;
    for (QLineEdit* field : bound.form.findChildren<QLineEdit*>(QStringLiteral("extraOptionValue")))
        names.append(field->accessibleName());
    // The numbers count rows and not lines in the host. IdentityFile occurs twice, but its first
    // entry is in the common field, so its one row gets no number.
    QCOMPARE(names, (QStringList{"LocalForward 1 value", "IdentityFile value", "LocalForward 2 value"}));

    // Rows may be rebuilt or reordered by an edit, so the tests look them up anew instead of
    // keeping an old list.
    auto rows = [&] { return bound.form.findChildren<QLineEdit*>(QStringLiteral("extraOptionValue")); };
    auto buttons = [&](const char* name) { return bound.form.findChildren<QToolButton*>(QLatin1String(name)); };
    // The first row cannot go up and the last cannot go down.
    QVERIFY(!buttons("extraOptionUpButton").first()->isEnabled());
    QVERIFY(!buttons("extraOptionDownButton").last()->isEnabled());

    // Typing in a row edits its line and keeps the field (and its cursor) while the owner redraws.
    QLineEdit* forward = rows().at(0);
    forward->setFocus();
    forward->end(false);
    QTest::keyClicks(forward, QStringLiteral("81"));
    // This compares pointers: the field must be the same widget as before. A rebuilt one would
    // lose the focus and the cursor after the first key.
    QCOMPARE(rows().at(0), forward);
    QCOMPARE(forward->text(), QStringLiteral("8080 localhost:8081"));
    QCOMPARE(optionTexts(bound.host).at(1), QStringLiteral("LocalForward=8080 localhost:8081"));

    // Down moves the line one row on in the file; the focus stays with the moved line.
    QToolButton* down = buttons("extraOptionDownButton").at(0);
    down->setFocus();
    QTest::mouseClick(down, Qt::LeftButton);
    // The forward moves from index 1 to index 2 of the host's items and changes places with the
    // second IdentityFile.
    QCOMPARE(optionTexts(bound.host),
             (QStringList{"IdentityFile=~/.ssh/a", "IdentityFile=~/.ssh/b", "LocalForward=8080 localhost:8081",
                          "LocalForward=9090 localhost:90"}));
    QCOMPARE(rowValues(bound), (QStringList{"~/.ssh/b", "8080 localhost:8081", "9090 localhost:90"}));
    // The moved line is now the second row, so a second press of Down would move the same line on.
    QCOMPARE(bound.form.focusWidget(), buttons("extraOptionDownButton").at(1));
    QTest::mouseClick(buttons("extraOptionUpButton").at(1), Qt::LeftButton);
    QCOMPARE(rowValues(bound), (QStringList{"8080 localhost:8081", "~/.ssh/b", "9090 localhost:90"}));

    // Remove takes exactly its line; the next row's remove button takes the focus.
    QToolButton* remove = buttons("extraOptionRemoveButton").at(1);
    remove->setFocus();
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(optionTexts(bound.host), (QStringList{"IdentityFile=~/.ssh/a", "LocalForward=8080 localhost:8081",
                                                   "LocalForward=9090 localhost:90"}));
    QCOMPARE(rowValues(bound), (QStringList{"8080 localhost:8081", "9090 localhost:90"}));
    // The row after the removed one has taken its index, so the focus is again at position 1, now
    // on the 9090 forward.
    QCOMPARE(bound.form.focusWidget(), buttons("extraOptionRemoveButton").at(1));
    QCOMPARE(bound.changes, bound.writes);
}

void TestHostForm::emptiedRowValueNeverDeletes() {
    SSHHost host = sampleHost();
    BoundForm bound(host);
    // The sample host has one extra row, ForwardAgent.
    QLineEdit* value = bound.form.findChild<QLineEdit*>(QStringLiteral("extraOptionValue"));
    QVERIFY(value);
    value->setFocus();
    value->selectAll();
    QTest::keyClick(value, Qt::Key_Backspace);
    QTest::keyClick(value, Qt::Key_Return);
    // The comparison includes the ids, so an option that was removed and put back with the same
    // text would also fail here.
    QCOMPARE(bound.host, host);
    QCOMPARE(bound.changes, 0);
    QTest::keyClicks(value, QStringLiteral("no"));
    // The emptied field still belongs to its option, so typing again edits that line and adds no
    // second one.
    QCOMPARE(HostDetailView::optionValue(bound.host, u"ForwardAgent"), QStringLiteral("no"));
}

void TestHostForm::keyCompletionFromTheKeywordTable() {
    BoundForm bound(sampleHost());
    auto* key = bound.find<QLineEdit>("newOptionKeyField");
    QCompleter* completer = key->completer();
    QVERIFY(completer);
    QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
    // The prefix is in lower case and the completion comes back in the table's spelling, so
    // accepting it also corrects the case.
    completer->setCompletionPrefix(QStringLiteral("localf"));
    QCOMPARE(completer->currentCompletion(), QStringLiteral("LocalForward"));
    // Old names are read but not offered.
    QStringList offered;
    // This reads the completer's source model, so the prefix set above does not narrow the list.
    for (int row = 0; row < completer->model()->rowCount(); ++row)
        offered.append(completer->model()->index(row, 0).data().toString());
    QCOMPARE(offered, SSHKeywords::names());
}

void TestHostForm::secondForwardSurvivesTheWriterForSsh() {
    // A second LocalForward used to replace the first, and the save wrote only one.
    const QString ssh = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    // Without ssh this test fails, where a missing sshd only skips the host check test.
    QVERIFY2(!ssh.isEmpty(), "the OpenSSH client (ssh) must be on PATH; scripts/install-deps.sh installs it");
    SSHHost host;
    host.id = QUuid::createUuid();
    // The host has no options to start with, so every line ssh reports below for these two keys
    // was added through the form.
    host.patterns = {QStringLiteral("tunnel")};
    BoundForm bound(host);
    addThroughForm(bound, QStringLiteral("LocalForward"), QStringLiteral("8080 localhost:80"));
    addThroughForm(bound, QStringLiteral("LocalForward"), QStringLiteral("9090 localhost:90"));
    // This one goes to the common field, because IdentityFile was still absent. The next one is
    // added as a second line.
    addThroughForm(bound, QStringLiteral("IdentityFile"), QStringLiteral("/keys/a"));
    addThroughForm(bound, QStringLiteral("IdentityFile"), QStringLiteral("/keys/b"));

    SSHConfigDocument document;
    document.hosts = {bound.host};
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("config")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SSHConfigParser().render(document).toUtf8());
    // The file is closed before ssh starts, so that all buffered text is on disk when ssh reads
    // it.
    file.close();
    QProcess process;
    // With -G ssh prints the settings it would use for the host and does not connect. With -F it
    // reads this file and leaves out the user's and the system's configuration.
    process.start(ssh, {QStringLiteral("-G"), QStringLiteral("-F"), file.fileName(), QStringLiteral("tunnel")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QStringList seen;
    // ssh prints its option names in lower case, and the space in each prefix keeps out longer
    // names that begin the same way.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"localforward ") || line.startsWith(u"identityfile "))
            seen.append(line);
    // After sorting, the test no longer depends on the order in which ssh prints its settings. It
    // checks that all four lines are there, not which comes first.
    seen.sort();
    // ssh puts the target host in brackets, so "8080 localhost:80" comes back as "8080
    // [localhost]:80".
    QCOMPARE(seen, (QStringList{"identityfile /keys/a", "identityfile /keys/b", "localforward 8080 [localhost]:80",
                                "localforward 9090 [localhost]:90"}));
}

QTEST_MAIN(TestHostForm)
#include "test_host_form.moc"
