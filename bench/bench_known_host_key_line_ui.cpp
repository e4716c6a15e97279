// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The host form's known_hosts line with the generated 100,000-entry known_hosts (about half hashed)
// and the 10,000-host configuration loaded: what a step to another host costs the window's thread,
// how long until the line shows the answer looked up off that thread, and one keystroke in a form
// field (User, which leaves the name ssh looks the host up under alone, and HostName, which changes it). Offscreen
// platform; the inputs are written to a scratch home, never to the user's own ~/.ssh.
#include "config_generator.h"
#include "known_hosts_generator.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Window {
    std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(bothFilesHome().options());
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(viewModel.get());
    QLabel* line = nullptr;

    Window() {
        window->resize(1200, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        line = window->findChild<QLabel*>(QStringLiteral("knownHostKeyLabel"));
    }
    // Two host blocks with a HostName, to step between.
    QUuid host(int n) const { return viewModel->document().hosts.at(1 + n).id; }
    bool answered() const { return !line->text().contains(QStringLiteral("opgezocht")); }
    void waitForAnswer() const {
        QElapsedTimer waited;
        waited.start();
        while (!answered() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
};

// The window thread's share of selecting another host (form, effective pane, the line's lookup handed
// to the worker), the answer not awaited.
void BM_SelectHostWindowThread(benchmark::State& state) {
    Window w;
    int step = 0;
    for (auto _ : state) {
        w.viewModel->setSelectedHostID(w.host(++step % 2));
        state.PauseTiming();
        w.waitForAnswer();
        state.ResumeTiming();
    }
}

// From selecting another host until the line shows its key (or that it has none).
void BM_SelectHostUntilLineAnswers(benchmark::State& state) {
    Window w;
    int step = 0;
    for (auto _ : state) {
        w.viewModel->setSelectedHostID(w.host(++step % 2));
        w.waitForAnswer();
    }
    if (!w.answered())
        state.SkipWithError("the line never answered");
}

// One keystroke in a form field, its events handled. The User field leaves the lookup name as it is,
// so known_hosts is not searched; HostName changes it, and the lookup waits for the typing to pause.
void BM_FormKeystroke(benchmark::State& state, const char* fieldName) {
    Window w;
    w.viewModel->setSelectedHostID(w.host(0));
    w.waitForAnswer();
    auto* field = w.window->findChild<QLineEdit*>(QLatin1String(fieldName));
    field->setFocus();
    field->end(false);
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(field, add ? Qt::Key_X : Qt::Key_Backspace);
        add = !add;
        QCoreApplication::processEvents();
    }
    if (!w.viewModel->documentDirty())
        state.SkipWithError("the keystrokes did not reach the host");
}

} // namespace

BENCHMARK(BM_SelectHostWindowThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectHostUntilLineAnswers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormKeystroke, user, "userField")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FormKeystroke, host_name, "hostNameField")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
