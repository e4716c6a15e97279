// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// OpenSSH's ssh-keygen as the judge of known_hosts files: real keys made once per test run, and the
// lines it lists, finds and leaves for a file in a scratch folder of its own.
class SshKeygenJudge {
public:
    bool isAvailable() const { return !m_program.isEmpty(); }

    // Makes an ed25519, an RSA and the three ECDSA keys ("ed25519", "rsa", "ecdsa256", …), each as
    // "type base64".
    void makeKeys() {
        const QList<std::pair<QString, QStringList>> kinds{
            {QStringLiteral("ed25519"), {QStringLiteral("-t"), QStringLiteral("ed25519")}},
            {QStringLiteral("rsa"),
             {QStringLiteral("-t"), QStringLiteral("rsa"), QStringLiteral("-b"), QStringLiteral("2048")}},
            {QStringLiteral("ecdsa256"),
             {QStringLiteral("-t"), QStringLiteral("ecdsa"), QStringLiteral("-b"), QStringLiteral("256")}},
            {QStringLiteral("ecdsa384"),
             {QStringLiteral("-t"), QStringLiteral("ecdsa"), QStringLiteral("-b"), QStringLiteral("384")}},
            {QStringLiteral("ecdsa521"),
             {QStringLiteral("-t"), QStringLiteral("ecdsa"), QStringLiteral("-b"), QStringLiteral("521")}},
        };
        for (const auto& [name, arguments] : kinds) {
            const QString path = m_dir.filePath(name);
            run(QStringList{QStringLiteral("-q"), QStringLiteral("-N"), QString(), QStringLiteral("-C"), name,
                            QStringLiteral("-f"), path} +
                arguments);
            QFile pub(path + QStringLiteral(".pub"));
            if (pub.open(QIODevice::ReadOnly))
                keys[name] = QString::fromUtf8(pub.readAll()).section(u' ', 0, 1);
        }
    }

    // Runs ssh-keygen and gives its standard output.
    QString run(const QStringList& arguments) const {
        QProcess process;
        process.start(m_program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A file of this folder with the text.
    QString write(const QString& name, const QByteArray& text) const {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file as `ssh-keygen -H` hashes it, and as `ssh-keygen -R name` leaves it.
    QByteArray hashed(const QByteArray& text) const {
        const QString path = write(QStringLiteral("to_hash"), text);
        run({QStringLiteral("-H"), QStringLiteral("-f"), path});
        return read(path);
    }
    QByteArray removed(const QByteArray& text, const QString& name) const {
        const QString path = write(QStringLiteral("to_remove"), text);
        run({QStringLiteral("-R"), name, QStringLiteral("-f"), path});
        return read(path);
    }

    QMap<QString, QString> keys;

private:
    QString m_program = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
    QTemporaryDir m_dir;
};
