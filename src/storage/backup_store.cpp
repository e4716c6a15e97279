// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "backup_store.h"

#include "file_stamp.h"
#include "known_hosts_service.h"
#include "ssh_config_parser.h"
#include "text_scan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

// What follows the file's name in a backup's name. Compiled once: a listing matches every name.
const QRegularExpression& backupSuffix() {
    static const QRegularExpression suffix(
        QStringLiteral("\\G\\.backup-(\\d{4})(\\d{2})(\\d{2})-(\\d{2})(\\d{2})(\\d{2})-(\\d{3})-[0-9A-F]{8}\\z"));
    return suffix;
}

QRegularExpressionMatch matchBackupName(const QString& fileName, const QString& of) {
    if (of.isEmpty() || !fileName.startsWith(of))
        return QRegularExpressionMatch();
    // \G: the match starts where the file's name ends.
    return backupSuffix().match(fileName, of.size());
}

// The file a backup path belongs to, by name: "<dir>/config.backup-…" belongs to "config".
QString ownerName(const QString& backupFileName) {
    const qsizetype at = backupFileName.lastIndexOf(QStringLiteral(".backup-"));
    return at < 0 ? QString() : backupFileName.left(at);
}

// Without following a link: a link named like a backup is not one of ours, whatever it points to.
bool isRegularFile(const QFileInfo& info) {
    return !info.isSymLink() && info.isFile();
}

QString hostKey(const SSHHost& host) {
    return host.kind == SSHBlockKind::match ? QStringLiteral("Match ") + host.criteria
                                            : QStringLiteral("Host ") + host.patterns.join(u' ');
}

// Everything of a block a user would call a change, without the ids a parse gives it.
QString hostContent(const SSHHost& host) {
    QString content = host.isEnabled ? QStringLiteral("+") : QStringLiteral("-");
    content += host.groups.join(u',') + u'\n';
    // Blank lines at a block's end are the space before the next one: a block moved elsewhere in
    // the file has other ones, and is not changed by that.
    qsizetype end = host.items.size();
    while (end > 0 && std::holds_alternative<SSHBlankItem>(host.items[end - 1]))
        --end;
    for (const SSHHostItem& item : host.items.first(end)) {
        if (const auto* option = std::get_if<SSHOption>(&item))
            content += QStringLiteral("o ") + option->key + u'\t' + option->value + u'\n';
        else if (const auto* comment = std::get_if<SSHCommentItem>(&item))
            content += QStringLiteral("# ") + comment->text + u'\n';
        else
            content += u'\n';
    }
    return content;
}

QString entryKey(const KnownHostEntry& entry) {
    return QString::number(entry.marker ? int(*entry.marker) : -1) + u'\t' + entry.markerText + u'\t' +
           entry.hosts.join(u',') + u'\t' + entry.keyType + u'\t' + entry.key +
           (entry.isCommentedOut ? QStringLiteral("\t#") : QString());
}

BackupChange compareConfigs(const QString& currentText, const QString& backupText) {
    const SSHConfigParser parser;
    const SSHConfigDocument current = parser.parse(currentText).document;
    const SSHConfigDocument backup = parser.parse(backupText).document;

    // Blocks with the same patterns are paired in file order.
    QHash<QString, QList<QString>> currentByKey;
    for (const SSHHost& host : current.hosts)
        currentByKey[hostKey(host)].append(hostContent(host));

    BackupChange change{BackupFileKind::config};
    for (const SSHHost& host : backup.hosts) {
        auto found = currentByKey.find(hostKey(host));
        if (found == currentByKey.end() || found->isEmpty()) {
            ++change.added;
            continue;
        }
        if (found->takeFirst() != hostContent(host))
            ++change.changed;
    }
    for (const QList<QString>& left : std::as_const(currentByKey))
        change.removed += int(left.size());
    return change;
}

QHash<QString, int> entryCounts(const KnownHostsDocument& document) {
    QHash<QString, int> counts;
    const KnownHostsRecords& records = document.records;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records.isEntry(i))
            continue;
        if (const std::optional<KnownHostEntry> entry = records.entryAt(i))
            ++counts[entryKey(*entry)];
    }
    return counts;
}

BackupChange compareKnownHosts(const QString& currentText, const QString& backupText) {
    const KnownHostsService service;
    const QHash<QString, int> current = entryCounts(service.parse(currentText).document);
    const QHash<QString, int> backup = entryCounts(service.parse(backupText).document);

    BackupChange change{BackupFileKind::knownHosts};
    for (auto it = backup.begin(); it != backup.end(); ++it)
        change.added += std::max(0, it.value() - current.value(it.key()));
    for (auto it = current.begin(); it != current.end(); ++it)
        change.removed += std::max(0, it.value() - backup.value(it.key()));
    return change;
}

// A digest of a file's first and last pages (of all of it when it is small), read through a small
// buffer; none when it cannot be read.
std::optional<QByteArray> sampleDigest(const QString& path, qint64 size) {
    constexpr qint64 page = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    FileStamp::Sha256 digest;
    const QByteArray head = file.read(size <= 2 * page ? 2 * page : page);
    if (head.isEmpty() && size > 0)
        return std::nullopt;
    digest.add(head);
    if (size > 2 * page) {
        if (!file.seek(size - page))
            return std::nullopt;
        digest.add(file.read(page));
    }
    return digest.result();
}

// As a load decodes: a byte order mark stays in the text, so a restore writes the same bytes back.
QString decodeKeepingBom(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return QString(decoder.decode(bytes));
}

} // namespace

BackupRetention BackupRetention::fromSetting(const std::optional<QString>& value) {
    BackupRetention retention;
    if (!value)
        return retention;
    static const QRegularExpression form(QStringLiteral("\\A(last|days):([0-9]{1,6})\\z"));
    const QRegularExpressionMatch match = form.match(*value);
    if (!match.hasMatch())
        return retention;
    const int number = match.captured(2).toInt();
    if (number < 1)
        return retention;
    if (match.captured(1) == QLatin1String("last")) {
        retention.mode = Mode::lastCount;
        retention.count = number;
    } else {
        retention.mode = Mode::newerThanDays;
        retention.days = number;
    }
    return retention;
}

QString BackupRetention::toSetting() const {
    switch (mode) {
    case Mode::lastCount:
        return QStringLiteral("last:%1").arg(std::max(1, count));
    case Mode::newerThanDays:
        return QStringLiteral("days:%1").arg(std::max(1, days));
    case Mode::all:
        break;
    }
    return QStringLiteral("all");
}

BackupStore::BackupStore(std::shared_ptr<FileManager> fileManager) : m_fileManager(std::move(fileManager)) {}

bool BackupStore::isBackupName(const QString& fileName, const QString& of) {
    return matchBackupName(fileName, of).hasMatch();
}

std::optional<QDateTime> BackupStore::timeInName(const QString& fileName, const QString& of) {
    const QRegularExpressionMatch match = matchBackupName(fileName, of);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6), number(7));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime made(date, time);
    // A time that the clock skipped (the start of summer time) comes out moved; the name then does
    // not say when the backup was made.
    if (!made.isValid() || made.date() != date || made.time() != time)
        return std::nullopt;
    return made;
}

QList<BackupInfo> BackupStore::list(const QString& filePath) const {
    const QFileInfo file(filePath);
    const QString of = file.fileName();
    QList<BackupInfo> backups;
    if (of.isEmpty())
        return backups;
    const QDir directory = file.absoluteDir();
    const QStringList names =
        directory.entryList({of + QStringLiteral(".backup-*")},
                            QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isBackupName(name, of))
            continue;
        BackupInfo backup;
        backup.fileName = name;
        backup.path = directory.filePath(name);
        const QFileInfo info(backup.path);
        if (isRegularFile(info))
            backup.size = info.size();
        else
            backup.problem = BackupProblem::notRegularFile;
        if (std::optional<QDateTime> time = timeInName(name, of)) {
            backup.time = *time;
        } else {
            backup.time = info.lastModified();
            backup.timeFromName = false;
        }
        backups.append(std::move(backup));
    }
    std::sort(backups.begin(), backups.end(), [](const BackupInfo& a, const BackupInfo& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.fileName > b.fileName;
    });
    return backups;
}

std::optional<QByteArray> BackupStore::readBytes(const QString& path) const {
    auto read = m_fileManager->readFile(path);
    if (!read)
        return std::nullopt;
    return std::move(read).value();
}

Result<QString, PlatformError> BackupStore::readText(const QString& backupPath) const {
    const QFileInfo info(backupPath);
    if (!info.exists() && !info.isSymLink())
        return PlatformError{tr("De backup %1 bestaat niet meer.").arg(backupPath)};
    if (!isRegularFile(info) || !isBackupName(info.fileName(), ownerName(info.fileName())))
        return PlatformError{tr("%1 is geen gewoon bestand en kan niet worden teruggezet.").arg(backupPath)};
    auto read = m_fileManager->readFile(backupPath);
    if (!read) {
        // Gone between the look and the read.
        if (!QFileInfo::exists(backupPath))
            return PlatformError{tr("De backup %1 bestaat niet meer.").arg(backupPath)};
        return read.error();
    }
    const QByteArray& bytes = read.value();
    if (text_scan::firstMalformedUtf8(bytes.constData(), bytes.size()) >= 0)
        return PlatformError{tr("%1 is geen geldige UTF-8 tekst en kan niet worden teruggezet.").arg(backupPath)};
    return decodeKeepingBom(bytes);
}

Result<QString, PlatformError> BackupStore::readCurrentText(const QString& filePath) const {
    if (!QFileInfo(filePath).exists())
        return QString();
    auto read = m_fileManager->readFile(filePath);
    if (!read)
        return read.error();
    const QByteArray& bytes = read.value();
    if (text_scan::firstMalformedUtf8(bytes.constData(), bytes.size()) >= 0)
        return PlatformError{tr("%1 is geen geldige UTF-8 tekst.").arg(filePath)};
    return decodeKeepingBom(bytes);
}

void BackupStore::inspect(BackupInfo& backup) const {
    if (backup.problem)
        return;
    const QFileInfo info(backup.path);
    if (!isRegularFile(info)) {
        backup.problem = info.exists() || info.isSymLink() ? BackupProblem::notRegularFile : BackupProblem::unreadable;
        return;
    }
    const std::optional<QByteArray> bytes = readBytes(backup.path);
    if (!bytes)
        backup.problem = BackupProblem::unreadable;
    else if (text_scan::firstMalformedUtf8(bytes->constData(), bytes->size()) >= 0)
        backup.problem = BackupProblem::notUtf8;
}

BackupChange BackupStore::compare(BackupFileKind kind, const QString& currentText, const QString& backupText) {
    BackupChange change = kind == BackupFileKind::config ? compareConfigs(currentText, backupText)
                                                         : compareKnownHosts(currentText, backupText);
    change.sameText = currentText == backupText;
    return change;
}

QString BackupStore::describe(const BackupChange& change) {
    if (change.sameText)
        return tr("Gelijk aan het huidige bestand");
    if (change.kind == BackupFileKind::config) {
        if (change.added == 0 && change.removed == 0 && change.changed == 0)
            return tr("Hosts gelijk; de tekst verschilt elders");
        return tr("Hosts: %1 erbij, %2 eraf, %3 gewijzigd").arg(change.added).arg(change.removed).arg(change.changed);
    }
    if (change.added == 0 && change.removed == 0)
        return tr("Sleutels gelijk; de tekst verschilt elders");
    return tr("Sleutels: %1 erbij, %2 eraf").arg(change.added).arg(change.removed);
}

QString BackupStore::describe(BackupProblem problem) {
    switch (problem) {
    case BackupProblem::notRegularFile:
        return tr("Geen gewoon bestand");
    case BackupProblem::notUtf8:
        return tr("Geen geldige UTF-8 tekst");
    case BackupProblem::unreadable:
        break;
    }
    return tr("Niet te lezen");
}

BackupStore::Totals BackupStore::totals(const QList<BackupInfo>& backups) {
    Totals totals;
    for (const BackupInfo& backup : backups) {
        ++totals.count;
        totals.bytes += backup.size;
    }
    return totals;
}

template <typename Candidate>
QList<BackupInfo> BackupStore::chooseRemovable(const QString& filePath, const QList<BackupInfo>& backups,
                                               Candidate isCandidate) const {
    QList<qsizetype> candidates;
    // The newest stays whatever the choice: it is the undo of the last save. Something else that
    // merely carries a newer backup name (a directory, a link) does not take its place.
    bool newestSeen = false;
    for (qsizetype i = 0; i < backups.size(); ++i) {
        if (backups[i].problem)
            continue;
        if (newestSeen && isCandidate(backups[i]))
            candidates.append(i);
        newestSeen = true;
    }
    if (candidates.isEmpty())
        return {};

    // The files whose texts are compared: the file itself (position -1) and every regular backup.
    struct Compared {
        qsizetype position;
        QString path;
        qint64 size;
    };
    QList<Compared> compared;
    const QFileInfo file(filePath);
    if (file.exists())
        compared.append({-1, filePath, file.size()});
    for (qsizetype i = 0; i < backups.size(); ++i) {
        if (!backups[i].problem)
            compared.append({i, backups[i].path, backups[i].size});
    }

    // Two texts can only be the same when their sizes are, and then their first and last pages: a
    // file whose size or pages nothing else shares is known to be the only one of its text without
    // reading it whole. Backups of edits mostly differ there, so a save beside years of backups of a
    // large file reads little.
    QHash<qint64, int> sizeCount;
    for (const Compared& item : std::as_const(compared))
        ++sizeCount[item.size];
    QHash<qsizetype, QByteArray> sampleOf;
    QHash<QByteArray, int> sampleCount;
    for (const Compared& item : std::as_const(compared)) {
        if (sizeCount.value(item.size) < 2)
            continue;
        if (std::optional<QByteArray> sample = sampleDigest(item.path, item.size)) {
            sampleOf.insert(item.position, *sample);
            ++sampleCount[*sample];
        }
    }
    // What a text is known by: its digest where another file may hold the same, else a token of its own.
    // None when it cannot be read.
    const auto identity = [&](const Compared& item) -> std::optional<QByteArray> {
        const auto sample = sampleOf.constFind(item.position);
        if (sizeCount.value(item.size) < 2 || (sample != sampleOf.constEnd() && sampleCount.value(*sample) < 2))
            return QByteArray("only:") + item.path.toUtf8();
        if (sample == sampleOf.constEnd())
            return std::nullopt;
        FileStamp::Sha256 digest;
        if (!m_fileManager->readFileInPieces(item.path, [&digest](QByteArrayView piece) { digest.add(piece); }))
            return std::nullopt;
        return digest.result();
    };

    // The texts that stay on disk whatever is removed: the file's own, and those of the backups kept.
    const QSet<qsizetype> candidateSet(candidates.cbegin(), candidates.cend());
    QSet<QByteArray> kept;
    QHash<qsizetype, const Compared*> byPosition;
    for (const Compared& item : std::as_const(compared)) {
        byPosition.insert(item.position, &item);
        if (candidateSet.contains(item.position))
            continue;
        if (const std::optional<QByteArray> id = identity(item))
            kept.insert(*id);
    }

    // Newest first, so that of several copies of one text the newest is the one that stays.
    QList<BackupInfo> removable;
    for (qsizetype i : std::as_const(candidates)) {
        const std::optional<QByteArray> id = identity(*byPosition.value(i));
        if (!id)
            continue; // what cannot be read cannot be shown to be a copy
        if (kept.contains(*id))
            removable.append(backups[i]);
        else
            kept.insert(*id);
    }
    return removable;
}

QList<BackupInfo> BackupStore::removable(const QString& filePath, const BackupRetention& policy,
                                         const QDateTime& now) const {
    switch (policy.mode) {
    case BackupRetention::Mode::all:
        return {};
    case BackupRetention::Mode::lastCount: {
        // Counted among the backups that are files, the newest first, as list() gives them.
        const QList<BackupInfo> backups = list(filePath);
        const qsizetype keep = std::max(1, policy.count);
        qsizetype counted = 0;
        QSet<QString> beyond;
        for (const BackupInfo& backup : backups) {
            if (!backup.problem && ++counted > keep)
                beyond.insert(backup.fileName);
        }
        if (beyond.isEmpty())
            return {};
        return chooseRemovable(filePath, backups,
                               [&](const BackupInfo& backup) { return beyond.contains(backup.fileName); });
    }
    case BackupRetention::Mode::newerThanDays: {
        const QDateTime cutoff = now.addDays(-std::max(1, policy.days));
        return chooseRemovable(filePath, list(filePath),
                               [&](const BackupInfo& backup) { return backup.time < cutoff; });
    }
    }
    return {};
}

QList<BackupInfo> BackupStore::removableOlderThan(const QString& filePath, const QDateTime& before) const {
    return chooseRemovable(filePath, list(filePath), [&](const BackupInfo& backup) { return backup.time < before; });
}

BackupStore::Removal BackupStore::remove(const QList<BackupInfo>& backups) const {
    Removal removal;
    for (const BackupInfo& backup : backups) {
        const QFileInfo info(backup.path);
        const bool stillOurs = isRegularFile(info) && info.fileName() == backup.fileName &&
                               isBackupName(backup.fileName, ownerName(backup.fileName)) && info.size() == backup.size;
        QFile file(backup.path);
        if (stillOurs && file.remove()) {
            removal.removed.append(backup);
            continue;
        }
        removal.failed.append(backup);
        if (removal.firstError.isEmpty()) {
            removal.firstError = stillOurs
                                     ? tr("Kan %1 niet verwijderen: %2").arg(backup.path, file.errorString())
                                     : tr("%1 is veranderd sinds het werd getoond en blijft staan.").arg(backup.path);
        }
    }
    return removal;
}

BackupStore::Removal BackupStore::applyRetention(const QString& filePath, const BackupRetention& policy,
                                                 const QDateTime& now) const {
    if (policy.mode == BackupRetention::Mode::all)
        return {};
    return remove(removable(filePath, policy, now));
}

QString BackupStore::describe(const Removal& removal) {
    if (!removal.failed.isEmpty())
        return tr("Oude backups niet allemaal opgeruimd: %1").arg(removal.firstError);
    if (removal.removed.isEmpty())
        return QString();
    return tr("%n oudere backup(s) opgeruimd.", nullptr, int(removal.removed.size()));
}

BackupStore::Removal applyBackupRetention(FileManager& files, const QString& filePath,
                                          const std::optional<QString>& setting, const QDateTime& now) {
    const BackupRetention policy = BackupRetention::fromSetting(setting);
    if (policy.mode == BackupRetention::Mode::all)
        return {};
    // The caller owns the file manager and outlives this call: a pointer that shares no ownership.
    const BackupStore store(std::shared_ptr<FileManager>(std::shared_ptr<FileManager>(), &files));
    return store.applyRetention(filePath, policy, now);
}
