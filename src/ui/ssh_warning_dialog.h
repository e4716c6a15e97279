// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "ssh_host_key_warning.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Paste ssh Warning…": the user pastes what ssh printed ("REMOTE HOST IDENTIFICATION HAS CHANGED",
// "Offending ED25519 key in …:12"); the dialog says what it names, and Show Entry selects the offending
// entry in the known_hosts file open here.
class SshWarningDialog : public QDialog {
    Q_OBJECT

public:
    // `knownHostsPath`: the file the editor holds. `showEntry` selects the entry read from that line
    // and says whether there is one.
    SshWarningDialog(QString knownHostsPath, std::function<bool(qint64 line)> showEntry, QWidget* parent = nullptr);

    void setText(const QString& text);

private:
    void textChanged();
    void showEntry();

    QString m_knownHostsPath;
    std::function<bool(qint64)> m_showEntry;
    std::optional<SshHostKeyWarning> m_warning;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_showButton = nullptr;
};
