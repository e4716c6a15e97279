// Parse and render of a 10,000-host client configuration (about 80,000 lines).
// bench/time_ssh_g.sh compares the same work against `ssh -G` on the same file.

#include "config_generator.h"
#include "ssh_config_parser.h"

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

} // namespace

BENCHMARK_MAIN();
