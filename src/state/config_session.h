// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "config_editor.h"
#include "file_session.h"
#include "host_rules.h"
#include "included_hosts.h"
#include "openssh_config_check.h"
#include "settings_store.h"
#include "ssh_config_document.h"
#include "ssh_config_parser.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BackgroundConfigCheck;
class ConfigHistory;
class QUndoStack;

// One ssh config file: its document and the host operations on it (ConfigEditor), the raw text the
// raw editor shows and edits, its parse errors, its undo history, its load, parse, reload and save,
// and ssh's check of what a save would write, run in the background after each edit.
//
// The raw text is derived from the document unless it holds typed edits (rawTextState()).
class ConfigSession : public FileSession {
    Q_OBJECT
    Q_PROPERTY(QString rawText READ rawText WRITE setRawText NOTIFY rawTextChanged)
    Q_PROPERTY(QList<SSHParseError> parseErrors READ parseErrors NOTIFY parseErrorsChanged)
    Q_PROPERTY(bool documentDirty READ documentDirty WRITE setDocumentDirty NOTIFY documentDirtyChanged)
    Q_PROPERTY(bool rawTextDirty READ rawTextDirty WRITE setRawTextDirty NOTIFY rawTextDirtyChanged)

public:
    // Asked before the user's own raw text replaces a file whose last load failed (`reason` says why).
    using RawOverFailedLoadDecision = std::function<bool(const QString& path, const QString& reason)>;

    // How the raw text stands to the document.
    enum class RawTextState {
        inStep,        // it is the document's text: as loaded, parsed, saved or rendered from it
        documentAhead, // the structured side changed the document since; the next look renders it again
        typed,         // it holds typed edits the document does not know of; they are the user's until
                       // Parse or a save
        conflict,      // typed edits, and structured edits since the two last agreed
    };

    // `configCheck` judges every text before it is written; without one, the installed "ssh" judges
    // it, with the home the file lives in (<home>/.ssh/config). The layout preference is read from
    // `settings`.
    ConfigSession(std::shared_ptr<SSHFileService> fileService, QString path, std::shared_ptr<SettingsStore> settings,
                  std::shared_ptr<const OpenSSHConfigCheck> configCheck, QObject* parent = nullptr);
    ~ConfigSession() override;

    // The document, its selection, search and group filter, and their change signals.
    ConfigEditor* editor() const { return m_editor; }
    const SSHConfigDocument& document() const { return m_editor->document(); }
    const SSHConfigParser& parser() const { return m_parser; }
    BackgroundConfigCheck* backgroundCheck() const { return m_backgroundCheck; }
    QUndoStack* undoStack() const;

    const QString& rawText() const { return m_rawText; }
    void setRawText(const QString& text);
    const QList<SSHParseError>& parseErrors() const { return m_parseErrors; }
    // The document holds edits not yet saved, from the structured tab or a parsed raw text.
    bool documentDirty() const { return m_documentDirty; }
    void setDocumentDirty(bool dirty);
    bool rawTextDirty() const { return m_rawTextDirty; }
    void setRawTextDirty(bool dirty);
    bool hasUnsavedChanges() const override { return m_documentDirty || m_rawTextDirty; }
    RawTextState rawTextState() const;

    void setRawOverFailedLoadDecision(RawOverFailedLoadDecision decide) {
        m_decideRawOverFailedLoad = std::move(decide);
    }

    // Loading and saving.
    // Reads the file; `keepSelection` keeps the host with the same patterns selected.
    void load(bool keepSelection);
    void reload() override { load(true); }
    void parseRawText();
    // Puts `text` in the editor as one undoable change, as if typed and parsed: its document, its raw
    // text (unsaved). Undo brings back the document and raw text as they were (a restored backup).
    void replaceText(const QString& text);
    void saveRawText();
    // The document's text, or the typed raw text while the document does not know it.
    void save();
    // Save from the raw tab: the typed or parsed text as it stands, structured edits that the raw text
    // does not show yet from the document.
    void saveFromRawTab();
    // The raw text shows what the document holds now, unless it holds typed edits.
    void syncRawTextFromDocument();

    // How a save lays the file out (see SSHConfigViewModel::keepsConfigLayout).
    bool keepsLayout() const;
    void setKeepsLayout(bool keep);
    void formatDocument();
    // The text a save of the document writes now (also what the raw tab shows of the document).
    QString textToSave() const;
    // The file as it is on disk (empty when there is none) and what a save would write instead.
    QString diskText() const;
    QString textForPreview() const;

    // Host operations on the document, each saying in the status line what it did or why not.
    void addHost();
    // A host made from something else (a known_hosts entry), where new hosts go, selected.
    void addNewHost(SSHHost host);
    void deleteSelectedHost();
    void duplicateSelectedHost();
    void copySelectedHostSshCommand(const std::function<void(const QString&)>& copy);
    void moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    bool createGroup(const QString& named);
    bool updateHost(const SSHHost& host, qsizetype at);

    // Hosts of the files this one includes (read-only), read at load and after a parse.
    const IncludedHosts& includedHosts() const { return m_includedHosts; }
    bool includedHostPassesFilters(qsizetype at) const;
    QList<qsizetype> filteredIncludedHostIndices() const;
    std::optional<qsizetype> shownSelectedIncludedHostIndex() const;
    // The shown selected block, of this file or an included one; none when nothing shown is selected.
    const SSHHost* shownSelectedBlock() const;

    static QString editRefusalMessage(rules::EditRefusal refusal);
    static QString hiddenSelectionMessage();
    static QString readOnlyHostMessage(const QString& path);

Q_SIGNALS:
    void rawTextChanged();
    void parseErrorsChanged();
    void documentDirtyChanged();
    void rawTextDirtyChanged();
    void includedHostsChanged();

protected:
    QString saveMessage(SaveMessage kind, const QString& argument) const override;
    QString changedWhileEditingMessage() const override;

private:
    // Every write ends here: load guard, OpenSSH check, stamp check and the user's choice. `raw` says
    // whether the text is the user's own (ssh's errors then go to the raw editor's list).
    bool writeText(const QString& text, bool raw);
    // Both tabs hold edits that disagree: the status line says which to resolve.
    bool refuseConflictingTabs();
    bool rawHasTypedEdits() const { return m_rawTextDirty && m_rawText != m_rawTextAtSync; }
    // The document and the raw text agree again.
    void markInStep();
    // A host operation changed the document. The history has usually marked it already, following its
    // stack: the mark is set (and announced) once, not again by each operation.
    void markEdited();
    void setParseErrors(QList<SSHParseError> errors);
    void readIncludedHosts();

    std::shared_ptr<SettingsStore> m_settings;
    SSHConfigParser m_parser;
    std::shared_ptr<const OpenSSHConfigCheck> m_configCheck;
    ConfigEditor* m_editor;                             // child
    ConfigHistory* m_history = nullptr;                 // child
    BackgroundConfigCheck* m_backgroundCheck = nullptr; // child
    RawOverFailedLoadDecision m_decideRawOverFailedLoad;

    QString m_rawText;
    QList<SSHParseError> m_parseErrors;
    bool m_documentDirty = false;
    bool m_rawTextDirty = false;
    // The raw text when it and the document last agreed (load, save, parse, sync), and whether the
    // structured side has changed the document since.
    QString m_rawTextAtSync;
    bool m_documentEditedSinceSync = false;
    IncludedHosts m_includedHosts;

    // The text textToSave() last made and what it made it from. The background check renders the edited
    // document a second after each edit; a save of that same document takes its text.
    struct RenderedConfig {
        SSHConfigDocument document;
        bool keptLayout = true;
        QString text;
    };
    mutable std::optional<RenderedConfig> m_lastRender;
};
