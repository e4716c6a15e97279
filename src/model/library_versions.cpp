// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "library_versions.h"

#include <git2/common.h>
#include <openssl/crypto.h>

// Asks each library for its version through a runtime call, because header macros would be fixed
// at build time.
QString openSslVersion() {
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION_STRING));
}

QString libgit2Version() {
    int major = 0;
    int minor = 0;
    int revision = 0;
    // Non-zero means failure; callers then get a null string, not "0.0.0".
    if (git_libgit2_version(&major, &minor, &revision) != 0)
        return QString();
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}
