// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "host_keys.h"

#include "ssh_config_syntax.h"
#include "tool_runs.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using keyfiles::FileState;

namespace {

// Reports which keys, certificates and agent ssh would use for a host, and what is wrong with
// them. HostKeysInspector::inspect() lets ssh -G resolve the configuration and passes the parsed
// values to inspectValues(), which looks at each file, has ssh-keygen read the usable ones and
// asks the agent through ssh-add. Findings gather in one HostKeysReport, and problems are stored
// as codes that problemText() turns into sentences. HostKeysService runs this blocking work on a
// pool with one thread and hands back only the report of the latest request. Adding a key to the
// agent is a separate process on the service's own thread.
QHash<QString, QStringList> parseSshG(const QByteArray& output) {
    QHash<QString, QStringList> values;
    for (const QString& line : QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        // A keyword that occurs more than once collects its values in order, so two identityfile
        // lines give a list of two. Only the first space splits, which keeps paths with spaces
        // whole. Without a space, left(-1) returns the whole line and the value is empty.
        values[line.left(space).toLower()].append(space < 0 ? QString() : line.mid(space + 1));
    }
    return values;
}

// A keyword that ssh did not print reads as an empty string, the same as one printed without a
// value.
QString firstValue(const QHash<QString, QStringList>& values, const QString& key) {
    const auto found = values.find(key);
    return found == values.end() || found->isEmpty() ? QString() : found->first();
}

// Takes the first line that is not the notice about the pseudo-terminal, since that notice does
// not explain a failure.
QString sshErrorText(const ToolRun& run) {
    for (const QString& line : QString::fromUtf8(run.errorOutput).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u"Pseudo-terminal will not be allocated"))
            return line.trimmed();
    return {};
}

QString isoUtc(const QDateTime& time) {
    return time.toUTC().toString(u"yyyy-MM-dd HH:mm 'UTC'"_qs);
}

} // namespace

// The three certificate texts about dates read certificate without a test, so those problems may
// only be added to a key whose certificate was parsed. The text for a lone public half likewise
// counts on publicPath being filled.
QString HostKey::problemText(KeyProblem problem) const {
    switch (problem) {
    case KeyProblem::Missing:
        return HostKeysInspector::tr("Het bestand bestaat niet; ssh slaat het over.");
    case KeyProblem::Directory:
        return HostKeysInspector::tr("Dit is een map, geen sleutelbestand.");
    case KeyProblem::Special:
        return HostKeysInspector::tr(
            "Dit is geen gewoon bestand (een FIFO, apparaat of socket); het wordt niet geopend.");
    case KeyProblem::Unreadable:
        return HostKeysInspector::tr("Het bestand kan niet worden gelezen.");
    case KeyProblem::TooLarge:
        return HostKeysInspector::tr("Het bestand is veel groter dan een sleutel en wordt niet gelezen.");
    case KeyProblem::NotAKey:
        return HostKeysInspector::tr("ssh-keygen leest dit bestand niet als sleutel.");
    case KeyProblem::Unprotected:
        // The mode is shown in octal, padded to four digits: 420 becomes "644" and then "0644".
        return HostKeysInspector::
            tr("Groep of anderen hebben toegang (modus %1): ssh negeert deze sleutel (UNPROTECTED PRIVATE KEY FILE).")
                .arg(QString::number(mode, 8).rightJustified(4, u'0'));
    case KeyProblem::PublicHalfOnly:
        return HostKeysInspector::tr(
                   "Alleen de publieke helft (%1) bestaat: ssh kan de sleutel alleen via de agent gebruiken.")
            .arg(publicPath);
    case KeyProblem::NoPublicHalf:
        return HostKeysInspector::tr("Er staat geen publieke helft (.pub) naast de privésleutel.");
    case KeyProblem::CertificateExpired:
        return HostKeysInspector::tr("Het certificaat is verlopen op %1.").arg(isoUtc(certificate->validTo));
    case KeyProblem::CertificateNotYetValid:
        return HostKeysInspector::tr("Het certificaat is pas geldig vanaf %1.").arg(isoUtc(certificate->validFrom));
    case KeyProblem::CertificateExpiresSoon:
        return HostKeysInspector::tr("Het certificaat verloopt binnenkort, op %1.").arg(isoUtc(certificate->validTo));
    case KeyProblem::UnknownToken:
        return HostKeysInspector::tr(
            "ssh kan dit pad niet uitwerken: een onbekend %-teken of een omgevingsvariabele die niet gezet is.");
    }
    return {};
}

QString AgentStatus::statusText() const {
    switch (state) {
    case State::Disabled:
        return HostKeysInspector::tr("IdentityAgent none: deze host gebruikt geen agent.");
    case State::NotSet:
        return HostKeysInspector::tr("Geen agent: SSH_AUTH_SOCK is niet gezet.");
    case State::Missing:
        return HostKeysInspector::tr("De agent-socket %1 bestaat niet.").arg(socket);
    case State::NotASocket:
        return HostKeysInspector::tr("%1 is geen socket; daar kan geen agent op luisteren.").arg(socket);
    case State::NoAnswer:
        return HostKeysInspector::tr("De agent op %1 antwoordt niet.").arg(socket);
    case State::Refused:
        return HostKeysInspector::tr("ssh-add kan de agent op %1 niet bereiken.").arg(socket);
    // Leaves the switch for the shared sentence below, which also covers an agent that holds no
    // keys.
    case State::Ready:
        break;
    }
    return HostKeysInspector::tr("Agent op %1, sleutels: %2").arg(socket).arg(keys.size());
}

HostKeysInspector::HostKeysInspector(Setup setup) : m_setup(std::move(setup)) {}

// Gathers the values that can stand in for tokens and variables in a configured path. They come
// from the resolved configuration, so a path is expanded for the host that ssh would really
// connect to.
keyfiles::PathContext HostKeysInspector::pathContext(const QString& alias,
                                                     const QHash<QString, QStringList>& values) const {
    keyfiles::PathContext context;
    context.homeDirectory = m_setup.homeDirectory;
    context.localUser = m_setup.localUser;
    context.uid = QString::number(::getuid());
    context.localHost = QSysInfo::machineHostName();
    context.alias = alias;
    context.hostName = firstValue(values, u"hostname"_qs);
    // Without a resolved host name the alias itself serves, as it does in ssh.
    if (context.hostName.isEmpty())
        context.hostName = alias;
    context.remoteUser = firstValue(values, u"user"_qs);
    context.port = firstValue(values, u"port"_qs);
    context.hostKeyAlias = firstValue(values, u"hostkeyalias"_qs);
    for (const QString& name : m_setup.environment.keys())
        context.environment.insert(name, m_setup.environment.value(name));
    // Inserted after the copy so that the setup's home folder replaces a HOME from the
    // environment, just as it does for the ssh runs.
    context.environment.insert(u"HOME"_qs, m_setup.homeDirectory);
    return context;
}

// Uses the given text in place of the file when there is one, for instance for changes not saved
// yet; configPath is then only used in messages. Each failure up to and including the ssh -G run
// returns a report with error set and no keys. It blocks until the tools are done or timed out.
HostKeysReport HostKeysInspector::inspect(const QString& alias, const QString& configPath, bool execConsented,
                                          const QDateTime& now, const std::optional<QString>& text) const {
    HostKeysReport report;
    report.alias = alias;
    QString content;
    if (text) {
        content = *text;
    } else {
        QFile config(configPath);
        if (config.open(QIODevice::ReadOnly))
            content = QString::fromUtf8(config.read(256 * 1024 * 1024));
    }
    // Has to come before ssh is started, because ssh -G evaluates Match exec and would already run
    // the command.
    if (!execConsented && openssh::configRunsCommand(content, m_setup.homeDirectory)) {
        report.error = tr("De configuratie bevat Match exec; ssh -G zou die opdracht uitvoeren.");
        return report;
    }
    // Declared at function level so that the folder still exists while ssh reads the copy; it is
    // removed on return.
    QTemporaryDir copyDirectory; // mkdtemp: 0700
    QString readPath = configPath;
    if (text) {
        readPath = copyDirectory.filePath(u"config"_qs);
        QFile copy(readPath);
        const QByteArray bytes = openssh::anchorIncludes(*text, m_setup.homeDirectory).toUtf8();
        // NewOnly refuses to write into an existing file, and the copy is readable by its owner
        // alone. write() may only fill a buffer, so a full disk can show up first in flush(),
        // which must also come before ssh opens the file by its path.
        if (!copyDirectory.isValid() ||
            !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            copy.write(bytes) != bytes.size() || !copy.flush()) {
            report.error = tr("De tijdelijke kopie kon niet worden geschreven: %1").arg(copy.errorString());
            return report;
        }
    }
    QProcessEnvironment environment = m_setup.environment;
    environment.insert(u"HOME"_qs, m_setup.homeDirectory);
    // The first run resolves the user's configuration. The second reads no configuration at all,
    // so its identityfile lines are the defaults built into this ssh.
    QList<ToolRun> runs(2);
    runs[0].program = runs[1].program = m_setup.sshProgram;
    runs[0].environment = runs[1].environment = environment;
    runs[0].arguments = QStringList{u"-G"_qs, u"-F"_qs, readPath, u"--"_qs, alias};
    runs[1].arguments = QStringList{u"-G"_qs, u"-F"_qs, u"none"_qs, u"--"_qs, alias};
    runTools(runs, m_setup.timeout);
    // Only the first run can end the inspection. If the second fails, the list of defaults stays
    // empty and the keys count as configured.
    switch (runs[0].outcome) {
    case ToolRun::Outcome::Missing:
        report.error = tr("ssh is niet geïnstalleerd.");
        return report;
    case ToolRun::Outcome::TimedOut:
        report.error = tr("ssh -G gaf geen antwoord binnen de tijd.");
        return report;
    default:
        break;
    }
    if (!runs[0].succeeded()) {
        // ssh names the file it read, which may be the temporary copy; the message should name the
        // user's file.
        report.error =
            tr("OpenSSH weigert de configuratie: %1").arg(sshErrorText(runs[0]).replace(readPath, configPath));
        return report;
    }
    const QStringList defaults =
        runs[1].succeeded() ? parseSshG(runs[1].output).value(u"identityfile"_qs) : QStringList();
    return inspectValues(alias, parseSshG(runs[0].output), defaults, now);
}

// Works in a fixed order: list the files, let ssh-keygen read them, question the agent, then match
// the two. The last step needs the fingerprints of both sides. This part takes values that are
// already resolved and starts no ssh itself.
HostKeysReport HostKeysInspector::inspectValues(const QString& alias, const QHash<QString, QStringList>& values,
                                                const QStringList& defaultIdentities, const QDateTime& now) const {
    HostKeysReport report;
    report.alias = alias;
    report.identitiesOnly = firstValue(values, u"identitiesonly"_qs) == u"yes";
    const QStringList identities = values.value(u"identityfile"_qs);
    // The whole list must match, order included. One added or left out identity makes each entry
    // count as configured, and a missing file is then reported as a problem.
    report.usesDefaultKeys = !defaultIdentities.isEmpty() && identities == defaultIdentities;
    const keyfiles::PathContext context = pathContext(alias, values);
    const uint user = ::getuid();

    // Expects role, configured and isDefault to be set and fills in the rest. It appends the key
    // itself and, for an identity, possibly a second entry for the certificate beside it.
    auto addFile = [&](HostKey key) {
        const auto expanded = keyfiles::expandPath(key.configured, context);
        // Without an expanded path there is no file to look at, so the entry keeps the text as
        // configured and gets no further checks.
        if (!expanded) {
            key.path = key.configured;
            key.problems.append(KeyProblem::UnknownToken);
            report.keys.append(key);
            return;
        }
        key.path = *expanded;
        const FileState state = keyfiles::inspectFile(key.path);
        key.fileKind = state.kind;
        key.mode = state.mode;
        key.owner = state.owner;
        switch (state.kind) {
        case FileState::Kind::Missing:
            // A public half alone is still useful, because the agent may hold the private one. A
            // default key that does not exist is normal, as ssh tries several names, so it stays
            // in the list without a problem.
            if (key.role == HostKey::Role::Identity &&
                keyfiles::inspectFile(key.path + u".pub"_qs).kind == FileState::Kind::Regular) {
                key.publicPath = key.path + u".pub"_qs;
                key.problems.append(KeyProblem::PublicHalfOnly);
            } else if (!key.isDefault) {
                key.problems.append(KeyProblem::Missing);
            }
            break;
        case FileState::Kind::Directory:
            key.problems.append(KeyProblem::Directory);
            break;
        case FileState::Kind::Special:
            key.problems.append(KeyProblem::Special);
            break;
        case FileState::Kind::Unreadable:
            key.problems.append(KeyProblem::Unreadable);
            break;
        case FileState::Kind::TooLarge:
            key.problems.append(KeyProblem::TooLarge);
            break;
        case FileState::Kind::Regular: {
            // A certificate is public, so the checks on private key permissions and on a public
            // half do not apply to it.
            if (key.role == HostKey::Role::Certificate)
                break;
            const keyfiles::KeyFormat format = keyfiles::detectKeyFormat(state.content);
            key.encryption = format.encryption;
            key.modeAccepted = keyfiles::privateKeyModeAccepted(state.mode, state.owner, user);
            if (!key.modeAccepted)
                key.problems.append(KeyProblem::Unprotected);
            // A missing .pub is only reported for a recognised private key. A file of unknown
            // format is judged further down by ssh-keygen.
            if (keyfiles::inspectFile(key.path + u".pub"_qs).kind == FileState::Kind::Regular)
                key.publicPath = key.path + u".pub"_qs;
            else if (format.kind != keyfiles::KeyFormat::Kind::Unknown &&
                     format.kind != keyfiles::KeyFormat::Kind::Public)
                key.problems.append(KeyProblem::NoPublicHalf);
            break;
        }
        }
        // The second half of the test lets an identity with only its public file through as well,
        // since a certificate can be used with a key held by the agent.
        const bool identityPresent = key.role == HostKey::Role::Identity &&
                                     (state.kind == FileState::Kind::Regular || !key.publicPath.isEmpty());
        report.keys.append(key);
        if (identityPresent) {
            // ssh loads a certificate kept beside the key on its own.
            const QString certificatePath = key.path + u"-cert.pub"_qs;
            // A certificate that is absent here is no problem, because the configuration never
            // named it.
            if (keyfiles::inspectFile(certificatePath).kind == FileState::Kind::Regular) {
                HostKey certificate;
                certificate.role = HostKey::Role::Certificate;
                certificate.configured = key.configured + u"-cert.pub"_qs;
                certificate.path = certificatePath;
                certificate.besideIdentity = true;
                certificate.fileKind = FileState::Kind::Regular;
                report.keys.append(certificate);
            }
        }
    };
    for (const QString& identity : identities) {
        HostKey key;
        key.configured = identity;
        key.isDefault = report.usesDefaultKeys;
        addFile(key);
    }
    // isDefault stays unset for these, so a configured certificate that does not exist is reported
    // as missing.
    for (const QString& file : values.value(u"certificatefile"_qs)) {
        HostKey key;
        key.role = HostKey::Role::Certificate;
        key.configured = file;
        addFile(key);
    }

    // ssh-keygen -l for every key that can be read, -L for every certificate.
    QList<ToolRun> runs;
    // Ties a run back to its key: asked[r] belongs to runs[r], so both lists must grow together.
    // For an identity at 0 and a certificate at 1 the runs are -l for 0, -l for 1 and -L for 1,
    // and asked holds {0, false}, {1, false}, {1, true}.
    struct Asked {
        qsizetype key;
        bool listing;
    };
    QList<Asked> asked;
    QProcessEnvironment utc = m_setup.environment;
    // ssh-keygen prints validity times in the local zone. A fixed UTC keeps the parsed times
    // independent of where the machine stands.
    utc.insert(u"TZ"_qs, u"UTC0"_qs);
    for (qsizetype i = 0; i < report.keys.size(); ++i) {
        const HostKey& key = report.keys[i];
        QString file;
        // The public half is preferred because it can be read without a passphrase. Missing files,
        // folders and the other unusable kinds leave the name empty and are passed over.
        if (key.fileKind == FileState::Kind::Regular)
            file = key.publicPath.isEmpty() ? key.path : key.publicPath;
        else if (key.problems.contains(KeyProblem::PublicHalfOnly))
            file = key.publicPath;
        if (file.isEmpty())
            continue;
        ToolRun run;
        run.program = m_setup.keygenProgram;
        run.environment = utc;
        run.arguments = QStringList{u"-l"_qs, u"-f"_qs, file};
        runs.append(run);
        asked.append({i, false});
        if (key.role == HostKey::Role::Certificate) {
            run.arguments = QStringList{u"-L"_qs, u"-f"_qs, file};
            runs.append(run);
            asked.append({i, true});
        }
    }
    runTools(runs, m_setup.timeout);
    for (qsizetype r = 0; r < runs.size(); ++r) {
        // From here on no entry is added to or removed from report.keys, so the stored indexes
        // stay valid.
        HostKey& key = report.keys[asked[r].key];
        if (asked[r].listing) {
            key.certificate = runs[r].succeeded() ? keyfiles::parseCertificateListing(QString::fromUtf8(runs[r].output))
                                                  : std::nullopt;
            // The -l run of the same certificate was handled earlier and may have reported this
            // already; the test keeps the problem from appearing twice.
            if (!key.certificate) {
                if (!key.problems.contains(KeyProblem::NotAKey))
                    key.problems.append(KeyProblem::NotAKey);
                continue;
            }
            // At most one of the three is added, the most serious first. If the warning period
            // were 14 days, a certificate ending in 10 days would be marked and one ending in 20
            // would not. Without a valid end date there is no such warning.
            if (key.certificate->expired(now))
                key.problems.append(KeyProblem::CertificateExpired);
            else if (key.certificate->notYetValid(now))
                key.problems.append(KeyProblem::CertificateNotYetValid);
            else if (key.certificate->validTo.isValid() &&
                     now.addDays(kCertificateWarningDays) >= key.certificate->validTo)
                key.problems.append(KeyProblem::CertificateExpiresSoon);
            continue;
        }
        if (runs[r].succeeded())
            key.fingerprint = keyfiles::parseFingerprintLine(QString::fromUtf8(runs[r].output).trimmed());
        // An encrypted PEM key without its public half has no fingerprint to show without the passphrase,
        // which is not the same as a file that is no key.
        const bool lockedPem = key.encryption == keyfiles::Encryption::Encrypted && key.publicPath.isEmpty();
        if (!key.fingerprint && !lockedPem && !key.problems.contains(KeyProblem::NotAKey))
            key.problems.append(KeyProblem::NotAKey);
    }

    // The agent this host would use.
    AgentStatus& agent = report.agent;
    const QString identityAgent = firstValue(values, u"identityagent"_qs);
    if (identityAgent == u"none") {
        agent.state = AgentStatus::State::Disabled;
    } else {
        // An unset option and the literal SSH_AUTH_SOCK both mean the variable of that name.
        // "$MY_SOCK" reads the variable MY_SOCK, and an unset variable gives an empty path. Other
        // text is a path, kept as written when it cannot be expanded.
        if (identityAgent.isEmpty() || identityAgent == u"SSH_AUTH_SOCK")
            agent.socket = m_setup.environment.value(u"SSH_AUTH_SOCK"_qs);
        else if (identityAgent.startsWith(u'$'))
            agent.socket = m_setup.environment.value(identityAgent.mid(1));
        else
            agent.socket = keyfiles::expandPath(identityAgent, context).value_or(identityAgent);
        struct stat facts {};
        // The cheap tests come first, so ssh-add is only started for something that can be an
        // agent and the user gets a more exact reason than a failed connection. stat() follows
        // links, so a link to a socket passes.
        if (agent.socket.isEmpty())
            agent.state = AgentStatus::State::NotSet;
        else if (::stat(QFile::encodeName(agent.socket).constData(), &facts) != 0)
            agent.state = AgentStatus::State::Missing;
        else if (!S_ISSOCK(facts.st_mode))
            agent.state = AgentStatus::State::NotASocket;
        else {
            QList<ToolRun> list(1);
            list[0].program = m_setup.addProgram;
            list[0].arguments = QStringList{u"-l"_qs};
            list[0].environment = m_setup.environment;
            // ssh-add takes its socket from this variable only, so the one worked out for this
            // host has to replace the user's own.
            list[0].environment.insert(u"SSH_AUTH_SOCK"_qs, agent.socket);
            runTools(list, m_setup.agentTimeout);
            const QString output = QString::fromUtf8(list[0].output);
            if (list[0].outcome == ToolRun::Outcome::TimedOut) {
                // ssh-add -l ends with 1 when the agent can be reached but is empty. That is a
                // working agent; a different exit 1, or the 2 for no connection, counts as
                // refused.
                agent.state = AgentStatus::State::NoAnswer;
            } else if (list[0].succeeded() || (list[0].exitCode == 1 && output.contains(u"no identities"))) {
                agent.state = AgentStatus::State::Ready;
                for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
                    if (const auto fingerprint = keyfiles::parseFingerprintLine(line))
                        agent.keys.append(*fingerprint);
            } else {
                agent.state = AgentStatus::State::Refused;
            }
        }
    }
    // With no reachable agent inAgent keeps its initial value. Keys without a fingerprint cannot
    // be compared, and certificates are left out.
    if (agent.state == AgentStatus::State::Ready)
        for (HostKey& key : report.keys)
            if (key.fingerprint && key.role == HostKey::Role::Identity)
                key.inAgent = std::any_of(agent.keys.begin(), agent.keys.end(), [&](const keyfiles::Fingerprint& held) {
                    return held.fingerprint == key.fingerprint->fingerprint;
                });
    return report;
}

HostKeysService::HostKeysService(HostKeysInspector::Setup setup, QObject* parent)
    : QObject(parent), m_inspector(std::move(setup)) {
    qRegisterMetaType<HostKeysReport>();
    // One thread makes the inspections run one after another, so a newer request waits for the one
    // at work and overtakes only those still queued.
    m_pool.setMaxThreadCount(1);
}

HostKeysService::~HostKeysService() {
    // A request number comes from ++m_wanted and so is not 0: a job that has yet to make its first
    // check returns at once. An inspection already at work is waited for, because it uses
    // m_inspector.
    m_wanted = 0;
    m_pool.clear();
    m_pool.waitForDone();
}

// Answers once through addedToAgent(), either from finished or, when the program could not be
// started, from errorOccurred. The process belongs to the service and is deleted after its answer.
void HostKeysService::addToAgent(const QString& privateKeyPath, const QString& socket) {
    auto* process = new QProcess(this);
    QProcessEnvironment environment = m_inspector.setup().environment;
    environment.insert(u"SSH_AUTH_SOCK"_qs, socket);
    process->setProcessEnvironment(environment);
    process->setStandardInputFile(QProcess::nullDevice());
    // No terminal to ask on: a key that needs a passphrase fails instead of waiting for one.
    process->setChildProcessModifier([] { ::setsid(); });
    // A child of the process, so it disappears with it and cannot fire for a process that is gone.
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, process, [process] { process->kill(); });
    // A kill by the timer arrives here as a crash exit, so it counts as failure; with nothing on
    // the error output the message then speaks of the time limit. deleteLater() is needed because
    // the process is still sending this signal.
    connect(process, &QProcess::finished, this, [this, process, privateKeyPath](int code, QProcess::ExitStatus status) {
        const bool ok = status == QProcess::NormalExit && code == 0;
        const QString message = QString::fromUtf8(process->readAllStandardError()).trimmed();
        process->deleteLater();
        Q_EMIT addedToAgent(privateKeyPath, ok,
                            ok                  ? QString()
                            : message.isEmpty() ? tr("ssh-add gaf geen antwoord binnen de tijd.")
                                                : message);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, privateKeyPath](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which gives the answer;
        // answering here too would send two.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        Q_EMIT addedToAgent(privateKeyPath, false, process->errorString());
    });
    // Adding gets three times the limit for listing: with 2 seconds there, ssh-add is killed after
    // 6.
    timer->start(m_inspector.setup().agentTimeout * 3);
    // The "--" keeps a path that starts with a dash from being read as an option.
    process->start(m_inspector.setup().addProgram, {u"-q"_qs, u"--"_qs, privateKeyPath});
}

// Returns at once with the number that finished() will carry. A later call replaces earlier ones,
// which then never answer. The arguments are captured by value because the job outlasts this call
// on another thread.
quint64 HostKeysService::inspect(const QString& alias, const QString& configPath, bool execConsented,
                                 const std::optional<QString>& text) {
    const quint64 request = ++m_wanted;
    QPointer<HostKeysService> self(this);
    m_pool.start([this, self, request, alias, configPath, execConsented, text] {
        // Skips requests overtaken while they waited. With 1 at work and then 2 and 3 asked for, 2
        // starts no tools at all.
        if (m_wanted.load() != request)
            return;
        HostKeysReport report =
            m_inspector.inspect(alias, configPath, execConsented, QDateTime::currentDateTimeUtc(), text);
        // The pool is joined in the destructor, so `this` outlives the call; the owner may still be gone
        // by the time the queued call runs, which QPointer sees.
        QMetaObject::invokeMethod(
            this,
            [self, request, report = std::move(report)] {
                // Compared again on the service's thread, since a new request may have come during
                // the inspection; in the same example the report of 1 is dropped here.
                if (self && self->m_wanted.load() == request)
                    Q_EMIT self->finished(request, report);
            },
            Qt::QueuedConnection);
    });
    return request;
}
