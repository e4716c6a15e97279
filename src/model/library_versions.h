// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QString>

// The versions of the libraries the running process has loaded (not those it was built against),
// as the About box names them: "3.0.15", "1.5.1".
QString openSslVersion();
QString libgit2Version();
