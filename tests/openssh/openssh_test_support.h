// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

// Scratch homes and fake ssh programs for the OpenSSH service tests: nothing here reads the real ~/.ssh.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace openssh_test {

inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QString writeFile(const QString& path, const char* text) {
    return writeFile(path, QByteArray(text));
}

inline QString writeFile(const QString& path, const QString& text) {
    return writeFile(path, text.toUtf8());
}

// A shell script standing in for ssh.
inline QString writeFakeSsh(const QString& path, const QByteArray& body) {
    writeFile(path, QByteArray("#!/bin/sh\n") + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

} // namespace openssh_test
