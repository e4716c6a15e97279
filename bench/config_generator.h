// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QString>

namespace bench {

// A client configuration shaped like a large real one: a preamble of directives and comments, section
// headings every 1,000 hosts, group comments, block comments, every tenth block switched off, blank lines
// between blocks. About eight lines per host; deterministic for a given host count.
QString generateConfig(int hostCount = 10000);

// A concrete, enabled alias near the end of generateConfig(hostCount), so ssh has to read nearly all of it.
QString configProbeAlias(int hostCount = 10000);

} // namespace bench
