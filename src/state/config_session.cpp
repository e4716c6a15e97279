// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "config_session.h"

#include "background_config_check.h"
#include "document_history.h"
#include "text_scan.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

ConfigSession::ConfigSession(std::shared_ptr<SSHFileService> fileService, QString path,
                             std::shared_ptr<SettingsStore> settings,
                             std::shared_ptr<const OpenSSHConfigCheck> configCheck, QObject* parent)
    : FileSession(std::move(fileService), std::move(path), parent), m_settings(std::move(settings)),
      m_configCheck(std::move(configCheck)), m_editor(new ConfigEditor(this)) {
    // The history watches the editor before anyone else does: a step must see the selection as it was
    // before the change, not as a view moved it when its row went away.
    m_history = new ConfigHistory(
        m_editor, {[this] { return m_documentDirty; }, [this](bool dirty) { setDocumentDirty(dirty); }}, this);
    QObject::connect(this, &ConfigSession::documentDirtyChanged, m_history, &DocumentHistory::dirtyFlagChanged);
    if (!m_configCheck) {
        // <home>/.ssh/config: ssh resolves "~" and relative Include paths against that home.
        const QString home = QFileInfo(this->path()).dir().absoluteFilePath(QStringLiteral(".."));
        m_configCheck = std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), QDir::cleanPath(home));
    }
    // What a save would write now: the typed raw text while the document does not know it, else the document.
    m_backgroundCheck = new BackgroundConfigCheck(
        m_configCheck,
        [this]() -> std::optional<QString> {
            if (!hasUnsavedChanges() || !loadError().isEmpty())
                return std::nullopt;
            return rawHasTypedEdits() ? m_rawText : textToSave();
        },
        this);
    for (auto signal :
         {&ConfigSession::rawTextChanged, &ConfigSession::documentDirtyChanged, &ConfigSession::rawTextDirtyChanged})
        QObject::connect(this, signal, m_backgroundCheck, &BackgroundConfigCheck::textMayHaveChanged);
    QObject::connect(m_editor, &ConfigEditor::documentChanged, m_backgroundCheck,
                     &BackgroundConfigCheck::textMayHaveChanged);
    // An edit on the structured side makes the raw text stale; a whole new document (load, parse)
    // comes with its own text.
    for (auto signal : {&ConfigEditor::hostChanged, &ConfigEditor::hostInserted, &ConfigEditor::hostRemoved})
        QObject::connect(m_editor, signal, this, [this] { m_documentEditedSinceSync = true; });
    QObject::connect(m_editor, &ConfigEditor::hostsMoved, this, [this] { m_documentEditedSinceSync = true; });
    // A search or group filter that hides a selected host of an included file takes the selection away,
    // as it does for this file's hosts.
    const auto dropHiddenIncludedSelection = [this] {
        const std::optional<qsizetype> at = m_includedHosts.indexOf(m_editor->selectedHostID());
        if (at && !includedHostPassesFilters(*at))
            m_editor->setSelectedHostID(QUuid());
    };
    QObject::connect(m_editor, &ConfigEditor::searchTextChanged, this, dropHiddenIncludedSelection);
    QObject::connect(m_editor, &ConfigEditor::selectedGroupChanged, this, dropHiddenIncludedSelection);
}

ConfigSession::~ConfigSession() = default;

QUndoStack* ConfigSession::undoStack() const {
    return m_history->stack();
}

// Every assignment is announced, also of an equal value: the views re-read on every signal.

void ConfigSession::setRawText(const QString& text) {
    m_rawText = text;
    Q_EMIT rawTextChanged();
}

void ConfigSession::setParseErrors(QList<SSHParseError> errors) {
    m_parseErrors = std::move(errors);
    Q_EMIT parseErrorsChanged();
}

void ConfigSession::setDocumentDirty(bool dirty) {
    m_documentDirty = dirty;
    Q_EMIT documentDirtyChanged();
}

void ConfigSession::setRawTextDirty(bool dirty) {
    m_rawTextDirty = dirty;
    Q_EMIT rawTextDirtyChanged();
}

ConfigSession::RawTextState ConfigSession::rawTextState() const {
    if (rawHasTypedEdits())
        return m_documentEditedSinceSync ? RawTextState::conflict : RawTextState::typed;
    return m_documentEditedSinceSync ? RawTextState::documentAhead : RawTextState::inStep;
}

void ConfigSession::markEdited() {
    if (!m_documentDirty)
        setDocumentDirty(true);
}

void ConfigSession::markInStep() {
    m_rawTextAtSync = m_rawText;
    m_documentEditedSinceSync = false;
}

void ConfigSession::readIncludedHosts() {
    // The configuration lives in <home>/.ssh, and ssh reads relative Includes against that home's .ssh.
    QDir home = QFileInfo(path()).absoluteDir();
    home.cdUp();
    m_includedHosts = IncludedHosts::read(m_rawText, path(), home.path(), fileService(), m_parser);
    Q_EMIT includedHostsChanged();
}

void ConfigSession::load(bool keepSelection) {
    QStringList selectedPatterns;
    if (keepSelection)
        if (const std::optional<qsizetype> at = m_editor->selectedHostIndex())
            selectedPatterns = m_editor->document().hosts.at(*at).patterns;

    // A large file's text and document are some hundred thousand small blocks, taken from fresh
    // memory in a new process: the heap is readied for them in one step.
    const text_scan::HeapReservation heap(SSHConfigParser::workingMemoryFor(QFileInfo(path()).size()));
    // A config that cannot be read leaves the one in memory alone, but it is never written over by a
    // structured save until a load succeeds: what is on disk may be worth more than what we show.
    auto read = fileService().readStamped(path());
    setChangedOnDisk(false);
    if (!read.ok()) {
        loadFailed(read.error().description());
        report(tr("Config laden mislukt: %1").arg(loadError()));
        return;
    }
    loadSucceeded(read.value().stamp);
    setRawText(read.value().text);
    auto parsed = m_parser.parse(m_rawText);
    m_editor->setDocument(std::move(parsed.document));
    setParseErrors(std::move(parsed.errors));
    if (!selectedPatterns.isEmpty()) {
        for (const SSHHost& host : m_editor->document().hosts) {
            if (host.patterns == selectedPatterns) {
                m_editor->setSelectedHostID(host.id);
                break;
            }
        }
    }
    m_editor->ensureSelection();
    readIncludedHosts();
    setDocumentDirty(false);
    setRawTextDirty(false);
    markInStep();
    report(tr("SSH configuratie geladen."));
}

void ConfigSession::syncRawTextFromDocument() {
    // Typed text is the user's until Parse or a save; a loaded or parsed text keeps its layout until
    // the structured side changes the document.
    if (rawTextState() != RawTextState::documentAhead)
        return;
    const QString rendered = textToSave();
    if (rendered != m_rawText)
        setRawText(rendered);
    markInStep();
}

void ConfigSession::parseRawText() {
    auto parsed = m_parser.parse(m_rawText);
    setParseErrors(std::move(parsed.errors));
    m_editor->setDocument(std::move(parsed.document));
    m_editor->ensureSelection();
    readIncludedHosts();
    // The document and the text agree again; the text stays "edited" until it is saved, so a later
    // sync from the document cannot overwrite its layout.
    markInStep();
    setDocumentDirty(true);
    if (!m_parseErrors.isEmpty())
        report(tr("Raw editor: %n parsefout(en).", "", int(m_parseErrors.size())));
    else
        report(tr("Raw editor: parse gelukt."));
}

void ConfigSession::replaceText(const QString& text) {
    struct State {
        SSHConfigDocument document;
        QList<SSHParseError> errors;
        QString rawText;
        bool rawTextDirty = false;
        QString rawTextAtSync;
        bool documentEditedSinceSync = false;
    };
    auto parsed = m_parser.parse(text);
    const auto put = [this](const State& state) {
        setRawText(state.rawText);
        setParseErrors(state.errors);
        m_editor->setDocument(state.document);
        m_editor->ensureSelection();
        readIncludedHosts();
        m_rawTextAtSync = state.rawTextAtSync;
        m_documentEditedSinceSync = state.documentEditedSinceSync;
        setRawTextDirty(state.rawTextDirty);
    };
    // The text stays "edited" until it is saved, as after a parse, so a sync cannot overwrite its layout.
    State after{std::move(parsed.document), std::move(parsed.errors), text, true, text, false};
    State before{document(), m_parseErrors, m_rawText, m_rawTextDirty, m_rawTextAtSync, m_documentEditedSinceSync};
    m_history->recordReplacement(
        tr("Replace with backup"), [put, after = std::move(after)] { put(after); },
        [put, before = std::move(before)] { put(before); });
}

void ConfigSession::saveRawText() {
    if (refuseConflictingTabs())
        return;
    // Structured edits the raw text does not show yet are part of what is saved.
    syncRawTextFromDocument();
    auto parsed = m_parser.parse(m_rawText);
    setParseErrors(std::move(parsed.errors));
    if (!m_parseErrors.isEmpty()) {
        report(tr("Niet opgeslagen door parsefouten."));
        return;
    }
    m_editor->setDocument(std::move(parsed.document));
    m_editor->ensureSelection();
    readIncludedHosts();
    markInStep();
    // The user's own text is written, not a rendering of it: layout and comments stay theirs.
    writeText(m_rawText, true);
}

void ConfigSession::save() {
    if (refuseConflictingTabs())
        return;
    // Typed text that has not been through Parse is the newer truth: it is saved as typed.
    if (rawHasTypedEdits()) {
        saveRawText();
        return;
    }
    // The raw tab shows what is written, also when the write fails.
    const QString text = textToSave();
    setRawText(text);
    markInStep();
    if (writeText(text, false))
        setParseErrors({});
}

void ConfigSession::saveFromRawTab() {
    const RawTextState state = rawTextState();
    if (state == RawTextState::documentAhead || (state == RawTextState::inStep && !m_rawTextDirty && m_documentDirty))
        save();
    else
        saveRawText();
}

bool ConfigSession::refuseConflictingTabs() {
    if (rawTextState() != RawTextState::conflict)
        return false;
    if (textToSave() == m_rawText)
        return false;
    report(tr("Niet opgeslagen: de Raw Editor en de Structured Editor hebben elk andere niet-opgeslagen wijzigingen. "
              "Kies Parse in de Raw Editor om de getypte tekst over te nemen, of Reload om beide te verwerpen."));
    return true;
}

QString ConfigSession::saveMessage(SaveMessage kind, const QString& argument) const {
    switch (kind) {
    case SaveMessage::failed:
        return tr("Opslaan mislukt: %1").arg(argument);
    case SaveMessage::changedOnDisk:
        return tr("Niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies Reload om die versie te "
                  "laden, of sla opnieuw op en kies Overschrijven.")
            .arg(argument);
    }
    return {};
}

QString ConfigSession::changedWhileEditingMessage() const {
    return tr("%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies Reload om de versie op "
              "schijf te laden.")
        .arg(path());
}

bool ConfigSession::writeText(const QString& text, bool raw) {
    // What failed to load may be worth more than what is shown: only the user's own typed text may
    // replace it, and only when they say so.
    if (!loadError().isEmpty()) {
        if (!raw) {
            refuseSaveOverFailedLoad();
            return false;
        }
        if (!m_decideRawOverFailedLoad || !m_decideRawOverFailedLoad(path(), loadError())) {
            report(tr("Niet opgeslagen: %1 kon niet worden geladen en is niet vervangen.").arg(path()));
            return false;
        }
    }

    // ssh's verdict from the background run when it is about this very text and what it includes is
    // unchanged; otherwise ssh judges the text now.
    m_backgroundCheck->finishRunOf(text);
    const std::optional<ConfigCheckResult> known = m_backgroundCheck->acceptedVerdict(text);
    const ConfigCheckResult check = known ? *known : m_configCheck->check(text, path());
    if (check.rejected()) {
        if (raw) {
            QList<SSHParseError> errors;
            for (const ConfigCheckProblem& problem : check.problems)
                errors.append(SSHParseError{
                    problem.inCandidate ? problem.line : 0,
                    problem.inCandidate
                        ? problem.message
                        : tr("%1 regel %2: %3").arg(problem.file, QString::number(problem.line), problem.message)});
            if (errors.isEmpty())
                errors.append(SSHParseError{check.inCandidate ? check.line : 0, check.message});
            setParseErrors(std::move(errors));
        }
        report(tr("%1 Er is niets opgeslagen.").arg(check.statusText()));
        return false;
    }

    const std::optional<Written> written = writeChecked(text);
    if (!written)
        return false;
    saveSucceeded(*written);
    setDocumentDirty(false);
    setRawTextDirty(false);
    markInStep();
    const bool backup = written->file.backupPath.has_value();
    QString message =
        !backup ? (raw ? tr("Raw config opgeslagen naar %1.") : tr("Opgeslagen naar %1."))
        : !written->overwritten
            ? (raw ? tr("Raw config opgeslagen naar %1 met backup.") : tr("Opgeslagen naar %1 met backup."))
            : (raw ? tr("Raw config opgeslagen naar %1 met backup (daarin staat de versie van buiten Torvane).")
                   : tr("Opgeslagen naar %1 met backup (daarin staat de versie van buiten Torvane)."));
    message = message.arg(path());
    if (check.skipped())
        message += u' ' + check.statusText();
    if (const QString retained = retainBackups(*written); !retained.isEmpty())
        message += u' ' + retained;
    report(message);
    return true;
}

bool ConfigSession::keepsLayout() const {
    return m_settings->value(SettingsStore::keepConfigLayoutKey) != QStringLiteral("false");
}

void ConfigSession::setKeepsLayout(bool keep) {
    m_settings->setString(SettingsStore::keepConfigLayoutKey, keep ? QStringLiteral("true") : QStringLiteral("false"));
    // The raw tab shows what a save would write, which the choice changes.
    m_documentEditedSinceSync = true;
    syncRawTextFromDocument();
}

QString ConfigSession::textToSave() const {
    const SSHConfigDocument& document = m_editor->document();
    const bool keepLayout = keepsLayout();
    // The same document by value (cheap while the two still share their lists), and the same text it
    // was read from, which documents leave out when they compare.
    if (m_lastRender && m_lastRender->keptLayout == keepLayout &&
        m_lastRender->document.layout.data == document.layout.data && m_lastRender->document == document)
        return m_lastRender->text;
    QString text = keepLayout ? m_parser.renderKeepingLayout(document) : m_parser.render(document);
    m_lastRender = RenderedConfig{document, keepLayout, text};
    return text;
}

void ConfigSession::formatDocument() {
    // Without the text it was read from, every block counts as changed and is written normalised.
    SSHConfigDocument document = m_editor->document();
    document.layout = {};
    m_editor->setDocument(std::move(document));
    m_documentEditedSinceSync = true;
    setDocumentDirty(true);
    syncRawTextFromDocument();
    report(rawHasTypedEdits() ? tr("Opmaak genormaliseerd; de getypte tekst in de Raw Editor blijft staan tot Parse.")
                              : tr("Opmaak genormaliseerd; Save schrijft het hele bestand opnieuw."));
}

QString ConfigSession::diskText() const {
    auto text = fileService().readText(path());
    return text.ok() ? text.value() : QString();
}

QString ConfigSession::textForPreview() const {
    return rawHasTypedEdits() ? m_rawText : textToSave();
}
