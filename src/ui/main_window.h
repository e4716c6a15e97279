// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <QUuid>

#include <QKeySequence>

#include <optional>
#include <utility>

class EffectiveConfigView;
class FileStateBar;
class GroupSheet;
class HostDetailView;
class HostListModel;
class KnownHostsView;
class PreferencesDialog;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSettings;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QUndoStack;
struct KnownHostEntry;
struct SSHHost;
class RawEditorView;
class ShadowedOptionsDialog;
class ShadowedOptionsService;
class SSHConfigViewModel;
class StatusMessageLabel;

// The one main window: host list (or the known_hosts summary) in the sidebar, the three editor tabs,
// the toolbar, the status bar and the group sheet. Everything it shows is read from the editor state
// when that announces a change; everything it does is an editor-state operation or a write of one of
// the properties views bind to.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(SSHConfigViewModel* viewModel, std::optional<QUrl> donationURL = std::nullopt,
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The settings window, made on first use and kept.
    void showPreferences();
    // "Backups": the backups of the config and known_hosts, to compare, restore and clean up.
    void showBackups();
    void showAbout();
    void showKeyboardHelp();

    // The smallest size the window allows on its current screen: its own minimum, never more than
    // the screen's free area.
    QSize fittingMinimumSize() const;

    // The keys named in the Help menu's reference: what they do and the key, as the menus show it.
    static QList<std::pair<QString, QKeySequence>> keyboardReference();

    // Restores the window's size and its splitters from `settings` now and keeps them there when they
    // change; the settings must outlive the window.
    void rememberWindowState(QSettings* settings);

    // Unsaved work and the files on disk.
    // Asks Save / Discard / Cancel when something is unsaved; true when the caller may go on (saved,
    // discarded, or nothing to ask about). `action` names what waits, translated ("afsluiten", "herladen").
    bool settleUnsavedChanges(const QString& action);
    // The questions the editor state leaves to the user, asked in dialogs of this window.
    void askBeforeOverwritingOutsideChanges();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Sets every fixed text of the window and works the texts that follow the state out again, in the
    // language now installed.
    void retranslateUi();

    void buildMenuBar();
    // Undo and Redo of the shown tab's document (the raw tab: of its text), between File and Host.
    void buildEditMenu();
    void buildToolBar();
    QWidget* buildHostListPanel();
    QWidget* buildKnownHostsSummary();
    QWidget* buildStructuredTab();
    void buildStatusBar();
    void connectViewModel();

    void updateForTab();
    void updateSaveAction();
    QUndoStack* undoStackOfTab() const;
    void updateUndoActions();
    void showSelectedBlockInRawText();
    void updateActions();
    void updateSearchField();
    void updateGroupPicker();
    void updateReorderNote();
    void updateListSelection();
    void updateStructuredTab();
    // Shows the selected host of an included file read-only in the form; false when none is selected.
    bool showIncludedHost();
    void updateStatusBar();
    void updateKnownHostsSummary();

    void updateFileBars();
    void updateWindowTitle();
    void reloadAfterAsking();

    void fitToScreen();
    void moveSelectedHost(int step);
    void checkSelectedHost();
    void pasteSshWarning();
    void switchTab(int step);

    void listSelectionChanged();
    void openGroupSheet();
    void addGroupFromSheet();

    SSHConfigViewModel* m_viewModel;
    std::optional<QUrl> m_donationURL;

    // The two pieces of state that are the window's own.
    QString m_newGroupName;
    GroupSheet* m_groupSheet = nullptr;

    QAction* m_reloadAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_connectAction = nullptr;
    QAction* m_checkHostAction = nullptr;
    QAction* m_pasteSshWarningAction = nullptr;
    QAction* m_addHostAction = nullptr;
    QAction* m_deleteHostAction = nullptr;
    QAction* m_preferencesAction = nullptr;
    QAction* m_saveRawMenuAction = nullptr;
    QAction* m_moveUpAction = nullptr;
    QAction* m_moveDownAction = nullptr;
    QAction* m_newGroupAction = nullptr;
    QList<QAction*> m_tabActions;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;

    // Holders of fixed texts, for retranslateUi().
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_hostMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_formatAction = nullptr;
    QAction* m_previewAction = nullptr;
    QAction* m_backupsAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_nextTabAction = nullptr;
    QAction* m_previousTabAction = nullptr;
    QAction* m_keyboardHelpAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_donationAction = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_shadowedListAction = nullptr;
    QWidget* m_hostListPanel = nullptr;
    QWidget* m_knownHostsSummary = nullptr;
    QLabel* m_groupLabel = nullptr;
    QLabel* m_knownHostsTitle = nullptr;
    QLabel* m_knownHostsCaption = nullptr;
    QLabel* m_placeholderTitle = nullptr;
    QLabel* m_placeholderDescription = nullptr;
    QLabel* m_unsavedLabel = nullptr;

    QStackedWidget* m_sidebar = nullptr;
    QLineEdit* m_searchField = nullptr;
    QComboBox* m_groupPicker = nullptr;
    QPushButton* m_newGroupButton = nullptr;
    QLabel* m_reorderNote = nullptr;
    QListView* m_hostList = nullptr;
    HostListModel* m_hostListModel = nullptr;
    QLabel* m_entriesLabel = nullptr;
    QLabel* m_knownHostsErrorsLabel = nullptr;

    QTabWidget* m_tabs = nullptr;
    QStackedWidget* m_structuredStack = nullptr;
    QWidget* m_placeholder = nullptr;
    HostDetailView* m_hostForm = nullptr;
    RawEditorView* m_rawEditor = nullptr;
    KnownHostsView* m_knownHostsView = nullptr;

    StatusMessageLabel* m_statusLabel = nullptr;
    QWidget* m_unsavedIndicator = nullptr;

    PreferencesDialog* m_preferences = nullptr;

    // Keys and context menus (main_window_keys.cpp).
    void installShortcuts();
    void buildContextMenus();
    void updateHostContextActions();
    void toggleSelectedHostEnabled();
    void focusSearchOfTab();
    QAction* m_duplicateHostAction = nullptr;
    QAction* m_toggleHostEnabledAction = nullptr;
    QAction* m_copySshCommandAction = nullptr;
    QMenu* m_hostContextMenu = nullptr;

    FileStateBar* m_configBar = nullptr;
    FileStateBar* m_knownHostsBar = nullptr;

    std::optional<qsizetype> m_boundHostIndex;
    QUuid m_boundHostID;
    bool m_syncing = false;
    // The host form is writing its own edit to the document.
    bool m_formWriting = false;
    bool m_screenWatched = false;

    // The effective configuration of the selected host, under its form.
    QWidget* addEffectivePane(QWidget* structuredEditor);
    void connectEffectivePane();
    void updateEffectivePane(bool refresh = false);
    // Why the pane shows no values for `host`; empty when ssh -G can be asked about it.
    static QString effectiveExplanation(const SSHHost& host);
    QString effectiveConfigText(bool* unsaved);
    void showEffectiveSource(const QString& file, int line);
    void askExecConsent();
    // Options of the selected block that ssh uses for no name of it, marked in the form.
    void requestShadowedOptions(bool reread = false);
    void showShadowedOptions();

    EffectiveConfigView* m_effectivePane = nullptr;
    QTimer* m_effectiveEditTimer = nullptr; // gathers edits before the document is rendered for the pane
    QString m_renderedText;                 // the document rendered, while no edit came after
    bool m_renderedValid = false;
    QString m_effectiveText; // what the pane was last given
    ShadowedOptionsService* m_shadowed = nullptr;

    // The host list's badges and the View menu's list of every shadowed option.
    void addShadowedOptionsAction(QMenu* view);
    void updateShadowedCounts();
    void showShadowedOptionsList();
    void fillShadowedOptionsList();
    QPointer<ShadowedOptionsDialog> m_shadowedDialog;
    // The known_hosts key of the host in the form, and removing the keys of a host.
    void connectKnownHostKeyLine();
    // `soon`: the host was edited; the lookup waits for the typing to pause.
    void updateKnownHostKeyLine(bool soon = false);
    void showKnownHostKeys(const QString& name, const QList<KnownHostEntry>& entries);
    void showKnownHostEntryOfHost();
    void askToRemoveKeysOfHost();
    std::optional<SSHHost> hostInForm() const;

    QAction* m_removeHostKeysAction = nullptr;
    QTimer* m_knownHostKeyTimer = nullptr;
    quint64 m_knownHostKeyGeneration = 0;      // a lookup's answer counts only while this is unchanged
    QString m_knownHostKeyName;                // the lookup name the line was worked out for
    bool m_knownHostKeyStale = true;           // known_hosts changed since, or the line was never worked out
    QUuid m_knownHostKeyEntryID;               // the entry "Toon entry" shows
};
