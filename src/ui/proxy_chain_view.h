// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "proxy_chain.h"

#include <QWidget>

class QLabel;
class QListWidget;

// The machines ssh goes through to reach a host, first contacted at the top, the host itself last.
// Activating a hop (click, Enter) asks for its host by alias.
class ProxyChainView : public QWidget {
    Q_OBJECT
public:
    explicit ProxyChainView(QWidget* parent = nullptr);

    void setChain(const ProxyChain& chain);
    QListWidget* list() const { return m_list; }

    // The line shown for a hop ("bastion — jump@bastion.example.com:2022").
    static QString hopText(const ProxyHop& hop);
    // What is worth knowing about it: how ssh reaches it, and what is wrong with it.
    static QStringList hopNotes(const ProxyHop& hop);

Q_SIGNALS:
    void hopActivated(const QString& alias);

private:
    QListWidget* m_list;
    QLabel* m_summary;
};
