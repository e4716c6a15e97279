// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "text_diff.h"

#include <QByteArray>

#include <algorithm>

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

// The part of two texts that differs, widened by `margin` lines on each side: the library hashes
// whatever it is given (SHA-1, for the patch's index line), which costs far more than the diff of a
// small change in a large file. Whole lines only, so the hunks are those of the whole texts.
struct Window {
    qsizetype start = 0; // the same offset in both texts
    qsizetype oldEnd = 0;
    qsizetype newEnd = 0;
    int linesBefore = 0; // lines of both texts before `start`
};

Window differingWindow(QStringView oldText, QStringView newText, int margin) {
    const qsizetype shorter = qMin(oldText.size(), newText.size());
    // Common lines at the start: up to the last LF before the first difference.
    const qsizetype firstDifference =
        std::mismatch(oldText.begin(), oldText.begin() + shorter, newText.begin()).first - oldText.begin();
    const qsizetype prefixEnd = oldText.first(firstDifference).lastIndexOf(u'\n') + 1;

    // Common lines at the end, not reaching into the prefix: from a line start in both texts.
    const qsizetype room = shorter - prefixEnd;
    qsizetype suffix =
        std::mismatch(oldText.rbegin(), oldText.rbegin() + room, newText.rbegin()).first - oldText.rbegin();
    const auto lineStart = [](QStringView text, qsizetype at) { return at == 0 || text[at - 1] == u'\n'; };
    if (!lineStart(oldText, oldText.size() - suffix) || !lineStart(newText, newText.size() - suffix)) {
        // Inside the common part both texts hold the same characters: its first LF ends a line in both.
        const qsizetype lf = oldText.indexOf(u'\n', oldText.size() - suffix);
        suffix = lf < 0 ? 0 : oldText.size() - (lf + 1);
    }

    Window window;
    // `margin` lines of the prefix back from its end, `margin` lines of the suffix on.
    window.start = prefixEnd;
    for (int line = 0; line < margin && window.start > 0; ++line)
        window.start = oldText.first(window.start - 1).lastIndexOf(u'\n') + 1;
    window.linesBefore = int(oldText.first(window.start).count(u'\n'));
    qsizetype after = oldText.size() - suffix;
    for (int line = 0; line < margin && after < oldText.size(); ++line) {
        const qsizetype lf = oldText.indexOf(u'\n', after);
        after = lf < 0 ? oldText.size() : lf + 1;
    }
    const qsizetype trailing = oldText.size() - after;
    window.oldEnd = oldText.size() - trailing;
    window.newEnd = newText.size() - trailing;
    return window;
}

int leadingContext(const TextDiffHunk& hunk) {
    const auto change = std::find_if(hunk.lines.cbegin(), hunk.lines.cend(),
                                     [](const TextDiffLine& line) { return line.kind != TextDiffLine::Kind::Context; });
    return int(change - hunk.lines.cbegin());
}

int trailingContext(const TextDiffHunk& hunk) {
    const auto change = std::find_if(hunk.lines.crbegin(), hunk.lines.crend(),
                                     [](const TextDiffLine& line) { return line.kind != TextDiffLine::Kind::Context; });
    return int(change - hunk.lines.crbegin());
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

    const int contextLines = qMax(context, 0);
    git_diff_options options = GIT_DIFF_OPTIONS_INIT;
    options.context_lines = uint32_t(contextLines);
    options.interhunk_lines = 0;
    // A NUL in a config is still a line to show, never "binary files differ".
    options.flags = GIT_DIFF_FORCE_TEXT;

    // The diff may slide a change along a run of equal lines into the margin of the window; a hunk
    // at the window's edge without its full context is then widened until the change stays inside.
    for (int margin = contextLines;; margin = margin * 4 + 16) {
        const Window window = differingWindow(oldText, newText, margin);
        const QByteArray oldBytes = oldText.sliced(window.start, window.oldEnd - window.start).toUtf8();
        const QByteArray newBytes = newText.sliced(window.start, window.newEnd - window.start).toUtf8();
        Collected collected;
        const int status = git_diff_buffers(oldBytes.constData(), size_t(oldBytes.size()), nullptr,
                                            newBytes.constData(), size_t(newBytes.size()), nullptr, &options, nullptr,
                                            nullptr, collectHunk, collectLine, &collected);
        if (status != 0)
            break;
        if (!collected.hunks.isEmpty() &&
            ((window.start > 0 && leadingContext(collected.hunks.first()) < contextLines) ||
             (window.oldEnd < oldText.size() && trailingContext(collected.hunks.last()) < contextLines)))
            continue;
        // Numbers in the window are numbers in the texts, shifted by the lines before it.
        for (TextDiffHunk& hunk : collected.hunks) {
            hunk.oldStart += window.linesBefore;
            hunk.newStart += window.linesBefore;
            for (TextDiffLine& line : hunk.lines) {
                if (line.oldNumber > 0)
                    line.oldNumber += window.linesBefore;
                if (line.newNumber > 0)
                    line.newNumber += window.linesBefore;
            }
        }
        return collected.hunks;
    }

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
