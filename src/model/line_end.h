// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

// How a file ends its lines, so that a save writes them back the way they were read. OpenSSH ends a
// line at LF; a CR right before it is part of the line end.
enum class LineEnd { lf, crLf };
