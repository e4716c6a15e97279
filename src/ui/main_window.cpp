// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "main_window.h"
#include "preview_alias_comparison.h"
#include "library_versions.h"
#include "keys_and_checks_windows.h"
#include "known_hosts_keys.h"

#include "backups_dialog.h"
#include "change_preview_dialog.h"
#include "code_editor.h"
#include "effective_change_scanner.h"
#include "effective_config_view.h"
#include "file_state_bar.h"
#include "group_sheet.h"
#include "home_directory.h"
#include "host_check_dialog.h"
#include "host_detail_view.h"
#include "host_list_model.h"
#include "host_list_view.h"
#include "host_row_delegate.h"
#include "host_rules.h"
#include "known_hosts_view.h"
#include "preferences_view.h"
#include "raw_editor_view.h"
#include "shadowed_options_dialog.h"
#include "shadowed_options_service.h"
#include "ssh_config_line.h"
#include "ssh_config_syntax.h"
#include "ssh_config_view_model.h"
#include "ssh_warning_dialog.h"
#include "ui_style.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <utility>

#include <pwd.h>
#include <unistd.h>

using EditorTab = SSHConfigViewModel::EditorTab;

namespace {

// "Wijzigingen bekijken": the config on disk against what a save would write, with the aliases whose
// ssh -G configuration that changes, compared while the dialog is open. True when the user chose Save.
bool previewConfigChanges(QWidget* parent, const SSHConfigViewModel& viewModel) {
    // The three values are read once and handed to both the dialog and the alias comparison, so
    // the shown difference and the list of affected aliases describe the same pair of texts.
    const QString configPath = viewModel.fileService().configPath();
    const QString diskText = viewModel.configDiskText();
    const QString savedText = viewModel.configTextForPreview();
    ChangePreviewDialog dialog(configPath, diskText, savedText, parent);
    compareAliasesInPreview(dialog, QStringLiteral("ssh"), configPath, diskText, savedText);
    // exec() runs its own event loop until the dialog closes, which is what lets the comparison
    // started above report into the open dialog. Nothing is written here: the return value only
    // tells the caller whether to go on and save.
    return dialog.exec() == QDialog::Accepted;
}

// Tab order in the window; the enum's order is the same.
constexpr int structuredTabIndex = 0;
// These indexes must agree with the order of the addTab() calls in the constructor. The loop over
// the View menu actions and the title array in retranslateUi() count tabs in the same order, so a
// new tab has to be added in each of these places.
constexpr int rawTabIndex = 1;
constexpr int knownHostsTabIndex = 2;

// Inverse of tabAt() for the three editors. The switch has no default on purpose of completeness:
// each enumerator is handled, and the return after it covers a value outside the enumeration.
int tabIndex(EditorTab tab) {
    switch (tab) {
    case EditorTab::structured:
        return structuredTabIndex;
    case EditorTab::raw:
        return rawTabIndex;
    case EditorTab::knownHosts:
        return knownHostsTabIndex;
    }
    return structuredTabIndex;
}

// An index that is neither the raw nor the Known Hosts tab becomes the structured editor. That
// includes -1, which QTabWidget uses for "no current tab", so callers need no range check of their
// own.
EditorTab tabAt(int index) {
    switch (index) {
    case rawTabIndex:
        return EditorTab::raw;
    case knownHostsTabIndex:
        return EditorTab::knownHosts;
    default:
        return EditorTab::structured;
    }
}

// The free area of the screen the window is on (or will open on), in the window's own pixels.
QSize availableArea(const QWidget* widget) {
    // A widget may have no screen yet, and an application may have none at all, so both steps are
    // checked. Without a screen the answer is 1080 by 720, the same size the constructor starts
    // from, and the callers can still calculate.
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1080, 720);
}

// A tab page whose content is made when the page is first shown. Made in the show event, before the
// tab widget moves the focus onto the page, so that the focus finds the content.
class FirstShowPage : public QWidget {
public:
    // The layout is made here and not by the builder, so the builder can rely on layout() being
    // there when it adds its content. The builder itself is only stored; nothing is built until
    // the first show event.
    explicit FirstShowPage(std::function<void(QWidget*)> build) : m_build(std::move(build)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // The member is emptied before the builder runs. A show event that arrives while it is
        // still building, or each time the user returns to the tab, then finds nothing to do, so
        // the content is made exactly once. What the builder captured is released after the call.
        if (m_build)
            std::exchange(m_build, nullptr)(this);
    }

private:
    std::function<void(QWidget*)> m_build;
};

// A dialog of the window that is built once and whose texts `retranslate` sets: at once, and again
// when the language changes while it is open.
class RetranslatedDialog : public QDialog {
public:
    // The callback is stored but not run here, because it touches widgets that the caller adds to
    // the dialog afterwards. The caller has to call retranslate() once itself when the layout is
    // complete, and before open().
    RetranslatedDialog(QWidget* parent, std::function<void()> retranslate)
        : QDialog(parent), m_retranslate(std::move(retranslate)) {}

    void retranslate() { m_retranslate(); }

protected:
    // The texts are set before the base class handles the event, so the rest of the language
    // change already works with the new wording. Since the callback sets the texts from scratch,
    // it can run as often as the language changes.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QDialog::changeEvent(event);
    }

private:
    std::function<void()> m_retranslate;
};

// The window's own floor: the host form, the raw editor and both known_hosts panes stay usable, and
// two windows fit side by side on a 1920-pixel screen.
constexpr QSize designMinimumSize(900, 600);

} // namespace

// The status line along the bottom edge. A message longer than the window is wide (a save error
// names a path and the system's reason) is cut with "…" and can be read whole in its tooltip; the
// label never asks for more width than it gets, so a long message cannot widen the window.
class StatusMessageLabel : public QLabel {
public:
    // Messages carry file paths and error texts from the system, so plain text is forced: a "<" in
    // a message is then shown as it is and not taken for markup.
    StatusMessageLabel() {
        setObjectName(QStringLiteral("statusMessageLabel"));
        setTextFormat(Qt::PlainText);
        // The Ignored policy makes the layout disregard the width of the text, and
        // minimumSizeHint() reports a width of 0. Both are needed: with either one alone, a long
        // message could still press on the width of the window.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        retranslate();
    }

    // The full message is stored as the label's text and is shortened only while painting. The
    // tooltip, the accessible name and announce() therefore work with the whole message. Setting
    // the same message again changes nothing.
    void setMessage(const QString& message) {
        if (message == text())
            return;
        setText(message);
        setAccessibleName(message.isEmpty() ? MainWindow::tr("Status") : message);
        updateToolTip();
    }

    // Only the width is given up. The height still comes from QLabel, so the status line keeps
    // room for its font and margins.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

    // Screen readers learn of a save result or an error without having to look for it.
    void announce() { ui::announce(this, text()); }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QLabel::changeEvent(event);
    }

    // Whether the message fits depends on the width, so a resize can make the tooltip necessary or
    // superfluous without a change of text.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        updateToolTip();
    }

    // This replaces QLabel's own drawing, which would clip a long line without a sign that
    // something is missing. The text is shortened to the current width at each paint, so a wider
    // window shows more of it without any further bookkeeping.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        style()->drawItemText(&painter, area, int(Qt::AlignLeft | Qt::AlignVCenter), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, area.width()), foregroundRole());
    }

private:
    // The message itself comes translated from whoever set it.
    void retranslate() {
        // With a message present, the accessible name is the message itself and must not be
        // overwritten by the generic word. Only the empty label needs a translated name.
        if (text().isEmpty())
            setAccessibleName(MainWindow::tr("Status"));
        setAccessibleDescription(MainWindow::tr("Result of the last action"));
    }
    // Measures against contentsRect(), the same width paintEvent() shortens to, so the tooltip
    // appears exactly when the line is cut. A message 700 pixels wide in a 640-pixel area counts
    // as cut; at 700 pixels of room it does not.
    bool isCut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }
    void updateToolTip() { setToolTip(isCut() ? text() : QString()); }
};

// The build order matters. The menu bar reuses actions of the toolbar, the host list takes the
// move actions from the menu bar, and the Edit menu needs the raw editor and the Host menu.
// retranslateUi() follows the builders because it touches their widgets, and the update calls at
// the end fill in the current state, since signals report only later changes. The view model is
// not owned and must outlive the window.
MainWindow::MainWindow(SSHConfigViewModel* viewModel, std::optional<QUrl> donationURL, QWidget* parent)
    : QMainWindow(parent), m_viewModel(viewModel), m_donationURL(std::move(donationURL)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Torvane"));
    // The window has no known frame yet, so this is a first estimate. showEvent() calculates it
    // again once the frame can be measured.
    setMinimumSize(fittingMinimumSize());
    setUnifiedTitleAndToolBarOnMac(true);

    buildToolBar();
    buildMenuBar();

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->setChildrenCollapsible(false);

    m_sidebar = new QStackedWidget;
    m_sidebar->setObjectName(QStringLiteral("sidebar"));
    // updateForTab() picks the page by its position: the host list is page 0 and the known_hosts
    // summary page 1. Swapping these two calls would show the wrong sidebar.
    m_sidebar->addWidget(buildHostListPanel());
    m_sidebar->addWidget(buildKnownHostsSummary());
    splitter->addWidget(m_sidebar);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("editorTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(buildStructuredTab(), QString());

    // The raw editor is given functions instead of the view model, so each read, parse and save
    // goes through the view model at the moment it is asked for and the editor keeps no second
    // copy of the rules.
    RawEditorView::Binding raw;
    raw.readText = [this] { return m_viewModel->rawText(); };
    raw.writeText = [this](const QString& text) { m_viewModel->setRawText(text); };
    raw.onParse = [this] { m_viewModel->parseRawText(); };
    raw.onSave = [this] { m_viewModel->saveRawText(); };
    // Two marks are needed. The document mark drives the unsaved indicator in the status bar; the
    // raw mark tells effectiveConfigText() and showEffectiveSource() that the typed text is ahead
    // of the parsed hosts.
    raw.onChanged = [this] {
        m_viewModel->setDocumentDirty(true);
        m_viewModel->setRawTextDirty(true);
    };
    m_rawEditor = new RawEditorView(std::move(raw));
    m_rawEditor->setObjectName(QStringLiteral("rawEditorView"));
    m_rawEditor->setParseErrors(m_viewModel->parseErrors());
    m_tabs->addTab(m_rawEditor, QString());

    // The Known Hosts tab builds its list model and search texts when it is first shown: with a
    // large known_hosts that is a good part of a start that does not need them.
    auto* knownHostsPage = new FirstShowPage([this](QWidget* page) {
        // The view is made with the page as its parent, and the page is already being shown when
        // this runs. Children are normally shown along with their parent, so one added this late
        // needs the explicit show() below.
        m_knownHostsView = new KnownHostsView(m_viewModel, page);
        m_knownHostsView->setObjectName(QStringLiteral("knownHostsView"));
        page->layout()->addWidget(m_knownHostsView);
        m_knownHostsView->show();
    });
    knownHostsPage->setObjectName(QStringLiteral("knownHostsPage"));
    m_tabs->addTab(knownHostsPage, QString());

    // The bars about the files on disk stand above whichever editor is shown.
    auto* mainArea = new QWidget;
    mainArea->setObjectName(QStringLiteral("mainArea"));
    auto* mainColumn = new QVBoxLayout(mainArea);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    m_configBar = new FileStateBar(QStringLiteral("configFileBar"));
    m_knownHostsBar = new FileStateBar(QStringLiteral("knownHostsFileBar"));
    mainColumn->addWidget(m_configBar);
    mainColumn->addWidget(m_knownHostsBar);
    mainColumn->addWidget(m_tabs, 1);
    // The question is asked only if the config itself has unsaved work, so edits to known_hosts
    // alone do not hold up a reload of the config. The bar below follows the same rule for its own
    // file.
    connect(m_configBar, &FileStateBar::reloadRequested, this, [this] {
        if (!m_viewModel->configHasUnsavedChanges() || settleUnsavedChanges(tr("herladen")))
            m_viewModel->reloadConfig();
    });
    connect(m_knownHostsBar, &FileStateBar::reloadRequested, this, [this] {
        if (!m_viewModel->knownHostsDirty() || settleUnsavedChanges(tr("herladen")))
            m_viewModel->reloadKnownHosts();
    });

    // With stretch factors 0 and 1 the extra width of a growing window goes to the editors, while
    // the sidebar keeps the width it has. The sizes are the starting widths and the user can drag
    // the handle.
    splitter->addWidget(mainArea);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 620});
    setCentralWidget(splitter);

    buildStatusBar();
    buildEditMenu();
    connectViewModel();
    installShortcuts();
    buildContextMenus();
    connectKnownHostKeyLine();
    askBeforeOverwritingOutsideChanges();

    retranslateUi();

    // The stored tab is chosen before the signal is connected, so restoring it is not reported
    // back to the view model as if the user had clicked.
    m_tabs->setCurrentIndex(tabIndex(m_viewModel->activeEditorTab()));
    // User clicks go to the view model, which announces the change, and updateForTab() then
    // adjusts the rest of the window. While updateForTab() itself moves the tab, m_syncing is set
    // and this handler stays quiet, which keeps the two from calling each other in a circle.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_syncing)
            m_viewModel->setActiveEditorTab(tabAt(index));
    });

    updateForTab();
    updateSearchField();
    updateGroupPicker();
    updateReorderNote();
    updateListSelection();
    updateStructuredTab();
    updateStatusBar();
    updateKnownHostsSummary();
    updateFileBars();
    updateWindowTitle();
    // The preferred size is first cut to the screen and then raised to the minimum. On a screen
    // with 1920 by 1040 free this gives 1080 by 720; with 1024 by 700 free it gives 1024 by 700.
    resize(QSize(1080, 720).boundedTo(availableArea(this)).expandedTo(minimumSize()));
    m_hostList->setFocus();
}

// The view model is used here, so it has to be alive still. main() creates it before the window,
// which makes it go after the window.
MainWindow::~MainWindow() {
    // The editor state may outlive the window; its questions must not reach a window that is gone.
    m_viewModel->setSaveDecisions({});
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

// The builders create their widgets with empty texts, and this method gives them their wording,
// both at the end of construction and after a language change. A new widget with a fixed text
// belongs here too. Texts that depend on state are rebuilt through their update methods, because
// they were translated when they were last set.
void MainWindow::retranslateUi() {
    m_toolBar->setWindowTitle(tr("Toolbar"));
    m_reloadAction->setText(tr("Reload"));
    m_connectAction->setText(tr("Connect"));
    m_checkHostAction->setText(tr("Check Host…"));
    m_pasteSshWarningAction->setText(tr("Paste ssh Warning…"));
    m_addHostAction->setText(tr("Add Host"));
    m_deleteHostAction->setText(tr("Delete Host"));
    // This action exists only when a donation address was passed to the constructor, so it is the
    // one pointer here that may be null.
    if (m_donationAction)
        m_donationAction->setText(tr("Buy me a coffee"));

    m_fileMenu->setTitle(tr("&File"));
    // Text behind a tab is shown in the shortcut column of the menu without giving the action a
    // shortcut. The key is spelled through QKeySequence, so it appears in the platform's own
    // notation.
    m_saveRawMenuAction->setText(tr("Save &Raw") % u'\t' %
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S).toString(QKeySequence::NativeText));
    m_formatAction->setText(tr("&Normaliseer opmaak"));
    m_formatAction->setToolTip(tr("Format file: the next save rewrites the whole config in the standard layout"));
    m_previewAction->setText(tr("&Wijzigingen bekijken…"));
    m_backupsAction->setText(tr("&Backups…"));
    m_preferencesAction->setText(tr("Preferences…"));
    m_quitAction->setText(tr("&Quit"));

    m_editMenu->setTitle(tr("Edi&t"));
    updateUndoActions();

    m_hostMenu->setTitle(tr("&Host"));
    m_moveUpAction->setText(tr("Move &Up"));
    m_moveDownAction->setText(tr("Move &Down"));
    m_newGroupAction->setText(tr("&Nieuwe groep…"));
    m_duplicateHostAction->setText(tr("Dupli&cate Host"));
    m_copySshCommandAction->setText(tr("Copy ssh Co&mmand"));
    m_removeHostKeysAction->setText(tr("Verwijder alle sleutels van host…"));
    m_removeHostKeysAction->setStatusTip(
        tr("Removes every key ssh would use for a host name from known_hosts, as ssh-keygen -R does"));
    updateHostContextActions();

    m_viewMenu->setTitle(tr("&View"));
    // The titles stand in tab order, as the actions do in m_tabActions. The mnemonics apply to the
    // menu; the tabs themselves get separate texts without them further down.
    const QString tabTitles[] = {tr("&Structured Editor"), tr("&Raw Editor"), tr("&Known Hosts")};
    for (int i = 0; i < m_tabActions.size(); ++i)
        m_tabActions.at(i)->setText(tabTitles[i]);
    m_nextTabAction->setText(tr("&Next Tab"));
    m_previousTabAction->setText(tr("&Previous Tab"));
    m_shadowedListAction->setText(tr("&Overschaduwde opties…"));

    m_helpMenu->setTitle(tr("H&elp"));
    m_keyboardHelpAction->setText(tr("&Keyboard Shortcuts"));
    m_aboutAction->setText(tr("&About Torvane"));
    m_findAction->setText(tr("Find"));

    m_hostListPanel->setAccessibleName(tr("Hosts"));
    m_searchField->setPlaceholderText(tr("Search hosts / options / groups"));
    m_searchField->setAccessibleName(tr("Search hosts"));
    // The description copies the placeholder, so it has to come after the line that translates the
    // placeholder.
    m_searchField->setAccessibleDescription(m_searchField->placeholderText());
    m_groupLabel->setText(tr("&Groep"));
    m_newGroupButton->setText(tr("&Nieuwe groep"));
    m_newGroupButton->setAccessibleDescription(tr("Adds a group to the selected host"));
    m_hostList->setAccessibleName(tr("Host list"));
    m_hostList->setAccessibleDescription(tr("Alt+Up and Alt+Down move the selected host"));
    updateReorderNote();

    m_knownHostsSummary->setAccessibleName(tr("Known Hosts"));
    m_knownHostsTitle->setText(tr("Known Hosts"));
    m_knownHostsCaption->setText(
        tr("Gebruik de tab rechts om te zoeken, markeren, verbinden of een SSH-config entry aan te maken."));
    updateKnownHostsSummary();

    m_tabs->setAccessibleName(tr("Editors"));
    m_tabs->setTabText(structuredTabIndex, tr("Structured Editor"));
    m_tabs->setTabText(rawTabIndex, tr("Raw Editor"));
    m_tabs->setTabText(knownHostsTabIndex, tr("Known Hosts"));
    m_placeholderTitle->setText(tr("Geen host geselecteerd"));
    m_placeholderDescription->setText(tr("Voeg een host toe of selecteer een host in de lijst."));
    // An explanation in the effective pane is a finished translated sentence, so it has to be set
    // again in the new language. When there is no explanation the pane is showing something else
    // and is left alone here.
    if (const std::optional<qsizetype> index = m_viewModel->selectedHostIndex()) {
        if (const QString why = effectiveExplanation(m_viewModel->document().hosts.at(*index)); !why.isEmpty())
            m_effectivePane->showExplanation(why);
    }
    // The marks in the form carry translated sentences with keywords and line numbers filled in.
    // They are built again from the flags already at hand, without a new evaluation.
    showShadowedOptions();

    m_unsavedLabel->setText(tr("Unsaved changes"));
    updateSaveAction();
    updateFileBars();
    updateWindowTitle();
}

// Most actions are made here, but reload, save, connect, add and delete come from the toolbar and
// are shared with it, so buildToolBar() has to run first. Sharing one QAction keeps the enabled
// state and the text of a button and its menu item equal.
void MainWindow::buildMenuBar() {
    QMenu* file = m_fileMenu = menuBar()->addMenu(QString());
    file->setObjectName(QStringLiteral("fileMenu"));
    m_reloadAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    file->addAction(m_reloadAction);
    file->addAction(m_saveAction);
    m_saveRawMenuAction = file->addAction(QString());
    m_saveRawMenuAction->setObjectName(QStringLiteral("saveRawMenuAction"));
    connect(m_saveRawMenuAction, &QAction::triggered, this, [this] { m_viewModel->saveRawText(); });
    QAction* format = m_formatAction = file->addAction(QString());
    format->setObjectName(QStringLiteral("formatDocumentAction"));
    connect(format, &QAction::triggered, this, [this] { m_viewModel->formatDocument(); });
    QAction* preview = m_previewAction = file->addAction(QString());
    preview->setObjectName(QStringLiteral("previewChangesAction"));
    // The preview always concerns the config, whichever tab is shown, so its Save goes to
    // saveConfig() and not through the save action. That action could ask for the same preview a
    // second time.
    connect(preview, &QAction::triggered, this, [this] {
        if (previewConfigChanges(this, *m_viewModel))
            m_viewModel->saveConfig();
    });
    m_backupsAction = file->addAction(QString());
    m_backupsAction->setObjectName(QStringLiteral("backupsAction"));
    connect(m_backupsAction, &QAction::triggered, this, &MainWindow::showBackups);
    file->addSeparator();

    // On macOS Qt moves the two role actions into the application menu.
    m_preferencesAction = file->addAction(QString());
    m_preferencesAction->setObjectName(QStringLiteral("preferencesAction"));
    m_preferencesAction->setMenuRole(QAction::PreferencesRole);
#if defined(Q_OS_MACOS)
    m_preferencesAction->setShortcut(QKeySequence::Preferences);
#else
    // Most Linux desktops define no standard key for settings; Ctrl+, is the one GNOME and KDE apps use.
    m_preferencesAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
#endif
    connect(m_preferencesAction, &QAction::triggered, this, &MainWindow::showPreferences);
    file->addSeparator();
    QAction* quit = m_quitAction = file->addAction(QString());
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setMenuRole(QAction::QuitRole);
    quit->setShortcut(QKeySequence::Quit);
    // Every window's close asks about unsaved work first; Cancel there keeps the app running.
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    QMenu* host = m_hostMenu = menuBar()->addMenu(QString());
    host->setObjectName(QStringLiteral("hostMenu"));
    m_addHostAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // Ctrl+Delete inside a text field deletes a word there; the field takes the key first.
    m_deleteHostAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_connectAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    host->addAction(m_addHostAction);
    host->addAction(m_deleteHostAction);
    host->addAction(m_connectAction);
    m_checkHostAction = host->addAction(QString());
    m_checkHostAction->setObjectName(QStringLiteral("checkHostAction"));
    connect(m_checkHostAction, &QAction::triggered, this, &MainWindow::checkSelectedHost);
    m_pasteSshWarningAction = host->addAction(QString());
    m_pasteSshWarningAction->setObjectName(QStringLiteral("pasteSshWarningAction"));
    connect(m_pasteSshWarningAction, &QAction::triggered, this, &MainWindow::pasteSshWarning);
    host->addSeparator();
    m_moveUpAction = host->addAction(QString());
    m_moveUpAction->setObjectName(QStringLiteral("moveHostUpAction"));
    m_moveUpAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    connect(m_moveUpAction, &QAction::triggered, this, [this] { moveSelectedHost(-1); });
    m_moveDownAction = host->addAction(QString());
    m_moveDownAction->setObjectName(QStringLiteral("moveHostDownAction"));
    m_moveDownAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    connect(m_moveDownAction, &QAction::triggered, this, [this] { moveSelectedHost(+1); });
    host->addSeparator();
    m_newGroupAction = host->addAction(QString());
    m_newGroupAction->setObjectName(QStringLiteral("newGroupAction"));
    m_newGroupAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_newGroupAction, &QAction::triggered, this, &MainWindow::openGroupSheet);
    for (QAction* action :
         {m_addHostAction, m_deleteHostAction, m_connectAction, m_newGroupAction, m_reloadAction, m_saveAction})
        action->setShortcutContext(Qt::WindowShortcut);
    // Alt+Up/Down move a host only while the list has the focus (the list takes them on when it is
    // built): elsewhere Alt+Down opens a picker.
    for (QAction* action : {m_moveUpAction, m_moveDownAction})
        action->setShortcutContext(Qt::WidgetShortcut);

    QMenu* view = m_viewMenu = menuBar()->addMenu(QString());
    view->setObjectName(QStringLiteral("viewMenu"));
    // The loop variable is the tab index, so i = 0 gives Ctrl+1 and the structured editor, and i =
    // 2 gives Ctrl+3 and Known Hosts. The check marks are set by updateActions(); setting them
    // does not emit triggered(), so that does not come back here.
    for (int i = 0; i < 3; ++i) {
        QAction* action = view->addAction(QString());
        action->setObjectName(QStringLiteral("showTab%1Action").arg(i + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, i] { m_viewModel->setActiveEditorTab(tabAt(i)); });
        m_tabActions.append(action);
    }
    view->addSeparator();
    QAction* next = m_nextTabAction = view->addAction(QString());
    next->setObjectName(QStringLiteral("nextTabAction"));
    next->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)});
    connect(next, &QAction::triggered, this, [this] { switchTab(+1); });
    QAction* previous = m_previousTabAction = view->addAction(QString());
    previous->setObjectName(QStringLiteral("previousTabAction"));
    // Shift+Tab reaches Qt as the key Backtab, not as Tab with Shift, so the backward shortcut has
    // to name that key.
    previous->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    connect(previous, &QAction::triggered, this, [this] { switchTab(-1); });
    addShadowedOptionsAction(view);
    new KeysAndChecksWindows(this, m_viewModel, KeysAndChecksWindows::terminalRunner(this, m_viewModel), view);

    QMenu* help = m_helpMenu = menuBar()->addMenu(QString());
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction* keys = m_keyboardHelpAction = help->addAction(QString());
    keys->setObjectName(QStringLiteral("keyboardHelpAction"));
    keys->setShortcut(QKeySequence::HelpContents);
    connect(keys, &QAction::triggered, this, &MainWindow::showKeyboardHelp);
    QAction* about = m_aboutAction = help->addAction(QString());
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);

    // F10 opens the menu bar from anywhere, as in GTK and KDE applications.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("openMenuBarAction"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    connect(menuKey, &QAction::triggered, this, [this, file] {
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        menuBar()->setActiveAction(file->menuAction());
    });
    addAction(menuKey);
}

// This menu is built later than the others because its connections need the raw editor's document,
// which does not exist yet when the menu bar is made. Inserting it in front of the Host menu still
// puts it in its usual place after File.
void MainWindow::buildEditMenu() {
    auto* edit = m_editMenu = new QMenu(this);
    edit->setObjectName(QStringLiteral("editMenu"));
    menuBar()->insertMenu(m_hostMenu->menuAction(), edit);
    QAction* undo = m_undoAction = edit->addAction(QString());
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = m_redoAction = edit->addAction(QString());
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts(QKeySequence::Redo);
    // A text field with the focus takes these keys for its own text first.
    for (QAction* action : {undo, redo})
        action->setShortcutContext(Qt::WindowShortcut);

    // There are three separate histories: one stack for the config, one for known_hosts, and the
    // raw editor's own text history. The shown tab decides which one moves, and a null stack
    // stands for the raw editor.
    connect(undo, &QAction::triggered, this, [this] {
        if (QUndoStack* stack = undoStackOfTab())
            stack->undo();
        else
            m_rawEditor->editor()->undo();
    });
    connect(redo, &QAction::triggered, this, [this] {
        if (QUndoStack* stack = undoStackOfTab())
            stack->redo();
        else
            m_rawEditor->editor()->redo();
    });

    // The position in a stack decides whether undo and redo are possible, and the two texts decide
    // their wording. Each can change without the others, so the three signals are connected for
    // both stacks.
    for (QUndoStack* stack : {m_viewModel->configUndoStack(), m_viewModel->knownHostsUndoStack()}) {
        connect(stack, &QUndoStack::indexChanged, this, &MainWindow::updateUndoActions);
        connect(stack, &QUndoStack::undoTextChanged, this, &MainWindow::updateUndoActions);
        connect(stack, &QUndoStack::redoTextChanged, this, &MainWindow::updateUndoActions);
    }
    // While the raw tab is shown no stack is involved, so the text document has to report by
    // itself when its history gains or loses a step.
    connect(m_rawEditor->editor()->document(), &QTextDocument::undoAvailable, this, &MainWindow::updateUndoActions);
    connect(m_rawEditor->editor()->document(), &QTextDocument::redoAvailable, this, &MainWindow::updateUndoActions);
    connect(m_viewModel, &SSHConfigViewModel::activeEditorTabChanged, this, &MainWindow::updateUndoActions);
}

// Null is a regular answer and means the raw tab, whose history lives in its text document.
// Callers must handle it and then turn to the raw editor.
QUndoStack* MainWindow::undoStackOfTab() const {
    switch (m_viewModel->activeEditorTab()) {
    case EditorTab::structured:
        return m_viewModel->configUndoStack();
    case EditorTab::knownHosts:
        return m_viewModel->knownHostsUndoStack();
    case EditorTab::raw:
        return nullptr;
    }
    return nullptr;
}

void MainWindow::updateUndoActions() {
    const QUndoStack* stack = undoStackOfTab();
    const QTextDocument* text = m_rawEditor->editor()->document();
    // A host or entry name is not a mnemonic.
    const auto named = [](const char* plain, const char* withAction, QString action) {
        // A single "&" in a menu text marks the next letter as a mnemonic and disappears, so those
        // in names are doubled. An undo text of "Add R&D" gives "&Undo Add R&&D", which the menu
        // shows as "Undo Add R&D". An empty text falls back to the plain label.
        return action.isEmpty() ? tr(plain) : tr(withAction).arg(action.replace(u'&', QStringLiteral("&&")));
    };
    // Stack and text document are asked for the same two facts, so the menu behaves alike on the
    // three tabs. The raw tab has no description of its steps and therefore shows plain Undo and
    // Redo.
    m_undoAction->setEnabled(stack ? stack->canUndo() : text->isUndoAvailable());
    m_redoAction->setEnabled(stack ? stack->canRedo() : text->isRedoAvailable());
    m_undoAction->setText(named(QT_TR_NOOP("&Undo"), QT_TR_NOOP("&Undo %1"), stack ? stack->undoText() : QString()));
    m_redoAction->setText(named(QT_TR_NOOP("&Redo"), QT_TR_NOOP("&Redo %1"), stack ? stack->redoText() : QString()));
}

// Makes the actions the menu bar takes over later. They get object names, icons and connections
// here; their texts stay empty until retranslateUi().
void MainWindow::buildToolBar() {
    QToolBar* toolbar = m_toolBar = addToolBar(QString());
    toolbar->setObjectName(QStringLiteral("mainToolBar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Otherwise the main window would offer its standard popup on a right click, from which the
    // toolbar could be hidden.
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);

    m_reloadAction = toolbar->addAction(QString());
    m_reloadAction->setObjectName(QStringLiteral("reloadAction"));
    connect(m_reloadAction, &QAction::triggered, this, &MainWindow::reloadAfterAsking);

    m_saveAction = toolbar->addAction(QString());
    m_saveAction->setObjectName(QStringLiteral("saveAction"));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setShortcutContext(Qt::WindowShortcut);
    // The preview applies to the two config tabs and only when the preference asks for it;
    // known_hosts is saved directly because the preview compares config texts. Leaving the preview
    // without choosing Save returns before anything is written.
    connect(m_saveAction, &QAction::triggered, this, [this] {
        if (m_viewModel->activeEditorTab() != EditorTab::knownHosts && m_viewModel->showsChangesBeforeSaving() &&
            !previewConfigChanges(this, *m_viewModel))
            return;
        m_viewModel->saveActiveTab();
    });

    QAction* divider = toolbar->addSeparator();
    divider->setObjectName(QStringLiteral("toolbarDivider"));

    m_connectAction =
        toolbar->addAction(ui::themedIcon(QStringLiteral("utilities-terminal"), QStyle::SP_ComputerIcon), QString());
    m_connectAction->setObjectName(QStringLiteral("connectAction"));
    // One action serves both lists: on the Known Hosts tab it connects to the selected entry, on
    // the other two to the selected host. updateActions() uses the same distinction to enable it,
    // so the two have to be changed together.
    connect(m_connectAction, &QAction::triggered, this, [this] {
        if (m_viewModel->activeEditorTab() == EditorTab::knownHosts)
            m_viewModel->connectSelectedKnownHostEntry();
        else
            m_viewModel->connectSelectedHost();
    });

    m_addHostAction =
        toolbar->addAction(ui::themedIcon(QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder), QString());
    m_addHostAction->setObjectName(QStringLiteral("addHostAction"));
    connect(m_addHostAction, &QAction::triggered, this, [this] { m_viewModel->addHost(); });

    m_deleteHostAction =
        toolbar->addAction(ui::themedIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon), QString());
    m_deleteHostAction->setObjectName(QStringLiteral("deleteHostAction"));
    connect(m_deleteHostAction, &QAction::triggered, this, [this] { m_viewModel->deleteSelectedHost(); });

    // Without an address neither the button nor the spacer is made. The spacer takes the free
    // width and so pushes the button to the far end of the toolbar.
    if (m_donationURL) {
        auto* spacer = new QWidget;
        spacer->setObjectName(QStringLiteral("toolbarSpacer"));
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        toolbar->addWidget(spacer);
        QAction* donation = m_donationAction = toolbar->addAction(
            ui::themedIcon(QStringLiteral("emblem-favorite"), QStyle::SP_DialogHelpButton), QString());
        donation->setObjectName(QStringLiteral("donationAction"));
        donation->setToolTip(m_donationURL->toDisplayString());
        // The address is copied into the handler, so opening it does not depend on the optional
        // member.
        const QUrl url = *m_donationURL;
        connect(donation, &QAction::triggered, this, [url] { QDesktopServices::openUrl(url); });
    }
}

// Builds the sidebar page with the filters above the host list. Both filters only pass their value
// to the view model; the list and the note about reordering follow from its signals.
QWidget* MainWindow::buildHostListPanel() {
    auto* panel = m_hostListPanel = new QWidget;
    panel->setObjectName(QStringLiteral("hostListPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(10);

    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("hostSearchField"));
    m_searchField->setClearButtonEnabled(true);
    column->addWidget(m_searchField);
    // Typing sets the search in the view model. When updateSearchField() writes the field because
    // the search changed elsewhere, m_syncing keeps that text from being sent back.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_syncing)
            m_viewModel->setSearchText(text);
    });

    auto* groupRow = new QHBoxLayout;
    groupRow->setSpacing(8);
    auto* groupLabel = m_groupLabel = ui::makeLabel(QStringLiteral("groupPickerLabel"));
    m_groupPicker = new QComboBox;
    m_groupPicker->setObjectName(QStringLiteral("groupPicker"));
    m_groupPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_groupPicker->setMinimumContentsLength(6);
    // The buddy lets the mnemonic in the label's text move the focus to the picker, which has no
    // text of its own to carry one.
    groupLabel->setBuddy(m_groupPicker);
    m_newGroupButton =
        new QPushButton(ui::themedIcon(QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder), QString());
    m_newGroupButton->setObjectName(QStringLiteral("newGroupButton"));
    groupRow->addWidget(groupLabel);
    groupRow->addWidget(m_groupPicker, 1);
    groupRow->addWidget(m_newGroupButton);
    column->addLayout(groupRow);
    // Index -1 is reported when the picker is emptied, and m_syncing is set while
    // updateGroupPicker() refills it. Without both checks a refill could change the user's group
    // filter. The group is identified by the text of the item.
    connect(m_groupPicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing && index >= 0)
            m_viewModel->setSelectedGroup(m_groupPicker->itemText(index));
    });
    connect(m_newGroupButton, &QPushButton::clicked, this, &MainWindow::openGroupSheet);

    m_reorderNote = ui::makeLabel(QStringLiteral("reorderNote"), QString());
    m_reorderNote->setWordWrap(true);
    ui::styleSecondaryLabel(m_reorderNote, ui::captionFont());
    column->addWidget(m_reorderNote);

    m_hostListModel = new HostListModel(m_viewModel, this);
    m_hostList = new HostListView;
    m_hostList->setObjectName(QStringLiteral("hostList"));
    m_hostList->setModel(m_hostListModel);
    m_hostList->setItemDelegate(new HostRowDelegate(m_hostList));
    m_hostList->setUniformItemSizes(true);
    m_hostList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hostList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_hostList->setDragDropMode(QAbstractItemView::InternalMove);
    m_hostList->setDefaultDropAction(Qt::MoveAction);
    m_hostList->setDragDropOverwriteMode(false);
    m_hostList->setDropIndicatorShown(true);
    // In QListView this call also switches dragging on. The drag mode that depends on whether
    // reordering is allowed therefore has to be set after it, as happens at the end of this
    // method.
    m_hostList->setMovement(QListView::Snap);
    m_hostList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The move actions have widget shortcuts, which work only for widgets the actions are added
    // to. This makes Alt+Up and Alt+Down work in the list, and it is why buildMenuBar() has to run
    // before this panel is built.
    m_hostList->addActions({m_moveUpAction, m_moveDownAction});
    column->addWidget(m_hostList, 1);

    // The selection model comes into being with setModel(), so this connection has to follow it.
    // Giving the list another model later would bring a new selection model without this
    // connection.
    connect(m_hostList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::listSelectionChanged);
    // A model reset drops the selection of the view while the view model still knows the selected
    // host, so the selection is put back from there.
    connect(m_hostListModel, &QAbstractItemModel::modelReset, this, &MainWindow::updateListSelection);
    connect(m_hostListModel, &HostListModel::reorderableChanged, this, &MainWindow::updateActions);
    connect(m_hostListModel, &HostListModel::reorderableChanged, this, [this](bool reorderable) {
        m_hostList->setDragDropMode(reorderable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    });
    // The signal above reports changes only, so the state at the start has to be applied once by
    // hand.
    m_hostList->setDragDropMode(m_hostListModel->isReorderable() ? QAbstractItemView::InternalMove
                                                                 : QAbstractItemView::NoDragDrop);
    return panel;
}

// A page that only displays: the counts come from updateKnownHostsSummary() and the fixed texts
// from retranslateUi().
QWidget* MainWindow::buildKnownHostsSummary() {
    auto* panel = m_knownHostsSummary = new QWidget;
    panel->setObjectName(QStringLiteral("knownHostsSummary"));
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(12);

    auto* title = m_knownHostsTitle = ui::makeLabel(QStringLiteral("knownHostsSummaryTitle"));
    title->setFont(ui::headlineFont());
    column->addWidget(title);

    m_entriesLabel = ui::makeLabel(QStringLiteral("knownHostsEntriesLabel"), QString());
    m_entriesLabel->setFont(ui::subheadlineFont());
    column->addWidget(m_entriesLabel);

    auto* caption = m_knownHostsCaption = ui::makeLabel(QStringLiteral("knownHostsSummaryCaption"));
    caption->setWordWrap(true);
    ui::styleSecondaryLabel(caption, ui::captionFont());
    column->addWidget(caption);

    m_knownHostsErrorsLabel = ui::makeLabel(QStringLiteral("knownHostsParseErrorsLabel"), QString());
    ui::styleLabel(m_knownHostsErrorsLabel, ui::captionFont(), ui::warningOnWindow);
    column->addWidget(m_knownHostsErrorsLabel);

    column->addStretch(1);
    return panel;
}

// The stack switches between the placeholder and the host form; updateStructuredTab() decides
// which one is shown. What is returned is not the stack but the splitter around it, which adds the
// pane with the effective configuration below.
QWidget* MainWindow::buildStructuredTab() {
    m_structuredStack = new QStackedWidget;
    m_structuredStack->setObjectName(QStringLiteral("structuredEditor"));

    m_placeholder = new QWidget;
    m_placeholder->setObjectName(QStringLiteral("noHostPlaceholder"));
    auto* column = new QVBoxLayout(m_placeholder);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("noHostPlaceholderIcon"));
    icon->setPixmap(ui::themedIcon(QStringLiteral("view-list"), QStyle::SP_FileDialogListView).pixmap(48, 48));
    icon->setAlignment(Qt::AlignHCenter);
    column->addWidget(icon);
    auto* title = m_placeholderTitle = ui::makeLabel(QStringLiteral("noHostPlaceholderTitle"));
    QFont titleFont = ui::headlineFont();
    // The size is taken relative to the headline font, so it follows the user's font settings: a
    // headline of 10 points gives a title of 13 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* description = m_placeholderDescription = ui::makeLabel(QStringLiteral("noHostPlaceholderDescription"));
    description->setAlignment(Qt::AlignHCenter);
    description->setWordWrap(true);
    ui::styleSecondaryLabel(description, QApplication::font());
    column->addWidget(description);
    column->addStretch(1);
    m_structuredStack->addWidget(m_placeholder);

    m_hostForm = new HostDetailView;
    m_hostForm->setObjectName(QStringLiteral("hostDetailView"));
    m_structuredStack->addWidget(m_hostForm);
    return addEffectivePane(m_structuredStack);
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);

    m_statusLabel = new StatusMessageLabel;
    ui::styleSecondaryLabel(m_statusLabel, ui::footnoteFont());
    m_statusLabel->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(m_statusLabel, 1);

    m_unsavedIndicator = new QWidget;
    m_unsavedIndicator->setObjectName(QStringLiteral("unsavedChangesIndicator"));
    auto* row = new QHBoxLayout(m_unsavedIndicator);
    row->setContentsMargins(0, 4, 6, 4);
    row->setSpacing(4);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("unsavedChangesIcon"));
    icon->setPixmap(ui::themedIcon(QStringLiteral("dialog-warning"), QStyle::SP_MessageBoxWarning).pixmap(14, 14));
    auto* text = m_unsavedLabel = ui::makeLabel(QStringLiteral("unsavedChangesLabel"));
    ui::styleLabel(text, ui::footnoteFont(), ui::warningOnWindow);
    row->addWidget(icon);
    row->addWidget(text);
    // A permanent widget stays visible while the status bar shows a temporary text, such as the
    // status tip of a menu action. The message label added before it is covered for that time.
    bar->addPermanentWidget(m_unsavedIndicator);
}

// Connects the direction from the view model to the window. The handlers read the current state
// afresh instead of relying on the signal's arguments, so calling one too often does no harm. User
// input travels the other way, through the handlers set up with each widget.
void MainWindow::connectViewModel() {
    SSHConfigViewModel* vm = m_viewModel;
    connect(vm, &SSHConfigViewModel::activeEditorTabChanged, this, &MainWindow::updateForTab);
    // The list is brought up to date first, then the form and the actions. The raw text is
    // scrolled last, and only when the raw tab is shown; on the other tabs that call returns at
    // once.
    connect(vm, &SSHConfigViewModel::selectedHostIDChanged, this, [this] {
        updateListSelection();
        updateStructuredTab();
        updateActions();
        showSelectedBlockInRawText();
    });
    connect(vm, &SSHConfigViewModel::selectedKnownHostEntryIDChanged, this, &MainWindow::updateActions);
    connect(vm, &SSHConfigViewModel::groupsChanged, this, &MainWindow::updateGroupPicker);
    connect(vm, &SSHConfigViewModel::documentChanged, this, [this] {
        updateStructuredTab();
        updateActions();
    });
    connect(vm, &SSHConfigViewModel::searchTextChanged, this, [this] {
        updateSearchField();
        updateReorderNote();
    });
    connect(vm, &SSHConfigViewModel::selectedGroupChanged, this, [this] {
        updateGroupPicker();
        updateReorderNote();
    });
    // The text is set first, because announce() reads it back from the label.
    connect(vm, &SSHConfigViewModel::statusMessageChanged, this, [this] {
        updateStatusBar();
        m_statusLabel->announce();
    });
    connect(vm, &SSHConfigViewModel::documentDirtyChanged, this, &MainWindow::updateStatusBar);
    connect(vm, &SSHConfigViewModel::knownHostsDirtyChanged, this, &MainWindow::updateStatusBar);
    connect(vm, &SSHConfigViewModel::rawTextChanged, m_rawEditor, &RawEditorView::reload);
    connect(vm, &SSHConfigViewModel::parseErrorsChanged, this,
            [this] { m_rawEditor->setParseErrors(m_viewModel->parseErrors()); });
    connect(vm, &SSHConfigViewModel::knownHostsEntryCountChanged, this, &MainWindow::updateKnownHostsSummary);
    connect(vm, &SSHConfigViewModel::knownHostsParseErrorsChanged, this, &MainWindow::updateKnownHostsSummary);
    // The loop over member pointers works because these signals have the same signature. A signal
    // with other arguments needs a connect() of its own.
    for (auto signal :
         {&SSHConfigViewModel::configLoadErrorChanged, &SSHConfigViewModel::knownHostsLoadErrorChanged,
          &SSHConfigViewModel::configChangedOnDiskChanged, &SSHConfigViewModel::knownHostsChangedOnDiskChanged})
        connect(vm, signal, this, &MainWindow::updateFileBars);
    for (auto signal : {&SSHConfigViewModel::documentDirtyChanged, &SSHConfigViewModel::rawTextDirtyChanged,
                        &SSHConfigViewModel::knownHostsDirtyChanged, &SSHConfigViewModel::activeEditorTabChanged})
        connect(vm, signal, this, &MainWindow::updateWindowTitle);
    connectEffectivePane();
}

void MainWindow::updateFileBars() {
    // A failed load takes precedence over a change on disk, as saving is blocked until the file
    // has been loaded again. With neither, an empty message clears what the bar said before.
    const auto show = [](FileStateBar* bar, const QString& path, const QString& loadError, bool changedOnDisk) {
        if (!loadError.isEmpty())
            bar->setMessage(tr("%1 kon niet worden geladen: %2 Het wordt niet opgeslagen tot het opnieuw "
                               "geladen is.")
                                .arg(path, loadError),
                            FileStateBar::Tone::error);
        else if (changedOnDisk)
            bar->setMessage(tr("%1 is buiten Torvane gewijzigd. Reload laadt die versie en verwerpt je "
                               "niet-opgeslagen wijzigingen.")
                                .arg(path),
                            FileStateBar::Tone::warning);
        else
            bar->setMessage(QString(), FileStateBar::Tone::warning);
    };
    const SSHFileService& files = m_viewModel->fileService();
    show(m_configBar, files.configPath(), m_viewModel->configLoadError(), m_viewModel->configChangedOnDisk());
    show(m_knownHostsBar, files.knownHostsPath(), m_viewModel->knownHostsLoadError(),
         m_viewModel->knownHostsChangedOnDisk());
}

// The title names the file of the shown tab, whereas the modified mark covers unsaved work in
// general. The mark can thus appear next to the config path because known_hosts was edited.
void MainWindow::updateWindowTitle() {
    const SSHFileService& files = m_viewModel->fileService();
    const QString path =
        m_viewModel->activeEditorTab() == EditorTab::knownHosts ? files.knownHostsPath() : files.configPath();
    // "[*]" is Qt's placeholder for the modified mark; it is shown or left out by
    // setWindowModified() below. A translation of the title has to keep it.
    setWindowTitle(tr("%1[*] — Torvane").arg(QDir::toNativeSeparators(path)));
    setWindowModified(m_viewModel->hasUnsavedChanges());
}

// Returns true when the caller may go on, and false when the work has to stay as it is. Nothing is
// thrown away here: after Discard the caller's own reload or close drops the changes. The action
// is a translated word that is put into the question.
bool MainWindow::settleUnsavedChanges(const QString& action) {
    if (!m_viewModel->hasUnsavedChanges())
        return true;
    QStringList files;
    if (m_viewModel->configHasUnsavedChanges())
        files.append(m_viewModel->fileService().configPath());
    if (m_viewModel->knownHostsDirty())
        files.append(m_viewModel->fileService().knownHostsPath());
    // With two files both are named, with one just that one. value(0) gives an empty text for an
    // empty list, where at(0) would be out of range.
    const QString where = files.size() == 2 ? tr("%1 en %2").arg(files.at(0), files.at(1)) : files.value(0);
    QMessageBox box(QMessageBox::Warning, tr("Niet-opgeslagen wijzigingen"),
                    tr("Er zijn niet-opgeslagen wijzigingen in %1.").arg(where),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedChangesDialog"));
    box.setInformativeText(tr("Opslaan voor het %1, de wijzigingen verwerpen, of annuleren?").arg(action));
    box.setDefaultButton(QMessageBox::Save);
    // Closing the box with Escape counts as Cancel and so ends in the default branch below, which
    // keeps the work and stops the caller.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A save that was refused or failed keeps the work, and says why in the status line.
        return m_viewModel->saveAll();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void MainWindow::reloadAfterAsking() {
    //: What waits for the answer, in "Opslaan voor het %1, de wijzigingen verwerpen, of annuleren?"
    if (settleUnsavedChanges(tr("herladen")))
        m_viewModel->load();
}

// An ignored close event leaves the window open. That happens after Cancel and also when the user
// chose Save but saveAll() reported failure, so a failed save does not end in lost work.
void MainWindow::closeEvent(QCloseEvent* event) {
    //: What waits for the answer, in "Opslaan voor het %1, de wijzigingen verwerpen, of annuleren?"
    if (settleUnsavedChanges(tr("afsluiten")))
        event->accept();
    else
        event->ignore();
}

// Hands the view model two questions it can ask in the middle of a save. The functions capture
// this window, which is why the destructor replaces them with empty ones. Each blocks in exec()
// until the user has answered, so the save can act on the result.
void MainWindow::askBeforeOverwritingOutsideChanges() {
    SSHConfigViewModel::SaveDecisions decisions;
    decisions.outsideChange = [this](SSHConfigViewModel::SSHFile, const QString& path) {
        QMessageBox box(QMessageBox::Warning, tr("Buiten Torvane gewijzigd"),
                        tr("%1 is buiten Torvane gewijzigd sinds het laden.").arg(path), QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("outsideChangeDialog"));
        box.setInformativeText(tr("Reload laadt de versie op schijf en verwerpt je wijzigingen. Overschrijven "
                                  "bewaart jouw versie; de backup bevat die van buiten Torvane."));
        QPushButton* reload = box.addButton(tr("Reload"), QMessageBox::DestructiveRole);
        reload->setObjectName(QStringLiteral("outsideChangeReload"));
        QPushButton* overwrite = box.addButton(tr("Overschrijven"), QMessageBox::AcceptRole);
        overwrite->setObjectName(QStringLiteral("outsideChangeOverwrite"));
        box.addButton(QMessageBox::Cancel);
        // Cancel is the default as well as the answer to Escape, so pressing Enter without reading
        // neither drops the edits nor overwrites the file.
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        // Two of the buttons were added by hand and have no standard code, so the clicked button
        // is compared by pointer. Whatever is neither of them counts as cancel.
        if (box.clickedButton() == reload)
            return SSHConfigViewModel::OutsideChangeChoice::reload;
        if (box.clickedButton() == overwrite)
            return SSHConfigViewModel::OutsideChangeChoice::overwrite;
        return SSHConfigViewModel::OutsideChangeChoice::cancel;
    };
    decisions.saveRawOverFailedLoad = [this](const QString& path, const QString& reason) {
        QMessageBox box(QMessageBox::Warning, tr("Bestand niet geladen"),
                        tr("%1 kon niet worden geladen: %2").arg(path, reason), QMessageBox::Save | QMessageBox::Cancel,
                        this);
        box.setObjectName(QStringLiteral("saveRawOverFailedLoadDialog"));
        box.setInformativeText(
            tr("%1 vervangen door de tekst in de Raw Editor? De huidige inhoud blijft in een backup.").arg(path));
        // Enter chooses Cancel, so replacing a file that could not be read takes a deliberate
        // click or key.
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Save;
    };
    m_viewModel->setSaveDecisions(std::move(decisions));
}

// The raw text follows the host list: while the Raw Editor is shown, the selected block's first line is
// brought into view.
void MainWindow::showSelectedBlockInRawText() {
    // On the other tabs the raw text is not in view. updateForTab() calls this method again when
    // the raw tab is opened, so a selection made in the meantime is still followed.
    if (m_viewModel->activeEditorTab() != EditorTab::raw)
        return;
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    if (!index)
        return;
    // The line is looked up in the raw text by the position of the block. A result of 0 or less
    // leaves the editor where it is.
    if (const int line = SSHConfigLines::blockStartLine(m_viewModel->rawText(), *index); line > 0)
        m_rawEditor->showLine(line);
}

// Runs when the view model announces another tab, whether a click, a menu action or another part
// of the program caused it. After a click the tab widget is already right and only the rest is
// adjusted.
void MainWindow::updateForTab() {
    const EditorTab tab = m_viewModel->activeEditorTab();
    if (m_tabs->currentIndex() != tabIndex(tab)) {
        // Setting the index makes the tab widget emit currentChanged. The flag marks that change
        // as ours, so the handler in the constructor does not send it to the view model again.
        m_syncing = true;
        m_tabs->setCurrentIndex(tabIndex(tab));
        m_syncing = false;
    }
    m_sidebar->setCurrentIndex(tab == EditorTab::knownHosts ? 1 : 0);
    updateSaveAction();
    // Selections made while another tab was shown did not move the raw text, so it catches up
    // here.
    if (tab == EditorTab::raw)
        showSelectedBlockInRawText();
    m_addHostAction->setVisible(tab != EditorTab::knownHosts);
    m_deleteHostAction->setVisible(tab != EditorTab::knownHosts);
    updateActions();
}

void MainWindow::updateSaveAction() {
    switch (m_viewModel->activeEditorTab()) {
    case EditorTab::structured:
        m_saveAction->setText(tr("Save"));
        break;
    case EditorTab::raw:
        m_saveAction->setText(tr("Save Raw"));
        break;
    case EditorTab::knownHosts:
        m_saveAction->setText(tr("Save Known Hosts"));
        break;
    }
    // The tooltip is put together from the text that was just set, so it has to come after the
    // switch. It also adds the shortcut in the platform's notation.
    m_saveAction->setToolTip(m_saveAction->text() % QStringLiteral(" (") %
                             m_saveAction->shortcut().toString(QKeySequence::NativeText) % u')');
}

// Brings the enabled state of the actions in line with tab, selection and filters. It is safe to
// call after any change, as it reads everything anew and changes no state of the view model.
void MainWindow::updateActions() {
    const bool hostSelected = m_viewModel->shownSelectedHostIndex().has_value();
    if (m_viewModel->activeEditorTab() == EditorTab::knownHosts)
        m_connectAction->setEnabled(!m_viewModel->selectedKnownHostEntryID().isNull());
    else
        m_connectAction->setEnabled(m_viewModel->canConnectSelectedHost());
    m_deleteHostAction->setEnabled(hostSelected);
    m_checkHostAction->setEnabled(hostSelected);
    m_newGroupButton->setEnabled(hostSelected);

    const EditorTab tab = m_viewModel->activeEditorTab();
    const bool onHosts = tab != EditorTab::knownHosts;
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    // A move needs a selected host of the document itself, a tab that deals with hosts and a list
    // without filters. In a filtered list the neighbours on screen need not be the neighbours in
    // the file.
    const bool canMove = onHosts && index && m_viewModel->canReorder();
    if (m_moveUpAction) {
        // The first host cannot go up and the last cannot go down. With three hosts and index 2,
        // up is possible (2 > 0) and down is not (3 < 3 fails). canMove is tested first, so the
        // index is read only when there is one.
        m_moveUpAction->setEnabled(canMove && *index > 0);
        m_moveDownAction->setEnabled(canMove && *index + 1 < m_viewModel->document().hosts.size());
        m_newGroupAction->setEnabled(onHosts && hostSelected);
        m_saveRawMenuAction->setEnabled(tab == EditorTab::raw);
        for (int i = 0; i < m_tabActions.size(); ++i)
            m_tabActions.at(i)->setChecked(i == tabIndex(tab));
    }
}

void MainWindow::moveSelectedHost(int step) {
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    if (!index)
        return;
    // The move puts the host in front of the host at the destination, so a step down skips one more.
    const qsizetype destination = step < 0 ? *index - 1 : *index + 2;
    // With four hosts, moving index 1 down gives destination 3, in front of the host at index 3,
    // and the host ends at index 2. Index 2 down gives 4, the end of the list, which is still
    // valid. Index 3 down gives 5 and index 0 up gives -1, and both are refused.
    if (destination < 0 || destination > m_viewModel->document().hosts.size())
        return;
    m_viewModel->moveHosts({*index}, destination);
    updateActions();
}

// Opens the check for the first concrete name of the selected block. A Match block, or a block
// with patterns only, has no name that could be checked, so the user gets a message instead of the
// dialog.
void MainWindow::checkSelectedHost() {
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    if (!index)
        return;
    const SSHHost& host = m_viewModel->document().hosts.at(*index);
    QString alias;
    for (const QString& pattern : host.patterns)
        if (rules::isConcretePattern(pattern)) {
            alias = pattern;
            break;
        }
    if (alias.isEmpty() || host.kind != SSHBlockKind::host) {
        QMessageBox::information(this, tr("Check Host"), tr("This block has no single host name to check."));
        return;
    }
    const QString configPath = m_viewModel->fileService().configPath();
    const QString knownHostsPath = m_viewModel->fileService().knownHostsPath();
    // The functions below capture this plain pointer and not the window. They ask for the
    // known_hosts document at the time of the call, so the dialog works with the current entries
    // and not with those from when it was opened.
    SSHConfigViewModel* viewModel = m_viewModel;
    auto* dialog = new HostCheckDialog({HostCheckDialog::setupFor(configPath, knownHostsPath, processHomeDirectory()),
                                        alias,
                                        knownHostsPath,
                                        [viewModel] { return viewModel->knownHostsDocument(); },
                                        [viewModel](const known_hosts_rekey::RekeyPlan& plan) {
                                            viewModel->knownHostsSession()->applyRekeyPlan(plan);
                                        }},
                                       this);
    // open() returns at once and the dialog lives on, so it has to delete itself when closed.
    // Without this attribute each check would leave a hidden dialog behind as a child of the
    // window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::pasteSshWarning() {
    SSHConfigViewModel* viewModel = m_viewModel;
    auto* dialog = new SshWarningDialog(
        m_viewModel->fileService().knownHostsPath(),
        [viewModel](qint64 line) {
            // Looks for the entry that stands on the given line. Records that are not entries are
            // passed over, and false tells the dialog that no entry stands on that line.
            const KnownHostsRecords& records = viewModel->knownHostsDocument().records;
            for (qsizetype i = 0; i < records.size(); ++i)
                if (records.isEntry(i) && records.lineNumberAt(i) == line) {
                    // A search would hide it.
                    viewModel->setKnownHostsSearchText(QString());
                    // Entry and tab are both set in the view model, and the window and the Known
                    // Hosts view follow its signals. The dialog does not need to know either of
                    // them.
                    viewModel->setSelectedKnownHostEntryID(records.entryIdAt(i));
                    viewModel->setActiveEditorTab(EditorTab::knownHosts);
                    return true;
                }
            return false;
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The user normally comes here with the warning just copied, so the clipboard is filled in at
    // once. The text stays editable in the dialog's own terms.
    dialog->setText(QGuiApplication::clipboard()->text());
    dialog->open();
}

void MainWindow::switchTab(int step) {
    const int count = m_tabs->count();
    // The count is added because % gives a negative result for a negative number in C++. From tab
    // 0 one step back is (0 - 1 + 3) % 3 = 2, and from tab 2 one step on is (2 + 1 + 3) % 3 = 0,
    // so both directions wrap around.
    m_viewModel->setActiveEditorTab(tabAt((tabIndex(m_viewModel->activeEditorTab()) + step + count) % count));
}

QSize MainWindow::fittingMinimumSize() const {
    // A frame the window manager adds is not known before the window is shown; leave room for it.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    // On a screen too small for the design size the minimum gives way, so that the window can
    // still fit. With 1366 by 560 free and a frame 30 pixels high, the result is 900 by 530.
    return designMinimumSize.boundedTo(availableArea(this) - frame);
}

void MainWindow::fitToScreen() {
    // The minimum has to be lowered before the resize below, because a window cannot be made
    // smaller than its minimum size.
    setMinimumSize(fittingMinimumSize());
    const QSize room = availableArea(this) - (frameGeometry().size() - geometry().size());
    // The window only ever shrinks here: boundedTo() takes the smaller value in each direction,
    // and a window that already fits keeps the size the user gave it.
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitToScreen();
    // The native window behind the widget exists only once it is shown, so its signal cannot be
    // connected in the constructor. Show events come again each time the window reappears, and the
    // flag keeps it at one connection.
    if (windowHandle() && !m_screenWatched) {
        m_screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::fitToScreen);
    }
}

// The list is written by hand and not read from the actions. A shortcut changed elsewhere in the
// window has to be changed here as well, or the help will tell the old key.
QList<std::pair<QString, QKeySequence>> MainWindow::keyboardReference() {
    const auto key = [](QKeyCombination combination) { return QKeySequence(combination); };
    // Some rows pack two or three keys into one sequence, such as "Ctrl+F, Esc". These are never
    // registered as shortcuts; the form is used only because QKeySequence can then print the keys
    // in the platform's notation.
    return {
        {tr("Reload both files"), key(Qt::Key_F5)},
        {tr("Save the shown file"), QKeySequence(QKeySequence::Save)},
        {tr("Save the raw text"), key(Qt::CTRL | Qt::ALT | Qt::Key_S)},
        {tr("Undo / redo the last change"),
         QKeySequence(QKeySequence(QKeySequence::Undo)[0], QKeySequence(QKeySequence::Redo)[0])},
        {tr("Search the shown tab / clear the search"), QKeySequence(QStringLiteral("Ctrl+F, Esc"))},
        {tr("Find and replace in the raw text"), key(Qt::CTRL | Qt::Key_H)},
        {tr("Add a host"), key(Qt::CTRL | Qt::Key_N)},
        {tr("Duplicate the selected host"), key(Qt::CTRL | Qt::Key_D)},
        {tr("Delete in the focused list"), key(Qt::Key_Delete)},
        {tr("Connect from the focused list"), key(Qt::Key_Return)},
        {tr("Delete the selected host"), key(Qt::CTRL | Qt::Key_Delete)},
        {tr("Connect to the selection"), key(Qt::CTRL | Qt::Key_Return)},
        {tr("Move the host up / down"), QKeySequence(QStringLiteral("Alt+Up, Alt+Down"))},
        {tr("New group for the host"), key(Qt::CTRL | Qt::Key_G)},
        {tr("Show tab 1, 2 or 3"), QKeySequence(QStringLiteral("Ctrl+1, Ctrl+2, Ctrl+3"))},
        {tr("Next / previous tab"), QKeySequence(QStringLiteral("Ctrl+PgDown, Ctrl+PgUp"))},
        {tr("Open the menu bar"), key(Qt::Key_F10)},
        {tr("Preferences"), key(Qt::CTRL | Qt::Key_Comma)},
        {tr("This list"), QKeySequence(QKeySequence::HelpContents)},
        {tr("Quit"), QKeySequence(QKeySequence::Quit)},
    };
}

void MainWindow::showKeyboardHelp() {
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // The callback finds the dialog through the layout's parent widget, which is set only when the
    // layout has been added to the dialog. Hence the first retranslate() comes at the very end of
    // this method.
    auto* dialog = new RetranslatedDialog(this, [form] {
        form->parentWidget()->setWindowTitle(tr("Keyboard Shortcuts"));
        const QList<std::pair<QString, QKeySequence>> reference = keyboardReference();
        // Rows and texts are matched by position. The double bound keeps both lookups in range
        // should the number of rows and the length of the list ever differ.
        for (int row = 0; row < form->rowCount() && row < reference.size(); ++row) {
            if (auto* what = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
                what->setText(reference.at(row).first);
            if (auto* keys = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget()))
                keys->setText(reference.at(row).second.toString(QKeySequence::NativeText));
        }
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("keyboardHelpDialog"));
    auto* layout = new QVBoxLayout(dialog);
    // Only the number of rows matters here, so counting down is fine: the labels are made empty
    // and the callback fills them from top to bottom in the order of the list.
    for (qsizetype row = keyboardReference().size(); row > 0; --row) {
        auto* label = ui::makeLabel(QStringLiteral("keyboardHelpKeys"));
        label->setFont(ui::headlineFont());
        QLabel* what = ui::makeLabel(QStringLiteral("keyboardHelpWhat"));
        // The buddy ties the description to its keys, so assistive technology can present the two
        // labels as one pair.
        what->setBuddy(label);
        form->addRow(what, label);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->retranslate();
    dialog->open();
}

void MainWindow::showAbout() {
    const QString homepage = QStringLiteral(TORVANE_HOMEPAGE_URL);
    const QString bugtracker = QStringLiteral(TORVANE_BUGTRACKER_URL);
    // The address is escaped before it goes into the markup, so characters such as "&" cannot
    // break the link.
    const auto anchor = [](const QString& url) {
        return QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped());
    };
    // The labels are made before the dialog because its callback captures the pointers by value
    // and needs them set. They have no parent yet; adding them to the layout below makes the
    // dialog their owner.
    auto* summary = ui::makeLabel(QStringLiteral("aboutSummary"));
    auto* license = ui::makeLabel(QStringLiteral("aboutLicense"));
    auto* versions = ui::makeLabel(QStringLiteral("aboutLibraries"));
    auto* link = ui::makeLabel(QStringLiteral("aboutHomepage"), anchor(homepage), nullptr, Qt::RichText);
    auto* bugs = ui::makeLabel(QStringLiteral("aboutBugtracker"), QString(), nullptr, Qt::RichText);
    auto* aboutQt = new QPushButton;
    aboutQt->setObjectName(QStringLiteral("aboutQtButton"));
    // window() gives the dialog only after the label has been placed in it. Until then the label
    // is its own window, which is another reason for calling retranslate() after the layout is
    // complete.
    auto* dialog = new RetranslatedDialog(this, [=] {
        summary->window()->setWindowTitle(tr("About Torvane"));
        summary->setText(tr("Editor for ~/.ssh/config and ~/.ssh/known_hosts."));
        license->setText(tr("Vrije software onder de GNU General Public License, versie 3 of later (%1).")
                             .arg(QStringLiteral(TORVANE_LICENSE)));
        // The libraries as loaded now, which a bug report needs more than the versions built against.
        versions->setText(tr("Qt %1, OpenSSL %2, libgit2 %3").arg(QString::fromLatin1(qVersion()), openSslVersion(),
                                                                     libgit2Version()));
        link->setAccessibleName(tr("Homepage %1").arg(homepage));
        bugs->setText(tr("Fouten melden: %1").arg(anchor(bugtracker)));
        aboutQt->setText(tr("Over Qt"));
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("aboutDialog"));
    auto* layout = new QVBoxLayout(dialog);
    // The name and the version are the same in every language.
    auto* title =
        ui::makeLabel(QStringLiteral("aboutTitle"), QStringLiteral("Torvane ") % QStringLiteral(TORVANE_VERSION));
    title->setFont(ui::headlineFont());
    layout->addWidget(title);
    summary->setWordWrap(true);
    layout->addWidget(summary);
    license->setWordWrap(true);
    layout->addWidget(license);
    versions->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(versions);
    // These two labels hold rich text with a link. Opening external links hands a click to the
    // desktop's browser, and the interaction flags make the links reachable with the keyboard too.
    for (QLabel* label : {link, bugs}) {
        label->setOpenExternalLinks(true);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->addButton(aboutQt, QDialogButtonBox::HelpRole);
    connect(aboutQt, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this); });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->retranslate();
    dialog->open();
}

void MainWindow::updateSearchField() {
    // When the change came from typing, the field already holds this text. Setting it again would
    // move the cursor to the end while the user is editing in the middle.
    if (m_searchField->text() == m_viewModel->searchText())
        return;
    m_syncing = true;
    m_searchField->setText(m_viewModel->searchText());
    m_syncing = false;
}

void MainWindow::updateGroupPicker() {
    QStringList options = m_viewModel->groupOptions();
    const QString& selected = m_viewModel->selectedGroup();
    // A filter on a group that no host carries any more stays in force; keep it visible as the
    // picker's current entry instead of showing an empty picker.
    if (!options.contains(selected))
        options.append(selected);

    // Emptying, filling and choosing each make the picker emit an index change. The flag covers
    // all of it, so the intermediate states do not reach the view model as a new group filter.
    m_syncing = true;
    // The entries are compared one by one and replaced only when they differ. An open or focused
    // picker is thus not rebuilt each time the groups are announced without having changed.
    bool same = m_groupPicker->count() == options.size();
    for (int i = 0; same && i < options.size(); ++i)
        same = m_groupPicker->itemText(i) == options.at(i);
    if (!same) {
        m_groupPicker->clear();
        m_groupPicker->addItems(options);
    }
    // The selected group was added above if it was missing, so the index is never -1 and the
    // picker is never left without a current entry.
    const int index = int(options.indexOf(selected));
    if (m_groupPicker->currentIndex() != index)
        m_groupPicker->setCurrentIndex(index);
    m_syncing = false;
}

void MainWindow::updateReorderNote() {
    m_reorderNote->setText(m_viewModel->canReorder() ? tr("Reorder is actief (geen filters).")
                                                     : tr("Reorder uitgeschakeld door zoekfilter/groepfilter."));
}

// Makes the list follow the selected host of the view model. The counterpart for the other
// direction is listSelectionChanged().
void MainWindow::updateListSelection() {
    const int row = m_hostListModel->rowOfHost(m_viewModel->selectedHostID());
    QItemSelectionModel* selection = m_hostList->selectionModel();
    const QModelIndex index = row >= 0 ? m_hostListModel->index(row, 0) : QModelIndex();
    // If the row is already selected and current there is nothing to do. Returning here also keeps
    // the list from scrolling when the change came from a click in the list itself.
    if (index.isValid() && selection->isSelected(index) && selection->currentIndex() == index)
        return;
    // A selected host that a filter hides has no row, so the selection in the list is cleared
    // below. The flag keeps listSelectionChanged() from taking that as the user's wish and
    // clearing the selection in the view model as well.
    m_syncing = true;
    if (index.isValid()) {
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_hostList->scrollTo(index);
    } else {
        selection->clear();
    }
    m_syncing = false;
}

void MainWindow::listSelectionChanged() {
    if (m_syncing)
        return;
    const QModelIndexList rows = m_hostList->selectionModel()->selectedIndexes();
    // An empty selection is passed on as a null id, which the view model side uses for "no host
    // selected".
    m_viewModel->setSelectedHostID(rows.isEmpty() ? QUuid() : m_hostListModel->hostIDAt(rows.first().row()));
}

// Chooses between three states of the tab: a host of the document, a read-only host from an
// included file, and the placeholder. The form is bound again only when it has to show another
// host; otherwise it just reloads.
void MainWindow::updateStructuredTab() {
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    if (!index && showIncludedHost())
        return;
    if (!index) {
        // The remembered binding is cleared, so that the next selected host counts as new and gets
        // a binding of its own, even when it is the same host as before.
        m_boundHostIndex.reset();
        m_boundHostID = QUuid();
        m_structuredStack->setCurrentWidget(m_placeholder);
        return;
    }
    const QUuid id = m_viewModel->selectedHostID();
    // Both index and id have to match. After a move the same host stands at another index, and the
    // functions below address it by index. After a deletion the same index can belong to another
    // host. In either case the old binding would read and write the wrong block.
    if (m_boundHostIndex != index || m_boundHostID != id) {
        m_boundHostIndex = index;
        m_boundHostID = id;
        // The index is copied into the functions, so a binding stays tied to one position. It is
        // valid only as long as the comparison above holds.
        const qsizetype at = *index;
        HostBinding binding;
        binding.read = [this, at] { return m_viewModel->host(at); };
        // The session marks itself edited and announces the change; the list row and the dirty mark
        // follow its signals. The form already shows what it wrote, so its own edit does not reload it.
        binding.write = [this, at](const SSHHost& host) {
            // While the form writes, the view model's signals lead back into this method. The flag
            // is set for the length of the call and restored afterwards on each way out, so the
            // branch below can leave the form's cursor and half-typed text alone.
            const QScopedValueRollback writing(m_formWriting, true);
            return m_viewModel->updateHost(host, at);
        };
        m_hostForm->setBinding(std::move(binding), {});
        m_hostForm->setReadOnlySource(QString(), QString());
    } else if (!m_formWriting) {
        // The same host changed without the form, for example through undo, so the form has to
        // read it again.
        m_hostForm->reload();
    }
    m_structuredStack->setCurrentWidget(m_hostForm);
}

// Returns true when it has filled the form, and false when no included host is selected, in which
// case the caller goes on to the placeholder.
bool MainWindow::showIncludedHost() {
    const std::optional<qsizetype> at = m_viewModel->shownSelectedIncludedHostIndex();
    if (!at)
        return false;
    const IncludedHosts& included = m_viewModel->includedHosts();
    // The host is copied because the read function keeps it. The form then goes on showing it even
    // if the list of included hosts is replaced later.
    const IncludedHost host = included.hosts().at(*at);
    const IncludedFile& file = included.files().at(host.file);
    // Without an index, the comparison in updateStructuredTab() fails for the next host of the
    // document, so the form gets a writable binding again.
    m_boundHostIndex.reset();
    m_boundHostID = host.host.id;
    HostBinding binding;
    binding.read = [host] { return host.host; };
    // Hosts from included files are not edited here, so a write is refused. The source set below
    // tells the form which file the host comes from.
    binding.write = [](const SSHHost&) { return false; };
    m_hostForm->setBinding(std::move(binding), [] {});
    m_hostForm->setReadOnlySource(file.path, file.text);
    m_structuredStack->setCurrentWidget(m_hostForm);
    return true;
}

void MainWindow::updateStatusBar() {
    m_statusLabel->setMessage(m_viewModel->statusMessage());
    m_unsavedIndicator->setVisible(m_viewModel->documentDirty() || m_viewModel->knownHostsDirty());
}

void MainWindow::updateKnownHostsSummary() {
    m_entriesLabel->setText(tr("Entries: %1").arg(QLocale().toString(m_viewModel->knownHostsEntryCount())));
    const qsizetype errors = m_viewModel->knownHostsParseErrors().size();
    m_knownHostsErrorsLabel->setText(tr("Parsefouten: %1").arg(QLocale().toString(errors)));
    // The line about parse errors is hidden at zero, so that the warning colour appears only when
    // there is something to look at.
    m_knownHostsErrorsLabel->setVisible(errors > 0);
}

// The sheet is built at the first use and kept. Name and error are emptied at each opening, so
// nothing from an earlier, cancelled attempt comes back.
void MainWindow::openGroupSheet() {
    if (!m_groupSheet) {
        m_groupSheet = new GroupSheet(this);
        connect(m_groupSheet, &GroupSheet::nameEdited, this, [this](const QString& name) { m_newGroupName = name; });
        connect(m_groupSheet, &GroupSheet::addRequested, this, &MainWindow::addGroupFromSheet);
        connect(m_groupSheet, &GroupSheet::cancelRequested, this, [this] { m_groupSheet->done(QDialog::Rejected); });
    }
    m_newGroupName.clear();
    m_groupSheet->setName(m_newGroupName);
    m_groupSheet->setError(QString());
    m_groupSheet->open();
}

void MainWindow::addGroupFromSheet() {
    // The view model judges the name and puts its reason into the status message, so it has to be
    // read directly after the refusal.
    if (!m_viewModel->createGroup(m_newGroupName)) {
        // The status line says why, and so does the sheet, which stays open with the typed name.
        m_groupSheet->setError(m_viewModel->statusMessage());
        return;
    }
    m_groupSheet->setError(QString());
    // The sheet is closed before the name is cleared, so the user does not see the field become
    // empty.
    m_groupSheet->done(QDialog::Accepted);
    m_newGroupName.clear();
    m_groupSheet->setName(m_newGroupName);
}

void MainWindow::showBackups() {
    // The store below gets a shared pointer made with the aliasing constructor and an empty owner.
    // It points to the file manager but never deletes it, which fits an object that belongs to
    // somebody else.
    const SSHFileService& files = m_viewModel->fileService();
    // The editor state owns the file manager and outlives the dialog.
    auto store = std::make_shared<BackupStore>(
        std::shared_ptr<FileManager>(std::shared_ptr<FileManager>(), &files.fileManager()));
    // Each file comes with a function that tells whether unsaved work would be replaced and one
    // that puts a chosen backup into the editor. Both ask the view model when called, so the
    // answers are current. The tab is switched first, so the user sees the restored text arrive.
    const QList<BackupsDialog::File> backedUp{
        {files.configPath(), BackupFileKind::config, [this] { return m_viewModel->configHasUnsavedChanges(); },
         [this](const QString& text) {
             // The raw tab shows the restored text; nothing is written until Save, and Undo takes it back.
             m_viewModel->setActiveEditorTab(EditorTab::raw);
             m_viewModel->configSession()->replaceText(text);
         }},
        {files.knownHostsPath(), BackupFileKind::knownHosts, [this] { return m_viewModel->knownHostsDirty(); },
         [this](const QString& text) {
             m_viewModel->setActiveEditorTab(EditorTab::knownHosts);
             m_viewModel->knownHostsSession()->replaceText(text);
         }},
    };
    BackupsDialog dialog(backedUp, std::move(store), m_viewModel->userDefaults(), this);
    // These messages go straight to the label and do not pass through the view model. The next
    // updateStatusBar() therefore replaces them with the view model's own message.
    connect(&dialog, &BackupsDialog::statusMessage, this, [this](const QString& message) {
        m_statusLabel->setMessage(message);
        m_statusLabel->announce();
    });
    dialog.exec();
}

// The dialog is made once and then reused, and show() does not block, so the window stays usable
// beside it. It may already be open behind the window; raising and activating it brings it forward
// in that case.
void MainWindow::showPreferences() {
    if (!m_preferences) {
        m_preferences = new PreferencesDialog(m_viewModel, this);
        m_preferences->setObjectName(QStringLiteral("preferencesDialog"));
    }
    m_preferences->show();
    m_preferences->raise();
    m_preferences->activateWindow();
}

// ---------------------------------------------------------------------------------------------------
// The effective configuration pane

namespace {

// The local account name, for Match localuser.
QString localUserName() {
    // The entry belongs to the real user id of the process and may be missing, for instance in a
    // container without a matching account. Then the environment variable USER is used. The name
    // is copied at once, since getpwuid() returns shared storage that a later call may overwrite.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// The file service keeps the configuration at <home>/.ssh/config; relative Includes and the HOME of
// the ssh run follow that home.
QString homeOfConfig(const QString& configPath) {
    // For /home/user/.ssh/config the directory is /home/user/.ssh, and one step up gives
    // /home/user.
    QDir directory = QFileInfo(configPath).absoluteDir();
    directory.cdUp();
    return directory.absolutePath();
}

} // namespace

// Puts the structured editor above the pane with the effective configuration and creates the
// service that finds overridden options. Their inputs are connected in connectEffectivePane(),
// which has to run later.
QWidget* MainWindow::addEffectivePane(QWidget* structuredEditor) {
    const QString configPath = m_viewModel->fileService().configPath();
    m_effectivePane = new EffectiveConfigView(QStringLiteral("ssh"), homeOfConfig(configPath), localUserName());
    // The window gathers edits first: the pane only needs a short wait of its own.
    m_effectivePane->setEditDelay(std::chrono::milliseconds(150));
    // Only a stored "yes" counts as consent. A missing value or anything else is treated as no,
    // and the pane can then ask through execConsentRequested.
    m_effectivePane->setExecConsented(m_viewModel->userDefaults().value(settings_keys::effectiveConfigMatchExec) ==
                                      QStringLiteral("yes"));
    m_effectivePane->setContentsMargins(8, 4, 8, 0);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("structuredSplitter"));
    splitter->addWidget(structuredEditor);
    splitter->addWidget(m_effectivePane);
    // The editor cannot be dragged to nothing. The same is not set for the pane, so the user can
    // fold it away.
    splitter->setCollapsible(0, false);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({420, 280});

    // Starting a running timer begins its wait anew. While keys follow each other within 250
    // milliseconds nothing is calculated, and one update covers the whole burst.
    m_effectiveEditTimer = new QTimer(this);
    m_effectiveEditTimer->setSingleShot(true);
    m_effectiveEditTimer->setInterval(std::chrono::milliseconds(250));
    // Both consumers get the text from effectiveConfigText(). The rendering is cached there, so
    // the second call does not render the document again.
    connect(m_effectiveEditTimer, &QTimer::timeout, this, [this] {
        updateEffectivePane();
        requestShadowedOptions();
    });
    m_shadowed = new ShadowedOptionsService(homeOfConfig(configPath), localUserName(), this);
    connect(m_shadowed, &ShadowedOptionsService::ready, this, &MainWindow::showShadowedOptions);
    connect(m_shadowed, &ShadowedOptionsService::ready, this, &MainWindow::updateShadowedCounts);
    connect(m_effectivePane, &EffectiveConfigView::sourceActivated, this, &MainWindow::showEffectiveSource);
    connect(m_effectivePane, &EffectiveConfigView::execConsentRequested, this, &MainWindow::askExecConsent);
    return splitter;
}

void MainWindow::connectEffectivePane() {
    SSHConfigViewModel* vm = m_viewModel;
    // A change of selection is not delayed. The flags of overridden options are only looked up for
    // the new host, since choosing another host does not change the text they were calculated
    // from.
    connect(vm, &SSHConfigViewModel::selectedHostIDChanged, this, [this] {
        updateEffectivePane();
        showShadowedOptions();
    });
    // Typing in the form changes the document at every key; rendering 80,000 lines then waits.
    connect(vm, &SSHConfigViewModel::documentChanged, this, [this] {
        // The cached rendering is marked as outdated at once and not when the timer fires. A
        // change of selection in between would otherwise evaluate the old text.
        m_renderedValid = false;
        m_effectiveEditTimer->start();
    });
    // The cache is not touched here, because it holds the rendering of the parsed hosts and typed
    // text does not change those.
    connect(vm, &SSHConfigViewModel::rawTextChanged, this, [this] { m_effectiveEditTimer->start(); });
    // Clean again after a save or a reload: ssh reads the file, and included files may have changed.
    connect(vm, &SSHConfigViewModel::documentDirtyChanged, this, [this] {
        // The signal comes for both directions. Becoming dirty is already covered by the edit
        // timer, so only the change to clean is handled here.
        if (m_viewModel->documentDirty())
            return;
        m_renderedValid = false;
        // An update still waiting for an edit is pointless now, as the forced one below covers it.
        m_effectiveEditTimer->stop();
        // Once the save or load has set every flag.
        QTimer::singleShot(0, this, [this] {
            updateEffectivePane(true);
            requestShadowedOptions(true);
        });
    });
    // The signals report only later changes, so the selection and text present at the start are
    // handled once here.
    updateEffectivePane();
    requestShadowedOptions();
}

QString MainWindow::effectiveConfigText(bool* unsaved) {
    *unsaved = m_viewModel->documentDirty() || m_viewModel->rawTextDirty();
    // Typed raw text is what Save Raw writes; otherwise Save writes the rendered document.
    if (!*unsaved || m_viewModel->rawTextDirty())
        return m_viewModel->rawText();
    // Rendering a large document is costly, and this method is called for both the pane and the
    // overridden options. The result is kept until documentChanged or a change to clean marks it
    // as outdated.
    if (!m_renderedValid) {
        m_renderedText = m_viewModel->parser().render(m_viewModel->document());
        m_renderedValid = true;
    }
    return m_renderedText;
}

// Shows the effective values of the selected host, or the reason why there are none. The refresh
// flag is for a save or reload, after which the text may be the same while the files ssh reads
// have changed.
void MainWindow::updateEffectivePane(bool refresh) {
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    // The pane belongs to hosts of the document itself. With no selection, or with a host from an
    // included file, there is no index and the pane is hidden and emptied.
    m_effectivePane->setVisible(index.has_value());
    if (!index) {
        m_effectivePane->clear();
        return;
    }
    const SSHHost& host = m_viewModel->document().hosts.at(*index);
    if (const QString why = effectiveExplanation(host); !why.isEmpty()) {
        m_effectivePane->showExplanation(why);
        return;
    }
    // This has a value at this point: a block without a concrete name was given an explanation
    // above and has already returned. The dereference below relies on that check in
    // effectiveExplanation().
    const std::optional<QString> alias = rules::firstConcreteAlias(host);
    bool unsaved = false;
    // The evaluated text is remembered, because the line numbers the pane reports refer to it.
    // showEffectiveSource() needs exactly this text, and not a newer one, to find the block.
    m_effectiveText = effectiveConfigText(&unsaved);
    m_effectivePane->setHost(*alias, m_effectiveText, m_viewModel->fileService().configPath(), unsaved);
    // Asks again even when host and text are unchanged, unless a run is still under way.
    if (refresh && m_effectivePane->state() != EffectiveConfigView::State::Running)
        m_effectivePane->refresh();
}

// An empty result means that ssh -G can be asked about this host. The reasons are tested in order
// and the first one wins, so a disabled Match block is explained as a Match block.
QString MainWindow::effectiveExplanation(const SSHHost& host) {
    if (host.kind == SSHBlockKind::match)
        return tr("Een Match-blok hoort niet bij één naam. Kies een Host-blok om te zien welke waarden ssh "
                  "gebruikt; de bron van elke waarde noemt ook de Match-blokken.");
    if (!host.isEnabled)
        return tr("Deze host is uitgeschakeld: ssh leest het blok niet. Schakel het in om te zien welke "
                  "waarden ssh gebruikt.");
    if (!rules::firstConcreteAlias(host))
        return tr("Dit blok heeft alleen patronen met jokertekens of uitsluitingen, geen naam om ssh -G mee "
                  "te vragen. Kies een host met een vaste naam om te zien wat dit blok bijdraagt.");
    return {};
}

void MainWindow::showEffectiveSource(const QString& file, int line) {
    // A value can come from an included or system-wide file. Such a file is not opened; the status
    // line names the place instead, so the user can look it up.
    if (file != m_viewModel->fileService().configPath()) {
        m_statusLabel->setMessage(tr("Ingesteld in %1, regel %2 (wordt niet door Torvane bewerkt)")
                                      .arg(QDir::toNativeSeparators(file))
                                      .arg(line));
        m_statusLabel->announce();
        return;
    }
    // The n-th Host or Match line of the text is the n-th block ssh reads: the n-th enabled host of the
    // document, as long as the document is what the text says (not after unparsed raw edits).
    const QString text = m_effectiveText;
    int block = -1;
    for (const openssh::ConfigLine& configLine : openssh::tokenizeText(text)) {
        if (configLine.number > line)
            break;
        if (configLine.keyword == u"host" || configLine.keyword == u"match")
            ++block;
    }
    if (block >= 0 && !m_viewModel->rawTextDirty()) {
        const QList<SSHHost>& hosts = m_viewModel->document().hosts;
        int enabled = -1;
        for (const SSHHost& host : hosts) {
            // The count only moves on for enabled hosts, because a disabled block is not a block
            // to ssh. With hosts A, B and C where B is disabled, block 0 is A and block 1 is C.
            if (host.isEnabled && ++enabled == block) {
                // Selecting another host runs updateEffectivePane(), which replaces
                // m_effectiveText. The local copy still holds the text the line number belongs to,
                // and the comparison below needs that one.
                m_viewModel->setSelectedHostID(host.id);
                break;
            }
        }
    }
    // The raw editor shows the saved text, or typed raw text; unsaved form edits are not in it yet.
    if (text == m_viewModel->rawText()) {
        // The order matters: opening the raw tab scrolls to the start of the selected block, and
        // the call after it then moves on to the exact line.
        m_viewModel->setActiveEditorTab(EditorTab::raw);
        m_rawEditor->showLine(line);
    }
}

// Asks once whether ssh -G may run the commands of Match exec. The box does not block; the answer
// is handled when it closes, and then both stored and given to the pane.
void MainWindow::askExecConsent() {
    auto* box = new QMessageBox(QMessageBox::Question, tr("Match exec uitvoeren?"),
                                tr("De configuratie bevat Match exec. Om de effectieve configuratie te "
                                   "tonen voert ssh -G die opdrachten uit, nu en bij elke volgende host. "
                                   "Toestaan? Het antwoord wordt onthouden."),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("matchExecConsentBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // No is the default, so an inattentive Enter does not allow commands to be run.
    box->setDefaultButton(QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(tr("Ja"));
    box->button(QMessageBox::Yes)->setObjectName(QStringLiteral("matchExecConsentYes"));
    box->button(QMessageBox::No)->setText(tr("Nee"));
    box->button(QMessageBox::No)->setObjectName(QStringLiteral("matchExecConsentNo"));
    connect(box, &QMessageBox::finished, this, [this, box] {
        // Only a click on Yes agrees. Closing the box in another way is stored as "no", just like
        // the No button.
        const bool agreed = box->clickedButton() == box->button(QMessageBox::Yes);
        m_viewModel->userDefaults().setString(settings_keys::effectiveConfigMatchExec,
                                              agreed ? QStringLiteral("yes") : QStringLiteral("no"));
        m_effectivePane->setExecConsented(agreed);
    });
    box->open();
}

// Starts the evaluation; the result arrives through the service's ready signal and not as a return
// value. Whether the text is unsaved makes no difference here, so that output is not used. The
// reread flag is set after a save or reload.
void MainWindow::requestShadowedOptions(bool reread) {
    bool unsaved = false;
    m_shadowed->update(effectiveConfigText(&unsaved), m_viewModel->fileService().configPath(), reread);
}

// Collects the marks for the selected host from the flags of the last evaluation. The evaluation
// knows blocks only by line, so the host's position among the enabled ones is used to find its
// line.
void MainWindow::showShadowedOptions() {
    QList<HostDetailView::ShadowedField> fields;
    const std::optional<qsizetype> index = m_viewModel->selectedHostIndex();
    const QList<SSHHost>& hosts = m_viewModel->document().hosts;
    const QString configPath = m_viewModel->fileService().configPath();
    // The n-th enabled host is the n-th block of the text; when the counts differ the flags are of a
    // text the document no longer is (raw edits not parsed, an edit still settling): mark nothing.
    qsizetype ordinal = 0, enabled = 0;
    // For no selection or a disabled host both counts stay 0, so no marks are gathered below.
    if (index && hosts.at(*index).isEnabled) {
        for (qsizetype at = 0; at < hosts.size(); ++at) {
            if (!hosts.at(at).isEnabled)
                continue;
            if (at < *index)
                ++ordinal;
            // This counts to the end of the list and not just up to the selected host, because the
            // total is compared with the number of blocks in the evaluated text.
            ++enabled;
        }
    }
    const QList<int>& blockLines = m_shadowed->mainBlockLines();
    if (enabled > 0 && blockLines.size() == enabled) {
        const SSHHost& host = hosts.at(*index);
        const int blockLine = blockLines.at(ordinal);
        for (const ShadowedOption& shadowed : m_shadowed->options()) {
            // The line alone is not enough, since a block in an included file can start on the
            // same line number. Both file and line have to match.
            if (shadowed.block.line != blockLine || shadowed.block.file != configPath)
                continue;
            // The evaluation uses its own form of the keyword. The loop looks for the spelling the
            // user wrote in this block, so the mark carries the same word as the form; if none is
            // found the evaluation's form stays.
            QString written = shadowed.key;
            for (const SSHHostItem& item : host.items) {
                const auto* option = std::get_if<SSHOption>(&item);
                if (option && SSHConfigEvaluator::keyForKeyword(option->key) == shadowed.key) {
                    written = option->key;
                    break;
                }
            }
            // An overriding value can stand before the first Host or Match line. It then has no
            // block header that could be quoted, so the place is described in words.
            const QString by = shadowed.overridingBlockHeader.isEmpty() ? tr("the lines before the first block")
                                                                        : shadowed.overridingBlockHeader;
            // Within the config a line number is enough; for another file the path is added.
            const QString where = shadowed.overriddenBy.file == configPath
                                      ? tr("regel %1").arg(shadowed.overriddenBy.line)
                                      : tr("%1, regel %2")
                                            .arg(QDir::toNativeSeparators(shadowed.overriddenBy.file))
                                            .arg(shadowed.overriddenBy.line);
            fields.append({written, tr("overridden by %1, line %2").arg(by).arg(shadowed.overriddenBy.line),
                           tr("ssh gebruikt deze %1 voor geen enkele naam van dit blok: %2 komt eerder "
                              "en zet de waarde al (%3).")
                               .arg(written, by, where)});
        }
    }
    // This is also reached with an empty list, which removes the marks of the host shown before.
    m_hostForm->setShadowedOptions(std::move(fields));
}

void MainWindow::addShadowedOptionsAction(QMenu* view) {
    view->addSeparator();
    QAction* action = m_shadowedListAction = view->addAction(QString());
    action->setObjectName(QStringLiteral("showShadowedOptionsAction"));
    connect(action, &QAction::triggered, this, &MainWindow::showShadowedOptionsList);
}

namespace {
// Takes text, block lines and options from the service in one go, so the counts in the host list
// and the rows in the dialog are built from the same evaluation.
ShadowedOptionsDialog::Flags shadowedFlags(const SSHConfigViewModel& viewModel, const ShadowedOptionsService& service) {
    return {viewModel.fileService().configPath(), service.text(), service.mainBlockLines(), service.options()};
}
} // namespace

void MainWindow::updateShadowedCounts() {
    const QList<SSHHost>& hosts = m_viewModel->document().hosts;
    // Flags of a text the document no longer is: keep the badges while newer flags are on their way.
    if (!ShadowedOptionsDialog::hostsOfBlockLines(hosts, m_shadowed->mainBlockLines()) && m_shadowed->isBusy())
        return;
    m_hostListModel->setShadowedCounts(
        ShadowedOptionsDialog::countsOf(hosts, m_viewModel->includedHosts(), shadowedFlags(*m_viewModel, *m_shadowed)));
    // A dialog that is open is kept current. A hidden one is left alone, since
    // showShadowedOptionsList() fills it before each opening.
    if (m_shadowedDialog && m_shadowedDialog->isVisible())
        fillShadowedOptionsList();
}

void MainWindow::fillShadowedOptionsList() {
    const QList<SSHHost>& hosts = m_viewModel->document().hosts;
    // The hosts cannot be matched with the lines of the evaluation, so rows would point at the
    // wrong hosts. The dialog says so instead, and is filled when the next result arrives.
    if (!ShadowedOptionsDialog::hostsOfBlockLines(hosts, m_shadowed->mainBlockLines())) {
        m_shadowedDialog->showUnavailable();
        return;
    }
    m_shadowedDialog->setRows(
        ShadowedOptionsDialog::rowsOf(hosts, m_viewModel->includedHosts(), shadowedFlags(*m_viewModel, *m_shadowed)));
}

// The dialog is made at the first use and kept. Its connection is made only then, so a row that is
// activated is handled once however often the list is opened.
void MainWindow::showShadowedOptionsList() {
    if (!m_shadowedDialog) {
        m_shadowedDialog = new ShadowedOptionsDialog(this);
        connect(m_shadowedDialog, &ShadowedOptionsDialog::hostActivated, this, [this](const QUuid& id) {
            // A host the search or the group filter hides is shown by showing every host again.
            if (m_hostListModel->rowOfHost(id) < 0) {
                // Both filters are cleared, as either can be what hides the host. This happens
                // before the host is selected, so that the list has a row to select and scroll to.
                m_viewModel->setSearchText(QString());
                m_viewModel->setSelectedGroup(ConfigEditor::allGroupsValue);
            }
            m_viewModel->setActiveEditorTab(EditorTab::structured);
            m_viewModel->setSelectedHostID(id);
            m_hostList->setFocus();
        });
    }
    fillShadowedOptionsList();
    m_shadowedDialog->open();
}

// ---------------------------------------------------------------------------------------------------
// The known_hosts key of the host in the form

std::optional<SSHHost> MainWindow::hostInForm() const {
    // Looks in the same order as updateStructuredTab(): first a host of the document, then a shown
    // host from an included file. The host is returned as a copy, so callers can keep it across
    // changes; without a host the result is empty.
    if (const std::optional<qsizetype> at = m_viewModel->selectedHostIndex())
        return m_viewModel->host(*at);
    if (const std::optional<qsizetype> at = m_viewModel->shownSelectedIncludedHostIndex())
        return m_viewModel->includedHosts().hosts().at(*at).host;
    return std::nullopt;
}

// Sets up the line in the form that shows the stored key of the host. Changes of selection, tab
// and known_hosts are handled at once, edits in the form after a short wait.
void MainWindow::connectKnownHostKeyLine() {
    SSHConfigViewModel* vm = m_viewModel;
    // Looking a name up tests every hashed entry by its HMAC: with a large known_hosts that costs
    // milliseconds, too much for each key typed in HostName.
    m_knownHostKeyTimer = new QTimer(this);
    m_knownHostKeyTimer->setSingleShot(true);
    m_knownHostKeyTimer->setInterval(std::chrono::milliseconds(150));
    connect(m_knownHostKeyTimer, &QTimer::timeout, this, [this] { updateKnownHostKeyLine(); });
    connect(vm, &SSHConfigViewModel::selectedHostIDChanged, this, [this] { updateKnownHostKeyLine(); });
    connect(vm, &SSHConfigViewModel::documentChanged, this, [this] { updateKnownHostKeyLine(true); });
    connect(vm, &SSHConfigViewModel::knownHostsDocumentChanged, this, [this] {
        // The name stays the same when known_hosts changes, so comparing names would miss that the
        // answer is outdated. This mark makes updateKnownHostKeyLine() look the name up again.
        m_knownHostKeyStale = true;
        ++m_knownHostKeyGeneration; // an answer under way is about the old records
        updateKnownHostKeyLine();
    });
    // While another tab is shown the line is not updated, so returning to the form has to catch up
    // on a change made in the meantime.
    connect(vm, &SSHConfigViewModel::activeEditorTabChanged, this, [this] { updateKnownHostKeyLine(); });
    connect(m_hostForm, &HostDetailView::knownHostEntryRequested, this, &MainWindow::showKnownHostEntryOfHost);

    m_removeHostKeysAction = new QAction(this);
    m_removeHostKeysAction->setObjectName(QStringLiteral("removeHostKeysAction"));
    connect(m_removeHostKeysAction, &QAction::triggered, this, &MainWindow::askToRemoveKeysOfHost);
    // The item is added here and not in buildMenuBar(), so it stands at the end of the Host menu
    // at this point. Both steps have to come before retranslateUi(), which sets the text of the
    // action.
    m_hostMenu->addSeparator();
    m_hostMenu->addAction(m_removeHostKeysAction);
    updateKnownHostKeyLine();
}

// Looks up the key for the host in the form if the name or the records changed. With `soon` the
// work is put off until typing pauses. The generation number rises whenever an earlier answer
// loses its meaning.
void MainWindow::updateKnownHostKeyLine(bool soon) {
    const std::optional<SSHHost> host = hostInForm();
    const QString name = host ? m_viewModel->knownHostLookupNameOfConfigHost(*host) : QString();
    if (name.isEmpty()) {
        // Without a name there is nothing to look up. A waiting lookup is stopped, and the new
        // generation makes a background answer that is still on its way count as outdated, so it
        // cannot fill the emptied line.
        m_knownHostKeyTimer->stop();
        ++m_knownHostKeyGeneration;
        m_knownHostKeyName.clear();
        m_knownHostKeyEntryID = QUuid();
        m_hostForm->setKnownHostKey({});
        return;
    }
    // Unseen, the line waits until the form is shown again.
    const bool formShown = m_viewModel->activeEditorTab() == SSHConfigViewModel::EditorTab::structured;
    if ((name == m_knownHostKeyName && !m_knownHostKeyStale) || !formShown)
        return;
    if (soon) {
        // The remembered name is left unchanged here. When the timer fires, this method runs again
        // without the delay, still sees a difference and goes on to the lookup.
        m_knownHostKeyTimer->start();
        return;
    }
    m_knownHostKeyTimer->stop();
    m_knownHostKeyName = name;
    m_knownHostKeyStale = false;
    // The number is copied into the callback below. If A is looked up as generation 5 and B as
    // generation 6 before A's answer arrives, that answer finds 5 against 6 and is dropped.
    const quint64 generation = ++m_knownHostKeyGeneration;
    // Until the answer is there no entry is known, so showKnownHostEntryOfHost() does nothing
    // instead of jumping to the entry of the previous host.
    m_knownHostKeyEntryID = QUuid();

    // The session answers a small file at once and a large one in the background, so that stepping
    // through the host list stays smooth; the answer is shown only if nothing changed in between.
    std::optional<QList<KnownHostEntry>> entries = m_viewModel->knownHostsSession()->lookUpHostEntries(
        name, this, [this, name, generation](const QList<KnownHostEntry>& found) {
            if (generation == m_knownHostKeyGeneration)
                showKnownHostKeys(name, found);
        });
    // A value means the session answered directly; an empty optional means that the answer will
    // come through the callback. The form shows the pending state until then.
    if (entries) {
        showKnownHostKeys(name, *entries);
        return;
    }
    HostDetailView::KnownHostKey pending;
    pending.state = HostDetailView::KnownHostKey::State::pending;
    pending.lookupName = name;
    m_hostForm->setKnownHostKey(std::move(pending));
}

// Turns the entries found for a name into the line of the form. It serves both the direct and the
// background answer, so it must be called only with an answer that is still current.
void MainWindow::showKnownHostKeys(const QString& name, const QList<KnownHostEntry>& entries) {
    HostDetailView::KnownHostKey key;
    key.lookupName = name;
    m_knownHostKeyEntryID = QUuid();
    if (entries.isEmpty()) {
        key.state = HostDetailView::KnownHostKey::State::none;
        m_hostForm->setKnownHostKey(std::move(key));
        return;
    }
    // The key ssh accepts for the host comes first; a @cert-authority or @revoked line only when there
    // is nothing else.
    const auto shown = std::find_if(entries.cbegin(), entries.cend(),
                                    [](const KnownHostEntry& entry) { return !entry.marker.has_value(); });
    // The list is not empty here, so falling back to its first entry is valid when each of them
    // has a marker.
    const KnownHostEntry& entry = shown != entries.cend() ? *shown : entries.first();
    const SSHConfigViewModel::KnownHostKeyFacts facts = m_viewModel->knownHostKeyFacts(entry);
    key.state = HostDetailView::KnownHostKey::State::known;
    // Type and fingerprint are filled in only when the entry's data is a key; otherwise they stay
    // empty while the entry still counts as known.
    if (facts.isKey) {
        key.displayType = facts.displayType;
        key.fingerprint = facts.fingerprint;
    }
    key.marker = entry.marker ? rawValue(*entry.marker) : QString();
    // One entry is shown and the rest are counted: three entries found give 2.
    key.otherEntries = entries.size() - 1;
    m_knownHostKeyEntryID = entry.id;
    m_hostForm->setKnownHostKey(std::move(key));
}

// Jumps from the form to the entry it shows. While no entry is known, because the lookup is
// pending or found nothing, the id is null and nothing happens.
void MainWindow::showKnownHostEntryOfHost() {
    const QUuid id = m_knownHostKeyEntryID;
    if (id.isNull())
        return;
    const KnownHostsRecords& records = m_viewModel->knownHostsDocument().records;
    // Goes through the records to find the position of the entry, since the test against the
    // search works by position and the form remembers only the id. The search is cleared only when
    // it would hide this entry.
    for (qsizetype at = 0; at < records.size(); ++at) {
        if (records.entryIdAt(at) != id)
            continue;
        // A search that hides the entry would leave the tab without a selection.
        if (!m_viewModel->knownHostRecordPassesSearch(at))
            m_viewModel->setKnownHostsSearchText(QString());
        break;
    }
    // The tab is opened first, which also builds the Known Hosts view if it was never shown, and
    // then the entry is selected.
    m_viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::knownHosts);
    m_viewModel->setSelectedKnownHostEntryID(id);
}

void MainWindow::askToRemoveKeysOfHost() {
    // On the Known Hosts tab the selected entry names the host; elsewhere the host in the form does.
    QString name;
    // The name is only a suggestion for the question that follows. Without a selected host it
    // stays empty and the user types one.
    if (m_viewModel->activeEditorTab() == SSHConfigViewModel::EditorTab::knownHosts) {
        name = m_viewModel->hostNameForKeyRemoval();
    } else if (const std::optional<SSHHost> host = hostInForm()) {
        name = m_viewModel->knownHostLookupNameOfConfigHost(*host);
    }
    KnownHostsView::askToRemoveHostKeys(m_viewModel, this, name);
}
