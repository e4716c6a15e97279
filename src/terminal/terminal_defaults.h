// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "terminal_app.h"
#include "terminal_launching.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// The platform's own discovery and launcher, as the application composes them. The clipboard and
// the URL opener need Qt Gui, which the core does not link, so the application shell passes them in.
using ClipboardSetter = std::function<void(const QString& text)>;
using UriOpener = std::function<bool(const QUrl& url)>;

std::shared_ptr<TerminalDiscovering> makeDefaultTerminalDiscovery();
std::shared_ptr<TerminalLaunching> makeDefaultTerminalLauncher(ClipboardSetter clipboardSetter, UriOpener uriOpener);
