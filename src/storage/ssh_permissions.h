// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Something about a file's owner or mode that makes ssh refuse it, or that lets others change what
// ssh reads.
struct PermissionFinding {
    enum class Kind {
        configNotOwned,         // owned by neither the user nor root: ssh refuses the configuration
        configWritableByOthers, // writable by its group or by anyone: ssh refuses the configuration
        folderNotOwned,         // ~/.ssh owned by neither the user nor root
        folderWritableByOthers, // ~/.ssh writable by its group or by anyone: others can replace files
        knownHostsNotWritable,  // ssh cannot add host keys to it
    };

    Kind kind = Kind::configNotOwned;
    QString path;
    uid_t owner = 0;
    int mode = 0; // permission bits

    // ssh's own words where it has them ("Bad owner or permissions on …"), with what to do about it.
    QString description() const;
    bool operator==(const PermissionFinding&) const = default;
};

// The checks ssh makes of the files it reads for `user` (readconf.c: a configuration file and every
// included one must be owned by the user or root and not writable by group or others; Debian's ssh
// lets a group that is the owner's alone write), plus the
// folder that holds them and whether known_hosts can take new keys. Missing files are no finding.
QList<PermissionFinding> permissionFindings(const QString& sshDirectory, const QStringList& configFiles,
                                            const QString& knownHostsPath, uid_t user);
