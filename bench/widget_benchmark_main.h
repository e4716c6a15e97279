#pragma once

#include "app_composition.h"

#include <QApplication>

#include <benchmark/benchmark.h>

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
