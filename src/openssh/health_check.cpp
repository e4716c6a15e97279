// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "health_check.h"
#include "host_rules.h"

#include "host_keys.h"
#include "key_files.h"
#include "known_hosts_service.h"
#include "openssh_config_check.h"
#include "ssh_config_evaluator.h"
#include "ssh_config_syntax.h"
#include "tool_runs.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using keyfiles::FileState;

namespace {

using Severity = HealthFinding::Severity;
using Topic = HealthFinding::Topic;

// readconf.c's secure_permissions(): owned by the user or root, and writable by nobody else. ssh refuses the
// whole configuration otherwise.
bool configModeAccepted(uint mode, uint owner, uint user) {
    // The mask 022 holds the write bits of group and others. Mode 0644 & 022 gives 0 and passes;
    // 0664 & 022 gives 020 and fails. Being readable by others is no objection here.
    return (owner == 0 || owner == user) && (mode & 022) == 0;
}

QString octal(uint mode) {
    // The mask drops the file type bits that stat puts in st_mode, so 0100644 shows as "0644"; the
    // padding keeps four digits for a mode such as 0600.
    return QString::number(mode & 07777, 8).rightJustified(4, u'0');
}

// Configuration files are text of a few kilobytes; a generated one of 100,000 hosts is some megabytes.
constexpr qint64 kMaxConfigSize = 256 * 1024 * 1024;

// The names ssh tries when a host names no IdentityFile (OpenSSH 9.2, in its order).
const char* const kDefaultKeys[] = {"id_rsa",        "id_ecdsa", "id_ecdsa_sk", "id_ed25519",
                                    "id_ed25519_sk", "id_xmss",  "id_dsa"};

// A probe name no configuration is meant for; a reserved domain, so nothing could ever reach it.
const QString kProbeName = u"torvane-check.invalid"_qs;

// A key line to check: where it is and the path as ssh will use it.
struct KeyLine {
    QString file;
    // 0 means that no configuration line leads to this key, as for the default names; checkKey
    // then reports on the key file itself.
    int line = 0;
    QString value;
    QString alias; // the block's first literal name, for host tokens; empty outside a Host block
    bool certificate = false;
};

struct JumpLine {
    QString file;
    int line = 0;
    QString value;
};

bool isLiteralAlias(const QString& pattern) {
    return !pattern.contains(u'*') && !pattern.contains(u'?') && !pattern.startsWith(u'!');
}

// What a ProxyJump hop names: "[user@]host[:port]" or "ssh://[user@]host[:port]".
QString jumpHost(QString hop) {
    if (hop.startsWith(u"ssh://"))
        hop = hop.mid(6);
    if (const qsizetype at = hop.lastIndexOf(u'@'); at >= 0)
        hop = hop.mid(at + 1);
    if (hop.startsWith(u'[')) {
        const qsizetype close = hop.indexOf(u']');
        return close < 0 ? hop : hop.mid(1, close - 1);
    }
    // Exactly one colon separates host and port, so "db:2222" gives "db". More than one means an
    // IPv6 address without brackets, which has to stay whole.
    if (hop.count(u':') == 1)
        hop = hop.section(u':', 0, 0);
    return hop;
}

// As written, a name that resolution can take as it is: an address, or a name with a domain. A single
// label that no Host block knows is most often an alias that was renamed or never written.
bool looksResolvable(const QString& host) {
    // Only the shape counts: the numbers of an IPv4 address are not checked for range, and
    // anything with a colon is taken for IPv6. A name needs at least one inner dot, so "bastion"
    // fails and "bastion.example.org" passes.
    static const QRegularExpression ipv4(u"^\\d{1,3}(\\.\\d{1,3}){3}$"_qs);
    static const QRegularExpression name(u"^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)+\\.?$"_qs);
    if (host == u"localhost" || ipv4.match(host).hasMatch() || host.contains(u':'))
        return true;
    return name.match(host).hasMatch();
}

// The key of a known_hosts line as ssh decodes it: base64 of a blob that starts with its own type name
// (for a certificate authority or revoked key too).
bool keyBlobMatches(const QString& keyType, const QString& key) {
    const auto result = QByteArray::fromBase64Encoding(key.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& blob = result.decoded;
    // At least four bytes must be there before the length is read, which also keeps size - 4 below
    // from going negative and turning into a huge unsigned number.
    if (!result || blob.size() < 4)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(blob.constData());
    // The type name is preceded by its length as four bytes, highest first. For ssh-ed25519 they
    // are 0, 0, 0, 11; in a blob of 51 bytes 11 is at most 47, so the next 11 bytes can be
    // compared with keyType. Testing the length first keeps that comparison inside the blob.
    const quint32 length = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    return length <= quint32(blob.size() - 4) && QLatin1String(blob.constData() + 4, qsizetype(length)) == keyType;
}

} // namespace

QString HealthFix::description() const {
    return HealthCheck::tr("Rechten van %1 op %2 zetten").arg(path, octal(mode));
}

VoidResult<PlatformError> applyHealthFix(const HealthFix& fix) {
    const QByteArray name = QFile::encodeName(fix.path);
    struct stat facts {};
    // stat follows symbolic links, and so does the chmod below: for a linked configuration file,
    // owner and mode are those of the target, and the target is what changes.
    if (::stat(name.constData(), &facts) != 0)
        return PlatformError{QString::fromLocal8Bit(std::strerror(errno))};
    if (facts.st_uid != ::getuid())
        return PlatformError{
            HealthCheck::tr("%1 is van een andere gebruiker; de rechten blijven zoals ze zijn.").arg(fix.path)};
    // The fix can only take permissions away, because its mode is combined with the one the file
    // has now. A file at 0400 with a fix of 0600 stays 0400, and a file at 0664 with a fix of 0644
    // becomes 0644. The mode is read afresh here, so a change since the check is not undone.
    if (::chmod(name.constData(), facts.st_mode & 07777 & fix.mode) != 0)
        return PlatformError{QString::fromLocal8Bit(std::strerror(errno))};
    return success<PlatformError>();
}

QString severityKeyword(HealthFinding::Severity severity) {
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Note:
        break;
    }
    return QStringLiteral("note");
}

HealthCheck::HealthCheck(Setup setup) : m_setup(std::move(setup)) {}

bool HealthCheck::hasErrors(const QList<HealthFinding>& findings) {
    // Warnings and notes do not count, and an empty list gives false.
    return std::any_of(findings.begin(), findings.end(),
                       [](const HealthFinding& finding) { return finding.severity == Severity::Error; });
}

QList<HealthFinding> HealthCheck::run(const QString& configPath, const std::optional<QString>& givenText,
                                      const QDateTime& now) const {
    QList<HealthFinding> findings;
    const uint user = ::getuid();
    auto add = [&](Severity severity, Topic topic, const QString& file, int line, const QString& message,
                   std::optional<HealthFix> fix = std::nullopt) {
        findings.append({severity, topic, file, line, message, std::move(fix)});
    };

    // ~/.ssh itself.
    const QString sshDirectory = m_setup.homeDirectory + u"/.ssh"_qs;
    // A directory that does not exist makes stat fail and gives no finding. The fix is offered
    // only to the owner, since applyHealthFix refuses files of other users.
    struct stat facts {};
    if (::stat(QFile::encodeName(sshDirectory).constData(), &facts) == 0 && S_ISDIR(facts.st_mode) &&
        !configModeAccepted(facts.st_mode, facts.st_uid, user))
        add(Severity::Warning, Topic::Permissions, sshDirectory, 0,
            tr("Anderen dan de eigenaar kunnen in deze map schrijven (modus %1) en zo sleutels en known_hosts "
               "vervangen.")
                .arg(octal(facts.st_mode)),
            facts.st_uid == user ? std::optional<HealthFix>(HealthFix{HealthFix::Kind::SetMode, sshDirectory, 0700})
                                 : std::nullopt);

    // The configuration file: as ssh will read it, permissions included.
    auto checkConfigFile = [&](const QString& path, const FileState& state, bool main) {
        // Every kind without a readable mode returns from the lambda. TooLarge and Regular go on
        // to the permission check, which needs only the mode and owner and not the content.
        switch (state.kind) {
        case FileState::Kind::Missing:
            if (main && givenText)
                return; // a new file, written by the save
            if (main)
                add(Severity::Note, Topic::OpenSSH, path, 0, tr("Er is nog geen configuratiebestand."));
            // An included file that is missing passes in silence; only the main file gets a note.
            return;
        case FileState::Kind::Directory:
        case FileState::Kind::Special:
            add(Severity::Error, Topic::OpenSSH, path, 0, tr("Dit is geen gewoon bestand; ssh kan het niet lezen."));
            return;
        case FileState::Kind::Unreadable:
            add(Severity::Error, Topic::OpenSSH, path, 0, tr("Het bestand kan niet worden gelezen."));
            return;
        case FileState::Kind::TooLarge:
        case FileState::Kind::Regular:
            break;
        }
        if (!configModeAccepted(state.mode, state.owner, user)) {
            const bool owned = state.owner == user;
            // The fix clears the write bits of group and others and leaves the rest: 0664 & 0755
            // gives 0644, and 0620 gives 0600. A file of another user gets no fix, because only
            // its owner can change the mode.
            add(Severity::Error, Topic::Permissions, path, 0,
                owned ? tr("Groep of anderen kunnen dit bestand wijzigen (modus %1): ssh weigert dan de hele "
                           "configuratie (Bad owner or permissions).")
                            .arg(octal(state.mode))
                      : tr("Dit bestand is van een andere gebruiker (uid %1): ssh weigert dan de hele configuratie "
                           "(Bad owner or permissions).")
                            .arg(state.owner),
                owned ? std::optional<HealthFix>(HealthFix{HealthFix::Kind::SetMode, path, state.mode & 0755})
                      : std::nullopt);
        }
    };
    const FileState mainState = keyfiles::inspectFile(configPath, kMaxConfigSize);
    checkConfigFile(configPath, mainState, true);
    if (mainState.kind == FileState::Kind::TooLarge && !givenText) {
        add(Severity::Error, Topic::OpenSSH, configPath, 0, tr("Het bestand is te groot om te controleren."));
        return findings;
    }
    // Without given text there is nothing to parse unless the file was read, so the check ends
    // here with the findings so far. With given text it goes on, even when the file does not exist
    // yet.
    if (!givenText && mainState.kind != FileState::Kind::Regular) {
        std::stable_sort(findings.begin(), findings.end(), [](const HealthFinding& a, const HealthFinding& b) {
            return std::pair(a.file, a.line) < std::pair(b.file, b.line);
        });
        return findings;
    }
    const QString text = givenText ? *givenText : QString::fromUtf8(mainState.content);

    // What the installed ssh refuses: ssh -G reads the text while we do our own reading.
    const OpenSSHConfigCheck sshCheck(m_setup.sshProgram, m_setup.homeDirectory, m_setup.timeout);
    // prepare() gives either a verdict at once, in which case no process starts, or a Run to
    // start. `prepared` has to stay alive until the end of this method, since finish() is handed
    // the same Run.
    auto prepared = sshCheck.prepare(text);
    std::optional<ConfigCheckResult> verdict;
    if (auto* early = std::get_if<ConfigCheckResult>(&prepared))
        verdict = *early;
    QProcess sshProcess;
    if (!verdict)
        sshCheck.start(sshProcess, std::get<OpenSSHConfigCheck::Run>(prepared));

    // Our own reading: included files, shadowed options, blocks.
    const SSHConfigEvaluator evaluator(text, configPath, m_setup.homeDirectory, m_setup.localUser);
    // The main file comes first, then each included file that could be read. The scan below
    // follows this order, so it also decides which of two Host blocks counts as the earlier one.
    QList<std::pair<QString, QString>> files{{configPath, text}};
    for (const QString& included : evaluator.includedFiles()) {
        const FileState state = keyfiles::inspectFile(included, kMaxConfigSize);
        checkConfigFile(included, state, false);
        if (state.kind == FileState::Kind::Regular)
            files.append({included, QString::fromUtf8(state.content)});
    }
    for (const ShadowedOption& shadowed : evaluator.shadowedOptions()) {
        // The other line's file is named only when it differs from the file the finding is in.
        const QString where = shadowed.overriddenBy.file == shadowed.option.file
                                  ? tr("regel %1").arg(shadowed.overriddenBy.line)
                                  : tr("%1 regel %2").arg(shadowed.overriddenBy.file).arg(shadowed.overriddenBy.line);
        add(Severity::Warning, Topic::Shadowed, shadowed.option.file, shadowed.option.line,
            tr("ssh gebruikt deze %1-regel nooit: %2 zet de waarde eerder.").arg(shadowed.key, where));
    }

    QList<KeyLine> keyLines;
    QList<JumpLine> jumpLines;
    QStringList hostPatterns;
    // Where each literal name was first seen, over all files together; later blocks are compared
    // with this place.
    QHash<QString, ConfigSource> firstAlias;
    for (const auto& [path, content] : files) {
        openssh::ConfigLineReader reader(content);
        openssh::ConfigLine line;
        QString alias;
        while (reader.next(line)) {
            if (line.keyword == u"host") {
                // The alias belongs to the block being read. A Host line with nothing but
                // wildcards leaves it empty, and so does Match, so that a key line in such a block
                // does not inherit the name of the block above.
                alias.clear();
                QSet<QString> inThisLine;
                for (const QString& pattern : line.arguments) {
                    // Wildcards are kept here, because the ProxyJump check matches hops against
                    // them. Negated patterns are left out, since they name hosts the block does
                    // not apply to.
                    if (!pattern.startsWith(u'!'))
                        hostPatterns.append(pattern);
                    // A name written twice on one Host line is still one block, so the repeat is
                    // no duplicate.
                    if (!isLiteralAlias(pattern) || inThisLine.contains(pattern))
                        continue;
                    inThisLine.insert(pattern);
                    if (alias.isEmpty())
                        alias = pattern;
                    const auto earlier = firstAlias.constFind(pattern);
                    if (earlier == firstAlias.constEnd()) {
                        firstAlias.insert(pattern, {path, line.number});
                        continue;
                    }
                    const QString where = earlier->file == path
                                              ? tr("regel %1").arg(earlier->line)
                                              : tr("%1 regel %2").arg(earlier->file).arg(earlier->line);
                    add(Severity::Warning, Topic::Duplicates, path, line.number,
                        tr("%1 heeft al een Host-blok op %2; voor die naam neemt ssh eerst de waarden van dat blok.")
                            .arg(pattern, where));
                }
            } else if (line.keyword == u"match") {
                alias.clear();
            } else if ((line.keyword == u"identityfile" || line.keyword == u"certificatefile") &&
                       !line.arguments.isEmpty()) {
                keyLines.append({path, line.number, line.arguments.first(), alias, line.keyword == u"certificatefile"});
            } else if (line.keyword == u"proxyjump" && !line.arguments.isEmpty()) {
                jumpLines.append({path, line.number, line.arguments.first()});
            }
        }
    }

    // Key files, each path once, at the first line that names it.
    HostKeysInspector::Setup keySetup;
    keySetup.homeDirectory = m_setup.homeDirectory;
    keySetup.localUser = m_setup.localUser;
    keySetup.environment = m_setup.environment;
    const HostKeysInspector pathExpander(keySetup);
    // The tokens whose value depends on the host. A path with one of them has to be expanded per
    // alias; the others can share a single context.
    static const QRegularExpression hostTokens(u"%[hnrpkC]"_qs);
    // Most paths name no host: one context for them all (it copies the environment).
    const keyfiles::PathContext hostlessContext = pathExpander.pathContext(QString(), {});
    // Holds expanded paths, shared by the configured keys, the default keys and the certificates
    // found beside a key, so that none of them is reported twice.
    QSet<QString> seenKeys;
    QList<std::pair<QString, KeyLine>> certificates; // the file and the line that leads to it
    auto checkKey = [&](const QString& path, const KeyLine& where) {
        const FileState state = keyfiles::inspectFile(path);
        // A key named by the configuration is reported at that line, with its own path put before
        // the message. A default key has no such line, so the finding goes to the key file and the
        // prefix would only repeat it.
        const QString file = where.line > 0 ? where.file : path;
        const QString about = where.line > 0 ? path + u": "_qs : QString();
        switch (state.kind) {
        case FileState::Kind::Missing:
            // With the public half present the private key can live in an agent, and IdentityFile
            // then still selects it. A CertificateFile has no such excuse and is always reported
            // when missing.
            if (where.line > 0 && !where.certificate && QFile::exists(path + u".pub"_qs))
                return; // the agent may hold it
            if (where.line > 0)
                add(Severity::Warning, Topic::Keys, file, where.line,
                    tr("%1 bestaat niet; ssh slaat het over.").arg(path));
            return;
        case FileState::Kind::Directory:
        case FileState::Kind::Special:
            add(Severity::Error, Topic::Keys, file, where.line,
                about + tr("Dit is geen gewoon bestand en dus geen sleutel."));
            return;
        case FileState::Kind::Unreadable:
            add(Severity::Error, Topic::Keys, file, where.line, about + tr("Het bestand kan niet worden gelezen."));
            return;
        case FileState::Kind::TooLarge:
            add(Severity::Error, Topic::Keys, file, where.line,
                about + tr("Het bestand is veel groter dan een sleutel en wordt niet gelezen."));
            return;
        case FileState::Kind::Regular:
            break;
        }
        // Certificates are only queued: they are judged below from what ssh-keygen prints, and the
        // checks on private key format and mode do not apply to them.
        if (where.certificate) {
            certificates.append({path, where});
            return;
        }
        // One finding per key at most: the mode is judged only when the format is known, as
        // tightening the permissions of a file that is no key would not help.
        const keyfiles::KeyFormat format = keyfiles::detectKeyFormat(state.content);
        if (format.kind == keyfiles::KeyFormat::Kind::Unknown)
            add(Severity::Error, Topic::Keys, file, where.line,
                about + tr("Dit bestand is geen sleutel die ssh kan lezen."));
        else if (!keyfiles::privateKeyModeAccepted(state.mode, state.owner, user))
            add(Severity::Error, Topic::Keys, file, where.line,
                about + tr("Groep of anderen hebben toegang tot deze privésleutel (modus %1): ssh negeert hem "
                           "(UNPROTECTED PRIVATE KEY FILE).")
                            .arg(octal(state.mode)),
                HealthFix{HealthFix::Kind::SetMode, path, 0600});
        // ssh also tries the certificate next to a key, such as id_ed25519-cert.pub for
        // id_ed25519. It is queued with the line that led to the key, and entered in seenKeys so
        // that a later CertificateFile line for the same path does not queue it again.
        const QString besideCertificate = path + u"-cert.pub"_qs;
        if (!seenKeys.contains(besideCertificate) &&
            keyfiles::inspectFile(besideCertificate).kind == FileState::Kind::Regular) {
            seenKeys.insert(besideCertificate);
            certificates.append({besideCertificate, KeyLine{where.file, where.line, {}, {}, true}});
        }
    };
    for (const KeyLine& keyLine : keyLines) {
        if (keyLine.value.compare(u"none", Qt::CaseInsensitive) == 0)
            continue;
        std::optional<QString> path;
        if (keyLine.value.contains(hostTokens)) {
            if (keyLine.alias.isEmpty())
                continue; // which host it stands for is only known when ssh connects
            QHash<QString, QStringList> values;
            const EffectiveConfig effective = evaluator.evaluate(keyLine.alias);
            for (const EffectiveOption& option : effective.options)
                if (!option.values.isEmpty())
                    values.insert(option.key, {option.values.first().text});
            path = keyfiles::expandPath(keyLine.value, pathExpander.pathContext(keyLine.alias, values));
        } else {
            path = keyfiles::expandPath(keyLine.value, hostlessContext);
        }
        // Expansion failed, so there is no path to look at. The finding is given for each such
        // line, as seenKeys can hold only expanded paths.
        if (!path) {
            add(Severity::Error, Topic::Keys, keyLine.file, keyLine.line,
                tr("ssh kan dit pad niet uitwerken: een onbekend %-teken of een omgevingsvariabele die niet gezet "
                   "is."));
            continue;
        }
        // The comparison is made after expansion, so different spellings of one path count as one
        // key, and the finding stays with the first line.
        if (seenKeys.contains(*path))
            continue;
        seenKeys.insert(*path);
        checkKey(*path, keyLine);
    }
    // The keys ssh tries when a host names none.
    for (const char* name : kDefaultKeys) {
        const QString path = sshDirectory + u'/' + QLatin1String(name);
        // Default names that do not exist are normal and pass without a finding; the empty KeyLine
        // marks the key as not configured.
        if (!seenKeys.contains(path) && QFile::exists(path)) {
            seenKeys.insert(path);
            checkKey(path, KeyLine{});
        }
    }

    // Certificates, as ssh-keygen -L reads them, in small batches.
    QProcessEnvironment utc = m_setup.environment;
    // ssh-keygen prints validity times in the local zone of its environment. With TZ set to UTC
    // they fit the "UTC" that the messages below put behind them.
    utc.insert(u"TZ"_qs, u"UTC0"_qs);
    // At most eight runs are handed to runTools together: 20 certificates go as 0 to 7, 8 to 15
    // and 16 to 19. Result r of a batch belongs to certificates[from + r], so the order of `runs`
    // must stay that of the list.
    for (qsizetype from = 0; from < certificates.size(); from += 8) {
        QList<ToolRun> runs;
        for (qsizetype i = from; i < std::min(from + 8, certificates.size()); ++i) {
            ToolRun run;
            run.program = m_setup.keygenProgram;
            run.environment = utc;
            run.arguments = QStringList{u"-L"_qs, u"-f"_qs, certificates[i].first};
            runs.append(run);
        }
        runTools(runs, m_setup.timeout);
        for (qsizetype r = 0; r < runs.size(); ++r) {
            const auto& [path, where] = certificates[from + r];
            const QString file = where.line > 0 ? where.file : path;
            // Without ssh-keygen nothing can be said about a certificate, so the rest of the batch
            // is left without findings rather than called unreadable.
            if (runs[r].outcome == ToolRun::Outcome::Missing)
                break;
            const auto certificate = runs[r].succeeded()
                                         ? keyfiles::parseCertificateListing(QString::fromUtf8(runs[r].output))
                                         : std::nullopt;
            const QString validTo =
                certificate ? certificate->validTo.toString(u"yyyy-MM-dd HH:mm 'UTC'"_qs) : QString();
            // The first match wins, so the order matters: an expired certificate also meets the
            // test for expiring soon and would otherwise get the milder warning. That last test
            // first asks whether validTo is valid, because an invalid date compares as earlier
            // than any real one.
            if (!certificate)
                add(Severity::Error, Topic::Certificates, file, where.line,
                    tr("%1 is geen certificaat dat ssh-keygen kan lezen.").arg(path));
            else if (certificate->expired(now))
                add(Severity::Error, Topic::Certificates, file, where.line,
                    tr("Het certificaat %1 is verlopen op %2.").arg(path, validTo));
            else if (certificate->notYetValid(now))
                add(Severity::Warning, Topic::Certificates, file, where.line,
                    tr("Het certificaat %1 is pas geldig vanaf %2.")
                        .arg(path, certificate->validFrom.toString(u"yyyy-MM-dd HH:mm 'UTC'"_qs)));
            else if (certificate->validTo.isValid() && now.addDays(kCertificateWarningDays) >= certificate->validTo)
                add(Severity::Warning, Topic::Certificates, file, where.line,
                    tr("Het certificaat %1 verloopt binnenkort, op %2.").arg(path, validTo));
        }
    }

    // ProxyJump hops, judged as written.
    for (const JumpLine& jump : jumpLines) {
        if (jump.value.compare(u"none", Qt::CaseInsensitive) == 0)
            continue;
        // Each hop of a chain is judged by itself: "jump1,ops@jump2:2222" checks jump1 and jump2.
        // A hop with a token is passed over, as its host depends on the connection.
        for (const QString& hop : jump.value.split(u',', Qt::SkipEmptyParts)) {
            const QString host = jumpHost(hop);
            if (host.isEmpty() || host.contains(u'%'))
                continue;
            // Wildcard patterns count too: `Host db-*` makes the hop db-1 known. Only a hop that
            // matches no pattern and does not look like an address or full name gets the warning.
            const bool known = std::any_of(hostPatterns.begin(), hostPatterns.end(), [&](const QString& pattern) {
                return rules::globMatches(host.toUtf8(), pattern.toUtf8(), Qt::CaseInsensitive);
            });
            if (!known && !looksResolvable(host))
                add(Severity::Warning, Topic::ProxyJump, jump.file, jump.line,
                    tr("De sprong %1 noemt geen host uit de configuratie en is geen volledige hostnaam of adres.")
                        .arg(host));
        }
    }

    // known_hosts files that ssh reads.
    const EffectiveConfig probe = evaluator.evaluate(kProbeName);
    QStringList knownHosts{u"~/.ssh/known_hosts"_qs, u"~/.ssh/known_hosts2"_qs};
    // A configured list replaces the two defaults instead of adding to them. value(0) takes the
    // first setting, the one ssh keeps, and gives an empty list when there is none.
    if (const EffectiveOption* option = probe.option(u"userknownhostsfile"))
        knownHosts = option->values.value(0).arguments;
    if (const EffectiveOption* option = probe.option(u"globalknownhostsfile"))
        knownHosts += option->values.value(0).arguments;
    const keyfiles::PathContext probeContext = pathExpander.pathContext(kProbeName, {});
    QSet<QString> seenKnownHosts;
    for (const QString& value : knownHosts) {
        const auto path = keyfiles::expandPath(value, probeContext);
        if (!path || value == u"none" || seenKnownHosts.contains(*path))
            continue;
        seenKnownHosts.insert(*path);
        const FileState state = keyfiles::inspectFile(*path, kMaxConfigSize * 4);
        if (state.kind == FileState::Kind::Missing)
            continue;
        if (state.kind != FileState::Kind::Regular) {
            add(Severity::Error, Topic::KnownHosts, *path, 0, tr("ssh kan dit known_hosts-bestand niet lezen."));
            continue;
        }
        // The same limits as for the configuration, but only a warning, as ssh does read such a
        // file.
        if ((state.mode & 022) != 0 || (state.owner != user && state.owner != 0))
            add(Severity::Warning, Topic::Permissions, *path, 0,
                tr("Anderen dan de eigenaar kunnen dit bestand wijzigen (modus %1) en zo sleutels laten vertrouwen.")
                    .arg(octal(state.mode)),
                state.owner == user ? std::optional<HealthFix>(HealthFix{HealthFix::Kind::SetMode, *path, 0600})
                                    : std::nullopt);
        const KnownHostsService::ParseResult parsed = KnownHostsService().parseUtf8(state.content);
        // Line numbers come from two sources: lines the parser could not read, and entries that
        // parsed but whose key does not decode to its stated type. They are sorted and made unique
        // below, so that a line gets one finding.
        QList<int> unreadable;
        for (const KnownHostsParseError& error : parsed.errors)
            unreadable.append(int(error.line));
        // An entry whose key is no key of its type: ssh decodes the key and skips the line when it fails.
        const KnownHostsRecords& records = parsed.document.records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (!records.isEntry(i))
                continue;
            const std::optional<KnownHostEntry> entry = records.entryAt(i);
            // A line that is commented out is ignored by ssh, so its key need not be valid.
            if (!entry || entry->isCommentedOut || keyBlobMatches(entry->keyType, entry->key))
                continue;
            unreadable.append(int(records.lineNumberAt(i)));
        }
        std::sort(unreadable.begin(), unreadable.end());
        unreadable.erase(std::unique(unreadable.begin(), unreadable.end()), unreadable.end());
        for (const int line : unreadable)
            add(Severity::Warning, Topic::KnownHosts, *path, line,
                tr("ssh kan deze regel niet lezen en slaat hem over."));
    }

    if (!verdict) {
        // The event loops of the certificate runs may have seen it end already.
        const bool ended =
            sshProcess.state() == QProcess::NotRunning || sshProcess.waitForFinished(int(m_setup.timeout.count()));
        if (sshProcess.error() == QProcess::FailedToStart || !ended) {
            ConfigCheckResult skipped;
            skipped.skipReason =
                ended ? ConfigCheckResult::SkipReason::SshMissing : ConfigCheckResult::SkipReason::Timeout;
            sshProcess.kill();
            sshProcess.waitForFinished(1000);
            verdict = skipped;
        } else {
            verdict = sshCheck.finish(sshProcess, std::get<OpenSSHConfigCheck::Run>(prepared), configPath);
        }
    }
    // Only an Error about permissions counts as said already, and its path must end ssh's message.
    // The warning about the ~/.ssh directory is therefore never taken for the one about the file.
    if (verdict->rejected()) {
        // ssh's "Bad owner or permissions on FILE" is the permission finding of that file, said above.
        const bool saidAlready = verdict->message.startsWith(u"Bad owner or permissions on ") &&
                                 std::any_of(findings.begin(), findings.end(), [&](const HealthFinding& finding) {
                                     return finding.topic == Topic::Permissions &&
                                            finding.severity == Severity::Error &&
                                            verdict->message.endsWith(finding.file);
                                 });
        // Without separate problems the message as a whole goes to the configuration file.
        // Otherwise each problem goes to its own file and line, and the general message is left
        // out.
        if (verdict->problems.isEmpty() && !saidAlready)
            add(Severity::Error, Topic::OpenSSH, configPath, 0,
                tr("ssh -G weigert de configuratie: %1").arg(verdict->message));
        for (const ConfigCheckProblem& problem : verdict->problems)
            add(Severity::Error, Topic::OpenSSH, problem.file, problem.line,
                tr("ssh -G weigert deze regel: %1").arg(problem.message));
    } else if (verdict->skipped()) {
        // Not running because of `Match exec` is a deliberate choice and gives a note; any other
        // reason means that a check was missed and gives a warning.
        add(verdict->skipReason == ConfigCheckResult::SkipReason::MatchExec ? Severity::Note : Severity::Warning,
            Topic::OpenSSH, configPath, 0, verdict->statusText());
    }

    std::stable_sort(findings.begin(), findings.end(), [](const HealthFinding& a, const HealthFinding& b) {
        return std::pair(a.file, a.line) < std::pair(b.file, b.line);
    });
    return findings;
}

HealthCheckService::HealthCheckService(HealthCheck::Setup setup, QObject* parent)
    : QObject(parent), m_check(std::move(setup)) {
    // Lets the list of findings travel as a signal argument through queued connections.
    qRegisterMetaType<QList<HealthFinding>>();
    // One worker keeps checks from running side by side: a newer request waits for the running
    // one.
    m_pool.setMaxThreadCount(1);
}

HealthCheckService::~HealthCheckService() {
    // Requests count from 1, so 0 matches none and a task that starts now returns at once. clear()
    // drops the tasks still waiting, and waitForDone() blocks until the running one ends, because
    // that task uses m_check and must not outlive this object.
    m_wanted = 0;
    m_pool.clear();
    m_pool.waitForDone();
}

quint64 HealthCheckService::run(const QString& configPath, const std::optional<QString>& text) {
    // Raising the number makes every earlier request outdated. A check already under way is not
    // interrupted; its result is dropped instead.
    const quint64 request = ++m_wanted;
    QPointer<HealthCheckService> self(this);
    m_pool.start([this, self, request, configPath, text] {
        if (m_wanted.load() != request)
            return;
        QList<HealthFinding> findings = m_check.run(configPath, text);
        // The task runs on the pool's thread, so the result is queued to the thread of this
        // object, where the signal is emitted.
        QMetaObject::invokeMethod(
            this,
            [self, request, findings = std::move(findings)] {
                // A newer run() can come between the queueing and this call, so the number is
                // compared once more; only the latest request reaches finished().
                if (!self || self->m_wanted.load() != request)
                    return;
                // Set before the signal, so that a slot already finds this request marked as done.
                self->m_done = request;
                Q_EMIT self->finished(request, findings);
            },
            Qt::QueuedConnection);
    });
    return request;
}
