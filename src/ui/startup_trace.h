// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

class QWidget;

// Time marks of the start, written to stderr when TORVANE_STARTUP_TRACE is set (nothing otherwise):
//   startup <mark> <wall clock, microseconds since the epoch> <milliseconds since the first mark>
// The wall clock lets a script that started the process add the time before main() (exec, loading
// the libraries). With TORVANE_STARTUP_TRACE=quit the app quits after its first paint, so that a
// profiler or a timing loop sees the whole start and nothing after it.
namespace startup_trace {

bool enabled();
void mark(const char* name);
// Marks "first-paint" once `window` has painted and its pixels have been handed to the screen.
void markFirstPaint(QWidget* window);

} // namespace startup_trace
