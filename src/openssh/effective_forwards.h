// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "ssh_forwards.h"

#include <QStringList>

class SSHConfigEvaluator;

// The forwards ssh sets up for `alias`, from every block that applies (Host * included): the local
// ones, then the remote and the dynamic ones, each in ssh's order; with its GatewayPorts. Values ssh
// would refuse are left out.
HostForwards effectiveForwards(const SSHConfigEvaluator& evaluator, const QString& alias);

// Where a connection with these forwards listens on this machine ("localhost:8080", "*:1080",
// "/tmp/app.sock"), for the line that says so before a connect; remote forwards listen on the server.
QStringList localListeners(const HostForwards& forwards);
