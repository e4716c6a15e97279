#include "ssh_config_view_model.h"

void SSHConfigViewModel::saveActiveTab() {
    switch (m_activeEditorTab) {
    case EditorTab::structured:
        saveConfig();
        return;
    case EditorTab::knownHosts:
        saveKnownHosts();
        return;
    case EditorTab::raw:
        // Typed edits win; structured edits that the raw text does not show yet are saved from the
        // document.
        if (!m_rawTextDirty && m_documentDirty)
            saveConfig();
        else
            saveRawText();
        return;
    }
}

void SSHConfigViewModel::saveConfig() {
    setRawText(m_parser.render(m_config->document()));
    const auto result = m_fileService->writeConfig(m_rawText);
    if (!result.ok()) {
        setStatusMessage(QStringLiteral("Opslaan mislukt: ") + errorDescription(result.error()));
        return;
    }
    setParseErrors({});
    setDocumentDirty(false);
    setRawTextDirty(false);
    const QString path = m_fileService->configPath();
    if (const std::optional<QString>& backup = result.value()) {
        setLastBackupPath(*backup);
        setStatusMessage(QStringLiteral("Opgeslagen naar ") + path + QStringLiteral(" met backup."));
    } else {
        setStatusMessage(QStringLiteral("Opgeslagen naar ") + path + QStringLiteral("."));
    }
}

void SSHConfigViewModel::saveKnownHosts() {
    m_knownHosts->prepareForSave();
    const auto result = m_fileService->writeKnownHosts(m_knownHostsService.render(m_knownHosts->document()));
    if (!result.ok()) {
        setStatusMessage(QStringLiteral("known_hosts opslaan mislukt: ") + errorDescription(result.error()));
        return;
    }
    m_knownHosts->markSaved();
    const QString path = m_fileService->knownHostsPath();
    if (const std::optional<QString>& backup = result.value()) {
        setLastBackupPath(*backup);
        setStatusMessage(QStringLiteral("known_hosts opgeslagen naar ") + path + QStringLiteral(" met backup."));
    } else {
        setStatusMessage(QStringLiteral("known_hosts opgeslagen naar ") + path + QStringLiteral("."));
    }
}
