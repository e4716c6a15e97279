// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// What the known_hosts search costs per keystroke when it asks OpenSSH's questions: a host name
// tested against every hashed entry by HMAC-SHA1, a pasted fingerprint tested against every key, and
// the fingerprints of one screenful of rows. Input: the generated 100,000-entry file (about half
// hashed).
#include "known_hosts_generator.h"
#include "known_hosts_keys.h"
#include "known_hosts_service.h"

#include <benchmark/benchmark.h>

using namespace known_hosts_keys;

namespace {

const QList<KnownHostEntry>& entries() {
    static const QList<KnownHostEntry> all = [] {
        QList<KnownHostEntry> list;
        const auto parsed = KnownHostsService().parse(QString::fromUtf8(generateKnownHosts().text));
        for (const KnownHostsRecord& record : parsed.document.records)
            if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
                list.append(*entry);
        return list;
    }();
    return all;
}

qsizetype hashedCount() {
    qsizetype n = 0;
    for (const KnownHostEntry& entry : entries())
        n += entry.isHashed ? 1 : 0;
    return n;
}

void report(benchmark::State& state) {
    state.counters["entries"] = double(entries().size());
    state.counters["hashed"] = double(hashedCount());
    state.SetItemsProcessed(state.iterations() * entries().size());
}

// One keystroke of a host-name search: classify the text, then test every entry (an HMAC for each
// hashed one, a pattern match for the others).
void BM_HostNameSearchAllEntries(benchmark::State& state) {
    const QString typed = QStringLiteral("probe.known-hosts.test");
    for (auto _ : state) {
        const KnownHostsSearch search = classifySearch(typed);
        qsizetype hits = 0;
        for (const KnownHostEntry& entry : entries())
            hits += matchesSearch(entry, search) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    report(state);
}

// The HMACs alone, with every hashed field parsed beforehand (what a cached salt list would cost).
void BM_HashedNameMatchPreparsed(benchmark::State& state) {
    QList<HashedHostName> hashed;
    for (const KnownHostEntry& entry : entries())
        if (entry.isHashed)
            if (const auto parsed = parseHashedHostName(entry.hosts.front()))
                hashed.append(*parsed);
    const QString name = QStringLiteral("probe.known-hosts.test");
    for (auto _ : state) {
        qsizetype hits = 0;
        for (const HashedHostName& h : hashed)
            hits += hashedHostNameMatches(h, name) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hashed"] = double(hashed.size());
    state.SetItemsProcessed(state.iterations() * hashed.size());
}

// One keystroke of a pasted fingerprint: decode and hash every key.
void BM_FingerprintSearchAllEntries(benchmark::State& state) {
    const KnownHostsSearch search = classifySearch(u"SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    for (auto _ : state) {
        qsizetype hits = 0;
        for (const KnownHostEntry& entry : entries())
            hits += matchesSearch(entry, search) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    report(state);
}

// The fingerprints a detail pane and one screenful of rows show.
void BM_FingerprintsOfVisibleRows(benchmark::State& state) {
    const qsizetype rows = state.range(0);
    for (auto _ : state) {
        for (qsizetype i = 0; i < rows; ++i) {
            QString line = keygenListLine(entries()[i]);
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// "Remove every key of this host": the lookup over the whole document.
void BM_FindHostEntries(benchmark::State& state) {
    const auto parsed = KnownHostsService().parse(QString::fromUtf8(generateKnownHosts().text));
    for (auto _ : state) {
        auto found = recordsToRemoveForHost(parsed.document, u"probe.known-hosts.test");
        benchmark::DoNotOptimize(found);
    }
    report(state);
}

} // namespace

BENCHMARK(BM_HostNameSearchAllEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashedNameMatchPreparsed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FingerprintSearchAllEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FingerprintsOfVisibleRows)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindHostEntries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    entries(); // generate and parse the input before anything is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
