// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The app's start as main() does it, on a home given on the command line instead of the user's own,
// with the start-up time marks on stderr; the process quits after its first paint.
//
//   torvane_startup_ui HOME               the start, marks on stderr (see startup_trace.h), then the
//                                         resident and peak memory on stdout: right after the first
//                                         paint (rss_kib, peak_rss_kib) and once the background work
//                                         the start set off has finished (settled_after_ms, the wait
//                                         after the first paint, rss_kib_settled, peak_rss_kib_settled)
//   torvane_startup_ui HOME --steps RUNS  the start's file steps one by one, in this process, RUNS
//                                         times each, medians in ms on stdout: read, decode, parse
//                                         of each file, its SHA-256 stamp, composing the editor
//                                         state, a first known_hosts search right after it, the
//                                         window
//   torvane_startup_ui HOME --save        after the first paint, structured edits and saves (see
//                                         timeSaves()), in ms on stdout; writes HOME/.ssh/config
//
// Used by whole_process.sh. HOME must hold a .ssh folder; the settings file is HOME/settings.ini.
#include "app_composition.h"
#include "app_icon.h"
#include "background_config_check.h"
#include "effective_config_view.h"
#include "file_manager.h"
#include "file_stamp.h"
#include "known_hosts_editor.h"
#include "known_hosts_service.h"
#include "main_window.h"
#include "shadowed_options_service.h"
#include "ssh_config_parser.h"
#include "ssh_config_view_model.h"
#include "ssh_file_service.h"
#include "startup_trace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double medianMs(int runs, const std::function<void()>& work) {
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

int steps(const AppCompositionOptions& options, int runs) {
    const QString ssh = QDir(options.home).filePath(QStringLiteral(".ssh/"));
    const QString names[] = {QStringLiteral("config"), QStringLiteral("known_hosts")};
    for (const QString& name : names) {
        if (!QFile::exists(ssh + name))
            continue;
        const QByteArray bytes = readAll(ssh + name);
        const QString text = QString::fromUtf8(bytes);
        std::printf("%s_bytes %lld\n", qPrintable(name), static_cast<long long>(bytes.size()));
        std::printf("%s_read_ms %.3f\n", qPrintable(name), medianMs(runs, [&] { (void)readAll(ssh + name); }));
        std::printf("%s_decode_ms %.3f\n", qPrintable(name), medianMs(runs, [&] { (void)QString::fromUtf8(bytes); }));
        // What the file service adds to every read and save: the file's stamp, a SHA-256 of the content.
        const FileContent content{bytes, {}};
        std::printf("%s_sha256_ms %.3f\n", qPrintable(name), medianMs(runs, [&] { (void)FileStamp::of(content); }));
        if (name == u"config") {
            const SSHConfigParser parser;
            std::printf("config_parse_ms %.3f\n", medianMs(runs, [&] { (void)parser.parse(text); }));
            const SSHConfigDocument document = parser.parse(text).document;
            std::printf("config_render_ms %.3f\n", medianMs(runs, [&] { (void)parser.render(document); }));
        } else {
            const KnownHostsService service;
            std::printf("known_hosts_parse_ms %.3f\n", medianMs(runs, [&] { (void)service.parse(text); }));
        }
    }
    std::printf("compose_ms %.3f\n", medianMs(runs, [&] { (void)composeViewModel(options); }));
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(options);
    // Not part of the start: the known_hosts search texts, built on a worker thread after load. Timed
    // here as a first search right as load returns, which waits for the worker (the search included).
    QList<double> firstSearch;
    for (int i = 0; i < runs; ++i) {
        const std::unique_ptr<SSHConfigViewModel> loaded = composeViewModel(options);
        QElapsedTimer timer;
        timer.start();
        loaded->setKnownHostsSearchText(QStringLiteral("w"));
        // The positions the list takes; it decodes only the rows it paints.
        (void)loaded->filteredKnownHostRecordIndices();
        firstSearch.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(firstSearch.begin(), firstSearch.end());
    std::printf("known_hosts_first_search_ms %.3f\n", firstSearch.at(firstSearch.size() / 2));
    std::printf("window_ms %.3f\n", medianMs(runs, [&] { MainWindow window(viewModel.get(), std::nullopt); }));
    return 0;
}

// Structured saves from the structured tab, as the toolbar's Save runs them. Most take place a second
// after their edit, the pause a user takes before Save, in which the edited text is checked in the
// background: the first after the start and a repeat, each after a value edited in one host, and, last,
// one after a host was added. One follows its value edit at once and waits for ssh itself.
void timeSaves(SSHConfigViewModel* viewModel, const AppCompositionOptions& options) {
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    const struct {
        const char* name;
        int pauseMs;
        bool addsHost;
    } saves[] = {{"save_first_ms", 1000, false},
                 {"save_repeat_ms", 1000, false},
                 {"save_at_once_ms", 0, false},
                 {"save_add_host_ms", 1000, true}};
    qsizetype edited = viewModel->document().hosts.size() / 2;
    for (const auto& save : saves) {
        if (save.addsHost) {
            viewModel->addHost();
        } else {
            SSHHost host = viewModel->host(edited);
            host.items.append(SSHOption{QUuid::createUuid(), QStringLiteral("Port"), QStringLiteral("2222")});
            viewModel->updateHost(host, edited++);
        }
        QCoreApplication::processEvents();
        if (save.pauseMs > 0) {
            QEventLoop pause;
            QTimer::singleShot(save.pauseMs, &pause, &QEventLoop::quit);
            pause.exec();
        }
        QElapsedTimer timer;
        timer.start();
        viewModel->saveActiveTab();
        const double ms = timer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        std::printf("%s %.3f\n%s_status %s\n", save.name, ms, save.name, qPrintable(viewModel->statusMessage()));
    }
    // The part of a save that is the disk's: the same text written again through the file service alone
    // (stamp check, backup, write, fsync, verify), three times, the median. On a busy disk fsync alone can
    // take tens of milliseconds; the save's other work is the difference.
    const std::shared_ptr<SSHFileService> files =
        SSHFileService::forHome(std::make_shared<LocalFileManager>(), options.home);
    QList<double> writes;
    for (int i = 0; i < 3; ++i) {
        auto current = files->readStamped(files->configPath());
        if (!current.ok())
            return;
        QElapsedTimer timer;
        timer.start();
        if (!files->writeConfig(current.value().text, current.value().stamp).ok())
            return;
        writes.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(writes.begin(), writes.end());
    std::printf("save_write_only_ms %.3f\n", writes.at(1));
}

// Resident and peak memory of this process, where the system tells them (Linux), on stdout, each
// name with `suffix`.
void printMemory(const char* suffix) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:") || line.startsWith("VmHWM:"))
            std::printf("%s_kib%s %lld\n", line.startsWith("VmRSS:") ? "rss" : "peak_rss", suffix,
                        line.mid(6).trimmed().split(' ').first().toLongLong());
    }
}

// The work the start sets off and leaves running after the first paint: the known_hosts search texts
// (a worker thread), the shadowed-option flags (a worker), the effective pane's `ssh -G` of the
// selected host and its evaluator, the background `ssh -G` check of unsaved text, the SHA-256 of the
// files' stamps (the global pool), and any pool of the window's. Each is asked whether it is busy; the
// loop runs until none is, woken by their own signals, or until `timeoutMs` is over. A worker of the
// shadowed flags or of the pane may still drop its own scratch after it reported; the evaluator they
// share stays with the pane. Returns the milliseconds it waited, or -1 on the timeout.
double waitUntilSettled(MainWindow& window, SSHConfigViewModel* viewModel, int timeoutMs) {
    auto* knownHosts = viewModel->findChild<KnownHostsEditor*>();
    auto* shadowed = window.findChild<ShadowedOptionsService*>();
    auto* effective = window.findChild<EffectiveConfigView*>();
    BackgroundConfigCheck* check = viewModel->backgroundConfigCheck();
    const auto busy = [&] {
        return (knownHosts && knownHosts->isBuildingSearchIndex()) || (shadowed && shadowed->isBusy()) ||
               (effective && effective->state() == EffectiveConfigView::State::Running) ||
               (check && check->isPending());
    };
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    const auto recheck = [&] {
        if (!busy())
            loop.quit();
    };
    if (knownHosts)
        QObject::connect(knownHosts, &KnownHostsEditor::searchIndexReady, &loop, recheck, Qt::QueuedConnection);
    if (shadowed)
        QObject::connect(shadowed, &ShadowedOptionsService::ready, &loop, recheck, Qt::QueuedConnection);
    if (effective)
        QObject::connect(effective, &EffectiveConfigView::stateChanged, &loop, recheck, Qt::QueuedConnection);
    if (check)
        QObject::connect(check, &BackgroundConfigCheck::checked, &loop, recheck, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (busy())
        loop.exec();
    if (busy())
        return -1;
    // The stamps' hashes and the window's own pools have no signal: their futures are waited for.
    const auto left = [&] { return std::max<qint64>(0, timeoutMs - timer.elapsed()); };
    if (!QThreadPool::globalInstance()->waitForDone(int(left())))
        return -1;
    for (QThreadPool* pool : window.findChildren<QThreadPool*>())
        if (!pool->waitForDone(int(left())))
            return -1;
    // What the finished work handed over by queued calls, and the objects it left for deletion.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s HOME [--steps RUNS | --save]\n", argv[0]);
        return 2;
    }
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (mode.isEmpty() && !qEnvironmentVariableIsSet("TORVANE_STARTUP_TRACE"))
        qputenv("TORVANE_STARTUP_TRACE", "quit");
    startup_trace::mark("main");
    QApplication app(argc, argv);
    configureApplicationIdentity();
    QApplication::setWindowIcon(applicationIcon());
    startup_trace::mark("qt-init");

    AppCompositionOptions options;
    options.home = QFile::decodeName(argv[1]);
    options.settingsFile = QDir(options.home).filePath(QStringLiteral("settings.ini"));
    if (!QDir(options.home).exists(QStringLiteral(".ssh"))) {
        std::fprintf(stderr, "%s has no .ssh folder\n", argv[1]);
        return 2;
    }
    if (mode == "--steps")
        return steps(options, argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 5);

    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(options);
    startup_trace::mark("files-loaded");
    MainWindow window(viewModel.get(), std::nullopt);
    startup_trace::mark("window-built");
    startup_trace::markFirstPaint(&window);
    window.show();
    startup_trace::mark("shown");
    if (mode == "--save") {
        // After the first paint, as a user's first save would come.
        QTimer::singleShot(200, &app, [&] {
            timeSaves(viewModel.get(), options);
            QCoreApplication::quit();
        });
    }
    const int status = QApplication::exec();
    // Still everything the first paint needed: the window and the editor state are alive.
    printMemory("");
    if (!mode.isEmpty())
        return status;
    // The app's steady state after its start: the same process once the work the start set off in the
    // background has finished. The target is on this figure; the first one races that work.
    const double settledMs = waitUntilSettled(window, viewModel.get(), 30000);
    if (settledMs < 0) {
        std::fprintf(stderr, "the background work of the start did not finish within 30 s\n");
        return 1;
    }
    std::printf("settled_after_ms %.1f\n", settledMs);
    printMemory("_settled");
    return status;
}
