// The diff the save preview shows, on the 10,000-host configuration (about 80,000 lines) with one host
// edited: the file on disk against the text a save would write.

#include "config_generator.h"
#include "line_diff.h"

#include <benchmark/benchmark.h>

namespace {

const QString& diskText() {
    static const QString text = bench::generateConfig(10000);
    return text;
}

// One HostName changed in a host near the middle of the file.
const QString& savedText() {
    static const QString text = [] {
        QString t = diskText();
        const QString from = QStringLiteral("    HostName 10.0.19.136\n"); // srv-05000
        const qsizetype at = t.indexOf(from);
        Q_ASSERT(at >= 0);
        t.replace(at, from.size(), QStringLiteral("    HostName 10.20.30.40\n"));
        return t;
    }();
    return text;
}

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * (diskText().size() + savedText().size()) * 2);
    state.counters["lines"] = double(diskText().count(u'\n'));
}

void BM_LineDiffOneEditedHost(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(lineDiff(diskText(), savedText()));
    setCounters(state);
}
BENCHMARK(BM_LineDiffOneEditedHost)->Unit(benchmark::kMillisecond);

void BM_LineDiffAndRenderOneEditedHost(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(renderUnifiedDiff(lineDiff(diskText(), savedText())));
    setCounters(state);
}
BENCHMARK(BM_LineDiffAndRenderOneEditedHost)->Unit(benchmark::kMillisecond);

// Every fifth host edited: about 2,000 hunks, for the cost of a many-change preview.
void BM_LineDiffEveryFifthHost(benchmark::State& state) {
    static const QString edited = [] {
        QString t = diskText();
        t.replace(QStringLiteral("    Port 22\n"), QStringLiteral("    Port 2222\n"));
        return t;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(lineDiff(diskText(), edited));
    state.counters["hunks"] = double(lineDiff(diskText(), edited).size());
}
BENCHMARK(BM_LineDiffEveryFifthHost)->Unit(benchmark::kMillisecond);

// Every option line re-indented (a whole-file reformat): most lines change, the worst case a preview meets.
void BM_LineDiffReindentedFile(benchmark::State& state) {
    static const QString reindented = [] {
        QString t = diskText();
        t.replace(QStringLiteral("\n    "), QStringLiteral("\n  "));
        return t;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(lineDiff(diskText(), reindented));
    state.counters["hunks"] = double(lineDiff(diskText(), reindented).size());
}
BENCHMARK(BM_LineDiffReindentedFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
