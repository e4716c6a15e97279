// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

// Real OpenSSH parts for the key tests: keys made by ssh-keygen in a scratch folder, and an ssh-agent of
// the test's own on a socket of its own, stopped with the object.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace key_test {

struct ToolOutput {
    int exitCode = -1;
    QString output;
    QString errorOutput;
};

// Runs an OpenSSH tool with UTC as the local time zone, so that the times it prints and reads are UTC.
inline ToolOutput runTool(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& extra = QProcessEnvironment()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC0"));
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Makes a key at `path` with ssh-keygen. An empty passphrase leaves it unencrypted; a test's throwaway
// passphrase goes on the command line here only because the key exists for this test alone.
inline void makeKey(const QString& path, const QStringList& typeArguments, const QString& passphrase = QString(),
                    const QString& comment = QStringLiteral("test")) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    const ToolOutput made =
        runTool(QStringLiteral("ssh-keygen"), QStringList{QStringLiteral("-q"), QStringLiteral("-N"), passphrase,
                                                          QStringLiteral("-C"), comment, QStringLiteral("-f"), path} +
                                                  typeArguments);
    if (made.exitCode != 0)
        qFatal("ssh-keygen failed: %s", qPrintable(made.errorOutput));
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "type base64" of a public key file.
struct ScratchKey {
    static QByteArray publicFields(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
        return fields.value(0) + ' ' + fields.value(1);
    }
};

inline QString fingerprintLine(const QString& path) {
    return runTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-f"), path}).output.trimmed();
}

// ssh-agent -D on its own socket.
class Agent {
public:
    Agent() {
        m_socket = m_dir.filePath(QStringLiteral("agent.sock"));
        m_process.setProgram(QStringLiteral("ssh-agent"));
        m_process.setArguments({QStringLiteral("-D"), QStringLiteral("-a"), m_socket});
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start();
        m_process.waitForStarted(10000);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo(m_socket).exists() && waited.elapsed() < 10000)
            QThread::msleep(10);
    }
    ~Agent() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool isRunning() const { return m_process.state() == QProcess::Running && QFileInfo(m_socket).exists(); }
    QString socket() const { return m_socket; }

    ToolOutput add(const QString& key) const {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("SSH_AUTH_SOCK"), m_socket);
        return runTool(QStringLiteral("ssh-add"), {QStringLiteral("-q"), key}, environment);
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_process;
};

} // namespace key_test
