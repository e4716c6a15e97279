// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// torvane_generate_config OUT [HOSTS]     writes the benchmark configuration, prints a probe alias
// torvane_generate_config --time FILE [RUNS]
//                                         parses and renders FILE RUNS times (default 20), prints the
//                                         median milliseconds of parse, render and both,
//                                         and the fastest run of both
// Used by time_ssh_g.sh to put our figures beside ssh -G on the very same file.

#include "config_generator.h"
#include "ssh_config_parser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int timeFile(const char* path, int runs) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const SSHConfigParser parser;
    QList<double> parseMs, renderMs, totalMs;
    qsizetype check = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto result = parser.parse(text);
        const qint64 parsed = timer.nsecsElapsed();
        const QString rendered = parser.render(result.document);
        const qint64 total = timer.nsecsElapsed();
        check += rendered.size() + result.errors.size();
        parseMs << parsed / 1e6;
        renderMs << (total - parsed) / 1e6;
        totalMs << total / 1e6;
    }
    std::printf("lines %lld\nparse_ms %.3f\nrender_ms %.3f\nparse_render_ms %.3f\nparse_render_min_ms %.3f\n",
                static_cast<long long>(text.count(u'\n') + 1), median(parseMs), median(renderMs), median(totalMs),
                *std::min_element(totalMs.cbegin(), totalMs.cend()));
    return check > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--time")
        return timeFile(argv[2], argc >= 4 ? std::max(1, std::atoi(argv[3])) : 20);
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s OUT [HOSTS] | --time FILE [RUNS]\n", argv[0]);
        return 2;
    }
    const int hosts = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 10000;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bench::generateConfig(hosts).toUtf8()) < 0 ||
        !out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", qPrintable(bench::configProbeAlias(hosts)));
    return 0;
}
