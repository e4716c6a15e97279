// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "health_check.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

// `torvane check [--json] [--config FILE]`: the health check on the command line, for scripts and CI.
// Prints one line per finding, "FILE:LINE: SEVERITY: MESSAGE" as compilers do (or a JSON document), and
// returns 0 when nothing is worse than a warning, 1 when something is, 2 for a wrong command line.
// Needs no display: it only reads files and runs OpenSSH's tools.
//
// `arguments`: what follows "check". `homeDirectory`: whose ~/.ssh is checked.
int runCheckCommand(const QStringList& arguments, const QString& homeDirectory, QTextStream& out, QTextStream& err);

// The same with every location and program given, for tests.
int runCheckCommand(const QStringList& arguments, const HealthCheck::Setup& setup, QTextStream& out, QTextStream& err);

class CheckCommand {
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    static QString usage();
};
