// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// A line of the configuration or of a file it includes.
struct ConfigSource {
    QString file; // absolute path (the main text carries the path it is saved to)
    int line = 0; // 1-based; 0 for "no line"

    bool isValid() const { return line > 0; }
    bool operator==(const ConfigSource&) const = default;
};

// One value ssh takes for a key.
struct EffectiveValue {
    QStringList arguments; // the words as ssh reads them (quotes and escapes removed)
    QString text;          // as shown: the words joined by a space; for commands the rest of the line
    ConfigSource source;

    bool operator==(const EffectiveValue&) const = default;
};

// One key of the effective configuration, as far as the configuration sets it.
struct EffectiveOption {
    QString key;                  // lower case, as `ssh -G` prints it ("identityfile", "proxyjump")
    QList<EffectiveValue> values; // one; several for keywords that accumulate (IdentityFile, LocalForward, …)
    bool repeatable = false;
    // Match blocks whose criteria were not evaluated (exec, localnetwork…) and that set this key too: when
    // one of them matches and comes first, ssh takes its value instead.
    QList<ConfigSource> undecidedBy;

    bool operator==(const EffectiveOption&) const = default;
};

// A Match criterion this evaluator does not decide (it would need a command, the network or DNS).
struct UnevaluatedCriterion {
    ConfigSource source; // the Match line
    QString criterion;   // "exec", "localnetwork", "canonical" (after host name canonicalisation)…

    bool operator==(const UnevaluatedCriterion&) const = default;
};

// What ssh does for one name, from our own reading of the files.
struct EffectiveConfig {
    QString alias;
    QList<EffectiveOption> options;           // in the order ssh first sets them
    QList<ConfigSource> appliedBlocks;        // the Host and Match lines whose options applied
    QList<UnevaluatedCriterion> notEvaluated; // Match blocks treated as not matching
    bool finalPass = false; // ssh reads the files a second time (Match final/canonical, canonicalisation)

    const EffectiveOption* option(QStringView key) const;
    bool operator==(const EffectiveConfig&) const = default;
};

// A Host or Match block of the configuration or of an included file.
struct ConfigBlock {
    ConfigSource source; // its Host or Match line
    bool isMatch = false;
    QString header;       // the line's arguments as written ("web-1 web-2", "host *.internal")
    QStringList patterns; // Host: the patterns; Match: empty
    int includeDepth = 0; // 0 in the main text

    bool operator==(const ConfigBlock&) const = default;
};

// An option line of a Host block that ssh uses for none of the block's names, because an earlier
// block that also matches sets the key first.
struct ShadowedOption {
    ConfigSource option; // the unused line
    QString key;
    ConfigSource block;            // its Host line
    ConfigSource overriddenBy;     // the line whose value ssh takes instead (the first name's, when they differ)
    ConfigSource overridingBlock;  // that line's Host/Match line; invalid for the lines before the first block
    QString overridingBlockHeader; // "Host *", "Match all", or empty for the lines before the first block

    bool operator==(const ShadowedOption&) const = default;
};

// Something in the files ssh would refuse or ignore; the evaluation carries on past it.
struct ConfigDiagnostic {
    enum class Kind { UnknownKeyword, MissingArgument, InvalidQuotes, BadMatch, IncludeTooDeep, UnreadableInclude };
    Kind kind;
    ConfigSource source;
    QString detail; // the keyword, criterion or path concerned

    bool operator==(const ConfigDiagnostic&) const = default;
};

// Our own evaluation of OpenSSH's client configuration rules on a configuration text (the saved file or
// unsaved edits) and the files it includes:
// - lines and words as readconf.c reads them (LF ends a line; keyword, optional "=", quoted arguments);
// - Host pattern lists with "*", "?" and "!" negation, matched case-sensitively against the name as
//   given, as ssh does; Match host/originalhost (case-insensitive), user, localuser, all, canonical and
//   final evaluated, other criteria reported as not evaluated and treated as not matching;
// - first value wins; IdentityFile, CertificateFile, Local/Remote/DynamicForward and SendEnv accumulate
//   (SendEnv "-pattern" removes, duplicates of files and forwards are dropped, ClearAllForwardings clears);
//   ProxyJump and ProxyCommand exclude each other;
// - Include: "~" and relative paths against `homeDirectory`/.ssh, globs in sorted order, depth limit 16,
//   missing files ignored; an Include inside a block applies only when the block does.
// Included files are read once, when the evaluator is made: make a new one after a file changes.
// Values are the words as written: ssh -G prints %-tokens and "~" expanded, flags as yes/no, forwards
// as "[host]:port" and HostName in lower case; the view shows what the user wrote.
//
// Thread-safe for concurrent const use, so flags can be computed off the UI thread.
class SSHConfigEvaluator {
public:
    // `configPath`: where `text` lives (for sources). `homeDirectory`: whose ~/.ssh relative Includes
    // read. `localUser`: the local account name (Match localuser, and Match user before a User line).
    SSHConfigEvaluator(const QString& text, const QString& configPath, const QString& homeDirectory,
                       const QString& localUser);
    ~SSHConfigEvaluator();
    SSHConfigEvaluator(const SSHConfigEvaluator&) = delete;
    SSHConfigEvaluator& operator=(const SSHConfigEvaluator&) = delete;

    // An evaluator of these inputs, one for everyone who asks while it is in use: the effective pane
    // and the shadowed-option flags read the same text at the same moments, and on a large
    // configuration an evaluator takes megabytes and tens of milliseconds. One being made for the same
    // inputs on another thread is waited for. Included files must have been read at `readSince` or
    // later (after a save or a change on disk they may differ); the default takes any.
    static std::shared_ptr<const SSHConfigEvaluator> shared(const QString& text, const QString& configPath,
                                                            const QString& homeDirectory, const QString& localUser,
                                                            std::chrono::steady_clock::time_point readSince = {});

    // What ssh does for `alias` (the name given to ssh on the command line).
    EffectiveConfig evaluate(const QString& alias) const;

    // Every option line of every Host block that no name of the block gets from it. Repeatable keywords
    // are never flagged. A block's wildcard patterns count as overridden only where an earlier block
    // matches every name the pattern can match (for example "Host *" or "Match all").
    QList<ShadowedOption> shadowedOptions() const;

    // Host and Match blocks, of the main text (includeDepth 0) and of included files, in reading order.
    QList<ConfigBlock> blocks() const;
    // The included files, in reading order, each once.
    QStringList includedFiles() const;
    QList<ConfigDiagnostic> diagnostics() const;

    // The key ssh -G prints for a keyword (aliases folded: "identityfile2" → "identityfile"); empty when
    // ssh does not know the keyword.
    static QString keyForKeyword(QStringView keyword);
    static bool isRepeatableKey(QStringView key);

    struct Data; // the read files; opaque outside the implementation

private:
    std::unique_ptr<Data> d;
};
