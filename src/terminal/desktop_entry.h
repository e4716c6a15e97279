// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The keys of a freedesktop desktop entry that finding and starting a terminal needs. String values
// are unescaped (\s \n \t \r \\); localized keys (Name[nl]) are not read.
struct DesktopEntry {
    QString type;
    QString name;
    QString exec;
    QString tryExec;
    bool hidden = false;
    bool noDisplay = false;

    bool operator==(const DesktopEntry&) const = default;

    // The [Desktop Entry] group of a .desktop file; none when the text has no such group.
    static std::optional<DesktopEntry> parse(QStringView text);
};

// The argument vector of an Exec value: quoting rules of the desktop entry format applied, field
// codes (%f %U %i %c %k …) removed, "%%" kept as "%". None when the value is empty or a quote is
// left open.
std::optional<QStringList> desktopExecArguments(QStringView exec);

// Where applications and executables are looked for. Taken from the process environment by the
// application, made up from temporary folders by tests.
struct XdgEnvironment {
    QString dataHome;       // $XDG_DATA_HOME, else ~/.local/share
    QStringList dataDirs;   // $XDG_DATA_DIRS, else /usr/local/share and /usr/share
    QStringList path;       // $PATH
    QString currentDesktop; // $XDG_CURRENT_DESKTOP, e.g. "ubuntu:GNOME"
    QString defaultTerminalLink = QStringLiteral("/usr/bin/x-terminal-emulator");

    bool operator==(const XdgEnvironment&) const = default;

    static XdgEnvironment fromProcessEnvironment(const QProcessEnvironment& environment, const QString& homeDirectory);
    static XdgEnvironment fromSystem();

    // dataHome's applications folder first, then each of dataDirs': earlier ones win.
    QStringList applicationDirectories() const;
    // The file of desktop-file ID `id` ("org.gnome.Terminal") in the first folder that has one.
    std::optional<QString> findDesktopFile(const QString& id) const;
    // An absolute path that is an executable file, or a bare name found in one of `path`.
    std::optional<QString> findExecutable(const QString& program) const;
};

// The desktop entry at `path`, read as UTF-8; none when it cannot be read or has no entry group.
std::optional<DesktopEntry> readDesktopEntry(const QString& path);
