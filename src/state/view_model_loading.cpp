#include "ssh_config_view_model.h"
#include "text.h"

#include <QStringList>

#include <algorithm>

SSHConfigViewModel::SSHConfigViewModel(std::shared_ptr<SSHFileService> fileService,
                                       std::shared_ptr<TerminalDiscovering> terminalDiscovery,
                                       std::shared_ptr<TerminalLaunching> terminalLauncher,
                                       std::shared_ptr<SettingsStore> userDefaults, QObject* parent)
    : QObject(parent), m_fileService(std::move(fileService)), m_terminalLauncher(std::move(terminalLauncher)),
      m_config(new ConfigEditor(this)),
      m_terminalChoice(new TerminalChoice(std::move(terminalDiscovery), std::move(userDefaults), this)),
      m_knownHosts(new KnownHostsEditor(this)) {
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
    QObject::connect(m_terminalChoice, &TerminalChoice::availableAppsChanged, this,
                     &SSHConfigViewModel::availableTerminalAppsChanged);
    QObject::connect(m_terminalChoice, &TerminalChoice::selectedAppIdChanged, this,
                     &SSHConfigViewModel::selectedTerminalAppIdChanged);
    dropHiddenIncludedSelection();
    refreshTerminalApps();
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
    QStringList messages;

    // A config that cannot be read leaves the one in memory alone: the user may still save it.
    auto configText = m_fileService->readText(m_fileService->configPath());
    if (!configText.ok()) {
        messages = {QStringLiteral("Config laden mislukt: ") + configText.error().description()};
    } else {
        setRawText(configText.value());
        auto parsed = m_parser.parse(m_rawText);
        m_config->setDocument(std::move(parsed.document));
        setParseErrors(std::move(parsed.errors));
        m_config->ensureSelection();
        readIncludedHosts();
        setDocumentDirty(false);
        setRawTextDirty(false);
        messages = {QStringLiteral("SSH configuratie geladen.")};
    }

    auto knownHostsText = m_fileService->readText(m_fileService->knownHostsPath());
    if (!knownHostsText.ok()) {
        m_knownHosts->clear();
        messages.append(QStringLiteral("known_hosts laden mislukt: ") + knownHostsText.error().description());
    } else {
        auto parsed = m_knownHostsService.parse(knownHostsText.value());
        m_knownHosts->load(std::move(parsed.document), std::move(parsed.errors));
        const qsizetype errors = m_knownHosts->parseErrors().size();
        if (errors > 0)
            messages.append(QStringLiteral("known_hosts geladen met ") + QString::number(errors) +
                            QStringLiteral(" parsefout(en)."));
        else
            messages.append(QStringLiteral("known_hosts geladen."));
    }

    setStatusMessage(messages.join(u' '));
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
    if (m_rawTextDirty)
        return;
    const QString rendered = m_parser.render(m_config->document());
    if (rendered != m_rawText)
        setRawText(rendered);
}
