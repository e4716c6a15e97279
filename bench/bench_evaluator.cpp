// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The evaluator on the 10,000-host configuration: reading the text, one host's effective values (the
// host form shows them on selection), and the shadowed-option flags of every host (computed after a
// load or an edit, off the keystroke path).

#include "config_generator.h"
#include "ssh_config_evaluator.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString& configText() {
    static const QString text = bench::generateConfig(10000);
    return text;
}

const QString& homeDirectory() {
    static QTemporaryDir home; // the generated text includes nothing; no real ~/.ssh is read
    static const QString path = home.path();
    return path;
}

void BM_EvaluatorRead(benchmark::State& state) {
    for (auto _ : state) {
        SSHConfigEvaluator evaluator(configText(), u"/bench/config"_qs, homeDirectory(), u"bench"_qs);
        benchmark::DoNotOptimize(&evaluator);
    }
}
BENCHMARK(BM_EvaluatorRead)->Unit(benchmark::kMillisecond);

void BM_EvaluateOneHost(benchmark::State& state) {
    const SSHConfigEvaluator evaluator(configText(), u"/bench/config"_qs, homeDirectory(), u"bench"_qs);
    const QString alias = bench::configProbeAlias();
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.evaluate(alias));
}
BENCHMARK(BM_EvaluateOneHost)->Unit(benchmark::kMicrosecond);

void BM_ShadowedOptionsAllHosts(benchmark::State& state) {
    const SSHConfigEvaluator evaluator(configText(), u"/bench/config"_qs, homeDirectory(), u"bench"_qs);
    qsizetype flagged = 0;
    for (auto _ : state) {
        const QList<ShadowedOption> shadowed = evaluator.shadowedOptions();
        flagged = shadowed.size();
        benchmark::DoNotOptimize(shadowed);
    }
    state.counters["flagged"] = double(flagged);
}
BENCHMARK(BM_ShadowedOptionsAllHosts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
