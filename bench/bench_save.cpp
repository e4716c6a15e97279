// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The write of a structured save at 10,000 hosts (the ssh check runs before it, in the background):
// comparison with the stamp, backup, new file, read-back. Side by side in one run: the new file put
// in place by rename after one comparison (how saves ended before), and by exchange with the second
// look at what it took out of place. Both hold the save lock. Each iteration writes a text that
// differs from the file, so every save really writes. Most of the wall time is the syncs to disk.

#include "config_generator.h"
#include "ssh_file_service.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Today's file system with the checked replacement of the interface's default: compare, then
// replace by rename.
class RenamingFileManager : public LocalFileManager {
public:
    Result<CheckedReplacement, PlatformError> replaceChecked(const QString& path, const QByteArray& data,
                                                             const std::optional<QString>& backup,
                                                             const ExpectedContent& expected,
                                                             OutsideWrites policy) override {
        return FileManager::replaceChecked(path, data, backup, expected, policy);
    }
};

template <typename Files> void saveConfig(benchmark::State& state) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral(".ssh"));
    auto service = SSHFileService::forHome(std::make_shared<Files>(), home.path());
    const QString texts[2] = {bench::generateConfig(10000), bench::generateConfig(10000) + u"# edited\n"_qs};
    auto first = service->writeConfig(texts[0], FileStamp::absent());
    if (!first.ok()) {
        state.SkipWithError("first save failed");
        return;
    }
    FileStamp stamp = first.value().stamp;
    int next = 1;
    for (auto _ : state) {
        auto saved = service->writeConfig(texts[next], stamp);
        if (!saved.ok()) {
            state.SkipWithError(qPrintable(errorDescription(saved.error())));
            return;
        }
        stamp = saved.value().stamp;
        next = 1 - next;
        // Backups pile up with every save; they are not what is measured. A pause between saves, as
        // between a user's, lets the exchange tell an untouched file by its times alone.
        state.PauseTiming();
        QFile::remove(*saved.value().backupPath);
        if (state.range(0) > 0)
            QThread::msleep(ulong(state.range(0)));
        state.ResumeTiming();
    }
}

void BM_SaveByRename(benchmark::State& state) {
    saveConfig<RenamingFileManager>(state);
}
void BM_SaveByExchange(benchmark::State& state) {
    saveConfig<LocalFileManager>(state);
}

} // namespace

BENCHMARK(BM_SaveByRename)->Arg(0)->Arg(300)->ArgName("pause_ms")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveByExchange)->Arg(0)->Arg(300)->ArgName("pause_ms")->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
