// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QString>

class ChangePreviewDialog;

// Fills the alias section of a config preview: starts an `ssh -G` comparison of the two texts that
// lives as long as the dialog, passes its results, progress and failures on, and says why when it
// cannot run (Match exec, no ssh, no private copy). `configPath` locates the home whose ~/.ssh the
// comparison reads, as ssh would.
void compareAliasesInPreview(ChangePreviewDialog& dialog, const QString& sshProgram, const QString& configPath,
                             const QString& diskText, const QString& newText);
