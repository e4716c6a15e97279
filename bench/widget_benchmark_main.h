// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "app_composition.h"
#include "config_generator.h"
#include "known_hosts_generator.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>

#include <benchmark/benchmark.h>

// A scratch home holding generated files under .ssh, and a settings file of its own, so that the
// benchmarks never read or write the user's own ~/.ssh or settings.
struct GeneratedHome {
    QTemporaryDir dir;
    QString settingsFile;

    // `files`: name under .ssh ("config", "known_hosts") and content.
    explicit GeneratedHome(const QList<std::pair<QString, QByteArray>>& files) {
        QDir(dir.path()).mkpath(QStringLiteral(".ssh"));
        for (const auto& [name, data] : files) {
            QFile file(dir.filePath(QStringLiteral(".ssh/") + name));
            if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
                qFatal("cannot write %s", qPrintable(file.fileName()));
        }
        settingsFile = dir.filePath(QStringLiteral("settings.ini"));
    }
    AppCompositionOptions options() const { return {dir.path(), settingsFile}; }
};

// A scratch home with the generated configuration of `hosts` host blocks, made once per size and process.
inline const GeneratedHome& configHome(int hosts = 10000) {
    static std::map<int, std::unique_ptr<GeneratedHome>> generated;
    std::unique_ptr<GeneratedHome>& slot = generated[hosts];
    if (!slot)
        slot = std::make_unique<GeneratedHome>(
            QList<std::pair<QString, QByteArray>>{{QStringLiteral("config"), bench::generateConfig(hosts).toUtf8()}});
    return *slot;
}

// A scratch home with the generated known_hosts and the 10,000-host configuration, made once per process.
// TORVANE_BENCH_KNOWN_HOSTS_ENTRIES sets the entries (100,000 unless told).
inline KnownHostsGeneratorOptions benchKnownHostsOptions() {
    KnownHostsGeneratorOptions options;
    if (const int entries = qEnvironmentVariableIntValue("TORVANE_BENCH_KNOWN_HOSTS_ENTRIES"); entries > 0)
        options.entries = entries;
    return options;
}

inline const GeneratedHome& bothFilesHome() {
    static const GeneratedHome generated(
        {{QStringLiteral("known_hosts"), generateKnownHosts(benchKnownHostsOptions()).text},
         {QStringLiteral("config"), bench::generateConfig(10000).toUtf8()}});
    return generated;
}

// Counts paint events anywhere in a window, to know when it has been drawn.
class PaintWatcher : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// main() of the widget benchmarks: an offscreen QApplication with the app's identity, then Google
// Benchmark.
inline int runWidgetBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplicationIdentity();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
