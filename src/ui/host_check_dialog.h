// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "host_check.h"
#include "host_key_fetch.h"
#include "known_hosts_document.h"
#include "known_hosts_rekey.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Check Host": runs the check for one alias and says what came of it; "Compare Keys" asks the host for
// the keys it offers and sets them beside the stored ones; "Accept New Key" shows which lines go and
// which come, and hands that change to the editor, which applies it as one undoable edit (saved as
// any other). Nothing is written by the dialog itself.
class HostCheckDialog : public QDialog {
    Q_OBJECT

public:
    struct Context {
        HostCheckSetup setup;
        QString alias;
        // The known_hosts file the editor holds, and its document as it is now (unsaved edits included).
        QString knownHostsPath;
        std::function<KnownHostsDocument()> document;
        // Applies the accepted change to that document. Without it the change is only shown.
        std::function<void(const known_hosts_rekey::RekeyPlan&)> apply;
    };

    // The checks of the editor's files: ssh with its own defaults (the system-wide configuration
    // included) when they are the user's standard ones, else told the editor's paths. `home` is the
    // runs' HOME.
    static HostCheckSetup setupFor(const QString& configPath, const QString& knownHostsPath, const QString& home);

    explicit HostCheckDialog(Context context, QWidget* parent = nullptr);
    ~HostCheckDialog() override;

    // The verdict's words, as the table shows them.
    static QString verdictText(known_hosts_rekey::KeyVerdict verdict);

private:
    void startCheck();
    void checkFinished(const HostCheckResult& result);
    void startCompare();
    void keysFetched(const OfferedHostKeys& keys);
    void cancelRunning();
    void acceptKeys();
    void setBusy(bool busy);

    Context m_context;
    HostChecker* m_checker = nullptr;
    HostKeyFetcher* m_fetcher = nullptr;
    quint64 m_checkRequest = 0;
    bool m_busy = false;
    std::optional<known_hosts_rekey::RekeyPlan> m_plan;

    QLabel* m_outcome = nullptr;
    QLabel* m_note = nullptr;
    QTableWidget* m_table = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_compareButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
