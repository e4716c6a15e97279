// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "text_diff.h"

#include <QByteArray>

#include <git2/diff.h>
#include <git2/global.h>

namespace {

struct Collected {
    QList<TextDiffHunk> hunks;
};

int collectHunk(const git_diff_delta*, const git_diff_hunk* hunk, void* payload) {
    auto* collected = static_cast<Collected*>(payload);
    collected->hunks.append({hunk->old_start, hunk->old_lines, hunk->new_start, hunk->new_lines, {}});
    return 0;
}

int collectLine(const git_diff_delta*, const git_diff_hunk*, const git_diff_line* line, void* payload) {
    auto* collected = static_cast<Collected*>(payload);
    TextDiffLine::Kind kind;
    switch (line->origin) {
    case GIT_DIFF_LINE_CONTEXT:
        kind = TextDiffLine::Kind::Context;
        break;
    case GIT_DIFF_LINE_DELETION:
        kind = TextDiffLine::Kind::Removed;
        break;
    case GIT_DIFF_LINE_ADDITION:
        kind = TextDiffLine::Kind::Added;
        break;
    default:
        // The "no newline at end of file" markers: the line itself already tells, by its missing LF.
        return 0;
    }
    if (collected->hunks.isEmpty())
        return -1;
    qsizetype length = qsizetype(line->content_len);
    const bool missingNewline = length == 0 || line->content[length - 1] != '\n';
    if (!missingNewline)
        --length;
    collected->hunks.last().lines.append({kind, line->old_lineno > 0 ? line->old_lineno : 0,
                                          line->new_lineno > 0 ? line->new_lineno : 0,
                                          QString::fromUtf8(line->content, length), missingNewline});
    return 0;
}

// Every line of `text` as one kind, numbered from 1: the two halves of a whole-file replacement.
void appendAll(QList<TextDiffLine>& lines, QStringView text, TextDiffLine::Kind kind) {
    qsizetype start = 0;
    int number = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        const bool last = end < 0;
        const QStringView line = text.mid(start, last ? text.size() - start : end - start);
        ++number;
        lines.append({kind, kind == TextDiffLine::Kind::Removed ? number : 0,
                      kind == TextDiffLine::Kind::Added ? number : 0, line.toString(), last});
        start = last ? text.size() : end + 1;
    }
}

int lineCount(QStringView text) {
    return int(text.count(u'\n') + (!text.isEmpty() && !text.endsWith(u'\n') ? 1 : 0));
}

} // namespace

QList<TextDiffHunk> textDiff(QStringView oldText, QStringView newText, int context) {
    if (oldText == newText)
        return {};
    // Counted, so calling it for every diff is cheap; the library is never shut down before exit.
    static const int initialised = git_libgit2_init();
    Q_UNUSED(initialised);

    const QByteArray oldBytes = oldText.toUtf8();
    const QByteArray newBytes = newText.toUtf8();
    git_diff_options options = GIT_DIFF_OPTIONS_INIT;
    options.context_lines = uint32_t(qMax(context, 0));
    options.interhunk_lines = 0;
    // A NUL in a config is still a line to show, never "binary files differ".
    options.flags = GIT_DIFF_FORCE_TEXT;

    Collected collected;
    const int status = git_diff_buffers(oldBytes.constData(), size_t(oldBytes.size()), nullptr, newBytes.constData(),
                                        size_t(newBytes.size()), nullptr, &options, nullptr, nullptr, collectHunk,
                                        collectLine, &collected);
    if (status == 0)
        return collected.hunks;

    // The library refused (out of memory, a text beyond its size limit): the whole text replaced is
    // still a true diff, only a long one.
    TextDiffHunk whole;
    whole.oldCount = lineCount(oldText);
    whole.newCount = lineCount(newText);
    whole.oldStart = whole.oldCount > 0 ? 1 : 0;
    whole.newStart = whole.newCount > 0 ? 1 : 0;
    appendAll(whole.lines, oldText, TextDiffLine::Kind::Removed);
    appendAll(whole.lines, newText, TextDiffLine::Kind::Added);
    return {whole};
}

QString unifiedHunkHeader(const TextDiffHunk& hunk) {
    const auto range = [](int start, int count) {
        return count == 1 ? QString::number(start) : QString::number(start) + u',' + QString::number(count);
    };
    return QStringLiteral("@@ -") + range(hunk.oldStart, hunk.oldCount) + QStringLiteral(" +") +
           range(hunk.newStart, hunk.newCount) + QStringLiteral(" @@");
}

QString renderUnifiedDiff(const QList<TextDiffHunk>& hunks) {
    QString out;
    for (const TextDiffHunk& hunk : hunks) {
        out += unifiedHunkHeader(hunk) + u'\n';
        for (const TextDiffLine& line : hunk.lines) {
            const QChar mark = line.kind == TextDiffLine::Kind::Removed ? u'-'
                               : line.kind == TextDiffLine::Kind::Added ? u'+'
                                                                        : u' ';
            out += mark + line.text + u'\n';
            if (line.missingNewline)
                out += QStringLiteral("\\ No newline at end of file\n");
        }
    }
    return out;
}
