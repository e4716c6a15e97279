#pragma once

#include "app_composition.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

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
