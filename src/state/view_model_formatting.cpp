#include "ssh_config_view_model.h"

bool SSHConfigViewModel::keepsConfigLayout() const {
    return userDefaults().value(SettingsStore::keepConfigLayoutKey) != QStringLiteral("false");
}

void SSHConfigViewModel::setKeepsConfigLayout(bool keep) {
    userDefaults().setString(SettingsStore::keepConfigLayoutKey,
                             keep ? QStringLiteral("true") : QStringLiteral("false"));
    // The raw tab shows what a save would write, which the choice changes.
    m_documentEditedSinceSync = true;
    syncRawTextFromDocument();
}

QString SSHConfigViewModel::configTextToSave() const {
    const SSHConfigDocument& document = m_config->document();
    const bool keepLayout = keepsConfigLayout();
    // The same document by value (cheap while the two still share their lists), and the same text it
    // was read from, which documents leave out when they compare.
    if (m_lastRender && m_lastRender->keptLayout == keepLayout &&
        m_lastRender->document.layout.data == document.layout.data && m_lastRender->document == document)
        return m_lastRender->text;
    QString text = keepLayout ? m_parser.renderKeepingLayout(document) : m_parser.render(document);
    m_lastRender = RenderedConfig{document, keepLayout, text};
    return text;
}

void SSHConfigViewModel::formatDocument() {
    // Without the text it was read from, every block counts as changed and is written normalised.
    SSHConfigDocument document = m_config->document();
    document.layout = {};
    m_config->setDocument(std::move(document));
    m_documentEditedSinceSync = true;
    setDocumentDirty(true);
    syncRawTextFromDocument();
    setStatusMessage(rawHasTypedEdits()
                         ? tr("Opmaak genormaliseerd; de getypte tekst in de Raw Editor blijft staan tot Parse.")
                         : tr("Opmaak genormaliseerd; Save schrijft het hele bestand opnieuw."));
}

QString SSHConfigViewModel::configDiskText() const {
    auto text = m_fileService->readText(m_fileService->configPath());
    return text.ok() ? text.value() : QString();
}

QString SSHConfigViewModel::configTextForPreview() const {
    return rawHasTypedEdits() ? m_rawText : configTextToSave();
}

bool SSHConfigViewModel::showsChangesBeforeSaving() const {
    return userDefaults().value(SettingsStore::previewBeforeSaveKey) == QStringLiteral("true");
}

void SSHConfigViewModel::setShowsChangesBeforeSaving(bool show) {
    userDefaults().setString(SettingsStore::previewBeforeSaveKey,
                             show ? QStringLiteral("true") : QStringLiteral("false"));
}
