// The main window with a generated 10,000-host configuration (about 80,000 lines) loaded: one keystroke
// in the host search field until the host list has repainted; for comparison one keystroke in the
// host form's HostName field and one in the raw editor. The form keystroke runs at 10,000 and at
// 100,000 hosts as well: an edit of one host costs the same whatever the number of hosts. Offscreen
// platform; the configuration is written to a scratch home, never to the user's own ~/.ssh.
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

#include <benchmark/benchmark.h>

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
    }
    template <typename T> T* find(const char* name) { return window.findChild<T*>(QLatin1String(name)); }
};

// Each keystroke types the next character of the query or, at its end, erases it again, so the list
// alternates between a few rows and all 10,000 (erasing the last character is the worst case).
void BM_HostSearchKeystroke(benchmark::State& state, const QString& query) {
    Window w(state);
    auto* search = w.find<QLineEdit>("hostSearchField");
    auto* list = w.find<QListView>("hostList");
    search->setFocus();

    KeystrokeTypist typist(search, query);
    qint64 rows = 0;
    for (auto _ : state) {
        typist.next();
        QCoreApplication::processEvents();
        list->viewport()->repaint();
        rows += list->model()->rowCount();
    }
    state.counters["rows/keystroke"] = benchmark::Counter(double(rows) / double(state.iterations()));
    state.counters["hosts"] = double(w.viewModel->document().hosts.size());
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

BENCHMARK_CAPTURE(BM_HostSearchKeystroke, typing_a_host, QStringLiteral("srv-01234"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostSearchKeystroke, typing_a_group, QStringLiteral("klanten"))->Unit(benchmark::kMillisecond);
// "z" matches no host: every other keystroke brings all 10,000 rows back.
BENCHMARK_CAPTURE(BM_HostSearchKeystroke, none_and_back_to_all, QStringLiteral("z"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFormKeystroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEditorKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
