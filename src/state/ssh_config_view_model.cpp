// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "ssh_config_view_model.h"

#include "backup_store.h"
#include "background_config_check.h"
#include "background_task.h"

#include <QStringList>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Reading a file leaves its temporaries freed but resident: glibc keeps freed heap for the process
// (at 10,000 hosts and 100,000 known_hosts entries the parse and the decode buffers are tens of
// megabytes) and a worker thread's freed arena stays with it. Giving it back takes a few
// milliseconds, once per load.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    // A pad of 0 asks glibc to keep no spare room at the top of the heap. With any other C library
    // the body is empty, so callers may call this unconditionally.
    malloc_trim(0);
#endif
}

} // namespace

// Members initialise in the order the header declares them, and this list depends on it. The file
// service is moved into its member first, so the sessions read m_fileService and not the emptied
// parameter. The settings store is copied into TerminalChoice and only then moved into
// ConfigSession. LanguageChoice borrows the store through TerminalChoice, and the two editor
// pointers come from sessions that must already exist. Reordering the fields in the header can
// break any of these steps.
SSHConfigViewModel::SSHConfigViewModel(std::shared_ptr<SSHFileService> fileService,
                                       std::shared_ptr<TerminalDiscovering> terminalDiscovery,
                                       std::shared_ptr<TerminalLaunching> terminalLauncher,
                                       std::shared_ptr<SettingsStore> userDefaults,
                                       std::shared_ptr<const OpenSSHConfigCheck> configCheck, QObject* parent)
    : QObject(parent), m_fileService(std::move(fileService)), m_terminalLauncher(std::move(terminalLauncher)),
      m_terminalChoice(new TerminalChoice(std::move(terminalDiscovery), userDefaults, this)),
      m_languageChoice(new LanguageChoice(&m_terminalChoice->settings(), QLocale::system(), this)),
      m_configSession(new ConfigSession(m_fileService, m_fileService->configPath(), std::move(userDefaults),
                                        std::move(configCheck), this)),
      m_knownHostsSession(new KnownHostsSession(m_fileService, m_fileService->knownHostsPath(), this)),
      m_config(m_configSession->editor()), m_knownHosts(m_knownHostsSession->editor()) {
    // Signals are bound before the first load at the end of this constructor. load() reads
    // m_statusMessage after each session has reported, so without these connections the first
    // status line would lose those reports.
    bindConfigSession();
    bindKnownHostsSession();
    for (FileSession* session : sessions()) {
        QObject::connect(session, &FileSession::statusReported, this, &SSHConfigViewModel::setStatusMessage);
        QObject::connect(session, &FileSession::backupMade, this, &SSHConfigViewModel::setLastBackupPath);
        // The setting is looked up each time the session calls this function, so a changed value
        // needs no new binding. The explicit this-> matters: inside the constructor the plain name
        // means the parameter, which has been moved from by now.
        session->setRetentionSetting([this] { return this->userDefaults().value(BackupRetention::settingsKey); });
    }
    QObject::connect(m_terminalChoice, &TerminalChoice::availableAppsChanged, this,
                     &SSHConfigViewModel::availableTerminalAppsChanged);
    QObject::connect(m_terminalChoice, &TerminalChoice::selectedAppIdChanged, this,
                     &SSHConfigViewModel::selectedTerminalAppIdChanged);
    QObject::connect(m_languageChoice, &LanguageChoice::languageChanged, this, &SSHConfigViewModel::languageChanged);
    refreshTerminalApps();
    // The remembered language before anything is said: loading the files already writes the status
    // line, and the original's singular forms come from its plural-forms translation.
    m_languageChoice->apply();
    load();
}

SSHConfigViewModel::~SSHConfigViewModel() {
    // The join rule at shutdown: what the sessions started is cancelled, and waited for, so that no
    // answer reaches a view of a state that is gone.
    m_knownHostsSession->cancelBackgroundWork();
    // The sessions are QObject children, deleted by the base class destructor after this body
    // ends. Waiting here means they still exist while the last workers finish.
    background_task::waitForAll();
}

// Signals are chained to signals, and sender and receiver live in the same thread, so each one is
// passed on synchronously and in the order the session or editor sent it. That keeps the promise
// in the header that row signals such as hostInserted arrive before documentChanged. A queued
// connection would let a list see them late, when the document has already moved on.
void SSHConfigViewModel::bindConfigSession() {
    ConfigSession* session = m_configSession;
    QObject::connect(session, &ConfigSession::rawTextChanged, this, &SSHConfigViewModel::rawTextChanged);
    QObject::connect(session, &ConfigSession::parseErrorsChanged, this, &SSHConfigViewModel::parseErrorsChanged);
    QObject::connect(session, &ConfigSession::documentDirtyChanged, this, &SSHConfigViewModel::documentDirtyChanged);
    QObject::connect(session, &ConfigSession::rawTextDirtyChanged, this, &SSHConfigViewModel::rawTextDirtyChanged);
    QObject::connect(session, &ConfigSession::includedHostsChanged, this, &SSHConfigViewModel::includedHostsChanged);
    QObject::connect(session, &FileSession::loadErrorChanged, this, &SSHConfigViewModel::configLoadErrorChanged);
    QObject::connect(session, &FileSession::changedOnDiskChanged, this,
                     &SSHConfigViewModel::configChangedOnDiskChanged);
    QObject::connect(m_config, &ConfigEditor::documentChanged, this, &SSHConfigViewModel::documentChanged);
    QObject::connect(m_config, &ConfigEditor::selectedHostIDChanged, this, &SSHConfigViewModel::selectedHostIDChanged);
    QObject::connect(m_config, &ConfigEditor::searchTextChanged, this, &SSHConfigViewModel::searchTextChanged);
    QObject::connect(m_config, &ConfigEditor::selectedGroupChanged, this, &SSHConfigViewModel::selectedGroupChanged);
    QObject::connect(m_config, &ConfigEditor::hostInserted, this, &SSHConfigViewModel::hostInserted);
    QObject::connect(m_config, &ConfigEditor::hostRemoved, this, &SSHConfigViewModel::hostRemoved);
    QObject::connect(m_config, &ConfigEditor::hostChanged, this, &SSHConfigViewModel::hostChanged);
    QObject::connect(m_config, &ConfigEditor::hostsMoved, this, &SSHConfigViewModel::hostsMoved);
    QObject::connect(m_config, &ConfigEditor::hostsReset, this, &SSHConfigViewModel::hostsReset);
    QObject::connect(m_config, &ConfigEditor::groupsChanged, this, &SSHConfigViewModel::groupsChanged);
}

// Load state comes from the session, while document, selection, search and record signals come
// from its editor. As with the config, direct forwarding keeps record signals ahead of
// knownHostsDocumentChanged.
void SSHConfigViewModel::bindKnownHostsSession() {
    KnownHostsSession* session = m_knownHostsSession;
    QObject::connect(session, &FileSession::loadErrorChanged, this, &SSHConfigViewModel::knownHostsLoadErrorChanged);
    QObject::connect(session, &FileSession::changedOnDiskChanged, this,
                     &SSHConfigViewModel::knownHostsChangedOnDiskChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::documentChanged, this,
                     &SSHConfigViewModel::knownHostsDocumentChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::parseErrorsChanged, this,
                     &SSHConfigViewModel::knownHostsParseErrorsChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::selectedEntryIDChanged, this,
                     &SSHConfigViewModel::selectedKnownHostEntryIDChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::searchTextChanged, this,
                     &SSHConfigViewModel::knownHostsSearchTextChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::dirtyChanged, this, &SSHConfigViewModel::knownHostsDirtyChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::entryCountChanged, this,
                     &SSHConfigViewModel::knownHostsEntryCountChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::recordInserted, this,
                     &SSHConfigViewModel::knownHostsRecordInserted);
    QObject::connect(m_knownHosts, &KnownHostsEditor::recordRemoved, this,
                     &SSHConfigViewModel::knownHostsRecordRemoved);
    QObject::connect(m_knownHosts, &KnownHostsEditor::recordChanged, this,
                     &SSHConfigViewModel::knownHostsRecordChanged);
    QObject::connect(m_knownHosts, &KnownHostsEditor::recordsReset, this, &SSHConfigViewModel::knownHostsRecordsReset);
    // The worker that built the search texts leaves its scratch space behind.
    QObject::connect(m_knownHosts, &KnownHostsEditor::searchIndexReady, this, [] { releaseFreedMemory(); });
}

// Every assignment is announced, also of an equal value: the views re-read on every signal and
// some of them (the status line) must show a repeated message again.

void SSHConfigViewModel::setActiveEditorTab(EditorTab tab) {
    // The raw text shows what the document holds now, unless the user has typed into it.
    if (tab == EditorTab::raw)
        m_configSession->syncRawTextFromDocument();
    // The raw text is synced before the tab is announced, so a view that reads it on this signal
    // finds the current text.
    m_activeEditorTab = tab;
    Q_EMIT activeEditorTabChanged();
}

// Also the slot for both sessions' reports. load() and saveAll() rely on it having run by the time
// a session call returns, since they then pick the text up from m_statusMessage.
void SSHConfigViewModel::setStatusMessage(const QString& message) {
    m_statusMessage = message;
    Q_EMIT statusMessageChanged();
}

// Shared by both sessions, so a later backup of either file replaces the path of the earlier one.
void SSHConfigViewModel::setLastBackupPath(const QString& path) {
    m_lastBackupPath = path;
    Q_EMIT lastBackupPathChanged();
}

// Splits the one outside-change question, which takes the file as an argument, into a question per
// session that takes only the path. The callback is copied first, so the returned lambdas own
// their copy and outlive the parameter.
void SSHConfigViewModel::setSaveDecisions(SaveDecisions decisions) {
    const auto outsideChange = decisions.outsideChange;
    // An unset callback must stay an empty function. Wrapped in a lambda it would look set to the
    // session, and calling it would throw std::bad_function_call.
    const auto askFor = [outsideChange](SSHFile file) -> FileSession::OutsideChangeDecision {
        if (!outsideChange)
            return {};
        return [outsideChange, file](const QString& path) { return outsideChange(file, path); };
    };
    m_configSession->setOutsideChangeDecision(askFor(SSHFile::config));
    m_knownHostsSession->setOutsideChangeDecision(askFor(SSHFile::knownHosts));
    m_configSession->setRawOverFailedLoadDecision(std::move(decisions.saveRawOverFailedLoad));
}

void SSHConfigViewModel::load() {
    // What a killed save left beside the files goes first, so that it is never mistaken for theirs.
    const int removed = m_fileService->removeInterruptedSaveFiles();
    m_configSession->load(false);
    // Copied now because the second load's report overwrites m_statusMessage. Reports "A" and "B"
    // end up as "A B", and the cleanup notice, which brings its own leading space, follows when at
    // least one file was removed.
    QString message = m_statusMessage;
    m_knownHostsSession->load(false);
    message += u' ' + m_statusMessage;
    if (removed > 0)
        message += tr(" %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.", "", removed);
    setStatusMessage(message);
    // One trim after both loads covers the temporaries of the two parses.
    releaseFreedMemory();
}

void SSHConfigViewModel::reloadConfig() {
    m_configSession->reload();
    releaseFreedMemory();
}

void SSHConfigViewModel::reloadKnownHosts() {
    m_knownHostsSession->reload();
    releaseFreedMemory();
}

void SSHConfigViewModel::checkFilesOnDisk() {
    for (FileSession* session : sessions())
        session->checkOnDisk();
}

bool SSHConfigViewModel::hasUnsavedChanges() const {
    const QList<FileSession*> all = sessions();
    return std::any_of(all.cbegin(), all.cend(),
                       [](const FileSession* session) { return session->hasUnsavedChanges(); });
}

// The raw tab has its own save path in the session, because typed text may not have been parsed
// into the document yet. The switch has no default, so a compiler can warn when a new tab is not
// handled.
void SSHConfigViewModel::saveActiveTab() {
    switch (m_activeEditorTab) {
    case EditorTab::structured:
        saveConfig();
        return;
    case EditorTab::knownHosts:
        saveKnownHosts();
        return;
    case EditorTab::raw:
        m_configSession->saveFromRawTab();
        return;
    }
}

// Saves only the files with unsaved edits, the config first. When neither has any, nothing is
// written and the status line keeps its text.
bool SSHConfigViewModel::saveAll() {
    QStringList messages;
    if (configHasUnsavedChanges()) {
        saveConfig();
        // Taken before the known_hosts save, whose own report would replace it.
        messages.append(m_statusMessage);
    }
    if (knownHostsDirty()) {
        saveKnownHosts();
        messages.append(m_statusMessage);
    }
    // A single message already stands in the status line. Only when both files were saved must the
    // two be joined, "A" and "B" becoming "A B".
    if (messages.size() > 1)
        setStatusMessage(messages.join(u' '));
    // Asked afresh instead of tracking each save's result: a save that was refused or cancelled
    // leaves its edits unsaved, and that makes the answer false.
    return !hasUnsavedChanges();
}

// The block pointer may be null, which counts as not connectable, so the test for it must come
// before the kind is read.
bool SSHConfigViewModel::canConnectSelectedHost() const {
    const SSHHost* block = m_configSession->shownSelectedBlock();
    return block && block->kind == SSHBlockKind::host;
}

// Only the exact text "true" turns this on. A missing value compares unequal, as does "True" or
// "1", so each of those means off.
bool SSHConfigViewModel::showsChangesBeforeSaving() const {
    return userDefaults().value(SettingsStore::previewBeforeSaveKey) == QStringLiteral("true");
}

// Off is stored as "false" and does not remove the key. No signal is sent, so a view showing this
// preference has to read it again itself.
void SSHConfigViewModel::setShowsChangesBeforeSaving(bool show) {
    userDefaults().setString(SettingsStore::previewBeforeSaveKey,
                             show ? QStringLiteral("true") : QStringLiteral("false"));
}
