// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Undo and redo of a host deletion in the main window with a generated 10,000-host configuration
// (about 80,000 lines) loaded, from the key press until the host list has repainted; also at 100,000
// hosts, where a step should cost about the same. The deletion itself is outside the timing: each
// iteration deletes a host in the middle of the list, then times Ctrl+Z (and, separately, Ctrl+Shift+Z).
// Offscreen platform; the configuration is written to a scratch home, never to the user's own ~/.ssh.
#include "app_composition.h"
#include "config_generator.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct Window {
    std::unique_ptr<SSHConfigViewModel> viewModel;
    MainWindow window;

    Window(benchmark::State& state, int hosts)
        : viewModel(composeViewModel(configHome(hosts).options())), window(viewModel.get()) {
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        QCoreApplication::processEvents();
    }
    QListView* list() { return window.findChild<QListView*>(QStringLiteral("hostList")); }
};

// state.range(0): the number of hosts; state.range(1): 0 times the undo, 1 the redo.
void BM_UndoDelete(benchmark::State& state) {
    Window w(state, int(state.range(0)));
    const bool timeRedo = state.range(1) == 1;
    SSHConfigViewModel& vm = *w.viewModel;
    QListView* list = w.list();
    list->setFocus();
    const qsizetype middle = vm.document().hosts.size() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        vm.setSelectedHostID(vm.document().hosts.at(middle).id);
        vm.deleteSelectedHost();
        if (timeRedo)
            vm.configUndoStack()->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QTest::keyClick(list, Qt::Key_Z, timeRedo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCoreApplication::processEvents();
        list->viewport()->repaint();

        state.PauseTiming();
        // Keep the document and the stack as they started.
        if (timeRedo)
            vm.configUndoStack()->undo();
        vm.configUndoStack()->clear();
        state.ResumeTiming();
    }
    state.counters["hosts"] = double(vm.document().hosts.size());
}

// For comparison: the deletion itself (Ctrl+Delete), which the undo mirrors.
void BM_Delete(benchmark::State& state) {
    Window w(state, int(state.range(0)));
    SSHConfigViewModel& vm = *w.viewModel;
    QListView* list = w.list();
    list->setFocus();
    const qsizetype middle = vm.document().hosts.size() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        vm.setSelectedHostID(vm.document().hosts.at(middle).id);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
        QCoreApplication::processEvents();
        list->viewport()->repaint();
        state.PauseTiming();
        vm.configUndoStack()->undo();
        vm.configUndoStack()->clear();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_UndoDelete)
    ->ArgNames({"hosts", "redo"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->ArgName("hosts")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
