// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "home_directory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

#include <vector>

QString chooseHomeDirectory(const char* databaseHome, const QString& fallback) {
    if (databaseHome == nullptr || *databaseHome == '\0')
        return fallback;
    return QFile::decodeName(databaseHome);
}

QString lookUpHomeDirectory() {
    // getpwuid_r rather than getpwuid: the one-time lookup may race with other threads that use the
    // user database, and getpwuid's static buffer is shared by all of them.
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    int rc = 0;
    while ((rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    const char* home = (rc == 0 && found != nullptr) ? found->pw_dir : nullptr;
    return chooseHomeDirectory(home, QDir::homePath());
}

QString processHomeDirectory() {
    static const QString home = lookUpHomeDirectory();
    return home;
}
