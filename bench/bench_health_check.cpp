// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The health check of a 10,000-host configuration in a scratch home (never the user's ~/.ssh): the whole
// check as the checks view and `torvane check` run it, and the part that is our own reading (the ssh -G
// run left out by giving it no ssh), so the two can be told apart.

#include "config_generator.h"
#include "health_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Scratch {
    QTemporaryDir home;
    QString configPath;

    Scratch() {
        QDir(home.path()).mkpath(QStringLiteral(".ssh"));
        configPath = home.filePath(QStringLiteral(".ssh/config"));
        QFile config(configPath);
        const QByteArray text = bench::generateConfig(10000).toUtf8();
        if (!config.open(QIODevice::WriteOnly) || config.write(text) != text.size())
            qFatal("cannot write the configuration");
        config.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    HealthCheck::Setup setup() const {
        HealthCheck::Setup setup;
        setup.homeDirectory = home.path();
        setup.localUser = QStringLiteral("bench");
        setup.timeout = std::chrono::seconds(60);
        return setup;
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void BM_HealthCheck10k(benchmark::State& state) {
    const HealthCheck check(scratch().setup());
    qsizetype findings = 0;
    for (auto _ : state)
        findings = check.run(scratch().configPath).size();
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_HealthCheck10k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HealthCheck10kWithoutSsh(benchmark::State& state) {
    HealthCheck::Setup setup = scratch().setup();
    setup.sshProgram = scratch().home.filePath(QStringLiteral("no-ssh"));
    const HealthCheck check(setup);
    for (auto _ : state)
        benchmark::DoNotOptimize(check.run(scratch().configPath));
}
BENCHMARK(BM_HealthCheck10kWithoutSsh)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
