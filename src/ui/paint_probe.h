// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

// A window-level timing aid for benchmarks that drive the real app with X key events. When
// TORVANE_PAINT_PROBE is set (a file descriptor number, or a file path to append to), the app writes
// one line per frame it hands to the screen (nothing otherwise):
//   frame <CLOCK_MONOTONIC ns, after the flush> focus=<object name or -> <named widgets painted>
// Each painted widget is named by itself or by its nearest ancestor that has an object name (a list's
// viewport counts as the list, as do Qt's other named parts), so a driver can tell the frame that shows
// a search's rows from the one that only shows the typed letter.
namespace paint_probe {

// Call once, after the QApplication is made and before the first window is shown.
void installFromEnvironment();

} // namespace paint_probe
