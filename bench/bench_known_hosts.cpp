// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Parse and render of the generated 100,000-entry known_hosts file.
#include "known_hosts_generator.h"
#include "known_hosts_service.h"

#include <benchmark/benchmark.h>

namespace {

const GeneratedKnownHosts& input() {
    static const GeneratedKnownHosts generated = generateKnownHosts();
    return generated;
}

const QString& inputText() {
    static const QString text = QString::fromUtf8(input().text);
    return text;
}

void BM_KnownHostsParse(benchmark::State& state) {
    const KnownHostsService service;
    const QString& text = inputText();
    for (auto _ : state) {
        auto parsed = service.parse(text);
        benchmark::DoNotOptimize(parsed);
        // Freeing the previous document is not part of reading the next one. (glibc still charges part
        // of that free to this parse: the first large request consolidates the freed small chunks.)
        state.PauseTiming();
        parsed = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * input().text.size());
}

void BM_KnownHostsRender(benchmark::State& state) {
    const KnownHostsService service;
    const auto parsed = service.parse(inputText());
    for (auto _ : state) {
        QString rendered = service.render(parsed.document);
        benchmark::DoNotOptimize(rendered);
        state.PauseTiming();
        rendered = QString();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * input().text.size());
}

// What a load followed by a save costs: decode the bytes, parse, render, encode.
void BM_KnownHostsDecodeParseRenderEncode(benchmark::State& state) {
    const KnownHostsService service;
    const QByteArray& bytes = input().text;
    for (auto _ : state) {
        auto parsed = service.parse(QString::fromUtf8(bytes));
        QByteArray written = service.render(parsed.document).toUtf8();
        benchmark::DoNotOptimize(written);
        state.PauseTiming();
        parsed = {};
        written = QByteArray();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_KnownHostsParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnownHostsRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnownHostsDecodeParseRenderEncode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
