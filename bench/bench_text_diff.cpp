// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The diff the save preview shows, on the 10,000-host configuration (about 80,000 lines) with one host
// edited: the file on disk against the text a save would write.

#include "config_generator.h"
#include "text_diff.h"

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

void BM_TextDiffOneEditedHost(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(textDiff(diskText(), savedText()));
    setCounters(state);
}
BENCHMARK(BM_TextDiffOneEditedHost)->Unit(benchmark::kMillisecond);

void BM_TextDiffAndRenderOneEditedHost(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(renderUnifiedDiff(textDiff(diskText(), savedText())));
    setCounters(state);
}
BENCHMARK(BM_TextDiffAndRenderOneEditedHost)->Unit(benchmark::kMillisecond);

// Every fifth host edited: about 2,000 hunks, for the cost of a many-change preview.
void BM_TextDiffEveryFifthHost(benchmark::State& state) {
    static const QString edited = [] {
        QString t = diskText();
        t.replace(QStringLiteral("    Port 22\n"), QStringLiteral("    Port 2222\n"));
        return t;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(textDiff(diskText(), edited));
    state.counters["hunks"] = double(textDiff(diskText(), edited).size());
}
BENCHMARK(BM_TextDiffEveryFifthHost)->Unit(benchmark::kMillisecond);

// Every option line re-indented (a whole-file reformat): most lines change, the worst case a preview meets.
void BM_TextDiffReindentedFile(benchmark::State& state) {
    static const QString reindented = [] {
        QString t = diskText();
        t.replace(QStringLiteral("\n    "), QStringLiteral("\n  "));
        return t;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(textDiff(diskText(), reindented));
    state.counters["hunks"] = double(textDiff(diskText(), reindented).size());
}
BENCHMARK(BM_TextDiffReindentedFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
