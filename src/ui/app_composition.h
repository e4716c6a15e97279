// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QSettings;
class SSHConfigViewModel;

// Where the one editor state finds its files and its user defaults. The defaults are the real ones;
// tests, benchmarks and the screenshot tool pass a scratch home and a scratch settings file so that
// nothing they do can reach the user's own ~/.ssh or preferences.
struct AppCompositionOptions {
    // Home directory whose .ssh/config and .ssh/known_hosts are edited; empty means the user's home.
    QString home;
    // INI file for the user defaults; empty means the platform's own store for this application.
    QString settingsFile;
    // Files to edit in place of <home>/.ssh/config and <home>/.ssh/known_hosts (the command line's
    // --config and --known-hosts); empty means the standard location. OpenSSH still judges them with
    // the home above, where their relative Include paths and ~ point.
    QString configPath;
    QString knownHostsPath;
};

// Names the application for QSettings, the desktop shell and the window manager, all with the one
// reverse-DNS id (TORVANE_APP_ID). Call once, right after the application object is made and before
// anything reads settings; with a plain QCoreApplication only the names settings use are set.
void configureApplicationIdentity();

// The file service, terminal discovery, launcher and user defaults, handed to a new editor state,
// which discovers the terminals and loads both files before this returns. The remembered interface
// language is installed first, so the window built on it speaks that language from the start.
std::unique_ptr<SSHConfigViewModel> composeViewModel(const AppCompositionOptions& options = {});

// The user defaults as the editor state reads them (the options' settings file, else the platform's
// store for this application), for what the window keeps between runs. The platform's store takes
// over, once, what an earlier version kept under its former name.
std::unique_ptr<QSettings> makeSettings(const AppCompositionOptions& options = {});

// The donation address the build was configured with, or none.
std::optional<QUrl> configuredDonationURL();
