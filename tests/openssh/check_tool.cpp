// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// `torvane check` on its own, with the home to check as the first argument: the tests run it as a
// separate process without any display, as a script or CI job would.

#include "check_command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() < 2) {
        err << "usage: torvane_check_tool HOME [check arguments]\n";
        return 2;
    }
    return runCheckCommand(arguments.mid(2), arguments.at(1), out, err);
}
