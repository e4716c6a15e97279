// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The known_hosts tab, the effective-configuration pane and the two dialogs under a pseudo translation:
// every fixed text goes through tr() and is set again when the language changes while they are open,
// and the texts that follow their state come back in the original language once the translator goes.

#include "change_preview_dialog.h"
#include "effective_config_view.h"
#include "known_hosts_list_model.h"
#include "known_hosts_view.h"
#include "shadowed_options_dialog.h"

#include "editor_state_fixture.h"
#include "pseudo_translator.h"
#include "widget_lookup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// The translator as the language choice installs it: the change reaches the windows as a posted event.
class Translation {
public:
    // The translator is built in place inside the optional, and the posted events are then sent by
    // hand. Checks that follow directly, with no event loop in between, would otherwise still read
    // the old texts.
    Translation() : m_scoped(std::in_place) { deliver(); }
    ~Translation() { remove(); }
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    // Works once: a second call, such as the destructor's after an explicit remove(), finds the
    // optional empty and returns. The translator has to go before the events are delivered,
    // because the widgets ask tr() again while they handle them and would otherwise get the marked
    // texts once more.
    void remove() {
        if (!m_scoped)
            return;
        m_scoped.reset();
        deliver();
    }

private:
    // A null receiver means the posted events of every object, but the type limits it to language
    // changes, so other pending events stay queued for the event loop.
    static void deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }
    std::optional<ScopedPseudoTranslation> m_scoped;
};

// What a translated text looks like under the pseudo translator. For a text with arguments the
// template is marked first and filled afterwards: marked("%1 van 4 entries").arg(3) has one pair
// of marks around the whole, and the inserted value gets none of its own.
QString marked(const QString& text) {
    return PseudoTranslator::open % text % PseudoTranslator::close;
}

// A list view shows no header: what its model answers for one is the section number.
const QString kListHeader = u"List: 1"_qs;

const QByteArray kKnownHosts =
    "web-1.example.com,192.0.2.10 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIH3q9AnNjxFC/6ozUJw8pplBsdIhqjBueEer684A4zqs "
    "alice@laptop\n"
    "@cert-authority *.corp.example ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIH3q9AnNjxFC/6ozUJw8pplBsdIhqjBueEer684A4zqs\n"
    "|1|F1E1KeoE/eEWhi10WpGv4OdiO6Y=|3988QV0VE8wmZL7suNrYQLITLCg= ssh-ed25519 "
    "AAAAC3NzaC1lZDI1NTE5AAAAIH3q9AnNjxFC/6ozUJw8pplBsdIhqjBueEer684A4zqs\n"
    "# old.example.com ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIH3q9AnNjxFC/6ozUJw8pplBsdIhqjBueEer684A4zqs\n"
    "lonely-host\n";

} // namespace

// Each slot has the same shape: bring the widget to a known state and note its original texts,
// open a block that holds a Translation and check the marked texts there, then check after the
// block that the originals are back. The widget stays open throughout, so what is tested is
// setting texts again and not building them afresh.
class TestViewsTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void knownHostsView();
    void effectiveConfigPane();
    void changePreviewDialog();
    void shadowedOptionsDialog();
};

void TestViewsTranslation::knownHostsView() {
    ViewModelFixture fixture;
    fixture.writeKnownHosts(kKnownHosts);
    SSHConfigViewModel& vm = fixture.make();
    KnownHostsView view(&vm);
    view.resize(1000, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The count and the ids come from the parsed document, so a change in the sample text fails
    // here before any label is compared.
    const QList<KnownHostEntry> entries = entriesOf(vm.knownHostsDocument());
    QCOMPARE(entries.size(), 4);
    // The key type label describes the selected entry; the first one supplies the ssh-ed25519
    // expected below.
    vm.setSelectedKnownHostEntryID(entries.first().id);
    auto* count = find<QLabel>(&view, u"knownHostsCountLabel"_qs);
    auto* keyType = find<QLabel>(&view, u"knownHostsKeyTypeLabel"_qs);
    auto* list = find<QListView>(&view, u"knownHostsList"_qs);
    QVERIFY(count && keyType && list);
    QCOMPARE(count->text(), u"4 entries"_qs);
    // This index is kept across the language change. It is read again only before the search and
    // after the search is cleared, when row 3 is the commented-out entry once more.
    const QModelIndex commented = list->model()->index(3, 0);
    QVERIFY(commented.data(KnownHostsListModel::CommentedOutRole).toBool());

    {
        Translation translation;
        // User data, and the texts the editor state hands the view (marker names, the comment toggle).
        const QStringList allowed{kListHeader,
                                  u"knownHostsHostsLabel:"_qs,
                                  u"knownHostsCommentLabel:"_qs,
                                  u"knownHostsCommentToggleButton:"_qs,
                                  u"knownHostsMarkerCertAuthorityAction:"_qs,
                                  u"knownHostsMarkerRevokedAction:"_qs};
        // Joining the leftovers and comparing them with an empty string makes a failure print the
        // texts that were missed, which a check on the list's size would not.
        QCOMPARE(untranslatedTexts(&view, allowed).join(u'|'), QString());
        QCOMPARE(count->text(), marked(u"4 entries"_qs));
        QCOMPARE(keyType->text(), marked(u"Key type: ssh-ed25519"_qs));
        QVERIFY2(commented.data(Qt::AccessibleTextRole).toString().contains(marked(u"commented out"_qs)),
                 qPrintable(commented.data(Qt::AccessibleTextRole).toString()));
        auto* picker = find<QComboBox>(&view, u"knownHostsMarkerPicker"_qs);
        QVERIFY(picker);
        QCOMPARE(picker->itemText(0), marked(u"None"_qs));

        // A search typed under the new language counts in it.
        vm.setKnownHostsSearchText(u"example"_qs);
        QVERIFY(PseudoTranslator::isMarked(count->text()));
        // The expected number is taken from the list's own row count, so the label has to agree
        // with the rows the search leaves. The total stays 4, as it counts the entries before
        // filtering.
        QVERIFY(count->text().endsWith(marked(u"%1 van 4 entries"_qs).arg(list->model()->rowCount())));
        // Clearing the search matters for the checks after the block, which expect the plain "4
        // entries" and the commented-out entry in row 3.
        vm.setKnownHostsSearchText(QString());

        auto* errors = find<QListView>(&view, u"knownHostsParseErrorList"_qs);
        QVERIFY(errors && errors->model()->rowCount() == 1);
        QVERIFY(errors->model()->index(0, 0).data().toString().startsWith(PseudoTranslator::open % u"Regel 5: "));

        // Built on demand, in the language of the moment.
        QTest::mouseClick(find<QAbstractButton>(&view, u"knownHostsRemoveHostKeysButton"_qs), Qt::LeftButton);
        // The click returns while the dialog is still open, so the dialog must not be run in a
        // nested event loop: the test would then hang on the click.
        auto* removal = find<QDialog>(&view, u"knownHostsRemoveHostKeysDialog"_qs);
        QVERIFY(removal);
        QCOMPARE(untranslatedTexts(removal).join(u'|'), QString());
        QCOMPARE(find<QLabel>(removal, u"knownHostsRemoveHostKeysSummary"_qs)->text(),
                 marked(u"1 entries worden verwijderd (tot je opslaat kan Reload ze terughalen):"_qs));
        // QPointer turns null when the dialog is deleted. The wait is needed because deletion may
        // come only when the event loop runs again, and a dialog left behind would add its texts
        // to the walk over the view at the end.
        const QPointer<QDialog> closing(removal);
        removal->reject();
        QTRY_VERIFY(closing.isNull());
    }

    // The search is cleared and the removal was rejected, so the count is 4 again and only the
    // language has changed since the start.
    QCOMPARE(count->text(), u"4 entries"_qs);
    QCOMPARE(keyType->text(), u"Key type: ssh-ed25519"_qs);
    QVERIFY(!commented.data(Qt::AccessibleTextRole).toString().contains(PseudoTranslator::open));
    for (const QString& text : visibleTexts(&view))
        QVERIFY2(!PseudoTranslator::isMarked(text), qPrintable(text));
}

void TestViewsTranslation::effectiveConfigPane() {
    ScratchHome home;
    home.writeSsh(u"config"_qs, "Host web\n  Port 2222\n  User bob\n");
    EffectiveConfigView view(u"ssh"_qs, home.path(), u"tester"_qs);
    // No pause before an edit is taken up, so the waits below are spent on the result alone.
    view.setEditDelay(std::chrono::milliseconds(0));
    view.resize(800, 600);
    view.show();
    view.setHost(u"web"_qs, QString::fromUtf8(ScratchHome::readFile(home.sshPath(u"config"_qs))),
                 home.sshPath(u"config"_qs), false);
    // The values arrive asynchronously, hence a generous limit of 20 seconds; the wait ends as
    // soon as the state is Ready.
    QTRY_COMPARE_WITH_TIMEOUT(view.state(), EffectiveConfigView::State::Ready, 20000);
    auto* caption = find<QLabel>(&view, u"effectiveConfigCaption"_qs);
    auto* legend = find<QLabel>(&view, u"effectiveConfigLegend"_qs);
    QVERIFY(caption && legend);
    // Taken from the widget instead of written out, so the wording can change without touching
    // this test; what counts is that the same text comes back marked and later unmarked.
    const QString captionText = caption->text();
    const QString legendText = legend->text();
    const EffectiveConfigModel* model = view.model();
    // The row is looked up by its key because its position among all the options is not fixed
    // here. The key is lower case although the file says Port, and -1 left over means that the
    // option is missing.
    int port = -1;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->rows().at(row).key == u"port")
            port = row;
    QVERIFY(port >= 0);
    const QModelIndex source = model->index(port, EffectiveConfigModel::SourceColumn);
    QCOMPARE(source.data(Qt::AccessibleTextRole).toString(), u"config, regel 2"_qs);

    {
        Translation translation;
        QCOMPARE(untranslatedTexts(&view).join(u'|'), QString());
        QCOMPARE(caption->text(), marked(captionText));
        QCOMPARE(legend->text(), marked(legendText));
        QCOMPARE(source.data(Qt::AccessibleTextRole).toString(), marked(u"config, regel 2"_qs));
        QCOMPARE(model->headerData(EffectiveConfigModel::KeyColumn, Qt::Horizontal).toString(), marked(u"Optie"_qs));
        // A host shown while the language is in use: the empty page and the caption follow it.
        view.clear();
        QCOMPARE(find<QLabel>(&view, u"effectiveConfigEmptyLabel"_qs)->text(),
                 marked(u"Kies een host om te zien welke waarden ssh gebruikt."_qs));
        // This text lacks the User line that the file on disk has, and the last argument is now
        // true, which brings the caption about unsaved changes. That caption is compared before
        // the wait, so setHost() has to set it at once and not when the values arrive.
        view.setHost(u"web"_qs, u"Host web\n  Port 2222\n"_qs, home.sshPath(u"config"_qs), true);
        QCOMPARE(caption->text(), marked(u"Effectieve configuratie (niet opgeslagen wijzigingen meegenomen)"_qs));
        // Waiting inside the block makes the new values arrive while the translator is installed,
        // so the checks after it also cover texts first made in the other language.
        QTRY_COMPARE_WITH_TIMEOUT(view.state(), EffectiveConfigView::State::Ready, 20000);
    }

    // Not captionText: the last setHost() changed the state, and the text that returns has to fit
    // the state of now. The legend does not depend on it and equals the first one.
    QCOMPARE(caption->text(), u"Effectieve configuratie (niet opgeslagen wijzigingen meegenomen)"_qs);
    QCOMPARE(legend->text(), legendText);
    for (const QString& text : visibleTexts(&view))
        QVERIFY2(!PseudoTranslator::isMarked(text), qPrintable(text));
}

void TestViewsTranslation::changePreviewDialog() {
    ChangePreviewDialog dialog(u"/tmp/x/.ssh/config"_qs, u"Host web\n  User bob\n"_qs,
                               u"Host web\n  User carol\n\tPort 22"_qs);
    dialog.beginAliasComparison();
    // Each change is an option with its old and new value. The null old value of port is shown as
    // "(niet gezet)", and as port comes second it is item 1 in the list.
    dialog.addAliasChanges({{u"web"_qs, {{u"user"_qs, u"bob"_qs, u"carol"_qs}, {u"port"_qs, QString(), u"22"_qs}}}});
    dialog.finishAliasComparison(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* summary = find<QLabel>(&dialog, u"previewSummaryLabel"_qs);
    auto* aliases = find<QListWidget>(&dialog, u"previewAliasList"_qs);
    auto* save = find<QAbstractButton>(&dialog, u"previewSaveButton"_qs);
    QVERIFY(summary && aliases && save);
    const QString summaryText = summary->text();
    QCOMPARE(aliases->item(1)->text(), u"web: port (niet gezet) → 22"_qs);

    {
        Translation translation;
        QCOMPARE(untranslatedTexts(&dialog, {u"previewFileLabel:"_qs, kListHeader}).join(u'|'), QString());
        QCOMPARE(dialog.windowTitle(), marked(u"Wijzigingen bekijken — %1"_qs).arg(u"/tmp/x/.ssh/config"_qs));
        QCOMPARE(summary->text(), marked(summaryText));
        // The marks nest, because "(niet gezet)" is a text translated on its own and then put into
        // the translated template. The four-argument arg() fills all places in one pass, so a
        // percent sign in a value would not be taken for a place.
        QCOMPARE(aliases->item(1)->text(),
                 marked(u"%1: %2 %3 → %4"_qs).arg(u"web"_qs, u"port"_qs, marked(u"(niet gezet)"_qs), u"22"_qs));
        // The spoken name follows the button box's new text, not the one it had before.
        QCOMPARE(save->accessibleName(), QString(save->text()).remove(u'&'));
        // The comparison above would also hold if the button and its spoken name had both kept the
        // old language; this rules that out.
        QVERIFY(PseudoTranslator::isMarked(save->accessibleName()));
    }

    QCOMPARE(summary->text(), summaryText);
    QCOMPARE(aliases->item(1)->text(), u"web: port (niet gezet) → 22"_qs);
    QCOMPARE(save->accessibleName(), QString(save->text()).remove(u'&'));
    for (const QString& text : visibleTexts(&dialog))
        QVERIFY2(!PseudoTranslator::isMarked(text), qPrintable(text));
}

void TestViewsTranslation::shadowedOptionsDialog() {
    ShadowedOptionsDialog dialog;
    ShadowedOptionsDialog::Row main{QUuid::createUuid(),  u"web"_qs, QString(), u"User"_qs, u"bob"_qs, u"Host *"_qs, 2,
                                    u"/h/.ssh/config"_qs, 5};
    // The second row is a copy, so it shares the block id and file with the first and differs only
    // in the fields set below.
    ShadowedOptionsDialog::Row early = main;
    early.option = u"Port"_qs;
    early.overridingBlock.clear(); // set before the first block
    early.overridingLine = 1;
    early.line = 6;
    dialog.setRows({main, early});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* summary = find<QLabel>(&dialog, u"shadowedOptionsSummary"_qs);
    auto* table = find<QTableWidget>(&dialog, u"shadowedOptionsTable"_qs);
    auto* close = find<QAbstractButton>(&dialog, u"shadowedOptionsCloseButton"_qs);
    QVERIFY(summary && table && close);
    const QString summaryText = summary->text();
    QCOMPARE(table->item(0, 3)->text(), u"overridden by Host *, line 2"_qs);

    {
        Translation translation;
        QCOMPARE(untranslatedTexts(&dialog).join(u'|'), QString());
        QCOMPARE(dialog.windowTitle(), marked(u"Overschaduwde opties"_qs));
        QCOMPARE(summary->text(), marked(u"ssh gebruikt deze 2 opties voor geen enkele naam van hun blok: een eerder "
                                         u"blok zet de waarde al. Kies een regel om de host te tonen."_qs));
        // Two single arg() calls fill the lowest place left each time: first %1 with the block,
        // then %2 with the line. In row 1 the block is itself a translated text, so its marks lie
        // inside the outer ones.
        QCOMPARE(table->item(0, 3)->text(), marked(u"overridden by %1, line %2"_qs).arg(u"Host *"_qs).arg(2));
        QCOMPARE(table->item(1, 3)->text(),
                 marked(u"overridden by %1, line %2"_qs).arg(marked(u"the lines before the first block"_qs)).arg(1));
        QCOMPARE(table->item(0, 1)->text(), u"User"_qs); // the file's own words
        QCOMPARE(close->text(), marked(u"&Sluiten"_qs));
        // The state changes while the translator is installed. After the block the summary has to
        // be the unavailable text in the original language, not the earlier one about two options,
        // so the dialog must remember which of the two it shows.
        dialog.showUnavailable();
        QVERIFY(PseudoTranslator::isMarked(summary->text()));
    }

    // The Close button keeps its own text, not the platform's "Close" the button box would give it.
    QCOMPARE(close->text(), u"&Sluiten"_qs);
    QVERIFY(summary->text().startsWith(u"De lijst volgt zodra"_qs));
    // Rows set after showUnavailable() replace its text, and the summary is again exactly the one
    // noted at the start.
    dialog.setRows({main, early});
    QCOMPARE(summary->text(), summaryText);
    QCOMPARE(table->item(1, 3)->text(), u"overridden by the lines before the first block, line 1"_qs);
    for (const QString& text : visibleTexts(&dialog))
        QVERIFY2(!PseudoTranslator::isMarked(text), qPrintable(text));
}

QTEST_MAIN(TestViewsTranslation)
#include "test_ui_views_translation.moc"
