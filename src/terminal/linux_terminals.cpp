// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "linux_terminals.h"

#include "host_rules.h"

#include <QCoreApplication>

// Holds the table of supported terminals and builds the arguments that make one of them run a
// shell command. The find functions pick a row by desktop ID or by executable name, and
// linuxTerminalArguments() combines that row's options with the script from keepOpenScript(). The
// command passes through layers that each have their own quoting: the terminal, sh, and printf for
// the failure note. A change in one layer must keep the escaping of the others intact.
const QList<LinuxTerminalCandidate>& linuxTerminalCandidates() {
    using F = TerminalCommandForm;
    // Built on the first call and constant afterwards, so the pointers handed out by the find
    // functions stay valid while the program runs. Row order matters twice: it is the order of
    // offering, and for two rows with the same program the first wins, so looking up `xterm` by
    // executable gives the debian-xterm row.
    static const QList<LinuxTerminalCandidate> candidates{
        {QStringLiteral("org.gnome.Terminal"),
         QStringLiteral("GNOME Terminal"),
         QStringLiteral("gnome-terminal"),
         {},
         {QStringLiteral("--")},
         F::argumentVector},
        {QStringLiteral("org.kde.konsole"),
         QStringLiteral("Konsole"),
         QStringLiteral("konsole"),
         {},
         {QStringLiteral("-e")},
         F::argumentVector},
        {QStringLiteral("xfce4-terminal"),
         QStringLiteral("Xfce Terminal"),
         QStringLiteral("xfce4-terminal"),
         {},
         {QStringLiteral("-x")},
         F::argumentVector},
        {QStringLiteral("mate-terminal"),
         QStringLiteral("MATE Terminal"),
         QStringLiteral("mate-terminal"),
         {},
         {QStringLiteral("-x")},
         F::argumentVector},
        // Tilix hands its -e value to a shell-like splitter, so the command goes as one quoted string.
        {QStringLiteral("com.gexperts.Tilix"),
         QStringLiteral("Tilix"),
         QStringLiteral("tilix"),
         {},
         {QStringLiteral("-e")},
         F::singleString},
        {QStringLiteral("terminator"),
         QStringLiteral("Terminator"),
         QStringLiteral("terminator"),
         {},
         {QStringLiteral("-x")},
         F::argumentVector},
        {QStringLiteral("kitty"), QStringLiteral("kitty"), QStringLiteral("kitty"), {}, {}, F::argumentVector},
        {QStringLiteral("Alacritty"),
         QStringLiteral("Alacritty"),
         QStringLiteral("alacritty"),
         {},
         {QStringLiteral("-e")},
         F::argumentVector},
        {QStringLiteral("org.wezfurlong.wezterm"),
         QStringLiteral("WezTerm"),
         QStringLiteral("wezterm"),
         {},
         {QStringLiteral("start"), QStringLiteral("--")},
         F::argumentVector},
        {QStringLiteral("foot"), QStringLiteral("Foot"), QStringLiteral("foot"), {}, {}, F::argumentVector},
        // Debian names xterm's entry debian-xterm; other systems ship upstream's xterm.desktop.
        {QStringLiteral("debian-xterm"),
         QStringLiteral("XTerm"),
         QStringLiteral("xterm"),
         {QStringLiteral("lxterm"), QStringLiteral("uxterm"), QStringLiteral("koi8rxterm")},
         {QStringLiteral("-e")},
         F::argumentVector},
        {QStringLiteral("xterm"),
         QStringLiteral("XTerm"),
         QStringLiteral("xterm"),
         {QStringLiteral("lxterm"), QStringLiteral("uxterm"), QStringLiteral("koi8rxterm")},
         {QStringLiteral("-e")},
         F::argumentVector},
    };
    return candidates;
}

// The ID must match exactly, including case: `Alacritty` is found, `alacritty` is not. The result
// is null for an unknown ID.
const LinuxTerminalCandidate* findLinuxTerminalCandidate(const QString& desktopId) {
    for (const LinuxTerminalCandidate& candidate : linuxTerminalCandidates()) {
        if (candidate.desktopId == desktopId) {
            return &candidate;
        }
    }
    return nullptr;
}

const LinuxTerminalCandidate* findLinuxTerminalByExecutable(const QString& executableName) {
    QString name = executableName;
    // Only a suffix is cut off, so `gnome-terminal.wrapper` becomes `gnome-terminal` before the
    // comparison with programs and aliases.
    if (name.endsWith(QLatin1String(".wrapper"))) {
        name.chop(int(qstrlen(".wrapper")));
    }
    for (const LinuxTerminalCandidate& candidate : linuxTerminalCandidates()) {
        if (candidate.program == name || candidate.aliases.contains(name)) {
            return &candidate;
        }
    }
    return nullptr;
}

namespace {

// The note shown when ssh fails, in the user's language. It becomes a printf format inside single
// quotes, so a translation's backslashes, percent signs and quotes are escaped; %1 is the status.
QString failureNoteFormat() {
    const QString note =
        QCoreApplication::translate("Terminal", "[ssh stopte met status %1. Druk op Enter om dit venster te sluiten.]");
    // Splitting first keeps the placeholder out of the percent doubling below: `100% %1` splits
    // into `100% ` and an empty part, and is joined again as `100%% %s`.
    QStringList parts = note.split(QStringLiteral("%1"));
    for (QString& part : parts) {
        // Backslashes must be doubled before quotes are replaced, because the quote replacement
        // adds a backslash meant for the shell, which must stay single.
        part.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        part.replace(QLatin1Char('%'), QStringLiteral("%%"));
        // Inside single quotes the shell has no escape, so the quote is closed, a literal one is
        // added, and the quoting is opened again.
        part.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    }
    return parts.join(QStringLiteral("%s"));
}

} // namespace

// The title is sent only when standard output is a terminal. The command runs by eval in a
// subshell, so an `exit 3` inside it ends just that subshell and 3 lands in `s`; the note is then
// shown, and after Enter the script itself exits with 3. Status 0 skips the note and the wait. The
// single quote opened before the note is closed in the last piece, which is why
// failureNoteFormat() must return text escaped for that position.
QString keepOpenScript() {
    // The window is titled with the command (an xterm title sequence, which the supported terminals read);
    // without it most of them show "sh".
    return QStringLiteral("[ -t 1 ] && printf '\\033]0;%s\\007' \"$1\"; "
                          "(eval \"$1\"); s=$?; if [ \"$s\" -ne 0 ]; then "
                          "printf '\\n") +
           failureNoteFormat() +
           QStringLiteral("' \"$s\"; "
                          "read -r reply; fi; exit \"$s\"");
}

QStringList linuxTerminalArguments(const LinuxTerminalCandidate& candidate, const QString& command) {
    // "sh" after the script is $0; the command is $1.
    const QStringList shell{QStringLiteral("sh"), QStringLiteral("-c"), keepOpenScript(), QStringLiteral("sh"),
                            command};
    // The terminal's own options come first; for kitty and foot this list is empty and `sh`
    // follows the program directly.
    QStringList arguments = candidate.commandArguments;
    if (candidate.form == TerminalCommandForm::argumentVector) {
        arguments.append(shell);
    } else {
        // Each word is quoted before joining, so that the terminal's splitter can recover the same
        // five words. Tilix thus gets two arguments, `-e` and one string, where xterm gets six.
        QStringList quoted;
        for (const QString& word : shell) {
            quoted.append(rules::shellQuoted(word));
        }
        arguments.append(quoted.join(QLatin1Char(' ')));
    }
    return arguments;
}
