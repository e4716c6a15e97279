// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "desktop_entry.h"

#include "text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Turns the text of a .desktop file into the few values needed to start a program, and looks such
// files and programs up in the XDG and PATH folders. An Exec value is decoded in two passes:
// parse() undoes the string escapes through unescapedValue(), then desktopExecArguments() applies
// the quoting and drops the field codes, so it must be given text that is already unescaped.
// XdgEnvironment holds the search folders as plain values, and its find methods test the disk on
// each call and return the first match. Failures come back as an empty optional, without a reason.
QString unescapedValue(QStringView value) {
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has no partner and is kept as an ordinary character; this
        // test also keeps the ++i below within range.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            result.append(QLatin1Char(' '));
            break;
        case 'n':
            result.append(QLatin1Char('\n'));
            break;
        case 't':
            result.append(QLatin1Char('\t'));
            break;
        case 'r':
            result.append(QLatin1Char('\r'));
            break;
        // A doubled backslash becomes one, so `"\\$x"` in the file reaches desktopExecArguments()
        // as `"\$x"` and ends up as the argument `$x`.
        case '\\':
            result.append(QLatin1Char('\\'));
            break;
        default:
            // Not a string escape: left for the Exec quoting rules (\" \$ \`) or kept as written.
            result.append(c);
            result.append(next);
            break;
        }
    }
    return result;
}

// The match is case-sensitive: `True`, `1` and an empty value all count as false.
bool isTrue(QStringView value) {
    return text::trimmed(value) == QLatin1String("true");
}

bool isFieldCode(QChar c) {
    return QStringView(u"fFuUdDnNickvm").contains(c);
}

// Removes the field codes from one argument; "%%" becomes "%". `onlyFieldCode` tells whether the
// argument was nothing but a single field code (such an argument disappears entirely).
QString withoutFieldCodes(const QString& argument, bool& onlyFieldCode) {
    // Decided on the raw argument, because afterwards both `%f` and a deliberately empty `""` are
    // empty text; the caller drops the first and keeps the second.
    onlyFieldCode = argument.size() == 2 && argument[0] == QLatin1Char('%') && isFieldCode(argument[1]);
    QString result;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        // A `%` at the very end stays as it is. Elsewhere it takes the next character with it,
        // known code or not: `--x=%f` gives `--x=` and `50%%` gives `50%`.
        if (argument[i] == QLatin1Char('%') && i + 1 < argument.size()) {
            const QChar code = argument[++i];
            if (code == QLatin1Char('%')) {
                result.append(QLatin1Char('%'));
            }
            continue; // every other field code stands for files, URLs, icons or names we do not pass
        }
        result.append(argument[i]);
    }
    return result;
}

QStringList absolutePaths(const QStringList& paths) {
    QStringList result;
    for (const QString& p : paths) {
        // Empty pieces fail this test too, so an unset variable, which splits into one empty
        // string, yields an empty list.
        if (QDir::isAbsolutePath(p)) {
            result.append(p);
        }
    }
    return result;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(QStringView content) {
    DesktopEntry entry;
    bool inEntryGroup = false;
    bool foundGroup = false;
    QStringList seenKeys;
    for (const QStringView rawLine : text::splitLines(content)) {
        const QStringView line = text::trimmed(rawLine);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            if (inEntryGroup) {
                break; // the keys we need live in the first group only
            }
            // Groups that stand before the wanted one are passed over; the first header after it
            // ends the loop.
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            foundGroup = foundGroup || inEntryGroup;
            continue;
        }
        if (!inEntryGroup) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops lines without `=` and lines that start with it, whose key would be empty. Only the
        // first `=` separates, so `Exec=env A=1 foo` keeps `env A=1 foo` as its value.
        if (equals <= 0) {
            continue;
        }
        const QString key = text::trimmedString(line.left(equals));
        const QStringView value = text::trimmed(line.mid(equals + 1));
        if (seenKeys.contains(key)) {
            continue; // a repeated key is a fault of the file; the first one counts
        }
        seenKeys.append(key);
        // The whole key is compared, so `Name[nl]` is a different key and cannot take the place of
        // `Name`.
        if (key == QLatin1String("Type")) {
            entry.type = unescapedValue(value);
        } else if (key == QLatin1String("Name")) {
            entry.name = unescapedValue(value);
        } else if (key == QLatin1String("Exec")) {
            entry.exec = unescapedValue(value);
        } else if (key == QLatin1String("TryExec")) {
            entry.tryExec = unescapedValue(value);
        } else if (key == QLatin1String("Hidden")) {
            entry.hidden = isTrue(value);
        } else if (key == QLatin1String("NoDisplay")) {
            entry.noDisplay = isTrue(value);
        }
    }
    // A group that lacks the keys still gives an entry, with empty strings and false flags, so
    // callers must test the fields they need.
    if (!foundGroup) {
        return std::nullopt;
    }
    return entry;
}

// Scans the text once, collecting one argument in `current` until an unquoted blank ends it. For
// example, `foo "a b" %U` gives `foo` and `a b`; the `%U` vanishes in finish().
std::optional<QStringList> desktopExecArguments(QStringView exec) {
    QStringList arguments;
    QString current;
    // Kept apart from current.isEmpty(), so that `""` still produces an empty argument while a run
    // of blanks produces none.
    bool inArgument = false;
    bool quoted = false;
    const auto finish = [&] {
        if (!inArgument) {
            return;
        }
        bool onlyFieldCode = false;
        const QString argument = withoutFieldCodes(current, onlyFieldCode);
        if (!onlyFieldCode) {
            arguments.append(argument);
        }
        current.clear();
        inArgument = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Inside quotes a backslash escapes only these four characters; before anything else,
            // and outside quotes, it is an ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                current.append(exec[++i]);
            } else if (c == QLatin1Char('"')) {
                // This ends the quoting but not the argument: `"a b"c` is the single argument `a
                // bc`.
                quoted = false;
            } else {
                current.append(c);
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            finish();
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else {
            current.append(c);
            inArgument = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    // The last argument has no blank behind it that would have ended it.
    finish();
    // The first argument is the program, so a returned list can be used with first() without
    // another check.
    if (arguments.isEmpty() || arguments.first().isEmpty()) {
        return std::nullopt;
    }
    return arguments;
}

XdgEnvironment XdgEnvironment::fromProcessEnvironment(const QProcessEnvironment& environment,
                                                      const QString& homeDirectory) {
    XdgEnvironment result;
    const QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // Relative values are invalid and must be ignored.
    result.dataHome = QDir::isAbsolutePath(dataHome) ? dataHome : homeDirectory + QStringLiteral("/.local/share");
    result.dataDirs = absolutePaths(environment.value(QStringLiteral("XDG_DATA_DIRS")).split(QLatin1Char(':')));
    // One absolute entry is enough to keep the defaults out; they replace the list and do not
    // extend it.
    if (result.dataDirs.isEmpty()) {
        result.dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    }
    // There is no fallback here: with an empty list findExecutable() accepts absolute paths only.
    result.path = absolutePaths(environment.value(QStringLiteral("PATH")).split(QLatin1Char(':')));
    result.currentDesktop = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    return result;
}

XdgEnvironment XdgEnvironment::fromSystem() {
    return fromProcessEnvironment(QProcessEnvironment::systemEnvironment(), QDir::homePath());
}

QStringList XdgEnvironment::applicationDirectories() const {
    QStringList directories;
    // An environment filled in by hand may leave this empty, which would otherwise add
    // `/applications` at the root.
    if (!dataHome.isEmpty()) {
        directories.append(dataHome + QStringLiteral("/applications"));
    }
    for (const QString& dir : dataDirs) {
        directories.append(dir + QStringLiteral("/applications"));
    }
    return directories;
}

std::optional<QString> XdgEnvironment::findDesktopFile(const QString& id) const {
    // With a slash the ID could point outside the folder being searched.
    if (id.isEmpty() || id.contains(QLatin1Char('/'))) {
        return std::nullopt;
    }
    for (const QString& directory : applicationDirectories()) {
        const QString candidate = directory + QLatin1Char('/') + id + QStringLiteral(".desktop");
        // Only existence counts here, so a hidden entry in an early folder still masks a visible
        // one in a later folder.
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<QString> XdgEnvironment::findExecutable(const QString& program) const {
    const auto isExecutableFile = [](const QString& file) {
        const QFileInfo info(file);
        // Folders usually carry the execute permission as well, so that test alone would accept
        // them.
        return info.isFile() && info.isExecutable();
    };
    if (program.isEmpty()) {
        return std::nullopt;
    }
    if (QDir::isAbsolutePath(program)) {
        return isExecutableFile(program) ? std::optional<QString>(program) : std::nullopt;
    }
    // A relative path such as `bin/foo` would depend on the working directory, so it is neither
    // resolved nor searched for.
    if (program.contains(QLatin1Char('/'))) {
        return std::nullopt;
    }
    for (const QString& dir : path) {
        const QString file = dir + QLatin1Char('/') + program;
        if (isExecutableFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Desktop entries are small; a huge file at that place is not one.
    const QByteArray data = file.read(1024 * 1024);
    // Malformed UTF-8 becomes replacement characters instead of a failure, and a read that yields
    // nothing ends as a missing group.
    return DesktopEntry::parse(QString::fromUtf8(data));
}
