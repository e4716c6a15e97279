// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "main_window.h"
#include "row_delegate.h"
#include "ssh_config_view_model.h"
#include "ui_style.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QToolBar>
#include <QtTest>

using EditorTab = SSHConfigViewModel::EditorTab;

// The window as a screen-reader user, a keyboard-only user and a user of a large font or a dark theme
// meets it: names and roles through QAccessible, keys, measured contrast, and layout at the minimum size.
class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsHaveUniqueNames_data();
    void controlsHaveUniqueNames();
    void dialogsHaveNamedControls();
    void rowsSayWhatColourShows();
    void statusChangesAreAnnounced();
    void everyToolbarActionIsInAMenu();
    void keysReachTabsMenusAndOrder();
    void accessKeysAreUniquePerTab();
    void noFocusStopWithoutIndicator();
    void customColoursReadInLightAndDark_data();
    void customColoursReadInLightAndDark();
    void nothingCutAtMinimumSize_data();
    void nothingCutAtMinimumSize();
};

namespace {

// Gives a null string when the fixture cannot be opened. App then writes an empty file, and the
// failure shows up later in tests that expect the fixture's hosts and entries.
QString fixtureText(const char* name) {
    QFile file(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/showcase/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A complete application on a temporary home directory, built anew by each test that needs a
// window. The order of the fields matters: they are destroyed from last to first, so the window
// goes before the view model it was given as a bare pointer, and the directory goes last.
struct App {
    QTemporaryDir home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;

    App() {
        // The directory has to exist before the writes below, because QFile creates files but not
        // their parent directories.
        QDir(home.path()).mkpath(QStringLiteral(".ssh"));
        write(QStringLiteral(".ssh/config"), fixtureText("config"));
        write(QStringLiteral(".ssh/known_hosts"), fixtureText("known_hosts"));
        AppCompositionOptions options;
        options.home = home.path();
        // The settings file lies in the temporary home, which is deleted with this object, so what
        // one test stores there does not reach the next.
        options.settingsFile = home.filePath(QStringLiteral("settings.ini"));
        vm = composeViewModel(options);
        window = std::make_unique<MainWindow>(vm.get());
        window->show();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the key tests send their keys to that widget.
        QApplication::setActiveWindow(window.get());
        // A window that stays inactive gives only a warning, so tests that do not depend on
        // keyboard focus can still run.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
    }
    void write(const QString& relative, const QString& text) {
        QFile file(QDir(home.path()).filePath(relative));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }
    // Looks up a child of the window by type and object name. A missing one ends the whole test
    // program through qFatal, so callers use the result without a null check, and renaming an
    // object in the window means changing the name in the tests too.
    template <typename T> T* find(const char* name) const {
        T* object = window->findChild<T*>(QLatin1String(name));
        if (!object)
            qFatal("missing %s", name);
        return object;
    }
    void showTab(EditorTab tab) {
        vm->setActiveEditorTab(tab);
        // Lets pending layout and show events run, so that the caller measures the new page and
        // not the state before the switch.
        QApplication::processEvents();
    }
};

// Picks the roles a user can operate. Static texts, panes and other roles give false, so their
// names may be empty or repeated without failing the name check.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

struct Control {
    QAccessible::Role role;
    QString name;
    QString where; // object name of the widget, for the failure message
};

// Every visible control under the interface, depth first.
void collectControls(QAccessibleInterface* node, QList<Control>& out, int depth = 0) {
    // An invisible node ends its whole branch, which leaves out the controls on tab pages that are
    // not showing. The depth limit bounds the recursion.
    if (!node || depth > 40 || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    if (isControl(role)) {
        // An accessible element need not have a QObject behind it; the place is then left empty
        // and the failure message relies on role and name.
        const QObject* object = node->object();
        out.append({role, node->text(QAccessible::Name), object ? object->objectName() : QString()});
    }
    // The list itself has been added above, so it still needs a unique name of its own.
    if (role == QAccessible::List)
        return; // rows are checked by their own test; their names may repeat (two hosts alike)
    for (int i = 0; i < node->childCount(); ++i)
        collectControls(node->child(i), out, depth + 1);
}

QString describe(const Control& control) {
    return QStringLiteral("%1 (role 0x%2) named \"%3\"")
        .arg(control.where)
        .arg(int(control.role), 0, 16)
        .arg(control.name);
}

// Fails on the first control without a name or with a name already taken. Names are compared in
// lower case, so "Save" and "save" count as the same. QVERIFY2 returns from this function only:
// the failure is recorded, but the calling test goes on.
void verifyNamedAndUnique(QWidget* window) {
    QList<Control> controls;
    collectControls(QAccessible::queryAccessibleInterface(window), controls);
    // Without this check a window whose controls were not found would pass, as the loop below
    // would have nothing to test.
    QVERIFY2(!controls.isEmpty(), qPrintable(window->objectName()));
    // Maps each name to the description of the control that took it first, so that the message can
    // show both sides of a clash.
    QHash<QString, QString> seen;
    for (const Control& control : controls) {
        QVERIFY2(!control.name.trimmed().isEmpty(), qPrintable(QStringLiteral("unnamed: ") + describe(control)));
        const QString key = control.name.toLower();
        QVERIFY2(!seen.contains(key),
                 qPrintable(QStringLiteral("twice: ") + describe(control) + QStringLiteral(" and ") + seen.value(key)));
        seen.insert(key, describe(control));
    }
}

// Returns the accessible names of the list's rows in child order. Children with another role are
// left out, and a list without an accessible interface gives an empty result, which the callers
// catch by comparing the size.
QStringList rowNames(QListView* list) {
    QStringList names;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; table && i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        if (child && child->role() == QAccessible::ListItem)
            names.append(child->text(QAccessible::Name));
    }
    return names;
}

// Every menu reachable from the menu bar, with its sub-menus.
QList<QMenu*> menusOf(QMenuBar* bar) {
    QList<QMenu*> menus;
    // Works through a queue: each menu found adds its own actions at the end, so sub-menus are
    // reached at whatever depth they lie, and a menu comes before the menus inside it.
    QList<QAction*> pending = bar->actions();
    while (!pending.isEmpty()) {
        QAction* action = pending.takeFirst();
        if (QMenu* menu = action->menu()) {
            menus.append(menu);
            pending.append(menu->actions());
        }
    }
    return menus;
}

// Returns the letter after the first single ampersand, in lower case because access keys ignore
// case. A double ampersand stands for a literal one and is stepped over: in "Save && &Close" the
// pair is skipped and the result is "c". Without a mnemonic, or with an ampersand at the very end,
// the result is a null QChar.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (text.at(i + 1) != u'&')
                return text.at(i + 1).toLower();
            ++i;
        }
    }
    return QChar();
}

QPalette lightPalette() {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette darkPalette() {
    return ui::darkDesktopPalette();
}

// Blends a translucent colour into its background, channel by channel, so that contrast can be
// measured against one opaque colour. Black at alpha 0.15 on white gives 0 * 0.15 + 1 * 0.85 =
// 0.85 in each channel, a light grey.
QColor flattened(QColor color, const QColor& background) {
    const qreal a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + background.redF() * (1 - a)),
                            float(color.greenF() * a + background.greenF() * (1 - a)),
                            float(color.blueF() * a + background.blueF() * (1 - a)));
}

// The first ancestor that clips: a scroll area's viewport clips only across (its content scrolls
// down), every other parent in both directions.
QString clippedBy(const QWidget* widget, const QWidget* top) {
    // Starts in the widget's own coordinates and is moved into the coordinates of each parent in
    // turn. A button at (10, 5) in a box that lies at (20, 30) becomes (10, 5) in the box and (30,
    // 35) in the box's parent.
    QRect rect(QPoint(0, 0), widget->size());
    for (const QWidget* child = widget; child != top && child->parentWidget(); child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        rect.translate(child->pos());
        const QRect bounds(QPoint(0, 0), parent->size());
        // Both conditions are needed: the name marks the viewport, and the scroll area as its
        // parent shows that the name is used for one.
        const bool viewport = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
                              parent->objectName() == QLatin1String("qt_scrollarea_viewport");
        // QRect::right() is the last column inside the rectangle, left + width - 1, so both sides
        // count the same way and a child exactly as wide as the viewport still fits.
        const bool inside = viewport ? rect.left() >= 0 && rect.right() <= bounds.right() : bounds.contains(rect);
        // Falls back to the class name when the parent has no object name, because the callers
        // read an empty result as "not cut".
        if (!inside)
            return parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                  : parent->objectName();
        if (viewport) {
            // What is scrolled out of view is not cut; what shows goes on to the next parent.
            rect.setTop(std::max(rect.top(), 0));
            rect.setBottom(std::min(rect.bottom(), bounds.bottom()));
            // Nothing of the widget shows. In a viewport 300 high, a widget from row 320 to 349
            // gets its bottom set to 299, which makes the height -20, and it counts as not cut.
            if (rect.height() <= 0)
                return QString();
        }
    }
    return QString();
}

} // namespace

void TestAccessibility::controlsHaveUniqueNames_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("structured") << int(EditorTab::structured);
    QTest::newRow("raw") << int(EditorTab::raw);
    QTest::newRow("known_hosts") << int(EditorTab::knownHosts);
}

void TestAccessibility::controlsHaveUniqueNames() {
    QFETCH(int, tab);
    App app;
    app.showTab(EditorTab(tab));
    // Selects an entry, so that the names are checked with an entry in the detail pane. first()
    // needs a list that is not empty, which the known_hosts fixture provides.
    if (EditorTab(tab) == EditorTab::knownHosts)
        app.vm->setSelectedKnownHostEntryID(app.vm->filteredKnownHostEntries().first().id);
    QApplication::processEvents();
    verifyNamedAndUnique(app.window.get());

    // Roles are set: nothing that takes focus is a bare client area.
    for (QWidget* widget : app.window->findChildren<QWidget*>()) {
        // A widget with a focus proxy passes the focus on to another widget, and that one is
        // looked at in its own right.
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        // Client is the role Qt reports for a plain widget that has no more specific one, so a
        // screen reader could not say what has the focus.
        QVERIFY2(node && node->role() != QAccessible::NoRole && node->role() != QAccessible::Client,
                 qPrintable(widget->objectName() + u' ' + QString::fromLatin1(widget->metaObject()->className())));
    }
}

void TestAccessibility::dialogsHaveNamedControls() {
    App app;
    app.window->showPreferences();
    auto* preferences = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
    // showPreferences comes back while the dialog is still open, so the dialog can be looked up
    // and examined directly after the call.
    QVERIFY(QTest::qWaitForWindowExposed(preferences));
    verifyNamedAndUnique(preferences);
    preferences->close();

    app.find<QAction>("newGroupAction")->trigger();
    auto* sheet = app.window->findChild<QDialog*>(QStringLiteral("groupSheet"));
    QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
    verifyNamedAndUnique(sheet);
    sheet->reject();
    // Waits until the sheet has gone, because the dialogs below are found as the active modal
    // widget and not by name.
    QTRY_VERIFY(!sheet->isVisible());

    for (const char* name : {"aboutAction", "keyboardHelpAction"}) {
        app.find<QAction>(name)->trigger();
        QDialog* dialog = nullptr;
        // The assignment is part of the condition on purpose: QTRY_VERIFY repeats it while events
        // run, and `dialog` keeps the pointer from the try that succeeded.
        QTRY_VERIFY((dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        verifyNamedAndUnique(dialog);
        if (QByteArray(name) == "aboutAction") {
            const QString text = dialog->findChild<QLabel*>(QStringLiteral("aboutTitle"))->text();
            // Compares with the version the application reports at run time, so a new version
            // needs no change here.
            QVERIFY2(text.contains(QCoreApplication::applicationVersion()), qPrintable(text));
            QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("aboutLicense")));
            QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("aboutHomepage"))->text().contains(u"https://"));
        } else {
            // The reference names the keys the menus really have.
            const QList<QLabel*> keys = dialog->findChildren<QLabel*>(QStringLiteral("keyboardHelpKeys"));
            QStringList shown;
            for (QLabel* label : keys)
                shown.append(label->text());
            // The expected text is read from each action's present shortcut, in the platform's own
            // spelling. A shortcut changed in the menus but not in the help dialog therefore fails
            // here.
            for (const char* action : {"reloadAction", "saveAction", "addHostAction", "moveHostUpAction",
                                       "nextTabAction", "keyboardHelpAction"}) {
                const QString key = app.find<QAction>(action)->shortcut().toString(QKeySequence::NativeText);
                QVERIFY2(shown.join(u' ').contains(key), qPrintable(QString::fromLatin1(action) + u' ' + key));
            }
        }
        // An open dialog would still be the active modal widget in the next round and would be
        // taken for the dialog of the next action.
        dialog->close();
    }
}

// Host groups, the disabled state and the kinds of known_hosts entries must be part of the
// accessible row names. The counts, positions and texts belong to the showcase fixtures, so a
// change to those files has to be followed here.
void TestAccessibility::rowsSayWhatColourShows() {
    App app;
    const QStringList hosts = rowNames(app.find<QListView>("hostList"));
    QCOMPARE(hosts.size(), 7);
    QCOMPARE(hosts.at(0), QStringLiteral("bastion, groups: werk"));
    QCOMPARE(hosts.at(5), QStringLiteral("old-server, disabled"));
    // The counterpart of the row above: an enabled host must not be called disabled.
    QVERIFY(!hosts.at(4).contains(QStringLiteral("disabled")));

    app.showTab(EditorTab::knownHosts);
    const QStringList entries = rowNames(app.find<QListView>("knownHostsList"));
    QCOMPARE(entries.size(), 8);
    // filter() keeps the names that contain the text, so each of these three checks asks for
    // exactly one such row.
    QVERIFY2(entries.filter(QStringLiteral("hashed")).size() == 1, qPrintable(entries.join(u'\n')));
    QVERIFY2(entries.filter(QStringLiteral("192.168.1.20, ssh-ed25519, commented out")).size() == 1,
             qPrintable(entries.join(u'\n')));
    QVERIFY2(entries.filter(QStringLiteral("@cert-authority")).size() == 1, qPrintable(entries.join(u'\n')));
}

void TestAccessibility::statusChangesAreAnnounced() {
    App app;
    auto* status = app.find<QLabel>("statusMessageLabel");
    QStringList said;
    // The observer holds references to `said` and `status`, which are local to this test, so it
    // has to be removed before they go out of scope. It sees announcements from other widgets too
    // and keeps only those of the status label.
    ui::setAnnouncementObserver([&](QWidget* widget, const QString& text) {
        if (widget == status)
            said.append(text);
    });
    // A refusal and a repeat of the same message: both are said.
    app.vm->setSearchText(QStringLiteral("web"));
    app.vm->moveHosts({0}, 2);
    app.vm->moveHosts({0}, 2);
    ui::setAnnouncementObserver(nullptr);
    // Expects the message exactly twice. A swallowed repeat would leave one entry, and an
    // announcement made by the search itself would add a third.
    QCOMPARE(said, QStringList(2, app.vm->statusMessage()));
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name), app.vm->statusMessage());
    // Two empty messages would satisfy the comparisons above, so the text must also hold
    // something.
    QVERIFY(!app.vm->statusMessage().isEmpty());
}

void TestAccessibility::everyToolbarActionIsInAMenu() {
    App app;
    const QList<QMenu*> menus = menusOf(app.window->menuBar());
    // Holds the action objects themselves, so the toolbar has to share its actions with the menus;
    // a separate action with the same text does not count.
    QSet<QAction*> inMenus;
    for (QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        inMenus.unite(QSet<QAction*>(actions.cbegin(), actions.cend()));
    }
    const QList<QAction*> toolbarActions = app.find<QToolBar>("mainToolBar")->actions();
    // Keeps the loop below from passing on an empty or nearly empty toolbar.
    QVERIFY(toolbarActions.size() >= 5);
    for (QAction* action : toolbarActions) {
        if (action->isSeparator())
            continue;
        QVERIFY2(inMenus.contains(action), qPrintable(action->objectName()));
        // A shortcut or a mnemonic is enough, as either one lets the keyboard reach the action.
        QVERIFY2(!action->shortcut().isEmpty() || !mnemonicOf(action->text()).isNull(),
                 qPrintable(action->objectName()));
    }

    // Menus: a mnemonic each, none taken twice on the bar or inside one menu.
    QSet<QChar> barKeys;
    for (QAction* top : app.window->menuBar()->actions()) {
        const QChar key = mnemonicOf(top->text());
        // On the bar a missing mnemonic is a failure, just as a repeated one is.
        QVERIFY2(!key.isNull() && !barKeys.contains(key), qPrintable(top->text()));
        barKeys.insert(key);
    }
    for (QMenu* menu : menus) {
        // The set starts empty for each menu, because a mnemonic works within the menu that is
        // open and may be used again in another.
        QSet<QChar> keys;
        for (QAction* action : menu->actions()) {
            const QChar key = mnemonicOf(action->text());
            // Entries without a mnemonic are passed over here; what fails is a letter used twice
            // in the same menu.
            if (action->isSeparator() || key.isNull())
                continue;
            QVERIFY2(!keys.contains(key), qPrintable(menu->title() + u' ' + action->text()));
            keys.insert(key);
        }
    }
}

// Walks one window through its keys in sequence. Each step starts from the tab, host order and
// focus the step before it left, so a step added in between has to restore them.
void TestAccessibility::keysReachTabsMenusAndOrder() {
    App app;
    auto* tabs = app.find<QTabWidget>("editorTabs");
    auto* raw = app.find<QPlainTextEdit>("rawTextEditor");

    // Tab keys work from inside an editor, not only from the tab bar.
    app.showTab(EditorTab::raw);
    raw->setFocus();
    QTest::keyClick(raw, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(app.vm->activeEditorTab(), EditorTab::knownHosts);
    // Keys go to the widget that has the focus now, since the raw editor is on a hidden page after
    // the switch.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    // From the last page the key wraps round to the first, from index 2 to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(app.vm->activeEditorTab(), EditorTab::raw);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(app.vm->activeEditorTab(), EditorTab::structured);

    // Alt+Down / Alt+Up move the selected host; at the ends and under a filter the action is off.
    auto* list = app.find<QListView>("hostList");
    list->setFocus();
    QCOMPARE(app.vm->document().hosts.at(0).patterns.first(), QStringLiteral("bastion"));
    // "bastion" is the first host and is selected from the start, so there is no place above it to
    // move to.
    QVERIFY(!app.find<QAction>("moveHostUpAction")->isEnabled());
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(app.vm->document().hosts.at(1).patterns.first(), QStringLiteral("bastion"));
    // The selection follows the host to its new place instead of staying on row 0.
    QCOMPARE(*app.vm->selectedHostIndex(), 1);
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(app.vm->document().hosts.at(2).patterns.first(), QStringLiteral("bastion"));
    // Two moves up undo the two moves down, from place 2 to 1 to 0, and give the checks below the
    // original order back.
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(app.vm->document().hosts.at(0).patterns.first(), QStringLiteral("bastion"));
    // Elsewhere Alt+Down keeps its own meaning (it opens the group picker).
    auto* picker = app.find<QWidget>("groupPicker");
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(app.vm->document().hosts.at(0).patterns.first(), QStringLiteral("bastion"));
    // Leaves whatever Alt+Down opened at the picker. The key goes to the focus widget, which may
    // no longer be the picker itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    app.vm->setSearchText(QStringLiteral("web"));
    QVERIFY(!app.find<QAction>("moveHostDownAction")->isEnabled());
    // Clears the filter again, so that the last step runs on the full list.
    app.vm->setSearchText(QString());

    // F10 puts the keyboard in the menu bar.
    QTest::keyClick(list, Qt::Key_F10);
    // Makes sure there is an active action before the next line reads its text.
    QVERIFY(app.window->menuBar()->activeAction());
    QCOMPARE(app.window->menuBar()->activeAction()->text(), QStringLiteral("&File"));
}

void TestAccessibility::accessKeysAreUniquePerTab() {
    App app;
    // The keys of the menu bar work on every tab, so they are entered as taken before the controls
    // of a tab are looked at.
    QSet<QChar> menuKeys;
    for (QAction* top : app.window->menuBar()->actions())
        menuKeys.insert(mnemonicOf(top->text()));
    for (EditorTab tab : {EditorTab::structured, EditorTab::raw, EditorTab::knownHosts}) {
        app.showTab(tab);
        if (tab == EditorTab::knownHosts)
            app.vm->setSelectedKnownHostEntryID(app.vm->filteredKnownHostEntries().first().id);
        QApplication::processEvents();
        // Starts afresh for each tab: controls on different pages are not visible together and may
        // share a letter.
        QHash<QChar, QString> taken;
        for (QChar key : std::as_const(menuKeys))
            taken.insert(key, QStringLiteral("menu bar"));
        int keyed = 0;
        // Claims the letter of one control and counts it; a text without a mnemonic is ignored.
        // QVERIFY2 returns from the lambda only, so after a clash the loop still goes on to the
        // remaining controls.
        const auto take = [&](const QString& text, const QString& owner) {
            const QChar key = mnemonicOf(text);
            if (key.isNull())
                return;
            QVERIFY2(!taken.contains(key), qPrintable(owner + QStringLiteral(" and ") + taken.value(key)));
            taken.insert(key, owner);
            ++keyed;
        };
        for (QAbstractButton* button : app.window->findChildren<QAbstractButton*>()) {
            if (button->isVisible())
                take(button->text(), button->objectName());
        }
        // The mnemonic of a label moves the focus to its buddy. A label without a buddy has no
        // access key, whatever its text holds.
        for (QLabel* label : app.window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->buddy())
                take(label->text(), label->objectName());
        }
        // Guards against a pass in which hardly any mnemonic was found to compare.
        QVERIFY2(keyed >= 3, qPrintable(QString::number(keyed)));
    }
}

// A scroll area that accepts focus would be a stop in the Tab order where the user sees no sign of
// the focus. The areas are checked whether they are showing or not, since findChildren returns
// both.
void TestAccessibility::noFocusStopWithoutIndicator() {
    App app;
    for (EditorTab tab : {EditorTab::structured, EditorTab::raw, EditorTab::knownHosts}) {
        app.showTab(tab);
        for (QScrollArea* area : app.window->findChildren<QScrollArea*>())
            QVERIFY2(area->focusPolicy() == Qt::NoFocus, qPrintable(area->objectName()));
    }
    app.window->showPreferences();
    auto* preferences = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
    for (QScrollArea* area : preferences->findChildren<QScrollArea*>())
        QVERIFY2(area->focusPolicy() == Qt::NoFocus, qPrintable(area->objectName()));
}

void TestAccessibility::customColoursReadInLightAndDark_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QPalette>("startedIn"); // the window is made in this one, then the desktop switches
    QTest::newRow("light") << lightPalette() << lightPalette();
    QTest::newRow("dark") << darkPalette() << darkPalette();
    // The columns run against the row name: `palette` is the one the colours are judged in, and
    // `startedIn` the one the window is built with.
    QTest::newRow("light, then dark") << darkPalette() << lightPalette();
    QTest::newRow("dark, then light") << lightPalette() << darkPalette();
}

// Works in two stages. First the colour functions are measured for the palette directly, then the
// colours are read from the widgets of a window that was built in one palette and moved to
// another.
void TestAccessibility::customColoursReadInLightAndDark() {
    QFETCH(QPalette, palette);
    QFETCH(QPalette, startedIn);
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(palette);
    // Puts the palette back on every way out, including the early return of a failed check. It is
    // declared before the App and so runs after the window has been destroyed.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });

    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    const QColor highlight = palette.color(QPalette::Highlight);
    // When the palette's own selected text falls short of ui::textContrast, this lower ratio
    // becomes the floor for the selected caption.
    const qreal selectedText = ui::contrastRatio(palette.color(QPalette::HighlightedText), highlight);
    // One foreground on one background with the lowest contrast allowed; `floor` is
    // ui::textContrast for most texts and ui::graphicContrast for dots and rings.
    struct Pair {
        const char* what;
        QColor foreground, background;
        qreal floor;
    };
    // The badge is filled with the warning colour at 15 % opacity, so it is blended with the list
    // background first. Measuring against the unblended colour would give the contrast with a
    // colour that is not on the screen.
    const QColor badgeFill = flattened(
        [&] {
            QColor c = ui::warningColor(palette, QPalette::Base);
            c.setAlphaF(0.15f);
            return c;
        }(),
        base);
    const Pair pairs[] = {
        {"caption", ui::secondaryTextColor(palette), window, ui::textContrast},
        {"row caption", ui::secondaryRowTextColor(palette, false), base, ui::textContrast},
        // On the selection the caption reads as well as the palette's own selected text does.
        {"selected row caption", ui::secondaryRowTextColor(palette, true), highlight,
         std::min(ui::textContrast, selectedText)},
        {"warning", ui::warningColor(palette), window, ui::textContrast},
        {"warning on a list", ui::warningColor(palette, QPalette::Base), base, ui::textContrast},
        {"error", ui::errorColor(palette), window, ui::textContrast},
        {"destructive button", ui::errorColor(palette, QPalette::Button), palette.color(QPalette::Button),
         ui::textContrast},
        {"marker badge text", palette.color(QPalette::Text), badgeFill, ui::textContrast},
        {"active dot", ui::activeDotColor(base), base, ui::graphicContrast},
        {"active dot, selected", ui::activeDotColor(highlight), highlight, ui::graphicContrast},
        {"disabled ring", ui::inactiveDotColor(base), base, ui::graphicContrast},
        {"disabled ring, selected", ui::inactiveDotColor(highlight), highlight, ui::graphicContrast},
        {"focus ring", RowDelegate::focusRingColor(palette, false), base, ui::graphicContrast},
        {"focus ring, selected", RowDelegate::focusRingColor(palette, true), highlight, ui::graphicContrast},
    };
    for (const Pair& pair : pairs) {
        const qreal ratio = ui::contrastRatio(pair.foreground, pair.background);
        // The margin is half of the last printed decimal, so a ratio shown as equal to the floor
        // does not fail: with a floor of 3, a ratio of 2.996 is printed as 3.00 and passes.
        QVERIFY2(ratio >= pair.floor - 0.005,
                 qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                .arg(QLatin1String(pair.what), pair.foreground.name(), pair.background.name())
                                .arg(ratio, 0, 'f', 2)));
    }

    // Every label the window colours itself ("Unsaved changes", captions, parse errors) reads on its
    // own background, and so do the coloured texts of lists and buttons.
    QApplication::setPalette(startedIn);
    App app;
    // This has to come after the App is built: colours worked out at construction must be replaced
    // when the palette changes, and the two mixed rows test just that.
    QApplication::setPalette(palette);
    app.vm->addHost(); // shows "Unsaved changes"
    app.showTab(EditorTab::knownHosts);
    app.vm->setSelectedKnownHostEntryID(app.vm->filteredKnownHostEntries().first().id);
    QApplication::processEvents();
    int checked = 0;
    for (QLabel* label : app.window->findChildren<QLabel*>()) {
        const QColor text = label->palette().color(QPalette::WindowText);
        // A label with the palette's normal text colour was not coloured by the window and is left
        // out.
        if (text == palette.color(QPalette::WindowText))
            continue;
        // A label that still has the normal text colour of the starting palette missed the switch.
        // In the rows without a switch the second half of the condition holds, so they pass here.
        QVERIFY2(text != startedIn.color(QPalette::WindowText) || palette == startedIn,
                 qPrintable(label->objectName()));
        const QColor back = label->palette().color(QPalette::Window);
        const qreal ratio = ui::contrastRatio(text, back);
        QVERIFY2(ratio >= ui::textContrast,
                 qPrintable(QStringLiteral("%1: %2:1").arg(label->objectName()).arg(ratio, 0, 'f', 2)));
        ++checked;
    }
    // A window that lost its coloured labels, or colours that went back to normal text, would
    // otherwise leave the loop with nothing to measure.
    QVERIFY(checked >= 5);
    const QPalette remove = app.find<QPushButton>("knownHostsRemoveButton")->palette();
    QVERIFY(ui::contrastRatio(remove.color(QPalette::ButtonText), remove.color(QPalette::Button)) >= ui::textContrast);
    for (const char* name : {"parseErrorList", "knownHostsParseErrorList"}) {
        const QWidget* list = app.find<QWidget>(name);
        // The text of the two error lists is measured against the window colour and not against
        // the Base colour of a list.
        QVERIFY2(ui::contrastRatio(list->palette().color(QPalette::Text), window) >= ui::textContrast, name);
    }
}

void TestAccessibility::nothingCutAtMinimumSize_data() {
    QTest::addColumn<qreal>("fontScale");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font at 125 %") << 1.25;
}

void TestAccessibility::nothingCutAtMinimumSize() {
    QFETCH(qreal, fontScale);
    const QFont saved = QApplication::font();
    QFont font = saved;
    font.setPointSizeF(saved.pointSizeF() * fontScale);
    // Set before the App is built, so that widgets and minimum sizes are worked out with the
    // larger font. At 125 % a 10 point font becomes 12.5, which is why the size is handled as a
    // fraction.
    QApplication::setFont(font);
    // Declared before the App, so the font is restored after the window has gone, and also when a
    // check returns early.
    const auto restore = qScopeGuard([&] { QApplication::setFont(saved); });

    App app;
    // Two windows side by side on a 1920-pixel screen, and never more than the screen.
    QVERIFY(app.window->minimumWidth() <= 960);
    QVERIFY(app.window->minimumHeight() <= app.window->screen()->availableGeometry().height());
    app.window->resize(app.window->minimumSize());
    QApplication::processEvents();
    // Confirms that the window really took the minimum size; in a larger window the checks below
    // would prove nothing about the smallest one.
    QCOMPARE(app.window->size(), app.window->minimumSize());

    // Checks the visible buttons of the whole window in its present state; `tab` serves only as
    // the start of the failure message. A failed check ends the lambda and not the test.
    const auto verifyButtons = [&](const char* tab) {
        QApplication::processEvents();
        for (QAbstractButton* button : app.window->findChildren<QAbstractButton*>()) {
            // Names that begin with "qt_" belong to buttons Qt makes inside its own widgets, which
            // this window does not lay out.
            if (!button->isVisible() || button->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QString where = QString::fromLatin1(tab) + u' ' + button->objectName() + u' ' + button->text();
            const QString clipper = clippedBy(button, app.window.get());
            QVERIFY2(clipper.isEmpty(), qPrintable(where + QStringLiteral(" cut by ") + clipper));
            // A push button can lie wholly inside its parents and still be narrower than its text
            // needs, which clippedBy does not notice.
            if (qobject_cast<QPushButton*>(button))
                QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(where + " squeezed"));
        }
    };
    app.showTab(EditorTab::structured);
    verifyButtons("structured");
    // The form grows downwards with the font; it never needs to scroll sideways.
    auto* form = app.find<QScrollArea>("hostFormScrollArea");
    // Compares what the form needs at least with what the viewport offers, so it fails even when
    // the form has been forced into a smaller width.
    QVERIFY2(form->widget()->minimumSizeHint().width() <= form->viewport()->width(),
             qPrintable(QStringLiteral("form needs %1 of %2")
                            .arg(form->widget()->minimumSizeHint().width())
                            .arg(form->viewport()->width())));
    app.showTab(EditorTab::raw);
    verifyButtons("raw");

    app.showTab(EditorTab::knownHosts);
    auto* pane = app.find<QScrollArea>("knownHostsDetailScroll");
    // Checks the detail pane for the entry selected at the time. The width is tested in three
    // ways: no horizontal scroll bar, content no wider than the viewport, and no greater minimum
    // width than the viewport has. `when` names the state in the messages and is also passed on to
    // verifyButtons.
    const auto verifyPane = [&](const char* when) {
        QApplication::processEvents();
        QVERIFY2(!pane->horizontalScrollBar()->isVisible(), when);
        QVERIFY2(pane->widget()->width() <= pane->viewport()->width(), when);
        QVERIFY2(pane->widget()->minimumSizeHint().width() <= pane->viewport()->width(),
                 qPrintable(QStringLiteral("%1: needs %2 of %3")
                                .arg(QLatin1String(when))
                                .arg(pane->widget()->minimumSizeHint().width())
                                .arg(pane->viewport()->width())));
        // Labels below the visible part of the pane pass, because clippedBy ignores what is
        // scrolled out downwards.
        for (QLabel* label : pane->widget()->findChildren<QLabel*>()) {
            if (label->isVisible())
                QVERIFY2(clippedBy(label, app.window.get()).isEmpty(), qPrintable(label->objectName()));
        }
        verifyButtons(when);
    };
    // The dialogs: every button whole inside its dialog.
    const auto verifyDialog = [&](QDialog* dialog) {
        // Sizes are final only once the dialog is on the screen, so the wait and the event round
        // come before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QApplication::processEvents();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            const QString clipper = clippedBy(button, dialog);
            QVERIFY2(clipper.isEmpty(), qPrintable(button->objectName() + QStringLiteral(" cut by ") + clipper));
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->objectName()));
        }
        // A form inside a scroll area can be too wide without any button being cut, so its minimum
        // width is compared separately.
        for (QScrollArea* area : dialog->findChildren<QScrollArea*>())
            QVERIFY2(area->widget()->minimumSizeHint().width() <= area->viewport()->width(),
                     qPrintable(area->objectName()));
        QVERIFY(dialog->width() <= dialog->screen()->availableGeometry().width());
    };
    app.window->showPreferences();
    auto* preferences = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
    verifyDialog(preferences);
    preferences->close();
    app.showTab(EditorTab::structured);
    app.find<QAction>("newGroupAction")->trigger();
    auto* sheet = app.window->findChild<QDialog*>(QStringLiteral("groupSheet"));
    // The lookup gives null when the action opened no sheet, and verifyDialog uses the pointer
    // without testing it.
    QVERIFY(sheet);
    verifyDialog(sheet);
    sheet->reject();
    QTRY_VERIFY(!sheet->isVisible());
    app.showTab(EditorTab::knownHosts);

    const QList<KnownHostEntry> entries = app.vm->filteredKnownHostEntries();
    app.vm->setSelectedKnownHostEntryID(entries.first().id);
    verifyPane("first entry");
    // Clicks Remove for the entry selected above and checks the pane in the state this leaves
    // behind.
    app.find<QPushButton>("knownHostsRemoveButton")->click();
    verifyPane("after Remove");
    // The entries are fetched again here instead of using `entries`, because the click may have
    // changed them.
    for (const KnownHostEntry& entry : app.vm->filteredKnownHostEntries()) {
        // Hashed, marked and commented-out entries are the special kinds, so each of them is shown
        // in the pane once; plain entries are covered by the first check.
        if (entry.isHashed || entry.marker || entry.isCommentedOut) {
            app.vm->setSelectedKnownHostEntryID(entry.id);
            verifyPane(qPrintable(entry.hosts.join(u',')));
        }
    }
}

// A 1920x1080 screen instead of the offscreen platform's 800x600, so the window's own minimum applies.
int main(int argc, char* argv[]) {
    // Must live as long as the platform plugin may read it; the file is deleted when main returns.
    QTemporaryFile screens;
    // Without this file the layout checks would run on the wrong screen size, so the program ends
    // before any test starts.
    if (!screens.open())
        return 2;
    // With 96 dpi as both actual and base value and a pixel ratio of 1 nothing is scaled, and
    // widget sizes can be compared with the 1920 pixels directly.
    screens.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // The file stays open while the plugin reads it by name, so text still in the write buffer
    // would be missing there.
    screens.flush();
    // The platform is chosen while QApplication is constructed, so the variable must be set before
    // that. It replaces a value from the surrounding environment.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    // Fixes the style, so that sizes and colours do not depend on the desktop the tests run on.
    QApplication::setStyle(QStringLiteral("Fusion"));
    TestAccessibility test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
