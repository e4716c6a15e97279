// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "host_keys.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The keys pane of the selected host: each file ssh would use (or the default keys ssh tries), with its
// type, size and fingerprint, whether the host's agent holds it, whether it is protected by a passphrase,
// and what is wrong with it; for a certificate its principals and validity. The inspection runs on
// HostKeysService's worker; the pane only shows its report.
//
// The actions that leave the pane go through the owner's callbacks: commands for the user's terminal
// (the Connect machinery), the clipboard, the host edit, questions to the user.
class HostKeysView : public QWidget {
    Q_OBJECT

public:
    struct NewKeyRequest {
        QString type;
        QString path;
        QString comment;
    };
    struct UseKeyRequest {
        QString path;
        bool identitiesOnly = false;
    };
    struct Actions {
        std::function<void(const QString& command)> runInTerminal;
        std::function<void(const QString& text)> copyToClipboard;
        std::function<void(const QString& path, bool identitiesOnly)> useForHost;
        std::function<void(const QString& message)> showStatus;
        // Unset: a message box.
        std::function<bool(const QString& question)> confirm;
        // Unset: the dialogs of the pane itself.
        std::function<std::optional<NewKeyRequest>(const NewKeyRequest& proposal)> askNewKey;
        std::function<std::optional<UseKeyRequest>(const QStringList& privateKeys)> askKeyToUse;
    };

    HostKeysView(HostKeysService* service, QString homeDirectory, Actions actions, QWidget* parent = nullptr);

    // Inspects the keys of `alias` as ssh reads `configPath` (or `text`, the unsaved edits of it); an empty
    // alias clears the pane.
    void showHost(const QString& alias, const QString& configPath, const std::optional<QString>& text = std::nullopt);
    const HostKeysReport& report() const { return m_report; }
    // The private keys in ~/.ssh, for "Use for this host".
    QStringList privateKeysInSshDirectory() const;

Q_SIGNALS:
    void reportShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showReport(quint64 request, const HostKeysReport& report);
    void updateButtons();
    const HostKey* selectedKey() const;
    void copyPublicKey();
    void addToAgent();
    void installOnHost();
    void newKey();
    void useForHost();
    void fixPermissions();
    bool confirm(const QString& question);

    HostKeysService* m_service;
    QString m_homeDirectory;
    Actions m_actions;
    QString m_alias;
    QString m_configPath;
    std::optional<QString> m_text;
    quint64 m_request = 0;
    HostKeysReport m_report;
    QLabel* m_title = nullptr;
    QLabel* m_agent = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_install = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_use = nullptr;
    QPushButton* m_fix = nullptr;
};
