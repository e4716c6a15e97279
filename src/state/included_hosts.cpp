// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "included_hosts.h"

#include "host_rules.h"
#include "ssh_config_evaluator.h"
#include "ssh_config_parser.h"
#include "ssh_config_syntax.h"
#include "ssh_file_service.h"
#include "text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Builds a read-only list of host blocks from the files a configuration includes, then answers
// lookups and filter queries from memory. Reading fills three lists: the files, their hosts, and
// one set of search fields per host. Hosts and search fields share positions, so an index from a
// lookup or filter is valid for both, and each host also carries the position of its file.
// Filtering lowers the query once and then tests host by host.
QStringList searchFieldsOf(const SSHHost& host) {
    QStringList fields;
    rules::forEachSearchField(host, [&](QString field) { fields.append(std::move(field)); });
    return fields;
}

} // namespace

IncludedHosts IncludedHosts::read(const QString& configText, const QString& configPath, const QString& homeDirectory,
                                  const SSHFileService& files, const SSHConfigParser& parser) {
    IncludedHosts result;
    // Most configurations include nothing; they are spared a second reading of a large file (and the
    // look for Include lines takes a fraction of a case-insensitive search of the whole text).
    if (openssh::includeLines(configText).isEmpty())
        return result;
    const SSHConfigEvaluator evaluator(configText, configPath, homeDirectory, QString());
    const QString sshDirectory = QDir(homeDirectory).filePath(QStringLiteral(".ssh"));
    for (const QString& path : evaluator.includedFiles()) {
        auto text = files.readText(path);
        if (!text.ok())
            continue;
        // Taken before the append, so it is the position the file is about to get. Unreadable
        // files were skipped above and leave no gap in the numbering.
        const qsizetype file = result.m_files.size();
        result.m_files.append({path, displayNameOf(path, sshDirectory), text.value()});
        auto parsed = parser.parse(result.m_files.last().text);
        for (SSHHost& host : parsed.document.hosts) {
            // The fields must be collected before the next line moves the host away. Both appends
            // happen for each host, which keeps the two lists aligned.
            result.m_searchFields.append(searchFieldsOf(host));
            result.m_hosts.append({std::move(host), file});
        }
    }
    return result;
}

std::optional<qsizetype> IncludedHosts::indexOf(const QUuid& id) const {
    // A null id means no host, even if a block were to carry one.
    if (id.isNull())
        return std::nullopt;
    for (qsizetype i = 0; i < m_hosts.size(); ++i)
        if (m_hosts.at(i).host.id == id)
            return i;
    return std::nullopt;
}

bool IncludedHosts::passes(qsizetype at, const QString& loweredQuery, const QString& selectedGroup,
                           const QString& allGroupsValue) const {
    if (selectedGroup != allGroupsValue && !rules::hasGroup(m_hosts.at(at).host, selectedGroup))
        return false;
    if (loweredQuery.isEmpty())
        return true;
    const QStringList& fields = m_searchFields.at(at);
    // The comparison is case-sensitive, so it relies on query and fields both being lower-cased.
    // The query must fit within a single field; it cannot match across two.
    return std::any_of(fields.cbegin(), fields.cend(),
                       [&](const QString& field) { return field.contains(loweredQuery); });
}

bool IncludedHosts::passesFilters(qsizetype at, const QString& searchText, const QString& selectedGroup,
                                  const QString& allGroupsValue) const {
    // passes() indexes both lists unchecked, so a stale or negative position has to be stopped
    // here.
    if (at < 0 || at >= m_hosts.size())
        return false;
    return passes(at, text::lowered(text::trimmed(searchText)), selectedGroup, allGroupsValue);
}

QList<qsizetype> IncludedHosts::filtered(const QString& searchText, const QString& selectedGroup,
                                         const QString& allGroupsValue) const {
    const QString query = text::lowered(text::trimmed(searchText));
    QList<qsizetype> result;
    for (qsizetype i = 0; i < m_hosts.size(); ++i)
        if (passes(i, query, selectedGroup, allGroupsValue))
            result.append(i);
    return result;
}

QString IncludedHosts::displayNameOf(const QString& path, const QString& sshDirectory) {
    const QString relative = QDir(sshDirectory).relativeFilePath(path);
    // With /home/a/.ssh as the directory, /home/a/.ssh/config.d/work becomes config.d/work, while
    // /etc/ssh/x becomes ../../../etc/ssh/x and is therefore shown by its full path. The absolute
    // check covers paths with no relative form, such as another Windows drive.
    if (relative.startsWith(QStringLiteral("../")) || QFileInfo(relative).isAbsolute())
        return path;
    return relative;
}
