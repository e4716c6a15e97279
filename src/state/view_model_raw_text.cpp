#include "ssh_config_view_model.h"

void SSHConfigViewModel::parseRawText() {
    auto parsed = m_parser.parse(m_rawText);
    setParseErrors(std::move(parsed.errors));
    m_config->setDocument(std::move(parsed.document));
    m_config->ensureSelection();
    readIncludedHosts();
    // The text stays "edited" until it is saved, so a later sync from the document cannot overwrite it.
    setDocumentDirty(true);
    if (!m_parseErrors.isEmpty())
        setStatusMessage(QStringLiteral("Raw editor: ") + QString::number(m_parseErrors.size()) +
                         QStringLiteral(" parsefout(en)."));
    else
        setStatusMessage(QStringLiteral("Raw editor: parse gelukt."));
}

void SSHConfigViewModel::saveRawText() {
    auto parsed = m_parser.parse(m_rawText);
    setParseErrors(std::move(parsed.errors));
    if (!m_parseErrors.isEmpty()) {
        setStatusMessage(QStringLiteral("Niet opgeslagen door parsefouten."));
        return;
    }
    m_config->setDocument(std::move(parsed.document));
    m_config->ensureSelection();
    readIncludedHosts();

    // The user's own text is written, not a rendering of it: layout and comments stay theirs.
    const auto result = m_fileService->writeConfig(m_rawText);
    if (!result.ok()) {
        setStatusMessage(QStringLiteral("Opslaan mislukt: ") + errorDescription(result.error()));
        return;
    }
    setDocumentDirty(false);
    setRawTextDirty(false);
    const QString path = m_fileService->configPath();
    if (const std::optional<QString>& backup = result.value()) {
        setLastBackupPath(*backup);
        setStatusMessage(QStringLiteral("Raw config opgeslagen naar ") + path + QStringLiteral(" met backup."));
    } else {
        setStatusMessage(QStringLiteral("Raw config opgeslagen naar ") + path + QStringLiteral("."));
    }
}
