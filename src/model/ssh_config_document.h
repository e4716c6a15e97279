// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "line_end.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <variant>

// One "Keyword value" line of a host block.
struct SSHOption {
    QUuid id;
    QString key;
    // The argument text as ssh reads it, without an inline comment. When `quoted`, it is one argument
    // held without the quotes it is written in.
    QString value;
    // The inline comment after the value ("# why"), from its "#" on; empty for none.
    QString comment;
    bool quoted = false;

    bool operator==(const SSHOption&) const = default;
};
// Lists of these grow by moving bytes: every member (QUuid, QString, QList) is itself relocatable.
Q_DECLARE_TYPEINFO(SSHOption, Q_RELOCATABLE_TYPE);

// Payload-less and text-payload cases shared by host items and global items.
struct SSHCommentItem {
    QString text;
    bool operator==(const SSHCommentItem&) const = default;
};
Q_DECLARE_TYPEINFO(SSHCommentItem, Q_RELOCATABLE_TYPE);

struct SSHBlankItem {
    bool operator==(const SSHBlankItem&) const = default;
};

// A line before the first host block that is neither blank nor a comment, kept exactly as read.
struct SSHDirectiveItem {
    QString text;
    bool operator==(const SSHDirectiveItem&) const = default;
};
Q_DECLARE_TYPEINFO(SSHDirectiveItem, Q_RELOCATABLE_TYPE);

// Cases in order: option, comment, blank.
using SSHHostItem = std::variant<SSHOption, SSHCommentItem, SSHBlankItem>;
// A variant is its cases' storage and an index, so it is relocatable when its cases are.
Q_DECLARE_TYPEINFO(SSHHostItem, Q_RELOCATABLE_TYPE);

// Cases in order: directive, comment, blank.
using SSHGlobalItem = std::variant<SSHDirectiveItem, SSHCommentItem, SSHBlankItem>;
Q_DECLARE_TYPEINFO(SSHGlobalItem, Q_RELOCATABLE_TYPE);

// A block starts at a "Host" line or at a "Match" line; both end at the next block.
enum class SSHBlockKind { host, match };

struct SSHHost {
    QUuid id;
    QStringList patterns;
    QStringList groups;
    bool isEnabled = true;
    QList<SSHHostItem> items;
    SSHBlockKind kind = SSHBlockKind::host;
    // A Match block's criteria, the text after the keyword exactly as written; `patterns` is then
    // empty. Empty for a Host block.
    QString criteria;
    // The inline comment of the Host line ("# databases"), from its "#" on; empty for none.
    QString comment;

    bool operator==(const SSHHost&) const = default;
};
Q_DECLARE_TYPEINFO(SSHHost, Q_RELOCATABLE_TYPE);

// The text a document was parsed from and where each block and the global part stood in it, so
// that a save can write untouched blocks exactly as they were (SSHConfigParser::renderKeepingLayout).
// Built by the parser and never changed; copies of a document share it.
struct SSHSourceLayout;
struct SSHSourceLayoutRef {
    std::shared_ptr<const SSHSourceLayout> data;
    // How the text looked is not what the document says: documents compare by their content alone.
    bool operator==(const SSHSourceLayoutRef&) const { return true; }
};

struct SSHConfigDocument {
    QList<SSHGlobalItem> globalItems;
    QList<SSHHost> hosts;
    // How the file ended its lines; the writer ends them the same way.
    LineEnd lineEnd = LineEnd::lf;
    // None for a document made in memory; then every block is written in the normalised form.
    SSHSourceLayoutRef layout;

    bool operator==(const SSHConfigDocument&) const = default;

    // The document with both lists empty.
    static const SSHConfigDocument empty;
};

inline const SSHConfigDocument SSHConfigDocument::empty{};

struct SSHParseError {
    qint64 line = 0;
    QString message;

    // "<line>-<message>": two errors with equal line and message are the same error.
    QString id() const { return QString::number(line) + u'-' + message; }
    bool operator==(const SSHParseError&) const = default;
};
