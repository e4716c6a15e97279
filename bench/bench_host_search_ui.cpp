// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The main window with a generated 10,000-host configuration (about 80,000 lines) loaded: one keystroke
// in the host search field until the host list has repainted; for comparison one keystroke in the
// host form's HostName field and one in the raw editor. The search and the form keystroke run at
// 10,000 and at 100,000 hosts: a keystroke should stay within a frame (16 ms) at either size, and an
// edit of one host costs the same whatever the number of hosts. Offscreen platform; the configuration
// is written to a scratch home, never to the user's own ~/.ssh.
#include "app_composition.h"
#include "config_generator.h"
#include "keystroke_typist.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace {

struct Window {
    std::unique_ptr<SSHConfigViewModel> viewModel;
    MainWindow window;

    explicit Window(benchmark::State& state, int hosts = 10000)
        : viewModel(composeViewModel(configHome(hosts).options())), window(viewModel.get()) {
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        QCoreApplication::processEvents();
        // A user's first key comes a second or so after the window appears, when what the load leaves
        // to the background (the hosts' search index, the evaluation of the configuration) is done.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(1000);
    }
    template <typename T> T* find(const char* name) { return window.findChild<T*>(QLatin1String(name)); }
};

// Wall time of one keystroke until the list has repainted, in milliseconds, next to the benchmark's own.
class KeystrokeClock {
public:
    void start() { m_start = std::chrono::steady_clock::now(); }
    void stop() {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
        if (m_count++ == 0)
            m_first = ms;
        m_worst = std::max(m_worst, ms);
    }
    // The worst single keystroke, and the first after the load (which builds what the search keeps).
    void report(benchmark::State& state) const {
        state.counters["worst_ms"] = m_worst;
        state.counters["first_ms"] = m_first;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    qint64 m_count = 0;
    double m_first = 0;
    double m_worst = 0;
};

// Each keystroke types the next character of the query or, at its end, erases it again, so the list
// alternates between a few rows and all hosts (erasing the last character is the worst case).
// state.range(0): the number of hosts.
void BM_HostSearchKeystroke(benchmark::State& state, const QString& query) {
    Window w(state, int(state.range(0)));
    auto* search = w.find<QLineEdit>("hostSearchField");
    auto* list = w.find<QListView>("hostList");
    search->setFocus();

    KeystrokeTypist typist(search, query);
    KeystrokeClock clock;
    qint64 rows = 0;
    for (auto _ : state) {
        clock.start();
        typist.next();
        QCoreApplication::processEvents();
        list->viewport()->repaint();
        clock.stop();
        rows += list->model()->rowCount();
    }
    state.counters["rows/keystroke"] = benchmark::Counter(double(rows) / double(state.iterations()));
    state.counters["hosts"] = double(w.viewModel->document().hosts.size());
    clock.report(state);
}

// Typing in the form rewrites the host in the document each time; the list and the form follow.
// state.range(0): the number of hosts.
void BM_HostFormKeystroke(benchmark::State& state) {
    Window w(state, int(state.range(0)));
    auto* field = w.find<QLineEdit>("hostNameField");
    auto* list = w.find<QListView>("hostList");
    field->setFocus();
    field->end(false);
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(field, add ? Qt::Key_X : Qt::Key_Backspace);
        add = !add;
        QCoreApplication::processEvents();
        list->viewport()->repaint();
    }
    state.counters["hosts"] = double(w.viewModel->document().hosts.size());
}

// One keystroke in the raw editor holding the whole 80,000-line text.
void BM_RawEditorKeystroke(benchmark::State& state) {
    Window w(state);
    w.find<QTabWidget>("editorTabs")->setCurrentIndex(1);
    auto* editor = w.find<QPlainTextEdit>("rawTextEditor");
    editor->setFocus();
    QCoreApplication::processEvents();
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(editor, add ? Qt::Key_X : Qt::Key_Backspace);
        add = !add;
        QCoreApplication::processEvents();
        editor->viewport()->repaint();
    }
    state.counters["lines"] = double(editor->document()->blockCount());
}

} // namespace

BENCHMARK_CAPTURE(BM_HostSearchKeystroke, typing_a_host, QStringLiteral("srv-01234"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostSearchKeystroke, typing_a_group, QStringLiteral("klanten"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// "z" matches no host: every other keystroke brings all rows back.
BENCHMARK_CAPTURE(BM_HostSearchKeystroke, none_and_back_to_all, QStringLiteral("z"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// "s" lets every host through, "sr" every host but the closing "Host *": each keystroke shows about
// all rows, and a different set of them than the one before.
BENCHMARK_CAPTURE(BM_HostSearchKeystroke, nearly_all, QStringLiteral("sr"))
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFormKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEditorKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
