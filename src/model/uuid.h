// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QUuid>

// Random version-4 UUIDs from a per-thread generator seeded once from the system's entropy source.
// QUuid::createUuid() asks the kernel for every id, which dominates parsing a large known_hosts file.
QUuid newUuid();
