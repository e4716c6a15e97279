// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// What the tabs that are not shown at start cost when they are first shown, and what a structured
// save costs with the raw tab hidden or shown, with a generated 10,000-host configuration and a
// 100,000-entry known_hosts. The start itself builds neither the raw editor's text document nor the
// Known Hosts list; bench/whole_process.sh times the start. Offscreen platform; the inputs live in a
// scratch home, never in the user's own ~/.ssh.
#include "config_generator.h"
#include "known_hosts_generator.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using EditorTab = SSHConfigViewModel::EditorTab;

// The window started and painted once, as the user first sees it.
struct StartedWindow {
    std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    MainWindow window{viewModel.get(), std::nullopt};
    PaintWatcher watcher;

    StartedWindow() {
        window.installEventFilter(&watcher);
        window.show();
        waitForPaint();
    }
    bool waitForPaint() {
        QElapsedTimer timer;
        timer.start();
        const int before = watcher.paints;
        while (watcher.paints == before && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return watcher.paints != before;
    }
};

// The first switch to `tab` after the start, until the window has painted it.
void BM_FirstShowOfTab(benchmark::State& state, EditorTab tab) {
    bothFilesHome();
    for (auto _ : state) {
        state.PauseTiming();
        auto started = std::make_unique<StartedWindow>();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        started->viewModel->setActiveEditorTab(tab);
        const bool painted = started->waitForPaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!painted)
            state.SkipWithError("the tab never painted");
        state.PauseTiming();
        started.reset();
        state.ResumeTiming();
    }
}

// A structured edit and Save from `tab` (the structured tab: the raw editor is hidden and only marks
// its text stale; the raw tab: it shows the saved text at once). Backup, write, fsync and verify
// included; the file is written anew to the scratch home each time. The first structured save puts
// the whole file in the normalised layout, so the raw tab's text changes nearly everywhere; a repeat
// save changes the lines of the edit only.
void BM_StructuredSave(benchmark::State& state, EditorTab tab, bool repeat) {
    const QByteArray original = bench::generateConfig(10000).toUtf8();
    const QString path = bothFilesHome().dir.filePath(QStringLiteral(".ssh/config"));
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(original) != original.size())
                qFatal("cannot write %s", qPrintable(path));
        }
        auto started = std::make_unique<StartedWindow>();
        if (repeat) {
            started->viewModel->addHost();
            started->viewModel->saveConfig();
        }
        started->viewModel->setActiveEditorTab(tab);
        started->waitForPaint();
        if (tab == EditorTab::raw) {
            // The edit comes from the form: the raw text is the document's, not typed.
            started->viewModel->setActiveEditorTab(EditorTab::structured);
            started->viewModel->addHost();
            started->viewModel->setActiveEditorTab(EditorTab::raw);
        } else {
            started->viewModel->addHost();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        started->viewModel->saveConfig();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (started->viewModel->documentDirty())
            state.SkipWithError(qPrintable(started->viewModel->statusMessage()));
        state.PauseTiming();
        started.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_FirstShowOfTab, raw_editor, EditorTab::raw)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstShowOfTab, known_hosts, EditorTab::knownHosts)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_StructuredSave, first_from_the_structured_tab, EditorTab::structured, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_StructuredSave, repeat_from_the_structured_tab, EditorTab::structured, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_StructuredSave, first_from_the_raw_tab, EditorTab::raw, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_StructuredSave, repeat_from_the_raw_tab, EditorTab::raw, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
