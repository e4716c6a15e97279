// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The pre-save check of a 10,000-host configuration, step by step: what a save pays with a verdict from
// the background run (the look-up), what starting that background run costs the window's thread (the
// text's inputs and the private copy), and the synchronous ssh -G run a save without a verdict waits for.
// A scratch home with one included file; never the user's own ~/.ssh.

#include "background_config_check.h"
#include "config_generator.h"
#include "openssh_config_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct Scratch {
    QTemporaryDir home;
    QString text;

    Scratch() {
        QDir(home.path()).mkpath(QStringLiteral(".ssh/conf.d"));
        QFile included(home.filePath(QStringLiteral(".ssh/conf.d/extra.conf")));
        if (!included.open(QIODevice::WriteOnly) || included.write("Host extra\n  User someone\n") < 0)
            qFatal("cannot write the included file");
        text = QStringLiteral("Include conf.d/*.conf\n") + bench::generateConfig(10000);
    }
    OpenSSHConfigCheck check() const { return OpenSSHConfigCheck(QStringLiteral("ssh"), home.path()); }
    QString configPath() const { return home.filePath(QStringLiteral(".ssh/config")); }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

void BM_CheckSynchronous(benchmark::State& state) {
    const OpenSSHConfigCheck check = scratch().check();
    for (auto _ : state) {
        const ConfigCheckResult result = check.check(scratch().text, scratch().configPath());
        if (!result.accepted())
            state.SkipWithError(qPrintable(result.statusText()));
    }
}
BENCHMARK(BM_CheckSynchronous)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the window's thread spends to start a background run (the ssh process itself is not waited for).
void BM_CheckPrepare(benchmark::State& state) {
    const OpenSSHConfigCheck check = scratch().check();
    for (auto _ : state) {
        const QStringList includes = OpenSSHConfigCheck::includeArguments(scratch().text);
        benchmark::DoNotOptimize(check.inputsOfIncludes(includes));
        auto prepared = check.prepare(scratch().text);
        benchmark::DoNotOptimize(prepared);
    }
}
BENCHMARK(BM_CheckPrepare)->Unit(benchmark::kMillisecond);

// What a save pays when the background run accepted its text.
void BM_CheckKnownVerdict(benchmark::State& state) {
    auto check = std::make_shared<const OpenSSHConfigCheck>(scratch().check());
    BackgroundConfigCheck background(check, [] { return std::optional<QString>(scratch().text); });
    background.setDelay(std::chrono::milliseconds(0));
    bool accepted = false;
    QEventLoop loop;
    QObject::connect(&background, &BackgroundConfigCheck::checked, &loop, [&](bool ok) {
        accepted = ok;
        loop.quit();
    });
    background.textMayHaveChanged();
    loop.exec();
    if (!accepted) {
        state.SkipWithError("the background run did not accept the text");
        return;
    }
    // An equal text, not the same object, as a save renders it anew.
    const QString saved(scratch().text.constData(), scratch().text.size());
    for (auto _ : state) {
        if (!background.acceptedVerdict(saved))
            state.SkipWithError("no verdict");
    }
}
BENCHMARK(BM_CheckKnownVerdict)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
