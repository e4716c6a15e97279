// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The known_hosts side of bench/time_ssh_keygen.sh.
//   torvane_generate_known_hosts OUTPUT [ENTRIES]   writes the benchmark file, prints the host to look up
//   torvane_generate_known_hosts --time FILE [RUNS]  reads the file as the app does (whole, UTF-8), parses
//                                                    and renders it; prints the times in milliseconds
//   torvane_generate_known_hosts --memory FILE       heap held by the parsed document (glibc's count of
//                                                    bytes in use before and after the parse, so the
//                                                    allocator's own overhead is included)
#include "known_hosts_generator.h"
#include "known_hosts_service.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QByteArray readAll(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return file.readAll();
}

int generate(const char* path, int entries) {
    KnownHostsGeneratorOptions options;
    if (entries > 0)
        options.entries = entries;
    const GeneratedKnownHosts generated = generateKnownHosts(options);
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(generated.text) != generated.text.size()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", qPrintable(generated.probeHost));
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int time(const char* path, int runs) {
    const KnownHostsService service;
    std::vector<double> readDecode, parse, render, parseRender;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QString text = QString::fromUtf8(readAll(path));
        const qint64 t1 = timer.nsecsElapsed();
        auto parsed = service.parse(text);
        const qint64 t2 = timer.nsecsElapsed();
        QString rendered = service.render(parsed.document);
        const qint64 t3 = timer.nsecsElapsed();
        if (rendered.isEmpty())
            std::abort();
        readDecode.push_back(t1 / 1e6);
        parse.push_back((t2 - t1) / 1e6);
        render.push_back((t3 - t2) / 1e6);
        parseRender.push_back((t3 - t1) / 1e6);
    }
    std::printf("runs %d\n", runs);
    std::printf("read_decode_ms %.1f\n", median(readDecode));
    std::printf("parse_ms %.1f\n", median(parse));
    std::printf("render_ms %.1f\n", median(render));
    std::printf("parse_render_ms %.1f\n", median(parseRender));
    // The first run meets a fresh heap, as the app's first load does: every page is faulted in.
    std::printf("first_run_parse_render_ms %.1f\n", parseRender.front());
    return 0;
}

int memory(const char* path) {
#if defined(__GLIBC__)
    auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd; // arena chunks in use plus mmap'd large blocks
    };
    QString text;
    qsizetype inputBytes = 0;
    {
        const QByteArray bytes = readAll(path);
        inputBytes = bytes.size();
        text = QString::fromUtf8(bytes);
    }
    const size_t before = heapInUse();
    const KnownHostsService service;
    const auto parsed = service.parse(text);
    const size_t after = heapInUse();
    std::printf("input_bytes %lld\n", static_cast<long long>(inputBytes));
    std::printf("decoded_text_bytes %lld\n", static_cast<long long>(text.size() * qsizetype(sizeof(QChar))));
    std::printf("records %lld\n", static_cast<long long>(parsed.document.records.size()));
    std::printf("document_heap_bytes %zu\n", after - before);
    std::printf("document_bytes_per_input_byte %.2f\n", double(after - before) / double(inputBytes));
    return 0;
#else
    Q_UNUSED(path);
    std::fprintf(stderr, "--memory needs glibc's mallinfo2\n");
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--time" && argc > 2)
        return time(argv[2], argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 15);
    if (mode == "--memory" && argc > 2)
        return memory(argv[2]);
    if (argc > 1 && !mode.startsWith('-'))
        return generate(argv[1], argc > 2 ? QByteArray(argv[2]).toInt() : 0);
    std::fprintf(stderr, "usage: %s OUTPUT [ENTRIES] | --time FILE [RUNS] | --memory FILE\n", argv[0]);
    return 2;
}
