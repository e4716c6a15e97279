#include "background_config_check.h"
#include "ssh_config_view_model.h"
#include "text.h"
#include "text_scan.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>

#include <algorithm>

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
    malloc_trim(0);
#endif
}

} // namespace

SSHConfigViewModel::SSHConfigViewModel(std::shared_ptr<SSHFileService> fileService,
                                       std::shared_ptr<TerminalDiscovering> terminalDiscovery,
                                       std::shared_ptr<TerminalLaunching> terminalLauncher,
                                       std::shared_ptr<SettingsStore> userDefaults,
                                       std::shared_ptr<const OpenSSHConfigCheck> configCheck, QObject* parent)
    : QObject(parent), m_fileService(std::move(fileService)), m_terminalLauncher(std::move(terminalLauncher)),
      m_config(new ConfigEditor(this)),
      m_terminalChoice(new TerminalChoice(std::move(terminalDiscovery), std::move(userDefaults), this)),
      m_languageChoice(new LanguageChoice(&m_terminalChoice->settings(), QLocale::system(), this)),
      m_knownHosts(new KnownHostsEditor(this)), m_configCheck(std::move(configCheck)),
      m_watcher(new QFileSystemWatcher(this)) {
    setUpHistory();
    if (!m_configCheck) {
        // <home>/.ssh/config: ssh resolves "~" and relative Include paths against that home.
        const QString home = QFileInfo(m_fileService->configPath()).dir().absoluteFilePath(QStringLiteral(".."));
        m_configCheck = std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), QDir::cleanPath(home));
    }
    // What a save would write now: the typed raw text while the document does not know it, else the document.
    m_backgroundCheck = new BackgroundConfigCheck(
        m_configCheck,
        [this]() -> std::optional<QString> {
            if (!configHasUnsavedChanges() || !m_configLoadError.isEmpty())
                return std::nullopt;
            return rawHasTypedEdits() ? m_rawText : configTextToSave();
        },
        this);
    for (auto signal : {&SSHConfigViewModel::documentChanged, &SSHConfigViewModel::rawTextChanged,
                        &SSHConfigViewModel::documentDirtyChanged, &SSHConfigViewModel::rawTextDirtyChanged})
        QObject::connect(this, signal, m_backgroundCheck, &BackgroundConfigCheck::textMayHaveChanged);
    // An edit on the structured side makes the raw text stale; a whole new document (load, parse)
    // comes with its own text.
    for (auto signal : {&ConfigEditor::hostChanged, &ConfigEditor::hostInserted, &ConfigEditor::hostRemoved})
        QObject::connect(m_config, signal, this, [this] { m_documentEditedSinceSync = true; });
    QObject::connect(m_config, &ConfigEditor::hostsMoved, this, [this] { m_documentEditedSinceSync = true; });
    // Another program (ssh after a first connection, an editor, a dotfiles tool) wrote one of the files.
    // Atomic replaces drop the watched inode, so the folder is watched too and the watch re-armed.
    QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &SSHConfigViewModel::checkFilesOnDisk);
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &SSHConfigViewModel::checkFilesOnDisk);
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
    QObject::connect(m_terminalChoice, &TerminalChoice::availableAppsChanged, this,
                     &SSHConfigViewModel::availableTerminalAppsChanged);
    QObject::connect(m_terminalChoice, &TerminalChoice::selectedAppIdChanged, this,
                     &SSHConfigViewModel::selectedTerminalAppIdChanged);
    QObject::connect(m_languageChoice, &LanguageChoice::languageChanged, this, &SSHConfigViewModel::languageChanged);
    dropHiddenIncludedSelection();
    refreshTerminalApps();
    // The remembered language before anything is said: loading the files already writes the status
    // line, and the original's singular forms come from its plural-forms translation.
    m_languageChoice->apply();
    load();
}

SSHConfigViewModel::~SSHConfigViewModel() = default;

// Every assignment is announced, also of an equal value: the views re-read on every signal and
// some of them (the status line) must show a repeated message again.

void SSHConfigViewModel::setRawText(const QString& text) {
    m_rawText = text;
    Q_EMIT rawTextChanged();
}

void SSHConfigViewModel::setParseErrors(QList<SSHParseError> errors) {
    m_parseErrors = std::move(errors);
    Q_EMIT parseErrorsChanged();
}

void SSHConfigViewModel::setSelectedHostID(const QUuid& id) {
    m_config->setSelectedHostID(id);
}

void SSHConfigViewModel::setSearchText(const QString& text) {
    m_config->setSearchText(text);
}

void SSHConfigViewModel::setSelectedGroup(const QString& group) {
    m_config->setSelectedGroup(group);
}

void SSHConfigViewModel::setSelectedKnownHostEntryID(const QUuid& id) {
    m_knownHosts->setSelectedEntryID(id);
}

void SSHConfigViewModel::setKnownHostsSearchText(const QString& text) {
    m_knownHosts->setSearchText(text);
}

void SSHConfigViewModel::setActiveEditorTab(EditorTab tab) {
    // The raw text shows what the document holds now, unless the user has typed into it.
    if (tab == EditorTab::raw)
        syncRawTextFromDocument();
    m_activeEditorTab = tab;
    Q_EMIT activeEditorTabChanged();
}

void SSHConfigViewModel::setStatusMessage(const QString& message) {
    m_statusMessage = message;
    Q_EMIT statusMessageChanged();
}

void SSHConfigViewModel::setDocumentDirty(bool dirty) {
    m_documentDirty = dirty;
    Q_EMIT documentDirtyChanged();
}

void SSHConfigViewModel::setRawTextDirty(bool dirty) {
    m_rawTextDirty = dirty;
    Q_EMIT rawTextDirtyChanged();
}

void SSHConfigViewModel::setLastBackupPath(const QString& path) {
    m_lastBackupPath = path;
    Q_EMIT lastBackupPathChanged();
}

void SSHConfigViewModel::load() {
    // What a killed save left beside the files goes first, so that it is never mistaken for theirs.
    const int removed = m_fileService->removeInterruptedSaveFiles();
    loadConfigFile(false);
    QString message = m_statusMessage;
    loadKnownHostsFile(false);
    message += u' ' + m_statusMessage;
    if (removed > 0)
        message += tr(" %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.", "", removed);
    setStatusMessage(message);
    releaseFreedMemory();
}

void SSHConfigViewModel::reloadConfig() {
    loadConfigFile(true);
    releaseFreedMemory();
}

void SSHConfigViewModel::reloadKnownHosts() {
    loadKnownHostsFile(true);
    releaseFreedMemory();
}

void SSHConfigViewModel::loadConfigFile(bool keepSelection) {
    QStringList selectedPatterns;
    if (keepSelection)
        if (const std::optional<qsizetype> at = m_config->selectedHostIndex())
            selectedPatterns = m_config->document().hosts.at(*at).patterns;

    // A large file's text and document are some hundred thousand small blocks, taken from fresh
    // memory in a new process: the heap is readied for them in one step.
    const text_scan::HeapReservation heap(
        SSHConfigParser::workingMemoryFor(QFileInfo(m_fileService->configPath()).size()));
    // A config that cannot be read leaves the one in memory alone, but it is never written over by a
    // structured save until a load succeeds: what is on disk may be worth more than what we show.
    auto configText = m_fileService->readStamped(m_fileService->configPath());
    setConfigChangedOnDisk(false);
    if (!configText.ok()) {
        // The stamp of what failed, so that only a new change on disk tries again.
        const auto failed = m_fileService->stampOf(m_fileService->configPath());
        m_configStamp = failed.ok() ? std::optional<FileStamp>(failed.value()) : std::nullopt;
        setConfigLoadError(configText.error().description());
        setStatusMessage(tr("Config laden mislukt: %1").arg(m_configLoadError));
        armFileWatcher();
        return;
    }
    m_configStamp = configText.value().stamp;
    setConfigLoadError(QString());
    setRawText(configText.value().text);
    auto parsed = m_parser.parse(m_rawText);
    m_config->setDocument(std::move(parsed.document));
    setParseErrors(std::move(parsed.errors));
    if (!selectedPatterns.isEmpty()) {
        for (const SSHHost& host : m_config->document().hosts) {
            if (host.patterns == selectedPatterns) {
                m_config->setSelectedHostID(host.id);
                break;
            }
        }
    }
    m_config->ensureSelection();
    readIncludedHosts();
    setDocumentDirty(false);
    setRawTextDirty(false);
    m_rawTextAtSync = m_rawText;
    m_documentEditedSinceSync = false;
    setStatusMessage(tr("SSH configuratie geladen."));
    armFileWatcher();
}

void SSHConfigViewModel::loadKnownHostsFile(bool keepSelection) {
    std::optional<qint64> selectedLine;
    if (keepSelection)
        if (const auto entry = m_knownHosts->selectedEntry())
            selectedLine = entry->lineNumber;

    auto knownHostsText = m_fileService->readStampedUtf8(m_fileService->knownHostsPath());
    setKnownHostsChangedOnDisk(false);
    if (!knownHostsText.ok()) {
        const auto failed = m_fileService->stampOf(m_fileService->knownHostsPath());
        m_knownHostsStamp = failed.ok() ? std::optional<FileStamp>(failed.value()) : std::nullopt;
        m_knownHostsDiskBytes.clear();
        m_knownHosts->clear();
        setKnownHostsLoadError(knownHostsText.error().description());
        setStatusMessage(tr("known_hosts laden mislukt: %1").arg(m_knownHostsLoadError));
        armFileWatcher();
        return;
    }
    m_knownHostsStamp = knownHostsText.value().stamp;
    // The document keeps these bytes as its text: the file is held once, undecoded.
    m_knownHostsDiskBytes = std::move(knownHostsText.value().bytes);
    setKnownHostsLoadError(QString());
    auto parsed = m_knownHostsService.parseUtf8(m_knownHostsDiskBytes);
    QUuid sameLine;
    if (selectedLine) {
        const KnownHostsRecords& records = parsed.document.records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.isEntry(i) && records.lineNumberAt(i) == *selectedLine) {
                sameLine = records.entryIdAt(i);
                break;
            }
        }
    }
    m_knownHosts->load(std::move(parsed.document), std::move(parsed.errors));
    if (!sameLine.isNull())
        m_knownHosts->setSelectedEntryID(sameLine);
    const qsizetype errors = m_knownHosts->parseErrors().size();
    if (errors > 0)
        setStatusMessage(tr("known_hosts geladen met %n parsefout(en).", "", int(errors)));
    else
        setStatusMessage(tr("known_hosts geladen."));
    armFileWatcher();
}

void SSHConfigViewModel::armFileWatcher() {
    QStringList wanted;
    for (const QString& path : {m_fileService->configPath(), m_fileService->knownHostsPath()}) {
        const QFileInfo info(path);
        // A file that is not there yet is seen when it is created, through its folder.
        wanted.append(info.absolutePath());
        if (info.exists())
            wanted.append(info.absoluteFilePath());
    }
    wanted.removeDuplicates();
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList missing;
    for (const QString& path : wanted)
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing.append(path);
    if (!missing.isEmpty())
        m_watcher->addPaths(missing);
}

void SSHConfigViewModel::checkFilesOnDisk() {
    armFileWatcher();
    const auto changed = [this](const QString& path, const std::optional<FileStamp>& known) {
        const auto now = m_fileService->stampOf(path);
        if (!now.ok())
            return known.has_value(); // it could be looked at before and cannot now
        return !known || !known->hasSameContent(now.value());
    };
    // Our own saves leave the stamp they wrote, so they are no change here.
    if (changed(m_fileService->configPath(), m_configStamp)) {
        if (configHasUnsavedChanges()) {
            setConfigChangedOnDisk(true);
            setStatusMessage(tr("%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies "
                                "Reload om de versie op schijf te laden.")
                                 .arg(m_fileService->configPath()));
        } else {
            reloadConfig();
            if (m_configLoadError.isEmpty())
                setStatusMessage(
                    tr("%1 is buiten Torvane gewijzigd en opnieuw geladen.").arg(m_fileService->configPath()));
        }
    }
    if (changed(m_fileService->knownHostsPath(), m_knownHostsStamp)) {
        if (knownHostsDirty()) {
            setKnownHostsChangedOnDisk(true);
            setStatusMessage(tr("%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies "
                                "Reload om de versie op schijf te laden, of sla op om toegevoegde regels "
                                "te behouden.")
                                 .arg(m_fileService->knownHostsPath()));
        } else {
            reloadKnownHosts();
            if (m_knownHostsLoadError.isEmpty())
                setStatusMessage(
                    tr("%1 is buiten Torvane gewijzigd en opnieuw geladen.").arg(m_fileService->knownHostsPath()));
        }
    }
}

void SSHConfigViewModel::setConfigLoadError(const QString& error) {
    m_configLoadError = error;
    Q_EMIT configLoadErrorChanged();
}

void SSHConfigViewModel::setKnownHostsLoadError(const QString& error) {
    m_knownHostsLoadError = error;
    Q_EMIT knownHostsLoadErrorChanged();
}

void SSHConfigViewModel::setConfigChangedOnDisk(bool changed) {
    m_configChangedOnDisk = changed;
    Q_EMIT configChangedOnDiskChanged();
}

void SSHConfigViewModel::setKnownHostsChangedOnDisk(bool changed) {
    m_knownHostsChangedOnDisk = changed;
    Q_EMIT knownHostsChangedOnDiskChanged();
}

std::optional<TerminalApp> SSHConfigViewModel::selectedTerminalApp() const {
    return m_terminalChoice->selectedApp();
}

void SSHConfigViewModel::selectTerminal(const QString& appId) {
    m_terminalChoice->select(appId);
}

void SSHConfigViewModel::refreshTerminalApps() {
    m_terminalChoice->refresh();
}

void SSHConfigViewModel::syncRawTextFromDocument() {
    // Typed text is the user's until Parse or a save; a loaded or parsed text keeps its layout until
    // the structured side changes the document.
    if (rawHasTypedEdits() || !m_documentEditedSinceSync)
        return;
    const QString rendered = configTextToSave();
    if (rendered != m_rawText)
        setRawText(rendered);
    m_rawTextAtSync = m_rawText;
    m_documentEditedSinceSync = false;
}
