// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The Known Hosts tab with a generated 100,000-entry known_hosts loaded: one keystroke in
// "Search known_hosts" until the list has repainted, and start-up (compose the editor state, load both
// files, build the main window) until its first paint, with the 10,000-host configuration beside it.
// Offscreen platform; the inputs are written to a scratch home, never to the user's own ~/.ssh.
#include "app_composition.h"
#include "config_generator.h"
#include "keystroke_typist.h"
#include "known_hosts_generator.h"
#include "known_hosts_view.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each keystroke types the next character of the query or, at its end, erases it again, so the
// lists alternate between narrow and the whole file (the worst case: 100,000 rows handed over).
void BM_KnownHostsSearchKeystroke(benchmark::State& state, const QString& query, bool firstAfterLoad) {
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    KnownHostsView view(viewModel.get());
    view.resize(1000, 700);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        state.SkipWithError("window not exposed");
    auto* search = view.findChild<QLineEdit*>(QStringLiteral("knownHostsSearchField"));
    auto* list = view.findChild<QListView*>(QStringLiteral("knownHostsList"));
    QCoreApplication::processEvents();
    if (!firstAfterLoad) {
        // Steady state: one keystroke typed and erased before timing; first_keystroke_after_load times
        // that one on its own.
        QTest::keyClick(search, query.at(0).toLatin1());
        QTest::keyClick(search, Qt::Key_Backspace);
    }

    KeystrokeTypist typist(search, query);
    qint64 rows = 0;
    for (auto _ : state) {
        typist.next();
        list->viewport()->repaint();
        rows += list->model()->rowCount();
    }
    state.counters["rows/keystroke"] = benchmark::Counter(double(rows) / double(state.iterations()));
    state.counters["entries"] = double(viewModel->knownHostsEntryCount());
}

// The editor state's share of a keystroke: the same typing without any view attached, each keystroke
// ending with `take`, what a reader of the filtered list asks for.
template <typename Take> void typeWithoutViews(benchmark::State& state, const QString& query, const Take& take) {
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    viewModel->setKnownHostsSearchText(query.left(1));
    take(*viewModel);
    viewModel->setKnownHostsSearchText(QString());
    qsizetype typed = 0;
    bool erasing = false;
    for (auto _ : state) {
        typed += erasing ? -1 : 1;
        viewModel->setKnownHostsSearchText(query.left(typed));
        if (typed == query.size())
            erasing = true;
        else if (typed == 0)
            erasing = false;
        take(*viewModel);
    }
}

// Every shown entry decoded.
void BM_EditorStateFilterOnly(benchmark::State& state, const QString& query) {
    typeWithoutViews(state, query,
                     [](const SSHConfigViewModel& vm) { benchmark::DoNotOptimize(vm.filteredKnownHostEntries()); });
}

// The same as the list takes it: the positions of the shown entries, whose rows are decoded when
// painted.
void BM_EditorStateFilterPositionsOnly(benchmark::State& state, const QString& query) {
    typeWithoutViews(state, query, [](const SSHConfigViewModel& vm) {
        benchmark::DoNotOptimize(vm.filteredKnownHostRecordIndices());
    });
}

// The worst case of that: a search right as load() returns, before the worker is done with the
// search texts (it waits for the rest), without any view attached.
void BM_SearchRightAfterLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
        state.ResumeTiming();
        viewModel->setKnownHostsSearchText(QStringLiteral("w"));
        // The positions the list takes; it decodes only the rows it paints.
        benchmark::DoNotOptimize(viewModel->filteredKnownHostRecordIndices());
        state.PauseTiming();
        viewModel.reset();
        state.ResumeTiming();
    }
}

// A pasted fingerprint: one edit of the field. The first one computes every key's fingerprint (kept
// per record), the ones after it only compare.
void BM_PasteFingerprint(benchmark::State& state, bool firstAfterLoad) {
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    const KnownHostEntry last = viewModel->filteredKnownHostEntries().last();
    const QString fingerprint = viewModel->knownHostKeyFacts(last).fingerprint;
    if (!firstAfterLoad) {
        viewModel->setKnownHostsSearchText(fingerprint);
        benchmark::DoNotOptimize(viewModel->filteredKnownHostEntries());
    }
    qsizetype rows = 0;
    qsizetype typed = 0;
    for (auto _ : state) {
        // Alternating between two prefixes, so that no result is taken from the last search.
        viewModel->setKnownHostsSearchText(fingerprint.left(fingerprint.size() - 1 - (typed++ % 2)));
        rows += viewModel->filteredKnownHostEntries().size();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}

// The detail pane's key facts (fingerprint, size, type) for a screenful of rows never asked about.
void BM_KeyFactsOfVisibleRows(benchmark::State& state) {
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    const QList<KnownHostEntry> entries = viewModel->filteredKnownHostEntries();
    qsizetype next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i)
            benchmark::DoNotOptimize(viewModel->knownHostKeyFacts(entries.at(next++ % entries.size())));
    }
}

// Start-up as the shell does it, minus making the QApplication: compose (discover terminals, read
// and parse both files), build the main window with all three tabs, show it, and wait for its first
// paint.
void BM_StartupToFirstPaint(benchmark::State& state) {
    bothFilesHome();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
        MainWindow window(viewModel.get(), std::nullopt);
        PaintWatcher watcher;
        window.installEventFilter(&watcher);
        window.show();
        while (watcher.paints == 0 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (watcher.paints == 0)
            state.SkipWithError("the window never painted");
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}

// The same with only the editor state and the Known Hosts tab, to see the tab's share.
void BM_StartupKnownHostsViewOnly(benchmark::State& state) {
    bothFilesHome();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
        KnownHostsView view(viewModel.get());
        PaintWatcher watcher;
        view.installEventFilter(&watcher);
        view.resize(1000, 700);
        view.show();
        while (watcher.paints == 0 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (watcher.paints == 0)
            state.SkipWithError("the view never painted");
    }
}

// load() of both files (read, decode, parse, repair the selections), as Reload runs it.
void BM_LoadBothFiles(benchmark::State& state) {
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    for (auto _ : state)
        viewModel->load();
    state.counters["hosts"] = double(viewModel->document().hosts.size());
    state.counters["entries"] = double(viewModel->knownHostsEntryCount());
}

} // namespace

BENCHMARK(BM_LoadBothFiles)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_KnownHostsSearchKeystroke, typing_a_host, QStringLiteral("web-1"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KnownHostsSearchKeystroke, typing_a_key_type, QStringLiteral("ssh-ed25519 aa"), false)
    ->Unit(benchmark::kMillisecond);
// The hashed entry on the last line, found only by its HMAC.
BENCHMARK_CAPTURE(BM_KnownHostsSearchKeystroke, typing_a_hashed_host, QStringLiteral("probe.known-hosts.test"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PasteFingerprint, first_after_load, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_PasteFingerprint, again, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyFactsOfVisibleRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorStateFilterOnly, typing_a_host, QStringLiteral("web-1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorStateFilterOnly, typing_a_key_type, QStringLiteral("ssh-ed25519 aa"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorStateFilterPositionsOnly, typing_a_host, QStringLiteral("web-1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorStateFilterPositionsOnly, typing_a_key_type, QStringLiteral("ssh-ed25519 aa"))
    ->Unit(benchmark::kMillisecond);
// The very first keystroke after loading, with the window shown first as in the app: the search texts
// were built on a worker thread meanwhile, so it should cost what the others do.
BENCHMARK_CAPTURE(BM_KnownHostsSearchKeystroke, first_keystroke_after_load, QStringLiteral("w"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SearchRightAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StartupKnownHostsViewOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
