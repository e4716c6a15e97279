// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QString>

// The user's home directory from the user database (getpwuid(getuid())), falling back to
// QDir::homePath() when there is no entry or it has no home. Computed once per process.
QString processHomeDirectory();

// The same rule, looked up afresh (used where the home must be read on every use).
QString lookUpHomeDirectory();

// The rule itself, for tests: `databaseHome` is null when the database has no entry.
QString chooseHomeDirectory(const char* databaseHome, const QString& fallback);
