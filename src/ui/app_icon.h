// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QIcon>
#include <QImage>

// The drawn application icon: a near-black rounded square with a red border and a red shell prompt
// (chevron and underscore), drawn on a size x size image (512 is the reference geometry).
QImage drawAppIcon(int size = 512);

// The resource ":/AppIcon" when it loads as an image, else the drawn icon.
QIcon applicationIcon();

// The image at `path` when it loads, else the drawn icon at the usual icon sizes.
QIcon iconFromImageFileOrDrawn(const QString& path);
