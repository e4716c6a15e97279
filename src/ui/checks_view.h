// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "health_check.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The health check of everything ssh reads, in one list: each finding with its file and line, how bad it
// is, why, and its fix where there is one. The check runs on HealthCheckService's worker; the owner calls
// refresh() after a load and after a save (with the text a save would write, when there are edits).
class ChecksView : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const QString& message)> showStatus;
        // Unset: a message box.
        std::function<bool(const QString& question)> confirm;
        // A finding was opened (double-click, Enter): show that file and line.
        std::function<void(const QString& file, int line)> openLocation;
    };

    ChecksView(HealthCheckService* service, Actions actions, QWidget* parent = nullptr);

    void refresh(const QString& configPath, const std::optional<QString>& text = std::nullopt);
    const QList<HealthFinding>& findings() const { return m_findings; }

Q_SIGNALS:
    void findingsShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showFindings(quint64 request, const QList<HealthFinding>& findings);
    const HealthFinding* selectedFinding() const;
    void fixSelected();
    void openSelected();

    HealthCheckService* m_service;
    Actions m_actions;
    QString m_configPath;
    std::optional<QString> m_text;
    quint64 m_request = 0;
    QList<HealthFinding> m_findings;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_fix = nullptr;
};
