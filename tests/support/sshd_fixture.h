// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

// Real OpenSSH servers for the tests, on 127.0.0.1 only: nothing here reaches another machine.
namespace sshd_test {

inline QString userName() {
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("root");
}

inline bool runKeygen(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A new key pair without passphrase at `path` (and path.pub).
inline bool makeKey(const QString& path, const QString& type = QStringLiteral("ed25519")) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    return runKeygen({QStringLiteral("-q"), QStringLiteral("-t"), type, QStringLiteral("-N"), QString(),
                      QStringLiteral("-C"), QStringLiteral("test"), QStringLiteral("-f"), path});
}

// "type base64" of a public key file.
inline QString publicKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).section(u' ', 0, 1).trimmed();
}

// A 127.0.0.1 socket bound to a free port; listening when asked. Closed with the object.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listen) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        if (listen)
            ::listen(m_fd, 16);
    }
    ~LoopbackSocket() { close(); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int port() const { return m_port; }
    int fd() const { return m_fd; }
    void close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port nothing listens on (it was free a moment ago).
inline int closedPort() {
    return LoopbackSocket(false).port();
}

// A server that accepts connections and answers each with `reply`, then closes it: garbage instead of
// an SSH banner, or a banner behind endless lines. A listener with an empty reply never speaks (the
// kernel completes the handshake; nothing is ever accepted).
class FakeServer {
public:
    explicit FakeServer(QByteArray reply = {}) : m_socket(true), m_reply(std::move(reply)) {
        if (m_reply.isEmpty())
            return;
        m_thread = std::thread([this] {
            while (!m_stop) {
                timeval tv{0, 100000};
                fd_set set;
                FD_ZERO(&set);
                FD_SET(m_socket.fd(), &set);
                if (::select(m_socket.fd() + 1, &set, nullptr, nullptr, &tv) <= 0)
                    continue;
                const int client = ::accept(m_socket.fd(), nullptr, nullptr);
                if (client < 0)
                    continue;
                qsizetype sent = 0;
                while (sent < m_reply.size() && !m_stop) {
                    const ssize_t n = ::send(client, m_reply.constData() + sent, m_reply.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += n;
                }
                ::close(client);
            }
        });
    }
    ~FakeServer() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_socket.port(); }

private:
    LoopbackSocket m_socket;
    QByteArray m_reply;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// OpenSSH's sshd as the test user on 127.0.0.1 and a free port, with host keys of its own made per
// test, its configuration, PID file and authorized_keys in a scratch folder, and a client key that it
// accepts. Stopped when the object goes, also when the test fails.
class SshdFixture {
public:
    static QString program() { return QStringLiteral("/usr/sbin/sshd"); }
    static bool isAvailable() {
        return QFileInfo(program()).isExecutable() && !QStandardPaths::findExecutable(QStringLiteral("ssh")).isEmpty();
    }

    explicit SshdFixture(QStringList hostKeyTypes = {QStringLiteral("ed25519")})
        : m_hostKeyTypes(std::move(hostKeyTypes)) {}
    ~SshdFixture() { stop(); }
    SshdFixture(const SshdFixture&) = delete;
    SshdFixture& operator=(const SshdFixture&) = delete;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    int port() const { return m_port; }
    // The client key sshd accepts (the private key's path).
    QString clientKey() const { return path(QStringLiteral("client_ed25519")); }
    QString hostKeyPath(const QString& type) const { return path(QStringLiteral("host_") + type); }
    // "type base64" of the server's host key of that type.
    QString hostPublicKey(const QString& type = QStringLiteral("ed25519")) const {
        return publicKey(hostKeyPath(type) + QStringLiteral(".pub"));
    }
    QString log() const { return m_log; }

    // Makes the keys (host keys only when they do not exist yet) and starts sshd; false with a
    // message in log() when it does not come up.
    bool start() {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no scratch folder"));
        // sshd insists on its privilege-separation folder.
        if (::getuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        for (const QString& type : m_hostKeyTypes)
            if (!QFile::exists(hostKeyPath(type)) && !makeKey(hostKeyPath(type), type))
                return fail(QStringLiteral("ssh-keygen failed for the host key"));
        if (!QFile::exists(clientKey())) {
            if (!makeKey(clientKey()))
                return fail(QStringLiteral("ssh-keygen failed for the client key"));
            QFile::copy(clientKey() + QStringLiteral(".pub"), path(QStringLiteral("authorized_keys")));
        }
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (m_port == 0 || attempt > 0)
                m_port = LoopbackSocket(false).port();
            if (launch())
                return true;
        }
        return false;
    }

    // New host keys, as when a server is reinstalled; the port stays.
    bool rotateHostKeys(QStringList types = {}) {
        stop();
        if (!types.isEmpty())
            m_hostKeyTypes = types;
        for (const QString& type : m_hostKeyTypes)
            if (!makeKey(hostKeyPath(type), type))
                return fail(QStringLiteral("ssh-keygen failed for the host key"));
        return launch();
    }

    void stop() {
        if (!m_process)
            return;
        if (m_process->state() != QProcess::NotRunning) {
            m_process->terminate();
            if (!m_process->waitForFinished(5000)) {
                m_process->kill();
                m_process->waitForFinished(5000);
            }
        }
        m_log += QString::fromUtf8(m_process->readAllStandardError());
        delete m_process;
        m_process = nullptr;
    }

    // A client configuration block for this server.
    QString hostBlock(const QString& alias, const QString& identity = {}) const {
        return QStringLiteral("Host %1\n    HostName 127.0.0.1\n    Port %2\n    User %3\n    IdentityFile %4\n"
                              "    IdentitiesOnly yes\n")
            .arg(alias)
            .arg(m_port)
            .arg(userName(), identity.isEmpty() ? clientKey() : identity);
    }

private:
    bool fail(const QString& message) {
        m_log += message + u'\n';
        return false;
    }

    bool launch() {
        QString config = QStringLiteral("ListenAddress 127.0.0.1:%1\n").arg(m_port);
        for (const QString& type : m_hostKeyTypes)
            config += QStringLiteral("HostKey %1\n").arg(hostKeyPath(type));
        config += QStringLiteral("PidFile %1\n"
                                 "AuthorizedKeysFile %2\n"
                                 "UsePAM no\n"
                                 "PermitRootLogin yes\n"
                                 // The scratch folder is not laid out the way StrictModes wants a home.
                                 "StrictModes no\n"
                                 "PasswordAuthentication no\n"
                                 "KbdInteractiveAuthentication no\n"
                                 "PubkeyAuthentication yes\n"
                                 "AllowTcpForwarding yes\n"
                                 "PrintMotd no\n"
                                 "LogLevel VERBOSE\n")
                      .arg(path(QStringLiteral("sshd.pid")), path(QStringLiteral("authorized_keys")));
        QFile file(path(QStringLiteral("sshd_config")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config.toUtf8()) < 0)
            return fail(QStringLiteral("cannot write sshd_config"));
        file.close();

        m_process = new QProcess;
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        m_process->start(program(), {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                                     path(QStringLiteral("sshd_config"))});
        if (!m_process->waitForStarted(5000))
            return fail(QStringLiteral("sshd did not start: ") + m_process->errorString());
        // Up when it accepts a connection; gone when it could not bind.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (m_process->state() == QProcess::NotRunning) {
                stop();
                return false;
            }
            if (accepts())
                return true;
            QThread::msleep(20);
        }
        stop();
        return fail(QStringLiteral("sshd did not listen in time"));
    }

    bool accepts() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_port));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    QStringList m_hostKeyTypes;
    QTemporaryDir m_dir;
    QProcess* m_process = nullptr;
    int m_port = 0;
    QString m_log;
};

} // namespace sshd_test
