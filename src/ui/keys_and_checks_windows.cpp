// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "keys_and_checks_windows.h"

#include "checks_view.h"
#include "health_check.h"
#include "host_keys.h"
#include "host_keys_view.h"
#include "host_rules.h"
#include "key_commands.h"
#include "ssh_config_view_model.h"
#include "terminal_defaults.h"
#include "terminal_launching.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace {

// The entry belongs to the C library and a later lookup may overwrite it, so the name is copied
// out at once. A user ID without an entry gives an empty string.
QString localUser() {
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

// Builds the two services, their views and windows, then the menu actions and the signals that
// refresh them. The signals stay connected while a window is closed: showSelectedHost() and
// refreshChecks() return at once for a hidden window, and opening it runs them again.
// homeDirectory() reads m_viewModel, which must therefore be set before the body starts.
KeysAndChecksWindows::KeysAndChecksWindows(QMainWindow* window, SSHConfigViewModel* viewModel,
                                           RunInTerminal runInTerminal, QMenu* viewMenu)
    : QObject(window), m_window(window), m_viewModel(viewModel) {
    HostKeysInspector::Setup keys;
    keys.homeDirectory = homeDirectory();
    keys.localUser = localUser();
    m_keysService = new HostKeysService(keys, this);
    HealthCheck::Setup checks;
    checks.homeDirectory = homeDirectory();
    checks.localUser = keys.localUser;
    m_checkService = new HealthCheckService(checks, this);

    auto status = [window](const QString& message) { window->statusBar()->showMessage(message, 8000); };
    HostKeysView::Actions actions;
    actions.runInTerminal = std::move(runInTerminal);
    actions.copyToClipboard = [](const QString& text) {
        if (QClipboard* clipboard = QApplication::clipboard())
            clipboard->setText(text);
    };
    actions.showStatus = status;
    // The view hands over only the key's path; which host it goes to is decided when the action
    // runs, from the selection at that moment.
    actions.useForHost = [this](const QString& path, bool only) { useKeyForSelectedHost(path, only); };
    m_keysView = new HostKeysView(m_keysService, homeDirectory(), actions);
    ChecksView::Actions checkActions;
    checkActions.showStatus = status;
    m_checksView = new ChecksView(m_checkService, checkActions);

    m_keysWindow = makeWindow(window, m_keysView, u"hostKeysWindow"_qs);
    m_checksWindow = makeWindow(window, m_checksView, u"checksWindow"_qs);
    // Created without text: retranslate() at the end of the constructor fills in the texts, as it
    // does after each language change.
    m_showKeys = viewMenu->addAction(QString());
    m_showKeys->setObjectName(u"showHostKeysAction"_qs);
    m_showChecks = viewMenu->addAction(QString());
    m_showChecks->setObjectName(u"showChecksAction"_qs);
    // show() has to come before the update, which does nothing for a window that is not visible.
    auto open = [this](QWidget* shown, void (KeysAndChecksWindows::*update)()) {
        shown->show();
        shown->raise();
        shown->activateWindow();
        (this->*update)();
    };
    connect(m_showKeys, &QAction::triggered, this,
            [this, open] { open(m_keysWindow, &KeysAndChecksWindows::showSelectedHost); });
    connect(m_showChecks, &QAction::triggered, this,
            [this, open] { open(m_checksWindow, &KeysAndChecksWindows::refreshChecks); });

    // Edits arrive a keystroke at a time: gather them before ssh runs again.
    m_keysDelay = new QTimer(this);
    // Starting a running timer begins its interval anew, so edits at 0, 100 and 200 ms lead to one
    // update at 500 ms.
    m_keysDelay->setSingleShot(true);
    m_keysDelay->setInterval(300);
    connect(m_keysDelay, &QTimer::timeout, this, &KeysAndChecksWindows::showSelectedHost);
    m_checksDelay = new QTimer(this);
    m_checksDelay->setSingleShot(true);
    m_checksDelay->setInterval(1000);
    connect(m_checksDelay, &QTimer::timeout, this, &KeysAndChecksWindows::refreshChecks);
    // A new selection is shown at once, without the delay that edits get.
    connect(viewModel, &SSHConfigViewModel::selectedHostIDChanged, this, &KeysAndChecksWindows::showSelectedHost);
    connect(viewModel, &SSHConfigViewModel::documentChanged, this, [this] {
        m_keysDelay->start();
        m_checksDelay->start();
    });
    // Picks the start() without arguments, which keeps the 1000 ms set above; the other overloads
    // take an interval.
    connect(viewModel, &SSHConfigViewModel::documentDirtyChanged, m_checksDelay, qOverload<>(&QTimer::start));
    connect(viewModel, &SSHConfigViewModel::configLoadErrorChanged, m_checksDelay, qOverload<>(&QTimer::start));
    connect(viewModel, &SSHConfigViewModel::knownHostsDocumentChanged, m_checksDelay, qOverload<>(&QTimer::start));
    // This object is no widget and gets no language change event of its own, so it watches the
    // main window's events.
    window->installEventFilter(this);
    retranslate();
}

// With Qt::Window the widget is a window of its own although it has a parent, and it is still
// deleted with `owner`. Adding `content` to the layout makes it a child of the new window, which
// then owns it.
QWidget* KeysAndChecksWindows::makeWindow(QMainWindow* owner, QWidget* content, const QString& name) {
    auto* shown = new QWidget(owner, Qt::Window);
    shown->setObjectName(name);
    auto* layout = new QVBoxLayout(shown);
    layout->addWidget(content);
    shown->resize(760, 360);
    return shown;
}

KeysAndChecksWindows::~KeysAndChecksWindows() = default;

KeysAndChecksWindows::RunInTerminal KeysAndChecksWindows::terminalRunner(QMainWindow* window,
                                                                         SSHConfigViewModel* viewModel) {
    auto clipboardSetter = [](const QString& text) {
        if (QClipboard* clipboard = QApplication::clipboard())
            clipboard->setText(text);
    };
    auto uriOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // Shared, so that the returned function can be copied and the launcher lives as long as the
    // last copy.
    std::shared_ptr<TerminalLaunching> launcher = makeDefaultTerminalLauncher(clipboardSetter, uriOpener);
    return [window, viewModel, launcher](const QString& command) {
        // Asked on each run, so a terminal chosen later is used without making a new runner.
        const std::optional<TerminalApp> app = viewModel->selectedTerminalApp();
        if (!app) {
            window->statusBar()->showMessage(tr("Geen terminal app beschikbaar. Kies er één in Preferences."), 8000);
            return;
        }
        const TerminalLaunching::LaunchResult result = launcher->launch(*app, command);
        // Three outcomes: an error; true, when the app was opened but the user must paste the
        // command from the clipboard; false, when the command was started directly.
        if (!result.ok())
            window->statusBar()->showMessage(
                tr("Starten in de terminal mislukt: %1").arg(errorDescription(result.error())), 8000);
        else if (result.value())
            window->statusBar()->showMessage(
                tr("%1 geopend; het commando staat op het klembord. Plak het en druk Enter.").arg(app->displayName),
                8000);
        else
            window->statusBar()->showMessage(tr("Gestart in %1: %2").arg(app->displayName, command), 8000);
    };
}

bool KeysAndChecksWindows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    // The event is only observed: the base class returns false, so the main window still receives
    // it.
    return QObject::eventFilter(watched, event);
}

void KeysAndChecksWindows::retranslate() {
    m_keysWindow->setWindowTitle(tr("Sleutels van de host"));
    m_checksWindow->setWindowTitle(tr("Controle van ~/.ssh"));
    m_showKeys->setText(tr("Sleutels van de host…"));
    m_showChecks->setText(tr("Controle van ~/.ssh…"));
}

// Drops the file name and then the last directory: /home/user/.ssh/config gives /home/user.
QString KeysAndChecksWindows::homeDirectory() const {
    // The configuration lives in HOME/.ssh/config: the home the editor state was made for.
    return QFileInfo(m_viewModel->fileService().configPath()).dir().absolutePath().section(u'/', 0, -2);
}

void KeysAndChecksWindows::showSelectedHost() {
    if (!m_keysWindow->isVisible())
        return;
    const std::optional<qsizetype> index = m_viewModel->shownSelectedHostIndex();
    const std::optional<QString> alias =
        index ? rules::firstConcreteAlias(m_viewModel->host(*index)) : std::optional<QString>();
    // Without a selected host, without a concrete alias or with one the rules refuse, the view is
    // given empty strings, so it is not left with the previous host's alias.
    if (!alias || rules::refusedTarget(rules::ConnectTarget{*alias, std::nullopt})) {
        m_keysView->showHost(QString(), QString());
        return;
    }
    // The keys as a save would leave them: the text to save, when there are edits.
    const QString configPath = m_viewModel->fileService().configPath();
    if (m_viewModel->configHasUnsavedChanges())
        m_keysView->showHost(*alias, configPath, m_viewModel->configTextToSave());
    else
        m_keysView->showHost(*alias, configPath);
}

void KeysAndChecksWindows::useKeyForSelectedHost(const QString& path, bool identitiesOnly) {
    const std::optional<qsizetype> index = m_viewModel->shownSelectedHostIndex();
    if (!index)
        return;
    // Works on a copy; the document is updated only when useIdentityFile() reports true.
    SSHHost host = m_viewModel->host(*index);
    if (keycommands::useIdentityFile(host, path, homeDirectory(), identitiesOnly))
        m_viewModel->updateHost(host, *index);
}

void KeysAndChecksWindows::refreshChecks() {
    if (!m_checksWindow->isVisible())
        return;
    const QString configPath = m_viewModel->fileService().configPath();
    // As for the keys, unsaved edits are checked as the text a save would write; otherwise only
    // the path is passed.
    if (m_viewModel->configHasUnsavedChanges())
        m_checksView->refresh(configPath, m_viewModel->configTextToSave());
    else
        m_checksView->refresh(configPath);
}
