// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A temporary home with an empty ~/.ssh, removed with the object. Every test that touches files
// works here, never in the real home (the tests run as root on the build machines).
class ScratchHome {
public:
    QTemporaryDir dir;

    ScratchHome() { QDir(dir.path()).mkpath(QStringLiteral(".ssh")); }

    QString path() const { return dir.path(); }
    QString filePath(const QString& relative) const { return dir.filePath(relative); }
    QString sshPath(const QString& name) const { return dir.filePath(QStringLiteral(".ssh/") + name); }
    // A settings file of its own, so that no test reads or writes the user's settings.
    QString settingsFile() const { return dir.filePath(QStringLiteral("settings.ini")); }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }
    void writeSsh(const QString& name, const QByteArray& bytes) const { writeFile(sshPath(name), bytes); }

    // Backups made beside the file, by name.
    static QStringList backupsOf(const QString& path) {
        const QFileInfo info(path);
        return QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral(".backup-*")}, QDir::Files, QDir::Name);
    }
};
