// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Parse and render of a 10,000-host client configuration (about 80,000 lines).
// bench/time_ssh_g.sh compares the same work against `ssh -G` on the same file.

#include "config_generator.h"
#include "ssh_config_parser.h"
#include "ssh_source_layout.h"
#include "uuid.h"

#include <benchmark/benchmark.h>

namespace {

const QString& configText() {
    static const QString text = bench::generateConfig(10000);
    return text;
}

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * configText().size() * 2);
    state.counters["lines"] = double(configText().count(u'\n') + 1);
}

void BM_ConfigParse(benchmark::State& state) {
    const SSHConfigParser parser;
    for (auto _ : state) {
        auto result = parser.parse(configText());
        benchmark::DoNotOptimize(result);
        // Freeing the document is not parsing; the app pays it when it replaces a document.
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    setCounters(state);
}
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMillisecond);

void BM_ConfigRender(benchmark::State& state) {
    const SSHConfigParser parser;
    const SSHConfigDocument document = parser.parse(configText()).document;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.render(document));
    setCounters(state);
}
BENCHMARK(BM_ConfigRender)->Unit(benchmark::kMillisecond);

void BM_ConfigParseAndRender(benchmark::State& state) {
    const SSHConfigParser parser;
    for (auto _ : state) {
        auto result = parser.parse(configText());
        benchmark::DoNotOptimize(parser.render(result.document));
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    setCounters(state);
}
BENCHMARK(BM_ConfigParseAndRender)->Unit(benchmark::kMillisecond);

// The text a save writes, keeping the layout: untouched, and after one host's value was edited the way
// the host form edits it (a changed copy put back in its place).
void BM_ConfigRenderKeepingLayout(benchmark::State& state) {
    const SSHConfigParser parser;
    SSHConfigDocument document = parser.parse(configText()).document;
    if (state.range(0) == 1) {
        const qsizetype at = document.hosts.size() / 2;
        SSHHost host = document.hosts[at];
        host.items.append(SSHOption{newUuid(), QStringLiteral("Port"), QStringLiteral("2222")});
        document.hosts[at] = host;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.renderKeepingLayout(document));
    setCounters(state);
    // What the remembered text costs, per byte of the file (UTF-8).
    const qsizetype fileBytes = configText().toUtf8().size();
    const SSHSourceLayout& layout = *document.layout.data;
    state.counters["layout_bytes_per_input_byte"] = double(layout.textBytes()) / double(fileBytes);
    state.counters["runs_per_block"] = double(layout.runs.size()) / double(document.hosts.size());
}
BENCHMARK(BM_ConfigRenderKeepingLayout)->Arg(0)->Arg(1)->ArgName("edited")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
