#include "line_diff.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <vector>

// The comparison follows GNU diff step by step (identical ends kept out of the work, lines without a
// partner set aside, Myers' O(ND) middle-snake search with its cost cut-off, then change runs slid to
// line up), because among the many shortest edit scripts of a text it is diff's that users know.
// A 10,000-host file with one edit costs little more than splitting it into lines: only the lines
// between the identical ends are hashed and compared.

namespace {

// Lines of a text, each with its LF (the last may lack one).
struct Lines {
    QStringView text;
    std::vector<qsizetype> starts; // one more than there are lines: the end of the text

    explicit Lines(QStringView t) : text(t) {
        starts.reserve(size_t(t.size() / 24 + 2));
        qsizetype pos = 0;
        while (pos < t.size()) {
            starts.push_back(pos);
            const qsizetype lf = t.indexOf(u'\n', pos);
            pos = lf < 0 ? t.size() : lf + 1;
        }
        starts.push_back(t.size());
    }
    int count() const { return int(starts.size()) - 1; }
    QStringView line(int i) const { return text.sliced(starts[size_t(i)], starts[size_t(i) + 1] - starts[size_t(i)]); }
};

class Comparison {
public:
    Comparison(const Lines& a, const Lines& b, int context) : m_files{&a, &b}, m_context(context) {}

    QList<LineDiffHunk> run();

private:
    struct Change {
        int line0, line1, deleted, inserted; // in whole-file line indexes
    };

    void classify();
    void discardConfusingLines();
    void compareSequences(int xoff, int xlim, int yoff, int ylim, bool findMinimal);
    void findMiddleSnake(int xoff, int xlim, int yoff, int ylim, bool findMinimal, int& xmid, int& ymid,
                         bool& loMinimal, bool& hiMinimal);
    void shiftBoundaries();
    std::vector<Change> buildScript() const;
    LineDiffLine makeLine(LineDiffLine::Kind kind, int oldIndex, int newIndex) const;

    char& changed(int f, int i) { return m_changed[size_t(f)][size_t(i + 1)]; }

    const Lines* m_files[2];
    int m_context;
    int m_prefix = 0;        // whole-file index of the first compared line (the same in both)
    int m_count[2] = {0, 0}; // compared lines per file
    std::vector<int> m_equivs[2];
    std::vector<char> m_changed[2]; // with a 0 before the first and after the last line
    std::vector<int> m_undiscarded[2];
    std::vector<int> m_realIndex[2];
    std::vector<int> m_fdiag, m_bdiag;
    int m_diagOffset = 0;
    int m_tooExpensive = 4096;
};

QList<LineDiffHunk> Comparison::run() {
    const Lines& a = *m_files[0];
    const Lines& b = *m_files[1];
    const int n0 = a.count();
    const int n1 = b.count();

    int prefix = 0;
    while (prefix < n0 && prefix < n1 && a.line(prefix) == b.line(prefix))
        ++prefix;
    // As many unchanged lines as the context stay in the comparison beside the identical ends, so
    // that sliding a change has room.
    m_prefix = std::max(0, prefix - m_context);
    const int suffixRoom = std::min(n0, n1) - m_prefix;
    int suffix = 0;
    while (suffix < suffixRoom && a.line(n0 - 1 - suffix) == b.line(n1 - 1 - suffix))
        ++suffix;
    const int kept = std::max(0, suffix - m_context);
    m_count[0] = n0 - kept - m_prefix;
    m_count[1] = n1 - kept - m_prefix;

    classify();
    discardConfusingLines();

    const int x = int(m_undiscarded[0].size());
    const int y = int(m_undiscarded[1].size());
    const qsizetype diagonals = qsizetype(x) + y + 3;
    m_fdiag.assign(size_t(diagonals), 0);
    m_bdiag.assign(size_t(diagonals), 0);
    m_diagOffset = y + 1;
    // About the square root of the input size, at least 4096: beyond that cost the search settles for
    // a good split instead of the best.
    qsizetype tooExpensive = 1;
    for (qsizetype d = diagonals; d != 0; d >>= 2)
        tooExpensive <<= 1;
    m_tooExpensive = int(std::max<qsizetype>(4096, std::min<qsizetype>(tooExpensive, INT_MAX)));

    compareSequences(0, x, 0, y, false);
    shiftBoundaries();

    // Group the changes into hunks and print their lines.
    const std::vector<Change> script = buildScript();
    QList<LineDiffHunk> hunks;
    size_t next = 0;
    while (next < script.size()) {
        size_t last = next;
        while (last + 1 < script.size() &&
               script[last + 1].line0 - (script[last].line0 + script[last].deleted) < 2 * m_context + 1)
            ++last;
        const Change& first = script[next];
        const Change& end = script[last];
        const int first0 = std::max(0, first.line0 - m_context);
        const int first1 = std::max(0, first.line1 - m_context);
        const int last0 = std::min(n0, end.line0 + end.deleted + m_context); // exclusive
        const int last1 = std::min(n1, end.line1 + end.inserted + m_context);

        LineDiffHunk hunk;
        hunk.oldCount = last0 - first0;
        hunk.newCount = last1 - first1;
        hunk.oldStart = hunk.oldCount == 0 ? first0 : first0 + 1;
        hunk.newStart = hunk.newCount == 0 ? first1 : first1 + 1;
        hunk.lines.reserve(hunk.oldCount + hunk.newCount);
        int i = first0;
        int j = first1;
        for (size_t c = next; c <= last; ++c) {
            const Change& change = script[c];
            while (i < change.line0)
                hunk.lines.append(makeLine(LineDiffLine::Kind::Context, i++, j++));
            for (int k = 0; k < change.deleted; ++k)
                hunk.lines.append(makeLine(LineDiffLine::Kind::Removed, i++, -1));
            for (int k = 0; k < change.inserted; ++k)
                hunk.lines.append(makeLine(LineDiffLine::Kind::Added, -1, j++));
        }
        while (i < last0)
            hunk.lines.append(makeLine(LineDiffLine::Kind::Context, i++, j++));
        hunks.append(std::move(hunk));
        next = last + 1;
    }
    return hunks;
}

LineDiffLine Comparison::makeLine(LineDiffLine::Kind kind, int oldIndex, int newIndex) const {
    LineDiffLine line;
    line.kind = kind;
    line.oldNumber = oldIndex + 1;
    line.newNumber = newIndex + 1;
    QStringView text = oldIndex >= 0 ? m_files[0]->line(oldIndex) : m_files[1]->line(newIndex);
    if (text.endsWith(u'\n'))
        text.chop(1);
    else
        line.missingNewline = true;
    line.text = text.toString();
    return line;
}

// Numbers the compared lines so that equal lines (LF included, so a last line without LF equals only
// another last line without LF) share a number, starting at 1.
void Comparison::classify() {
    QHash<QStringView, int> classes;
    classes.reserve(m_count[0] + m_count[1]);
    for (int f = 0; f < 2; ++f) {
        m_equivs[f].resize(size_t(m_count[f]));
        for (int i = 0; i < m_count[f]; ++i) {
            const QStringView line = m_files[f]->line(m_prefix + i);
            auto it = classes.constFind(line);
            if (it == classes.constEnd())
                it = classes.insert(line, int(classes.size()) + 1);
            m_equivs[f][size_t(i)] = *it;
        }
        m_changed[f].assign(size_t(m_count[f]) + 2, 0);
    }
}

// A line without any partner in the other file is certainly a change; it is marked so and left out of
// the search. A line with very many partners is left out too, but only inside a run of such lines.
void Comparison::discardConfusingLines() {
    const int classCount = [&] {
        int highest = 0;
        for (int f = 0; f < 2; ++f)
            for (int e : m_equivs[f])
                highest = std::max(highest, e);
        return highest + 1;
    }();
    std::vector<int> counts[2] = {std::vector<int>(size_t(classCount), 0), std::vector<int>(size_t(classCount), 0)};
    for (int f = 0; f < 2; ++f)
        for (int e : m_equivs[f])
            ++counts[f][size_t(e)];

    std::vector<char> discards[2];
    for (int f = 0; f < 2; ++f) {
        const int end = m_count[f];
        discards[f].assign(size_t(end), 0);
        // About the square root of the line count: the threshold for "very many partners".
        int many = 5;
        for (int tem = end / 64; (tem >>= 2) > 0;)
            many *= 2;
        for (int i = 0; i < end; ++i) {
            const int matches = counts[1 - f][size_t(m_equivs[f][size_t(i)])];
            if (matches == 0)
                discards[f][size_t(i)] = 1;
            else if (matches > many)
                discards[f][size_t(i)] = 2;
        }
    }

    for (int f = 0; f < 2; ++f) {
        const int end = m_count[f];
        char* d = discards[f].data();
        for (int i = 0; i < end; ++i) {
            if (d[i] == 2) {
                d[i] = 0; // a provisional discard outside a run of certain ones
                continue;
            }
            if (d[i] == 0)
                continue;
            int j = i;
            int provisional = 0;
            for (; j < end && d[j] != 0; ++j)
                if (d[j] == 2)
                    ++provisional;
            while (j > i && d[j - 1] == 2) {
                d[--j] = 0;
                --provisional;
            }
            const int length = j - i;
            if (provisional * 4 > length) {
                while (j > i)
                    if (d[--j] == 2)
                        d[j] = 0;
                continue;
            }
            // A sub-run of at least about sqrt(length / 4) provisional lines stays in the search.
            int minimum = 1;
            for (int tem = length >> 2; (tem >>= 2) > 0;)
                minimum <<= 1;
            ++minimum;
            int consecutive = 0;
            for (j = 0; j < length; ++j) {
                if (d[i + j] != 2)
                    consecutive = 0;
                else if (minimum == ++consecutive)
                    j -= consecutive; // back to the sub-run's start, to keep all of it
                else if (minimum < consecutive)
                    d[i + j] = 0;
            }
            // Keep the provisional lines near the run's ends, up to three certain ones in a row or the
            // first certain one eight lines in.
            consecutive = 0;
            for (j = 0; j < length; ++j) {
                if (j >= 8 && d[i + j] == 1)
                    break;
                if (d[i + j] == 2) {
                    consecutive = 0;
                    d[i + j] = 0;
                } else if (d[i + j] == 0) {
                    consecutive = 0;
                } else {
                    ++consecutive;
                }
                if (consecutive == 3)
                    break;
            }
            i += length - 1;
            consecutive = 0;
            for (j = 0; j < length; ++j) {
                if (j >= 8 && d[i - j] == 1)
                    break;
                if (d[i - j] == 2) {
                    consecutive = 0;
                    d[i - j] = 0;
                } else if (d[i - j] == 0) {
                    consecutive = 0;
                } else {
                    ++consecutive;
                }
                if (consecutive == 3)
                    break;
            }
        }
    }

    for (int f = 0; f < 2; ++f) {
        m_undiscarded[f].clear();
        m_realIndex[f].clear();
        m_undiscarded[f].reserve(size_t(m_count[f]));
        m_realIndex[f].reserve(size_t(m_count[f]));
        for (int i = 0; i < m_count[f]; ++i) {
            if (discards[f][size_t(i)] == 0) {
                m_undiscarded[f].push_back(m_equivs[f][size_t(i)]);
                m_realIndex[f].push_back(i);
            } else {
                changed(f, i) = 1;
            }
        }
    }
}

void Comparison::compareSequences(int xoff, int xlim, int yoff, int ylim, bool findMinimal) {
    const int* xv = m_undiscarded[0].data();
    const int* yv = m_undiscarded[1].data();
    while (xoff < xlim && yoff < ylim && xv[xoff] == yv[yoff]) {
        ++xoff;
        ++yoff;
    }
    while (xoff < xlim && yoff < ylim && xv[xlim - 1] == yv[ylim - 1]) {
        --xlim;
        --ylim;
    }
    if (xoff == xlim) {
        for (; yoff < ylim; ++yoff)
            changed(1, m_realIndex[1][size_t(yoff)]) = 1;
    } else if (yoff == ylim) {
        for (; xoff < xlim; ++xoff)
            changed(0, m_realIndex[0][size_t(xoff)]) = 1;
    } else {
        int xmid = 0, ymid = 0;
        bool loMinimal = false, hiMinimal = false;
        findMiddleSnake(xoff, xlim, yoff, ylim, findMinimal, xmid, ymid, loMinimal, hiMinimal);
        compareSequences(xoff, xmid, yoff, ymid, loMinimal);
        compareSequences(xmid, xlim, ymid, ylim, hiMinimal);
    }
}

// Searches from both corners at once, one edit at a time, until the two searches meet; the meeting point
// splits the problem in two. The ends of the ranges are known to differ.
void Comparison::findMiddleSnake(int xoff, int xlim, int yoff, int ylim, bool findMinimal, int& xmid, int& ymid,
                                 bool& loMinimal, bool& hiMinimal) {
    int* const fd = m_fdiag.data() + m_diagOffset;
    int* const bd = m_bdiag.data() + m_diagOffset;
    const int* xv = m_undiscarded[0].data();
    const int* yv = m_undiscarded[1].data();
    const int dmin = xoff - ylim;
    const int dmax = xlim - yoff;
    const int fmid = xoff - yoff;
    const int bmid = xlim - ylim;
    int fmin = fmid, fmax = fmid;
    int bmin = bmid, bmax = bmid;
    const bool odd = (fmid - bmid) & 1;

    fd[fmid] = xoff;
    bd[bmid] = xlim;

    for (int c = 1;; ++c) {
        if (fmin > dmin)
            fd[--fmin - 1] = -1;
        else
            ++fmin;
        if (fmax < dmax)
            fd[++fmax + 1] = -1;
        else
            --fmax;
        for (int d = fmax; d >= fmin; d -= 2) {
            const int tlo = fd[d - 1];
            const int thi = fd[d + 1];
            int x = tlo < thi ? thi : tlo + 1;
            int y = x - d;
            while (x < xlim && y < ylim && xv[x] == yv[y]) {
                ++x;
                ++y;
            }
            fd[d] = x;
            if (odd && bmin <= d && d <= bmax && bd[d] <= x) {
                xmid = x;
                ymid = y;
                loMinimal = hiMinimal = true;
                return;
            }
        }

        if (bmin > dmin)
            bd[--bmin - 1] = INT_MAX;
        else
            ++bmin;
        if (bmax < dmax)
            bd[++bmax + 1] = INT_MAX;
        else
            --bmax;
        for (int d = bmax; d >= bmin; d -= 2) {
            const int tlo = bd[d - 1];
            const int thi = bd[d + 1];
            int x = tlo < thi ? tlo : thi - 1;
            int y = x - d;
            while (xoff < x && yoff < y && xv[x - 1] == yv[y - 1]) {
                --x;
                --y;
            }
            bd[d] = x;
            if (!odd && fmin <= d && d <= fmax && x <= fd[d]) {
                xmid = x;
                ymid = y;
                loMinimal = hiMinimal = true;
                return;
            }
        }

        if (findMinimal || c < m_tooExpensive)
            continue;

        // Too costly: split halfway along the furthest-reaching diagonal of either search.
        int fxybest = -1, fxbest = 0;
        for (int d = fmax; d >= fmin; d -= 2) {
            int x = std::min(fd[d], xlim);
            int y = x - d;
            if (ylim < y) {
                x = ylim + d;
                y = ylim;
            }
            if (fxybest < x + y) {
                fxybest = x + y;
                fxbest = x;
            }
        }
        int bxybest = INT_MAX, bxbest = 0;
        for (int d = bmax; d >= bmin; d -= 2) {
            int x = std::max(xoff, bd[d]);
            int y = x - d;
            if (y < yoff) {
                x = yoff + d;
                y = yoff;
            }
            if (x + y < bxybest) {
                bxybest = x + y;
                bxbest = x;
            }
        }
        if ((xlim + ylim) - bxybest < fxybest - (xoff + yoff)) {
            xmid = fxbest;
            ymid = fxybest - fxbest;
            loMinimal = true;
            hiMinimal = false;
        } else {
            xmid = bxbest;
            ymid = bxybest - bxbest;
            loMinimal = false;
            hiMinimal = true;
        }
        return;
    }
}

// A run of changed lines whose first line equals the unchanged line after it (or whose last equals the
// one before) can slide. Runs slide to merge with neighbouring runs, then down as far as they go, then
// back up to line up with a run in the other file where they can.
void Comparison::shiftBoundaries() {
    for (int f = 0; f < 2; ++f) {
        char* ch = m_changed[size_t(f)].data() + 1;
        const char* other = m_changed[size_t(1 - f)].data() + 1;
        const int* equivs = m_equivs[size_t(f)].data();
        const int iEnd = m_count[f];
        int i = 0;
        int j = 0;
        for (;;) {
            while (i < iEnd && !ch[i]) {
                while (other[j++])
                    continue;
                ++i;
            }
            if (i == iEnd)
                break;
            int start = i;
            while (ch[++i])
                continue;
            while (other[j])
                ++j;

            int runLength = 0;
            int corresponding = 0;
            do {
                runLength = i - start;
                while (start && equivs[start - 1] == equivs[i - 1]) {
                    ch[--start] = 1;
                    ch[--i] = 0;
                    while (ch[start - 1])
                        --start;
                    while (other[--j])
                        continue;
                }
                corresponding = other[j - 1] ? i : iEnd;
                while (i != iEnd && equivs[start] == equivs[i]) {
                    ch[start++] = 0;
                    ch[i++] = 1;
                    while (ch[i])
                        ++i;
                    while (other[++j])
                        corresponding = i;
                }
            } while (runLength != i - start);

            while (corresponding < i) {
                ch[--start] = 1;
                ch[--i] = 0;
                while (other[--j])
                    continue;
            }
        }
    }
}

std::vector<Comparison::Change> Comparison::buildScript() const {
    std::vector<Change> script;
    const char* c0 = m_changed[0].data() + 1;
    const char* c1 = m_changed[1].data() + 1;
    int i0 = 0, i1 = 0;
    while (i0 < m_count[0] || i1 < m_count[1]) {
        if (c0[i0] | c1[i1]) {
            const int line0 = i0, line1 = i1;
            while (c0[i0])
                ++i0;
            while (c1[i1])
                ++i1;
            script.push_back({m_prefix + line0, m_prefix + line1, i0 - line0, i1 - line1});
        }
        ++i0;
        ++i1;
    }
    return script;
}

} // namespace

QList<LineDiffHunk> lineDiff(QStringView oldText, QStringView newText, int context) {
    if (oldText == newText)
        return {};
    const Lines a(oldText);
    const Lines b(newText);
    return Comparison(a, b, std::max(0, context)).run();
}

QString unifiedHunkHeader(const LineDiffHunk& hunk) {
    auto range = [](int start, int count) {
        return count == 1 ? QString::number(start) : QString::number(start) + u',' + QString::number(count);
    };
    return u"@@ -" + range(hunk.oldStart, hunk.oldCount) + u" +" + range(hunk.newStart, hunk.newCount) + u" @@";
}

QString renderUnifiedDiff(const QList<LineDiffHunk>& hunks) {
    QString out;
    for (const LineDiffHunk& hunk : hunks) {
        out += unifiedHunkHeader(hunk);
        out += u'\n';
        for (const LineDiffLine& line : hunk.lines) {
            out += line.kind == LineDiffLine::Kind::Context   ? u' '
                   : line.kind == LineDiffLine::Kind::Removed ? u'-'
                                                              : u'+';
            out += line.text;
            out += u'\n';
            if (line.missingNewline)
                out += u"\\ No newline at end of file\n";
        }
    }
    return out;
}
