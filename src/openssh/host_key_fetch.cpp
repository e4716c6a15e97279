// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "host_key_fetch.h"

#include "known_hosts_keys.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

namespace {

// Finds out where ssh keeps a configured host's keys and collects the keys the host offers now. A
// fetch first runs ssh -G for the alias and parses the answer into a HostKeyTarget, then starts
// one connection per entry of keyAlgorithms() side by side, each with its own known_hosts file in
// a temporary folder. When the last of them ends, complete() reads those files, merges the keys
// and emits finished(). The state of a fetch lives in m_fetch; answers carry a request number and
// are dropped when m_fetch is empty or belongs to a later request.
QString expandHome(const QString& path, const QString& home) {
    if (path == u'~')
        return home;
    // mid(1) keeps the slash: with home "/home/a", "~/.ssh/x" becomes "/home/a/.ssh/x". A "~name/"
    // form matches neither test and comes back unchanged.
    if (path.startsWith(u"~/"))
        return home + path.mid(1);
    return path;
}

// ssh expands "~" from the password database and not from $HOME, so that entry comes before
// QDir::homePath(), which serves only when the entry is absent or empty. A folder given in the
// setup wins over both.
QString userHome(const QString& given) {
    if (!given.isEmpty())
        return given;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return QString::fromLocal8Bit(pw->pw_dir);
    return QDir::homePath();
}

} // namespace

HostKeyTarget parseHostKeyTarget(const QByteArray& sshGOutput, const QString& home) {
    HostKeyTarget target;
    for (const QByteArray& rawLine : sshGOutput.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        // Splits at the first space only: "port 2222" gives key "port" and value "2222". Lines
        // without a space, the empty last one included, yield -1 and are skipped.
        const qsizetype space = line.indexOf(u' ');
        if (space <= 0)
            continue;
        const QString key = line.left(space).toLower();
        const QString value = line.mid(space + 1).trimmed();
        if (key == u"hostname")
            target.hostName = value;
        else if (key == u"port")
            target.port = value.toInt();
        else if (key == u"hostkeyalias")
            target.hostKeyAlias = value;
        else if (key == u"hashknownhosts")
            target.hashKnownHosts = value == u"yes";
        else if (key == u"userknownhostsfile")
            for (const QString& path : value.split(u' ', Qt::SkipEmptyParts))
                target.userKnownHostsFiles.append(expandHome(path, home));
    }
    // toInt() gives 0 for text that is no number, so an unreadable port falls back to 22 as a
    // negative one does.
    if (target.port <= 0)
        target.port = 22;
    // Worked out after the loop because it needs alias, host name and port together, whatever
    // order the lines came in.
    target.lookupName = known_hosts_keys::hostKeyLookupName(target.hostKeyAlias, target.hostName, target.port);
    return target;
}

// Entry i of keyAlgorithms(), keyRuns[i], failures[i] and the file named i in the directory belong
// together. An empty failures entry means the run is still going or the host does not offer that
// type. The folder is removed with this object, so it has to outlive the runs that write into it.
struct HostKeyFetcher::Fetch {
    quint64 request = 0;
    QString alias;
    QTemporaryDir directory; // mkdtemp: 0700
    HostKeyTarget target;
    SshProcess* targetRun = nullptr;
    QList<SshProcess*> keyRuns;
    QList<std::optional<HostCheckOutcome>> failures;
    int pending = 0;
    bool cancelled = false;
};

HostKeyFetcher::HostKeyFetcher(HostCheckSetup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {}

// Defined here and not in the header because unique_ptr needs the complete Fetch to destroy it.
HostKeyFetcher::~HostKeyFetcher() = default;

QStringList HostKeyFetcher::keyAlgorithms() {
    // The three RSA names are signature algorithms over one and the same key type, so they share a
    // single connection.
    return {QStringLiteral("ssh-ed25519"), QStringLiteral("ecdsa-sha2-nistp256"), QStringLiteral("ecdsa-sha2-nistp384"),
            QStringLiteral("ecdsa-sha2-nistp521"), QStringLiteral("rsa-sha2-512,rsa-sha2-256,ssh-rsa")};
}

bool HostKeyFetcher::isRunning() const {
    return m_fetch != nullptr;
}

QStringList HostKeyFetcher::commonArguments() const {
    QStringList arguments;
    if (!m_setup.configPath.isEmpty())
        arguments << QStringLiteral("-F") << m_setup.configPath;
    return arguments;
}

quint64 HostKeyFetcher::fetch(const QString& alias) {
    // Drops the earlier fetch before the number is raised, so there is at most one Fetch and its
    // runs at a time.
    cancel();
    const quint64 request = ++m_lastRequest;
    m_fetch = std::make_unique<Fetch>();
    m_fetch->request = request;
    m_fetch->alias = alias;
    if (!isAcceptableDestination(alias) || !m_fetch->directory.isValid()) {
        HostCheckOutcome outcome;
        outcome.kind = HostCheckOutcome::Kind::invalidAlias;
        if (!m_fetch->directory.isValid()) {
            outcome.kind = HostCheckOutcome::Kind::other;
            outcome.message = m_fetch->directory.errorString();
        }
        m_fetch->failures.append(outcome);
        // Answers from the event loop, so the caller holds the returned number before finished()
        // carries it. The number is compared again because another fetch() or a cancel() may come
        // in between.
        QTimer::singleShot(0, this, [this, request] {
            if (m_fetch && m_fetch->request == request)
                complete();
        });
        return request;
    }
    QStringList arguments = commonArguments();
    // The override goes to the -G run only, so the target names the file in use; the key runs get
    // their private files instead.
    if (!m_setup.userKnownHostsFile.isEmpty())
        arguments << QStringLiteral("-o") << QStringLiteral("UserKnownHostsFile=") + m_setup.userKnownHostsFile;
    arguments << QStringLiteral("-G") << QStringLiteral("--") << alias;
    m_fetch->targetRun = new SshProcess(m_setup, arguments, this);
    connect(m_fetch->targetRun, &SshProcess::finished, this,
            [this, request](SshProcess::End end, int, const QByteArray& out, const QByteArray& err) {
                if (m_fetch && m_fetch->request == request)
                    targetKnown(end, out, err);
            });
    m_fetch->targetRun->start();
    return request;
}

void HostKeyFetcher::targetKnown(SshProcess::End end, const QByteArray& standardOutput,
                                 const QByteArray& standardError) {
    Fetch& fetch = *m_fetch;
    // complete() destroys the Fetch that the reference points to, so nothing may touch it after
    // that call.
    if (end != SshProcess::End::exited || standardOutput.isEmpty()) {
        HostCheckOutcome outcome = classifyHostCheck(standardError, -1, end == SshProcess::End::timedOut);
        if (end == SshProcess::End::notStarted) {
            outcome.kind = HostCheckOutcome::Kind::sshMissing;
            outcome.message = QString::fromUtf8(standardError);
        } else if (end == SshProcess::End::cancelled) {
            outcome.kind = HostCheckOutcome::Kind::cancelled;
        }
        fetch.failures.append(outcome);
        complete();
        return;
    }
    fetch.target = parseHostKeyTarget(standardOutput, userHome(m_setup.homeDirectory));
    const QStringList algorithms = keyAlgorithms();
    fetch.failures.resize(algorithms.size());
    // Set to the full count before the first start, so even a run that ends at once cannot bring
    // it to zero while others still have to be started.
    fetch.pending = int(algorithms.size());
    for (int i = 0; i < algorithms.size(); ++i) {
        QStringList arguments = commonArguments();
        // ssh takes the first value it obtains for an option and reads the command line before the
        // files, so these win over the user's configuration. The empty file makes each key new,
        // and accept-new then stores it without asking. Connection sharing is off because a reused
        // connection has no key exchange of its own to read a key from.
        arguments << QStringLiteral("-T") << QStringLiteral("-v")            //
                  << QStringLiteral("-o") << QStringLiteral("BatchMode=yes") //
                  << QStringLiteral("-o") << QStringLiteral("ConnectTimeout=%1").arg(m_setup.connectTimeoutSeconds)
                  << QStringLiteral("-o") << QStringLiteral("StrictHostKeyChecking=accept-new") //
                  << QStringLiteral("-o")
                  << QStringLiteral("UserKnownHostsFile=") + fetch.directory.filePath(QString::number(i))
                  << QStringLiteral("-o")
                  << QStringLiteral("GlobalKnownHostsFile=") + fetch.directory.filePath(QStringLiteral("none"))
                  << QStringLiteral("-o") << QStringLiteral("KnownHostsCommand=none") //
                  << QStringLiteral("-o") << QStringLiteral("HashKnownHosts=no")      //
                  << QStringLiteral("-o") << QStringLiteral("UpdateHostKeys=no")      //
                  << QStringLiteral("-o") << QStringLiteral("CheckHostIP=no")         //
                  << QStringLiteral("-o") << QStringLiteral("VerifyHostKeyDNS=no")    //
                  << QStringLiteral("-o") << QStringLiteral("ControlMaster=no")       //
                  << QStringLiteral("-o") << QStringLiteral("ControlPath=none")       //
                  << QStringLiteral("-o")
                  << QStringLiteral("HostKeyAlgorithms=") + algorithms[i]
                  // The key is in the private file once the key exchange is done; logging in is not wanted.
                  << QStringLiteral("-o") << QStringLiteral("PreferredAuthentications=none") << QStringLiteral("--")
                  << fetch.alias << QStringLiteral("true");
        SshProcess* run = new SshProcess(m_setup, arguments, this);
        fetch.keyRuns.append(run);
        const quint64 request = fetch.request;
        connect(run, &SshProcess::finished, this,
                [this, request, i](SshProcess::End end, int exitCode, const QByteArray&, const QByteArray& err) {
                    if (m_fetch && m_fetch->request == request)
                        keyRunDone(i, end, exitCode, err);
                });
        run->start();
    }
}

void HostKeyFetcher::keyRunDone(int index, SshProcess::End end, int exitCode, const QByteArray& standardError) {
    Fetch& fetch = *m_fetch;
    // A type the host does not offer is no failure of the fetch.
    if (!standardError.contains("no matching host key type found")) {
        HostCheckOutcome outcome = classifyHostCheck(standardError, exitCode, end == SshProcess::End::timedOut);
        if (end == SshProcess::End::notStarted) {
            outcome.kind = HostCheckOutcome::Kind::sshMissing;
            outcome.message = QString::fromUtf8(standardError);
        }
        // Also filled for a run that did fetch its key, since the login is refused on purpose;
        // complete() looks at these only when no key was found.
        fetch.failures[index] = outcome;
    }
    if (--fetch.pending == 0)
        complete();
}

void HostKeyFetcher::complete() {
    // Moving the Fetch out first makes isRunning() false and lets a slot of finished() start a new
    // fetch. The local pointer keeps the folder until the function returns, after the files are
    // read.
    std::unique_ptr<Fetch> fetch = std::move(m_fetch);
    OfferedHostKeys result;
    result.request = fetch->request;
    result.alias = fetch->alias;
    result.target = fetch->target;
    for (int i = 0; i < fetch->keyRuns.size(); ++i) {
        QFile file(fetch->directory.filePath(QString::number(i)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // ssh wrote "name type key" lines (not hashed); a few KiB at most unless something is wrong.
        const QByteArray bytes = file.read(1 << 20);
        for (const QByteArray& line : bytes.split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 3)
                continue;
            const known_hosts_rekey::OfferedKey key{QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2])};
            // Two runs that brought the same key add it once; the order of the algorithms is kept.
            if (known_hosts_keys::isValidKeyField(key.keyType, key.key) && !result.keys.contains(key))
                result.keys.append(key);
        }
    }
    if (result.keys.isEmpty()) {
        // The first failure in algorithm order stands for all. If each type was merely not offered
        // there is none, and a plain "other" outcome is given so that an empty key list still
        // comes with a reason.
        for (const std::optional<HostCheckOutcome>& failure : std::as_const(fetch->failures))
            if (failure) {
                result.failure = failure;
                break;
            }
        if (!result.failure) {
            HostCheckOutcome outcome;
            outcome.kind = HostCheckOutcome::Kind::other;
            result.failure = outcome;
        }
    }
    // This can be running inside the finished() signal of one of these runs, so they are deleted
    // later and not here.
    for (SshProcess* run : std::as_const(fetch->keyRuns))
        run->deleteLater();
    if (fetch->targetRun)
        fetch->targetRun->deleteLater();
    Q_EMIT finished(result);
}

void HostKeyFetcher::cancel() {
    if (!m_fetch)
        return;
    // Emptied before the runs are deleted, so a signal sent during the deletion finds no fetch to
    // act on. The folder goes last, when its writers are gone.
    std::unique_ptr<Fetch> fetch = std::move(m_fetch);
    // Deleting a run stops its process group; its answer never comes.
    if (fetch->targetRun)
        delete fetch->targetRun;
    qDeleteAll(fetch->keyRuns);
}
