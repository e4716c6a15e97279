#include "ssh_config_view_model.h"

void SSHConfigViewModel::parseRawText() {
    auto parsed = m_parser.parse(m_rawText);
    setParseErrors(std::move(parsed.errors));
    m_config->setDocument(std::move(parsed.document));
    m_config->ensureSelection();
    readIncludedHosts();
    // The document and the text agree again; the text stays "edited" until it is saved, so a later
    // sync from the document cannot overwrite its layout.
    m_rawTextAtSync = m_rawText;
    m_documentEditedSinceSync = false;
    setDocumentDirty(true);
    if (!m_parseErrors.isEmpty())
        setStatusMessage(tr("Raw editor: %n parsefout(en).", "", int(m_parseErrors.size())));
    else
        setStatusMessage(tr("Raw editor: parse gelukt."));
}

void SSHConfigViewModel::saveRawText() {
    if (refuseConflictingTabs())
        return;
    // Structured edits the raw text does not show yet are part of what is saved.
    if (!rawHasTypedEdits() && m_documentEditedSinceSync)
        syncRawTextFromDocument();
    auto parsed = m_parser.parse(m_rawText);
    setParseErrors(std::move(parsed.errors));
    if (!m_parseErrors.isEmpty()) {
        setStatusMessage(tr("Niet opgeslagen door parsefouten."));
        return;
    }
    m_config->setDocument(std::move(parsed.document));
    m_config->ensureSelection();
    readIncludedHosts();
    m_rawTextAtSync = m_rawText;
    m_documentEditedSinceSync = false;

    // The user's own text is written, not a rendering of it: layout and comments stay theirs.
    writeConfigText(m_rawText, true, tr("Raw config opgeslagen naar "));
}
