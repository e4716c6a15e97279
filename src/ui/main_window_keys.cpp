// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The window's keyboard paths beyond the menus, its context menus and its remembered geometry.

#include "main_window.h"

#include "known_hosts_view.h"
#include "raw_editor_view.h"
#include "ssh_config_view_model.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

using EditorTab = SSHConfigViewModel::EditorTab;

namespace {

const QString geometryKey = QStringLiteral("window/geometry");
const QString splitterKeyPrefix = QStringLiteral("window/splitter/");

// Keeps a window's geometry and the sizes of its named splitters in the settings: read back when it
// starts, written when the window is hidden (closed) and when a splitter is dragged. A pane built on
// first use brings its splitter later; adopt() takes on the splitters that came since.
class WindowStateKeeper : public QObject {
public:
    WindowStateKeeper(QWidget* window, QSettings* settings) : QObject(window), m_window(window), m_settings(settings) {
        const QByteArray geometry = m_settings->value(geometryKey).toByteArray();
        if (!geometry.isEmpty())
            m_window->restoreGeometry(geometry);
        adopt();
        m_window->installEventFilter(this);
    }

    void adopt() {
        for (QSplitter* splitter : splitters()) {
            if (m_adopted.contains(splitter))
                continue;
            m_adopted.append(splitter);
            const QByteArray state = m_settings->value(splitterKeyPrefix + splitter->objectName()).toByteArray();
            if (!state.isEmpty())
                splitter->restoreState(state);
            connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] { saveSplitter(splitter); });
            connect(splitter, &QObject::destroyed, this, [this, splitter] { m_adopted.removeAll(splitter); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        // The window's children are shown before it is: a pane built on its first show is there now.
        if (event->type() == QEvent::Show)
            adopt();
        else if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            save();
        return false;
    }

private:
    QList<QSplitter*> splitters() const {
        QList<QSplitter*> named;
        for (QSplitter* splitter : m_window->findChildren<QSplitter*>())
            if (!splitter->objectName().isEmpty())
                named.append(splitter);
        return named;
    }
    void saveSplitter(QSplitter* splitter) {
        m_settings->setValue(splitterKeyPrefix + splitter->objectName(), splitter->saveState());
    }
    void save() {
        m_settings->setValue(geometryKey, m_window->saveGeometry());
        for (QSplitter* splitter : std::as_const(m_adopted))
            saveSplitter(splitter);
        m_settings->sync();
    }

    QWidget* m_window;
    QSettings* m_settings;
    QList<QSplitter*> m_adopted;
};

} // namespace

void MainWindow::rememberWindowState(QSettings* settings) {
    if (!settings)
        return;
    auto* keeper = new WindowStateKeeper(this, settings);
    // A tab built on its first show may bring a splitter.
    connect(m_tabs, &QTabWidget::currentChanged, keeper, &WindowStateKeeper::adopt);
}

void MainWindow::installShortcuts() {
    m_duplicateHostAction = new QAction(this);
    m_duplicateHostAction->setObjectName(QStringLiteral("duplicateHostAction"));
    m_duplicateHostAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_duplicateHostAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_duplicateHostAction, &QAction::triggered, this, [this] { m_viewModel->duplicateSelectedHost(); });

    m_toggleHostEnabledAction = new QAction(this);
    m_toggleHostEnabledAction->setObjectName(QStringLiteral("toggleHostEnabledAction"));
    connect(m_toggleHostEnabledAction, &QAction::triggered, this, &MainWindow::toggleSelectedHostEnabled);

    m_copySshCommandAction = new QAction(this);
    m_copySshCommandAction->setObjectName(QStringLiteral("copySshCommandAction"));
    connect(m_copySshCommandAction, &QAction::triggered, this, [this] {
        m_viewModel->copySelectedHostSshCommand([](const QString& command) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(command);
        });
    });
    m_hostMenu->insertAction(m_deleteHostAction, m_duplicateHostAction);
    m_hostMenu->insertAction(m_deleteHostAction, m_toggleHostEnabledAction);
    m_hostMenu->insertAction(m_connectAction, m_copySshCommandAction);

    // In the host list: Delete deletes (Undo brings it back), Enter and a double click connect.
    auto* deleteKey = new QAction(this);
    deleteKey->setObjectName(QStringLiteral("hostListDeleteKeyAction"));
    deleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    connect(deleteKey, &QAction::triggered, this, [this] {
        if (m_deleteHostAction->isEnabled())
            m_deleteHostAction->trigger();
    });
    auto* connectKey = new QAction(this);
    connectKey->setObjectName(QStringLiteral("hostListConnectKeyAction"));
    connectKey->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connectKey->setShortcutContext(Qt::WidgetShortcut);
    connect(connectKey, &QAction::triggered, this, [this] {
        if (m_connectAction->isEnabled())
            m_connectAction->trigger();
    });
    m_hostList->addActions({deleteKey, connectKey});
    connect(m_hostList, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_connectAction->isEnabled())
            m_connectAction->trigger();
    });

    // Ctrl+F goes to the shown tab's search. The raw editor has its own Ctrl+F while it has the
    // focus; this one is bound everywhere else, so that the two never compete for the key.
    auto* find = m_findAction = new QAction(this);
    find->setObjectName(QStringLiteral("findAction"));
    find->setShortcut(QKeySequence(QKeySequence::Find));
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QAction::triggered, this, &MainWindow::focusSearchOfTab);
    for (QWidget* area : {static_cast<QWidget*>(m_sidebar), m_tabs->widget(0), m_tabs->widget(2),
                          static_cast<QWidget*>(m_tabs->tabBar())})
        if (area)
            area->addAction(find);

    // Escape in the search field clears it.
    auto* clearSearch = new QAction(this);
    clearSearch->setObjectName(QStringLiteral("clearHostSearchAction"));
    clearSearch->setShortcut(QKeySequence(Qt::Key_Escape));
    clearSearch->setShortcutContext(Qt::WidgetShortcut);
    connect(clearSearch, &QAction::triggered, m_searchField, &QLineEdit::clear);
    m_searchField->addAction(clearSearch);

    connect(m_viewModel, &SSHConfigViewModel::selectedHostIDChanged, this, &MainWindow::updateHostContextActions);
    connect(m_viewModel, &SSHConfigViewModel::documentChanged, this, &MainWindow::updateHostContextActions);
    connect(m_viewModel, &SSHConfigViewModel::activeEditorTabChanged, this, &MainWindow::updateHostContextActions);
    connect(m_viewModel, &SSHConfigViewModel::searchTextChanged, this, &MainWindow::updateHostContextActions);
    updateHostContextActions();
}

void MainWindow::buildContextMenus() {
    m_hostContextMenu = new QMenu(this);
    m_hostContextMenu->setObjectName(QStringLiteral("hostContextMenu"));
    m_hostContextMenu->addAction(m_connectAction);
    m_hostContextMenu->addAction(m_copySshCommandAction);
    m_hostContextMenu->addSeparator();
    m_hostContextMenu->addAction(m_duplicateHostAction);
    m_hostContextMenu->addAction(m_toggleHostEnabledAction);
    m_hostContextMenu->addSeparator();
    m_hostContextMenu->addAction(m_deleteHostAction);

    m_hostList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_hostList, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // The menu acts on the row it was opened on: that row becomes the selection first.
        const QModelIndex index = m_hostList->indexAt(position);
        if (!index.isValid())
            return;
        m_hostList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        updateHostContextActions();
        m_hostContextMenu->popup(m_hostList->viewport()->mapToGlobal(position));
    });
}

void MainWindow::updateHostContextActions() {
    if (!m_duplicateHostAction)
        return;
    const bool onHosts = m_viewModel->activeEditorTab() != EditorTab::knownHosts;
    const std::optional<qsizetype> index = m_viewModel->shownSelectedHostIndex();
    const bool selected = onHosts && index.has_value();
    m_duplicateHostAction->setEnabled(selected);
    m_toggleHostEnabledAction->setEnabled(selected);
    const SSHHost* host = index ? &m_viewModel->document().hosts.at(*index) : nullptr;
    // Only a host with a name of one machine has an ssh command to copy.
    m_copySshCommandAction->setEnabled(selected && host->kind == SSHBlockKind::host &&
                                       rules::firstConcreteAlias(*host).has_value());
    const bool enabled = !host || host->isEnabled;
    m_toggleHostEnabledAction->setText(enabled ? tr("Disa&ble Host") : tr("Ena&ble Host"));
}

void MainWindow::toggleSelectedHostEnabled() {
    const std::optional<qsizetype> index = m_viewModel->shownSelectedHostIndex();
    if (!index)
        return;
    SSHHost host = m_viewModel->host(*index);
    host.isEnabled = !host.isEnabled;
    m_viewModel->updateHost(host, *index);
}

void MainWindow::focusSearchOfTab() {
    QLineEdit* search = nullptr;
    switch (m_viewModel->activeEditorTab()) {
    case EditorTab::structured:
        search = m_searchField;
        break;
    case EditorTab::raw:
        m_rawEditor->openFind();
        return;
    case EditorTab::knownHosts:
        // The tab's view is built when the tab is first shown, which it is now.
        search = m_tabs->widget(2)->findChild<QLineEdit*>(QStringLiteral("knownHostsSearchField"));
        break;
    }
    if (!search)
        return;
    search->setFocus(Qt::ShortcutFocusReason);
    search->selectAll();
}
