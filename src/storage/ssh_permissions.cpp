// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "ssh_permissions.h"

#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Texts {
    Q_DECLARE_TR_FUNCTIONS(PermissionFinding)
};

// Debian's ssh (and its derivatives') lets the group write when the group is the owner's alone: their
// primary group with no other members, or a group whose one member is the owner. Elsewhere any group
// write is refused.
bool groupIsOwnersAlone(const struct stat& info) {
#if defined(__linux__)
    const struct passwd* owner = ::getpwuid(info.st_uid);
    if (!owner)
        return false;
    const QByteArray name = owner->pw_name;
    const gid_t primary = owner->pw_gid;
    const struct group* group = ::getgrgid(info.st_gid);
    if (!group)
        return false;
    if (!group->gr_mem[0])
        return primary == group->gr_gid;
    return !group->gr_mem[1] && name == group->gr_mem[0];
#else
    Q_UNUSED(info);
    return false;
#endif
}

// What ssh accepts of a file it reads: owned by the user or root, writable by no one else.
bool sshAccepts(const struct stat& info, uid_t user) {
    if (info.st_uid != 0 && info.st_uid != user)
        return false;
    if ((info.st_mode & S_IWOTH) != 0)
        return false;
    return (info.st_mode & S_IWGRP) == 0 || groupIsOwnersAlone(info);
}

QString octal(int mode) {
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

} // namespace

QString PermissionFinding::description() const {
    switch (kind) {
    case Kind::configNotOwned:
        return Texts::tr("Bad owner or permissions on %1: het is van uid %2, niet van jou of root; ssh weigert de "
                         "configuratie. Maak het van jezelf (chown).")
            .arg(path, QString::number(owner));
    case Kind::configWritableByOthers:
        return Texts::tr("Bad owner or permissions on %1: modus %2 laat anderen schrijven; ssh weigert de "
                         "configuratie. Haal het schrijfrecht van groep en anderen weg (chmod go-w).")
            .arg(path, octal(mode));
    case Kind::folderNotOwned:
        return Texts::tr("%1 is van uid %2, niet van jou of root: die gebruiker kan wat ssh leest vervangen.")
            .arg(path, QString::number(owner));
    case Kind::folderWritableByOthers:
        return Texts::tr("%1 heeft modus %2: groep of anderen kunnen er bestanden vervangen. Haal dat "
                         "schrijfrecht weg (chmod go-w).")
            .arg(path, octal(mode));
    case Kind::knownHostsNotWritable:
        return Texts::tr("ssh kan geen hostsleutels toevoegen aan %1 (van uid %2, modus %3).")
            .arg(path, QString::number(owner), octal(mode));
    }
    return QString();
}

QList<PermissionFinding> permissionFindings(const QString& sshDirectory, const QStringList& configFiles,
                                            const QString& knownHostsPath, uid_t user) {
    QList<PermissionFinding> findings;
    const auto statOf = [](const QString& path, struct stat& info) {
        return ::stat(QFile::encodeName(path).constData(), &info) == 0;
    };
    const auto trusted = [user](uid_t owner) { return owner == user || owner == 0; };

    struct stat info;
    if (statOf(sshDirectory, info)) {
        const int mode = int(info.st_mode & 07777);
        if (!trusted(info.st_uid))
            findings.append({PermissionFinding::Kind::folderNotOwned, sshDirectory, info.st_uid, mode});
        // A sticky folder (like /tmp) lets no one replace another's file.
        else if ((info.st_mode & 022) != 0 && (info.st_mode & S_ISVTX) == 0)
            findings.append({PermissionFinding::Kind::folderWritableByOthers, sshDirectory, info.st_uid, mode});
    }
    for (const QString& path : configFiles) {
        if (!statOf(path, info))
            continue;
        const int mode = int(info.st_mode & 07777);
        if (!trusted(info.st_uid))
            findings.append({PermissionFinding::Kind::configNotOwned, path, info.st_uid, mode});
        else if (!sshAccepts(info, user))
            findings.append({PermissionFinding::Kind::configWritableByOthers, path, info.st_uid, mode});
    }
    if (statOf(knownHostsPath, info)) {
        // As the kernel decides for the user: owner bits for the owner, group bits for a member, the
        // rest for everyone else; root writes anything.
        bool writable = user == 0;
        if (!writable && info.st_uid == user)
            writable = (info.st_mode & S_IWUSR) != 0;
        else if (!writable)
            writable = (info.st_mode & S_IWOTH) != 0 || (info.st_gid == ::getegid() && (info.st_mode & S_IWGRP));
        if (!writable)
            findings.append({PermissionFinding::Kind::knownHostsNotWritable, knownHostsPath, info.st_uid,
                             int(info.st_mode & 07777)});
    }
    return findings;
}
