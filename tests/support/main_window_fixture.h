// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "app_composition.h"
#include "host_list_model.h"
#include "main_window.h"
#include "ssh_config_view_model.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

// The main window on a scratch home, for widget tests. The sample files are the showcase fixture in
// tests/ui/data/showcase (TORVANE_TEST_DATA_DIR names tests/ui).

inline QString readFile(const QString& path) {
    QFile file(path);
    // The marker keeps a file that can't be opened apart from an empty one, which reads as an
    // empty string.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

inline QString fixtureText(const char* name) {
    // The path is joined by literal concatenation, so TORVANE_TEST_DATA_DIR has to be a string
    // literal.
    return readFile(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/showcase/") + QLatin1String(name));
}

// A scratch home with the given files, the editor state composed on it, and the window.
struct App {
    // Declaration order matters for teardown: the tester goes before the window whose model it
    // watches, the window before the view model it points to, and the scratch folder last.
    QTemporaryDir home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QAbstractItemModelTester> tester;

    QString root; // the home the editor state is given: the scratch folder or a folder below it

    // std::nullopt leaves a file out altogether, while an empty string creates it with no content.
    explicit App(const std::optional<QString>& config = fixtureText("config"),
                 const std::optional<QString>& knownHosts = fixtureText("known_hosts"),
                 std::optional<QUrl> donation = std::nullopt, const QString& homeBelowScratch = QString()) {
        root = homeBelowScratch.isEmpty() ? home.path() : home.filePath(homeBelowScratch);
        // This creates root as well when it lies below the scratch folder. It comes before the
        // writes because opening a file doesn't create its folder.
        QDir(root).mkpath(QStringLiteral(".ssh"));
        if (config)
            write(QStringLiteral(".ssh/config"), *config);
        if (knownHosts)
            write(QStringLiteral(".ssh/known_hosts"), *knownHosts);
        AppCompositionOptions options;
        options.home = root;
        // Settings stay directly in the scratch folder even when root is below it: with
        // homeBelowScratch "a", the config is at a/.ssh/config and the settings at settings.ini.
        options.settingsFile = home.filePath(QStringLiteral("settings.ini"));
        vm = composeViewModel(options);
        window = std::make_unique<MainWindow>(vm.get(), donation);
        window->resize(1200, 760);
        window->show();
        QApplication::setActiveWindow(window.get());
        // A timeout only warns, so tests that don't depend on focus can still run.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
        // The tester checks the model on every change from here on and reports a broken model rule
        // as a test failure.
        tester = std::make_unique<QAbstractItemModelTester>(list()->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Replaces the whole file on disk without going through the view model, so a test can also use
    // it to play another program's edit.
    void write(const QString& relative, const QString& text) {
        QFile file(QDir(root).filePath(relative));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }
    QString configPath() const { return QDir(root).filePath(QStringLiteral(".ssh/config")); }
    QString knownHostsPath() const { return QDir(root).filePath(QStringLiteral(".ssh/known_hosts")); }

    template <typename T> T* find(const char* name) const {
        T* object = window->findChild<T*>(QLatin1String(name));
        // qFatal ends the test program, so callers can use the result without a null check.
        if (!object)
            qFatal("missing %s", name);
        return object;
    }
    QAction* action(const char* name) const { return find<QAction>(name); }
    QListView* list() const { return find<QListView>("hostList"); }
    QStringList titles() const {
        QStringList result;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            result.append(model->index(row, 0).data().toString());
        return result;
    }
    void selectHost(const QString& title) {
        // With duplicate titles the first row is taken; an unknown title gives -1.
        const int row = int(titles().indexOf(title));
        // On failure QVERIFY returns from this helper only, and the calling test carries on with
        // the selection unchanged.
        QVERIFY(row >= 0);
        // visualRect is in viewport coordinates, which is why the click goes to the viewport and
        // not to the list itself.
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Asks the view model, not the list widget, so after selectHost it shows whether the click
    // reached the editor state. No selection gives an empty string.
    QString selectedTitle() const {
        const auto index = vm->selectedHostIndex();
        return index ? HostListModel::titleOf(vm->document().hosts.at(*index)) : QString();
    }
    // isVisible also needs every parent to be visible, so this is false while the window is
    // hidden.
    bool unsavedShown() const { return find<QWidget>("unsavedChangesIndicator")->isVisible(); }
    void showTab(int index) {
        auto* tabs = find<QTabWidget>("editorTabs");
        tabs->setCurrentIndex(index);
    }
};
