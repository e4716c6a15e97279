// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "config_session.h"
#include "host_rules.h"
#include "included_hosts.h"
#include "known_hosts_document.h"
#include "known_hosts_editor.h"
#include "known_hosts_service.h"
#include "known_hosts_session.h"
#include "language_choice.h"
#include "openssh_config_check.h"
#include "settings_store.h"
#include "ssh_config_document.h"
#include "ssh_config_parser.h"
#include "ssh_file_service.h"
#include "terminal_app.h"
#include "terminal_choice.h"
#include "terminal_launching.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class BackgroundConfigCheck;
class QUndoStack;

// The application state: what belongs to no one file (the status line, the active tab, the terminal
// and language choices) and the sessions of the files, one per file: ConfigSession for the config and
// KnownHostsSession for known_hosts. Each session owns its document, raw text, history, stamp, watch,
// load, reload and save; the operations and properties here that concern one file are handed to its
// session, and the session's reports become the status line. Views that need more than this surface
// bind to the session they show (configSession(), knownHostsSession()).
//
// Selections are QUuid values; a null QUuid means "nothing selected".
class SSHConfigViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(SSHConfigDocument document READ document NOTIFY documentChanged)
    Q_PROPERTY(QString rawText READ rawText WRITE setRawText NOTIFY rawTextChanged)
    Q_PROPERTY(QList<SSHParseError> parseErrors READ parseErrors NOTIFY parseErrorsChanged)
    Q_PROPERTY(QUuid selectedHostID READ selectedHostID WRITE setSelectedHostID NOTIFY selectedHostIDChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString selectedGroup READ selectedGroup WRITE setSelectedGroup NOTIFY selectedGroupChanged)
    Q_PROPERTY(KnownHostsDocument knownHostsDocument READ knownHostsDocument NOTIFY knownHostsDocumentChanged)
    Q_PROPERTY(QList<KnownHostsParseError> knownHostsParseErrors READ knownHostsParseErrors NOTIFY
                   knownHostsParseErrorsChanged)
    Q_PROPERTY(QUuid selectedKnownHostEntryID READ selectedKnownHostEntryID WRITE setSelectedKnownHostEntryID NOTIFY
                   selectedKnownHostEntryIDChanged)
    Q_PROPERTY(QString knownHostsSearchText READ knownHostsSearchText WRITE setKnownHostsSearchText NOTIFY
                   knownHostsSearchTextChanged)
    Q_PROPERTY(QList<TerminalApp> availableTerminalApps READ availableTerminalApps NOTIFY availableTerminalAppsChanged)
    Q_PROPERTY(QString selectedTerminalAppId READ selectedTerminalAppId NOTIFY selectedTerminalAppIdChanged)
    Q_PROPERTY(EditorTab activeEditorTab READ activeEditorTab WRITE setActiveEditorTab NOTIFY activeEditorTabChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool documentDirty READ documentDirty WRITE setDocumentDirty NOTIFY documentDirtyChanged)
    Q_PROPERTY(bool rawTextDirty READ rawTextDirty WRITE setRawTextDirty NOTIFY rawTextDirtyChanged)
    Q_PROPERTY(bool knownHostsDirty READ knownHostsDirty NOTIFY knownHostsDirtyChanged)
    Q_PROPERTY(qint64 knownHostsEntryCount READ knownHostsEntryCount NOTIFY knownHostsEntryCountChanged)
    Q_PROPERTY(QString lastBackupPath READ lastBackupPath NOTIFY lastBackupPathChanged)
    // Files on disk: why the last load of a file failed, and whether it changed outside the app.
    Q_PROPERTY(QString configLoadError READ configLoadError NOTIFY configLoadErrorChanged)
    Q_PROPERTY(QString knownHostsLoadError READ knownHostsLoadError NOTIFY knownHostsLoadErrorChanged)
    Q_PROPERTY(bool configChangedOnDisk READ configChangedOnDisk NOTIFY configChangedOnDiskChanged)
    Q_PROPERTY(bool knownHostsChangedOnDisk READ knownHostsChangedOnDisk NOTIFY knownHostsChangedOnDiskChanged)

public:
    enum class EditorTab { structured, raw, knownHosts };
    Q_ENUM(EditorTab)

    using KnownHostSeed = rules::KnownHostSeed;
    using ConnectTarget = rules::ConnectTarget;

    // Which key pastes in a terminal, named in the clipboard status line.
    enum class PasteKey { commandV, controlShiftV };

    inline static const QString preferredTerminalBundleIdentifierKey = TerminalChoice::preferredTerminalKey;

    // Refreshes the terminal list and loads both files before returning. `configCheck` judges every
    // config text before it is written; without one, the installed "ssh" judges it, with the home
    // the config file lives in (<home>/.ssh/config).
    SSHConfigViewModel(std::shared_ptr<SSHFileService> fileService,
                       std::shared_ptr<TerminalDiscovering> terminalDiscovery,
                       std::shared_ptr<TerminalLaunching> terminalLauncher, std::shared_ptr<SettingsStore> userDefaults,
                       std::shared_ptr<const OpenSSHConfigCheck> configCheck = nullptr, QObject* parent = nullptr);
    ~SSHConfigViewModel() override;

    // Observable properties.
    const SSHConfigDocument& document() const { return m_config->document(); }
    const QString& rawText() const { return m_configSession->rawText(); }
    void setRawText(const QString& text) { m_configSession->setRawText(text); }
    const QList<SSHParseError>& parseErrors() const { return m_configSession->parseErrors(); }
    QUuid selectedHostID() const { return m_config->selectedHostID(); }
    void setSelectedHostID(const QUuid& id) { m_config->setSelectedHostID(id); }
    const QString& searchText() const { return m_config->searchText(); }
    void setSearchText(const QString& text) { m_config->setSearchText(text); }
    const QString& selectedGroup() const { return m_config->selectedGroup(); }
    void setSelectedGroup(const QString& group) { m_config->setSelectedGroup(group); }
    const KnownHostsDocument& knownHostsDocument() const { return m_knownHosts->document(); }
    const QList<KnownHostsParseError>& knownHostsParseErrors() const { return m_knownHosts->parseErrors(); }
    QUuid selectedKnownHostEntryID() const { return m_knownHosts->selectedEntryID(); }
    void setSelectedKnownHostEntryID(const QUuid& id) { m_knownHosts->setSelectedEntryID(id); }
    const QString& knownHostsSearchText() const { return m_knownHosts->searchText(); }
    void setKnownHostsSearchText(const QString& text) { m_knownHosts->setSearchText(text); }
    const QList<TerminalApp>& availableTerminalApps() const { return m_terminalChoice->availableApps(); }
    const QString& selectedTerminalAppId() const { return m_terminalChoice->selectedAppId(); }
    EditorTab activeEditorTab() const { return m_activeEditorTab; }
    void setActiveEditorTab(EditorTab tab);
    const QString& statusMessage() const { return m_statusMessage; }
    // The config document holds edits not yet saved, from the structured tab or a parsed raw text.
    bool documentDirty() const { return m_configSession->documentDirty(); }
    void setDocumentDirty(bool dirty) { m_configSession->setDocumentDirty(dirty); }
    bool rawTextDirty() const { return m_configSession->rawTextDirty(); }
    void setRawTextDirty(bool dirty) { m_configSession->setRawTextDirty(dirty); }
    bool knownHostsDirty() const { return m_knownHosts->isDirty(); }
    qint64 knownHostsEntryCount() const { return m_knownHosts->entryCount(); }
    const QString& lastBackupPath() const { return m_lastBackupPath; }

    // The sessions of the files, in the order they were opened.
    ConfigSession* configSession() const { return m_configSession; }
    KnownHostsSession* knownHostsSession() const { return m_knownHostsSession; }
    QList<FileSession*> sessions() const { return {m_configSession, m_knownHostsSession}; }

    // Collaborators.
    const SSHFileService& fileService() const { return *m_fileService; }
    const SSHConfigParser& parser() const { return m_configSession->parser(); }
    const KnownHostsService& knownHostsService() const { return m_knownHostsSession->service(); }
    SettingsStore& userDefaults() const { return m_terminalChoice->settings(); }
    // The interface language, kept in the same user defaults; its changes come as languageChanged().
    LanguageChoice& languageChoice() const { return *m_languageChoice; }

    // Derived values; each is at most one pass over the data.
    QList<SSHHost> filteredHosts() const { return m_config->filteredHosts(); }
    // Positions in document().hosts of filteredHosts(), in order.
    QList<qsizetype> filteredHostIndices() const { return m_config->filteredHostIndices(); }
    // Whether the host at this position passes the search text and the group filter; one host's
    // worth of work, so a list can follow an edit without filtering every host again.
    bool hostPassesFilters(qsizetype at) const { return m_config->hostPassesFilters(at); }
    QStringList allGroups() const { return m_config->allGroups(); }
    QStringList groupOptions() const { return m_config->groupOptions(); }
    std::optional<qsizetype> selectedHostIndex() const { return m_config->selectedHostIndex(); }
    bool canReorder() const { return m_config->canReorder(); }
    QList<KnownHostEntry> filteredKnownHostEntries() const { return m_knownHosts->filteredEntries(); }
    // Positions in knownHostsDocument().records of filteredKnownHostEntries(), in order.
    QList<qsizetype> filteredKnownHostRecordIndices() const { return m_knownHosts->filteredRecordIndices(); }
    // Whether the record at this position is an entry that passes the known_hosts search.
    bool knownHostRecordPassesSearch(qsizetype at) const { return m_knownHosts->recordPassesSearch(at); }
    std::optional<KnownHostEntry> selectedKnownHostEntry() const { return m_knownHosts->selectedEntry(); }
    QString commentToggleTitle() const { return m_knownHostsSession->commentToggleTitle(); }
    std::optional<TerminalApp> selectedTerminalApp() const { return m_terminalChoice->selectedApp(); }

    // Loading.
    void load();

    // Host list.
    void addHost() { m_configSession->addHost(); }
    void deleteSelectedHost() { m_configSession->deleteSelectedHost(); }
    void moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
        m_configSession->moveHosts(fromOffsets, toOffset);
    }
    bool createGroup(const QString& named) { return m_configSession->createGroup(named); }
    SSHHost host(qsizetype at) const { return m_config->host(at); }
    // False when the edit is refused (rules::refusedEdit; the status line says why) or the position
    // is stale; the document then keeps what it held.
    bool updateHost(const SSHHost& host, qsizetype at) { return m_configSession->updateHost(host, at); }

    // Host blocks as the list shows them.
    // The selected host while the list shows it; Delete and Connect act on this one only.
    std::optional<qsizetype> shownSelectedHostIndex() const { return m_config->shownSelectedHostIndex(); }
    // Whether Connect can work on the shown selection: a Host block, not a Match block.
    bool canConnectSelectedHost() const;
    // The status line's text for a refused edit.
    static QString editRefusalMessage(rules::EditRefusal refusal) { return ConfigSession::editRefusalMessage(refusal); }
    // The status line's text when an action meets a selected host that the filters hide.
    static QString hiddenSelectionMessage() { return ConfigSession::hiddenSelectionMessage(); }

    // Duplicating a host.
    // A copy of the shown selected host right after it, named "<alias>-copy", selected.
    void duplicateSelectedHost() { m_configSession->duplicateSelectedHost(); }
    // Hands "ssh <alias>" for the shown selected host to `copy` (the clipboard) and says so in the
    // status line; refuses, with the reason there, what Connect refuses.
    void copySelectedHostSshCommand(const std::function<void(const QString&)>& copy) {
        m_configSession->copySelectedHostSshCommand(copy);
    }

    // Hosts of included files (read-only).
    // Read at load and after a parse of the raw text; announced by includedHostsChanged().
    const IncludedHosts& includedHosts() const { return m_configSession->includedHosts(); }
    // The same search text and group filter as the main file's hosts.
    bool includedHostPassesFilters(qsizetype at) const { return m_configSession->includedHostPassesFilters(at); }
    QList<qsizetype> filteredIncludedHostIndices() const { return m_configSession->filteredIncludedHostIndices(); }
    // The position in includedHosts().hosts() of the selected host, while it is an included one and the
    // filters show it. selectedHostID() then names it and selectedHostIndex() has no value.
    std::optional<qsizetype> shownSelectedIncludedHostIndex() const {
        return m_configSession->shownSelectedIncludedHostIndex();
    }
    // "Deze host staat in <path> en is hier alleen te lezen."
    static QString readOnlyHostMessage(const QString& path) { return ConfigSession::readOnlyHostMessage(path); }

    // Raw text.
    void parseRawText() { m_configSession->parseRawText(); }
    void saveRawText() { m_configSession->saveRawText(); }

    // Saving.
    void saveActiveTab();
    void saveConfig() { m_configSession->save(); }
    void saveKnownHosts() { m_knownHostsSession->save(); }

    // How a config save lays the file out. By default the blocks and the global part that still hold
    // what they were read as are written exactly as they stood, and only the changed ones in the
    // normalised form; with the preference off, every save writes the whole file normalised.
    bool keepsConfigLayout() const { return m_configSession->keepsLayout(); }
    void setKeepsConfigLayout(bool keep) { m_configSession->setKeepsLayout(keep); }
    // "Normaliseer opmaak": the whole file in the normalised form, written at the next save.
    void formatDocument() { m_configSession->formatDocument(); }
    // The text a config save writes now (also what the raw tab shows of the document).
    QString configTextToSave() const { return m_configSession->textToSave(); }
    // For "Wijzigingen bekijken": the config as it is on disk (empty when there is none) and what a
    // config save would write instead (the typed raw text while it has edits not yet parsed).
    QString configDiskText() const { return m_configSession->diskText(); }
    QString configTextForPreview() const { return m_configSession->textForPreview(); }
    // Whether Save shows those changes first ("Toon wijzigingen voor opslaan"); off unless chosen.
    bool showsChangesBeforeSaving() const;
    void setShowsChangesBeforeSaving(bool show);

    // known_hosts actions.
    void setMarker(std::optional<KnownHostMarker> marker) { m_knownHostsSession->setMarker(marker); }
    void toggleCommentOnSelectedEntry() { m_knownHostsSession->toggleCommentOnSelectedEntry(); }
    void deleteSelectedKnownHostEntry() { m_knownHostsSession->deleteSelectedEntry(); }
    void findOrCreateHostForSelectedEntry();

    // known_hosts: keys, hashed names and the keys of a host.
    using KnownHostKeyFacts = KnownHostsEditor::KeyFacts;
    // The entry's key as ssh-keygen reads it (fingerprint, size, type); computed when first asked
    // for and kept per entry.
    KnownHostKeyFacts knownHostKeyFacts(const KnownHostEntry& entry) const { return m_knownHosts->keyFacts(entry); }
    // The searched host name a hashed entry hides, when the search found it by its HMAC.
    std::optional<QString> knownHostMatchedName(const KnownHostEntry& entry) const {
        return m_knownHosts->matchedHostName(entry);
    }
    // Puts the selected entry's fingerprint on the clipboard through the setter and says so.
    void copySelectedKnownHostFingerprint(const std::function<void(const QString&)>& toClipboard) {
        m_knownHostsSession->copySelectedFingerprint(toClipboard);
    }
    // The name to remove every key of: the selected entry's host (or the name its hashed entry was
    // found under), else the name ssh looks the selected config host up under; empty without either.
    QString hostNameForKeyRemoval() const;
    // The entries `ssh-keygen -R name` would remove, in file order.
    QList<KnownHostEntry> knownHostKeysOfHost(const QString& name) const {
        return m_knownHostsSession->keysOfHost(name);
    }
    // Removes them (until saved, Reload brings them back) and says how many.
    void removeAllKeysOfHost(const QString& name) { m_knownHostsSession->removeAllKeysOfHost(name); }
    // The aliases of the active config hosts ssh would check against this entry (by HostKeyAlias,
    // HostName or alias, with their port), in file order.
    QStringList configHostsUsingKnownHostEntry(const KnownHostEntry& entry) const;
    // The other way round, for the host form: the entries ssh would check for this host as it looks
    // it up (HostKeyAlias, else HostName, else its first alias; "[host]:port" off port 22), hashed
    // ones included, in file order. Empty for a host with no concrete alias.
    QList<KnownHostEntry> knownHostEntriesForConfigHost(const SSHHost& host) const;
    // The name ssh looks this host up under in known_hosts (see knownHostEntriesForConfigHost); empty
    // for a Match block or a host with no concrete alias.
    QString knownHostLookupNameOfConfigHost(const SSHHost& host) const;

    // Connecting and the terminal choice.
    void connectSelectedHost();
    void connectSelectedKnownHostEntry();
    void refreshTerminalApps() { m_terminalChoice->refresh(); }
    void selectTerminal(const QString& appId) { m_terminalChoice->select(appId); }

    // Files on disk: outside changes, failed loads, unsaved work, the pre-save check.
    enum class SSHFile { config, knownHosts };
    Q_ENUM(SSHFile)
    // What the user chose when a file changed on disk since it was loaded and a save would replace it.
    using OutsideChangeChoice = ::OutsideChangeChoice;
    // The questions only the user can answer; the window asks them. Unset, the cautious answer is
    // taken (cancel, do not write).
    struct SaveDecisions {
        std::function<OutsideChangeChoice(SSHFile file, const QString& path)> outsideChange;
        // A raw save over a file whose last load failed; `reason` says why it failed.
        std::function<bool(const QString& path, const QString& reason)> saveRawOverFailedLoad;
    };
    void setSaveDecisions(SaveDecisions decisions);

    // Empty while the last load of the file succeeded.
    const QString& configLoadError() const { return m_configSession->loadError(); }
    const QString& knownHostsLoadError() const { return m_knownHostsSession->loadError(); }
    // The file on disk is no longer what was loaded or saved, and unsaved edits kept it from being
    // reloaded by itself.
    bool configChangedOnDisk() const { return m_configSession->changedOnDisk(); }
    bool knownHostsChangedOnDisk() const { return m_knownHostsSession->changedOnDisk(); }
    bool configHasUnsavedChanges() const { return m_configSession->hasUnsavedChanges(); }
    // Checks the text a save would write shortly after each edit, so that the save finds ssh's verdict
    // instead of waiting for it (see BackgroundConfigCheck).
    BackgroundConfigCheck* backgroundConfigCheck() const { return m_configSession->backgroundCheck(); }
    bool hasUnsavedChanges() const;

    // One file read again; unsaved edits of it are dropped. The selection stays where it can (the
    // host with the same patterns, the entry on the same line).
    void reloadConfig();
    void reloadKnownHosts();
    // Saves whatever is unsaved (the config as its tabs hold it, and known_hosts); true when nothing
    // is left unsaved.
    bool saveAll();
    // Looks at both files now, as the file watcher does when it reports a change.
    void checkFilesOnDisk();

    // The paste key named in the clipboard message: Cmd+V on macOS, Ctrl+Shift+V elsewhere.
    PasteKey pasteKey() const { return m_pasteKey; }
    void setPasteKey(PasteKey key) { m_pasteKey = key; }

    // Undo and redo: one stack per document, recorded from the editors' change signals; a load or a
    // parse clears it, and the dirty flags follow its clean state.
    QUndoStack* configUndoStack() const { return m_configSession->undoStack(); }
    QUndoStack* knownHostsUndoStack() const { return m_knownHostsSession->undoStack(); }

Q_SIGNALS:
    void documentChanged();
    void rawTextChanged();
    void parseErrorsChanged();
    void selectedHostIDChanged();
    void searchTextChanged();
    void selectedGroupChanged();
    void knownHostsDocumentChanged();
    void knownHostsParseErrorsChanged();
    void selectedKnownHostEntryIDChanged();
    void knownHostsSearchTextChanged();
    void availableTerminalAppsChanged();
    void selectedTerminalAppIdChanged();
    void languageChanged();
    void activeEditorTabChanged();
    void statusMessageChanged();
    void documentDirtyChanged();
    void rawTextDirtyChanged();
    void knownHostsDirtyChanged();
    void knownHostsEntryCountChanged();
    void lastBackupPathChanged();
    void configLoadErrorChanged();
    void knownHostsLoadErrorChanged();
    void configChangedOnDiskChanged();
    void knownHostsChangedOnDiskChanged();

    // What changed in document().hosts, sent before documentChanged(). A list follows these instead
    // of comparing rows: an edit of one host names its position, so its cost does not grow with the
    // number of hosts. Each names the host: the one inserted, the one removed, the one changed as it
    // was before (the document holds it as it is now).
    void hostInserted(qsizetype at, const SSHHost& host);
    void hostRemoved(qsizetype at, const SSHHost& removed);
    void hostChanged(qsizetype at, const SSHHost& before);
    // The hosts at the (sorted, distinct) offsets now stand, in their order, in front of the host
    // that stood at toOffset before the move.
    void hostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    // Every host may have changed (load, parse).
    void hostsReset();
    // allGroups() may give a different list; not sent for edits that leave every host's groups as
    // they were.
    void groupsChanged();
    // includedHosts() was read again (load, parse).
    void includedHostsChanged();

    // The same for knownHostsDocument().records, sent before knownHostsDocumentChanged().
    void knownHostsRecordInserted(qsizetype at);
    void knownHostsRecordRemoved(qsizetype at, const KnownHostsRecord& removed);
    void knownHostsRecordChanged(qsizetype at, const KnownHostsRecord& before);
    void knownHostsRecordsReset();

private:
    // Starts the command in the chosen terminal; `target` names the destination in the status line.
    void launchInTerminal(const QString& command, const QString& target);
    // Connect's refusals and launch for one block, of the main file or an included one.
    void connectToBlock(const SSHHost& host);
    // Passes a session's signals on as this state's own and its reports to the status line.
    void bindConfigSession();
    void bindKnownHostsSession();

    // Private setters: every assignment emits its NOTIFY signal, also for an equal value.
    void setStatusMessage(const QString& message);
    void setLastBackupPath(const QString& path);

    std::shared_ptr<SSHFileService> m_fileService;
    std::shared_ptr<TerminalLaunching> m_terminalLauncher;
    TerminalChoice* m_terminalChoice;       // child
    LanguageChoice* m_languageChoice;       // child
    ConfigSession* m_configSession;         // child
    KnownHostsSession* m_knownHostsSession; // child
    // The sessions' editors, which most of the properties read.
    ConfigEditor* m_config;
    KnownHostsEditor* m_knownHosts;

    EditorTab m_activeEditorTab = EditorTab::structured;
    QString m_statusMessage;
    QString m_lastBackupPath;

#if defined(Q_OS_MACOS)
    PasteKey m_pasteKey = PasteKey::commandV;
#else
    PasteKey m_pasteKey = PasteKey::controlShiftV;
#endif
};
