// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class SSHConfigParser;
class SSHFileService;

// A file the configuration pulls in with Include, as it was read.
struct IncludedFile {
    QString path;        // absolute
    QString displayName; // relative to ~/.ssh when it lies there ("config.d/work"), else the path
    QString text;

    bool operator==(const IncludedFile&) const = default;
};

// A block of an included file.
struct IncludedHost {
    SSHHost host;
    qsizetype file = 0; // position in IncludedHosts::files()

    bool operator==(const IncludedHost&) const = default;
};

// The hosts of the files the configuration includes, read-only: they are shown, searched and connected
// to, never edited or written. Read once per load or parse of the configuration (the files are followed
// as ssh follows them: "~" and relative paths against ~/.ssh, globs sorted, a depth limit, missing files
// left out), so a keystroke never touches the disk.
class IncludedHosts {
public:
    IncludedHosts() = default;

    // The included files of `configText` (which lives at `configPath`) and their blocks. A file that
    // cannot be read or decoded is left out, as ssh leaves out a missing one.
    static IncludedHosts read(const QString& configText, const QString& configPath, const QString& homeDirectory,
                              const SSHFileService& files, const SSHConfigParser& parser);

    const QList<IncludedFile>& files() const { return m_files; }
    // In reading order: file by file, each file's blocks in their order.
    const QList<IncludedHost>& hosts() const { return m_hosts; }
    bool isEmpty() const { return m_hosts.isEmpty(); }
    std::optional<qsizetype> indexOf(const QUuid& id) const;

    // The host list's search and group rules: the trimmed search text, case-insensitively, in the
    // patterns (a Match block's criteria), the groups, or an option's key and value; the group filter
    // (anything but `allGroupsValue`) names one of the host's groups, case-insensitively.
    bool passesFilters(qsizetype at, const QString& searchText, const QString& selectedGroup,
                       const QString& allGroupsValue) const;
    // The positions of the hosts that pass, in order; one pass, with the texts lower-cased at reading.
    QList<qsizetype> filtered(const QString& searchText, const QString& selectedGroup,
                              const QString& allGroupsValue) const;

    // `path` as the list names it: relative to `sshDirectory` when it lies inside it.
    static QString displayNameOf(const QString& path, const QString& sshDirectory);

    bool operator==(const IncludedHosts&) const = default;

private:
    QList<IncludedFile> m_files;
    QList<IncludedHost> m_hosts;
    QList<QStringList> m_searchFields; // per host, lower-cased: patterns or criteria, groups, "key value"s

    bool passes(qsizetype at, const QString& loweredQuery, const QString& selectedGroup,
                const QString& allGroupsValue) const;
};
