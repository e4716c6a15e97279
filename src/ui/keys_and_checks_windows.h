// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class ChecksView;
class HealthCheckService;
class HostKeysService;
class HostKeysView;
class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class SSHConfigViewModel;

// The keys pane and the checks view as two windows of the main window, opened from its View menu and
// bound to the editor state while they are shown: the keys pane follows the selected host (with unsaved
// edits, as a save would write them), the checks run again shortly after edits, loads and saves. "Use for
// this host" is an ordinary host edit, so Undo takes it back. The commands of the key actions go to
// `runInTerminal`, the Connect machinery.
class KeysAndChecksWindows : public QObject {
    Q_OBJECT

public:
    using RunInTerminal = std::function<void(const QString& command)>;
    // `viewMenu`: where the actions that open the windows go.
    KeysAndChecksWindows(QMainWindow* window, SSHConfigViewModel* viewModel, RunInTerminal runInTerminal,
                         QMenu* viewMenu);
    ~KeysAndChecksWindows() override;

    // Commands in the terminal chosen in Preferences, through the terminal launcher Connect uses, with the
    // outcome in the status bar.
    static RunInTerminal terminalRunner(QMainWindow* window, SSHConfigViewModel* viewModel);

    HostKeysView* keysView() const { return m_keysView; }
    ChecksView* checksView() const { return m_checksView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* makeWindow(QMainWindow* owner, QWidget* content, const QString& name);
    void retranslate();
    void showSelectedHost();
    void useKeyForSelectedHost(const QString& path, bool identitiesOnly);
    void refreshChecks();
    QString homeDirectory() const;

    QMainWindow* m_window;
    SSHConfigViewModel* m_viewModel;
    HostKeysService* m_keysService = nullptr;     // child
    HealthCheckService* m_checkService = nullptr; // child
    HostKeysView* m_keysView = nullptr;
    ChecksView* m_checksView = nullptr;
    QWidget* m_keysWindow = nullptr;   // child window of m_window
    QWidget* m_checksWindow = nullptr; // child window of m_window
    QAction* m_showKeys = nullptr;
    QAction* m_showChecks = nullptr;
    QTimer* m_keysDelay = nullptr;
    QTimer* m_checksDelay = nullptr;
};
