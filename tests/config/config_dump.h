// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QStringList>

// A compact, identity-free picture of a document, so tables can state the expected structure in a few
// readable lines and a failing comparison shows which line went wrong.
//   directive:TEXT | comment:TEXT | blank           global items
//   host:PATTERN PATTERN [GROUP|GROUP]              an enabled block ("#host:" when disabled)
//   match:CRITERIA [GROUP|GROUP]                    a Match block ("#match:" when disabled)
//     option:KEY|VALUE | comment:TEXT | blank       its items, indented by two spaces; a quoted value is
//                                                   «VALUE», an inline comment follows as " #|COMMENT"
inline QStringList dump(const SSHConfigDocument& document) {
    QStringList out;
    auto item = [&](const auto& variant, const QString& indent) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, SSHDirectiveItem>)
                    out << indent + u"directive:" + v.text;
                else if constexpr (std::is_same_v<T, SSHCommentItem>)
                    out << indent + u"comment:" + v.text;
                else if constexpr (std::is_same_v<T, SSHOption>)
                    out << indent + u"option:" + v.key + u'|' + (v.quoted ? u"«" + v.value + u"»" : v.value) +
                               (v.comment.isEmpty() ? QString() : u" #|" + v.comment);
                else
                    out << indent + u"blank";
            },
            variant);
    };
    for (const SSHGlobalItem& g : document.globalItems)
        item(g, QString());
    for (const SSHHost& h : document.hosts) {
        const bool match = h.kind == SSHBlockKind::match;
        QString line = (h.isEnabled ? QString() : u"#"_qs) + (match ? u"match:"_qs : u"host:"_qs) +
                       (match ? h.criteria : h.patterns.join(u' '));
        if (!h.groups.isEmpty())
            line += u" [" + h.groups.join(u'|') + u']';
        if (!h.comment.isEmpty())
            line += u" #|" + h.comment;
        out << line;
        for (const SSHHostItem& i : h.items)
            item(i, u"  "_qs);
    }
    return out;
}

inline QStringList dump(const QList<SSHParseError>& errors) {
    QStringList out;
    for (const SSHParseError& e : errors)
        out << QString::number(e.line) + u": " + e.message;
    return out;
}
