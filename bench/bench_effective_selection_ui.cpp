// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Selecting a host in the main window with the generated 10,000-host configuration loaded, now that
// the selection also feeds the effective-configuration pane (setHost: its checks, the worker jobs and
// the start of ssh -G, which itself runs in the background). Measured from the selection until the
// window has handled every event it posted; clean, and with unsaved edits (the pane then gets the
// rendered document, rendered once per edit). Offscreen platform; the configuration lives in a
// scratch home, never in the user's own ~/.ssh.
#include "config_generator.h"
#include "effective_config_view.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// state.range(0): 1 for unsaved edits.
void BM_SelectHostWithEffectivePane(benchmark::State& state) {
    auto viewModel = composeViewModel(configHome().options());
    MainWindow window(viewModel.get());
    window.resize(1280, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
    const QList<SSHHost>& hosts = viewModel->document().hosts;
    // Enabled Host blocks with a name, spread over the file.
    QList<QUuid> ids;
    for (qsizetype at = 0; at < hosts.size() && ids.size() < 64; at += 97)
        if (hosts.at(at).isEnabled && hosts.at(at).kind == SSHBlockKind::host)
            ids.append(hosts.at(at).id);
    if (state.range(0) == 1) {
        SSHHost edited = viewModel->host(1);
        edited.patterns.append(QStringLiteral("bench-extra"));
        viewModel->updateHost(edited, 1);
    }
    // Settle: the first run builds the evaluator (once per text) and renders the edited document.
    viewModel->setSelectedHostID(ids.first());
    QTest::qWait(1500);
    auto* pane = window.findChild<EffectiveConfigView*>(QStringLiteral("effectiveConfigView"));

    qsizetype next = 1;
    for (auto _ : state) {
        viewModel->setSelectedHostID(ids.at(next++ % ids.size()));
        QCoreApplication::processEvents();
    }
    state.counters["hosts"] = double(hosts.size());
    state.counters["unsaved"] = double(state.range(0));
    // Let the last run end before the window goes, and tell what it showed.
    QTest::qWait(200);
    state.counters["paneRunning"] = pane && pane->state() == EffectiveConfigView::State::Running ? 1 : 0;
}

// The pane's own share: setHost() alone for another host of the same 80,000-line text, until its
// posted work is handled (the run itself goes on in the background).
void BM_EffectivePaneSetHost(benchmark::State& state) {
    const GeneratedHome& files = configHome();
    const QString path = files.dir.filePath(QStringLiteral(".ssh/config"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        state.SkipWithError("no configuration");
    const QString text = QString::fromUtf8(file.readAll());
    EffectiveConfigView pane(QStringLiteral("ssh"), files.dir.path(), QStringLiteral("bench"));
    pane.resize(800, 400);
    pane.show();
    const bool unsaved = state.range(0) == 1;
    pane.setHost(QStringLiteral("srv-00001"), text, path, unsaved);
    QTest::qWait(1500); // the evaluator of the text, made once
    int next = 2;
    for (auto _ : state) {
        pane.setHost(QStringLiteral("srv-%1").arg(next++ % 9000 + 1, 5, 10, QLatin1Char('0')), text, path, unsaved);
        QCoreApplication::processEvents();
    }
    state.counters["unsaved"] = double(state.range(0));
}

} // namespace

BENCHMARK(BM_SelectHostWithEffectivePane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EffectivePaneSetHost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
