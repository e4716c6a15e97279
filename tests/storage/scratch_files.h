// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

// Small helpers over the real file system for the file-service tests.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

inline void writeBytes(const QString& path, const QByteArray& bytes, int mode = 0600) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline int modeOf(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

// Everything in a folder, hidden files included: a stray temporary file shows up here.
inline QStringList entriesOf(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline QStringList hiddenEntriesOf(const QString& directory) {
    return entriesOf(directory).filter(QRegularExpression(QStringLiteral("^\\.")));
}

inline QStringList backupsOf(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.path())
        .entryList({info.fileName() + QStringLiteral(".backup-*")}, QDir::AllEntries | QDir::Hidden | QDir::System,
                   QDir::Name);
}
