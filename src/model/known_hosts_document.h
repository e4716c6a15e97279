// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "line_end.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <compare>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

enum class KnownHostMarker { certAuthority, revoked };

// "@cert-authority" / "@revoked".
QString rawValue(KnownHostMarker marker);
// "Certification Authority" / "Revoked".
QString userLabel(KnownHostMarker marker);
// Exact, case-sensitive match of the raw value; anything else is no marker.
std::optional<KnownHostMarker> knownHostMarkerFromRawValue(QStringView raw);
// All cases in order.
QList<KnownHostMarker> allKnownHostMarkers();

struct KnownHostEntry {
    QUuid id;
    qint64 lineNumber = 0;
    std::optional<KnownHostMarker> marker;
    QStringList hosts;
    QString keyType;
    QString key;
    QString comment;
    bool isHashed = false;
    bool isCommentedOut = false;
    // The marker field as the file spells it, when that is not the marker's raw value ("@CERT-AUTHORITY").
    // Also kept when a tab follows the marker ("@revoked\t"), which OpenSSH does not take either.
    // OpenSSH reads markers case-sensitively and ignores such a line, so it is written back as read:
    // saving must not turn an ignored line into a trusted certificate authority. Empty otherwise, and
    // cleared when the user sets the marker.
    QString markerText;

    bool operator==(const KnownHostEntry&) const = default;
};

struct KnownHostsCommentLine {
    QString text;
    bool operator==(const KnownHostsCommentLine&) const = default;
};

struct KnownHostsInvalidLine {
    QString text;
    bool operator==(const KnownHostsInvalidLine&) const = default;
};

struct KnownHostsBlankLine {
    bool operator==(const KnownHostsBlankLine&) const = default;
};

// Cases in order: entry, comment, invalid, blank.
using KnownHostsRecordKind =
    std::variant<KnownHostEntry, KnownHostsCommentLine, KnownHostsInvalidLine, KnownHostsBlankLine>;

struct KnownHostsRecord {
    QUuid id;
    KnownHostsRecordKind kind;

    bool operator==(const KnownHostsRecord&) const = default;
};

enum class KnownHostsLineKind : quint8 { entry, comment, invalid, blank };

// The records of a known_hosts file. A parsed file keeps its text once, as UTF-8, with a small index
// of its lines; a record is decoded when it is asked for. Records that were edited or added are kept
// apart from the text, so that every untouched line is written back exactly as it was read.
//
// Reads like a QList of records. A reference from at() or operator[] stays valid until the records
// change, like one into a QList; the records it decoded are kept with this object for that, so code
// that walks many records uses the cheap queries (kindAt, entryIdAt, entryAt) instead. The
// non-const operator[] is for editing in place: that record is kept apart from the text from then on.
// Copies share the text and the index; a copy can be read on another thread while this one is used.
class KnownHostsRecords {
public:
    KnownHostsRecords() = default;
    KnownHostsRecords(std::initializer_list<KnownHostsRecord> records);
    KnownHostsRecords(const KnownHostsRecords& other);
    KnownHostsRecords(KnownHostsRecords&& other) noexcept;
    KnownHostsRecords& operator=(const KnownHostsRecords& other);
    KnownHostsRecords& operator=(KnownHostsRecords&& other) noexcept;
    ~KnownHostsRecords();

    qsizetype size() const { return m_lines.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    bool empty() const { return isEmpty(); }

    const KnownHostsRecord& at(qsizetype i) const;
    const KnownHostsRecord& operator[](qsizetype i) const { return at(i); }
    KnownHostsRecord& operator[](qsizetype i);
    const KnownHostsRecord& first() const { return at(0); }
    const KnownHostsRecord& last() const { return at(size() - 1); }
    const KnownHostsRecord& constFirst() const { return first(); }
    const KnownHostsRecord& constLast() const { return last(); }

    // Cheap: no record is decoded, apart from entryAt's own.
    KnownHostsLineKind kindAt(qsizetype i) const;
    bool isEntry(qsizetype i) const { return kindAt(i) == KnownHostsLineKind::entry; }
    // The entry's id, or a null id when the record is no entry.
    QUuid entryIdAt(qsizetype i) const;
    // The record decoded afresh (not kept here).
    KnownHostsRecord recordAt(qsizetype i) const;
    // The entry of an entry record, decoded afresh; none for other records.
    std::optional<KnownHostEntry> entryAt(qsizetype i) const;
    qint64 lineNumberAt(qsizetype i) const;
    void setLineNumber(qsizetype i, qint64 lineNumber);
    // The line as read, when the record is that line untouched and an entry with no marker, not
    // commented out, whose fields are written as read: its bytes are the entry's text.
    std::optional<QByteArrayView> plainEntryLine(qsizetype i) const;
    // The text that plainEntryLine's views point into; it never changes, and copies share it.
    const QByteArray& sharedText() const { return m_text; }
    // The line's UTF-8 when it is written back exactly as read, none otherwise.
    std::optional<QByteArrayView> verbatimLine(qsizetype i) const;

    void append(KnownHostsRecord record) { insert(size(), std::move(record)); }
    void append(const KnownHostsRecords& records) {
        for (qsizetype i = 0; i < records.size(); ++i)
            append(records.recordAt(i));
    }
    void push_back(KnownHostsRecord record) { append(std::move(record)); }
    void insert(qsizetype at, KnownHostsRecord record);
    void replace(qsizetype at, KnownHostsRecord record);
    void removeAt(qsizetype at);
    KnownHostsRecord takeAt(qsizetype at) {
        KnownHostsRecord record = recordAt(at);
        removeAt(at);
        return record;
    }
    void removeLast() { removeAt(size() - 1); }
    void reserve(qsizetype n) { m_lines.reserve(n); }
    void clear() { *this = KnownHostsRecords(); }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = KnownHostsRecord;
        using difference_type = qsizetype;
        using pointer = const KnownHostsRecord*;
        using reference = const KnownHostsRecord&;
        const_iterator() = default;
        const_iterator(const KnownHostsRecords* records, qsizetype i) : m_records(records), m_i(i) {}
        reference operator*() const { return m_records->at(m_i); }
        pointer operator->() const { return &m_records->at(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++m_i;
            return old;
        }
        const_iterator& operator--() {
            --m_i;
            return *this;
        }
        const_iterator& operator+=(qsizetype n) {
            m_i += n;
            return *this;
        }
        const_iterator operator+(qsizetype n) const { return {m_records, m_i + n}; }
        qsizetype operator-(const const_iterator& other) const { return m_i - other.m_i; }
        bool operator==(const const_iterator& other) const { return m_i == other.m_i; }
        auto operator<=>(const const_iterator& other) const { return m_i <=> other.m_i; }

    private:
        const KnownHostsRecords* m_records = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    bool operator==(const KnownHostsRecords& other) const;

private:
    friend class KnownHostsService;
    // One line of the text, or a record kept apart (edited or added).
    struct Line {
        qint64 start = 0;
        quint32 length = 0;
        quint32 serial = 0; // names the record for its ids and for the records kept apart
        quint32 lineNumber = 0;
        KnownHostsLineKind kind = KnownHostsLineKind::blank;
        quint8 flags = 0;
    };
    enum Flag : quint8 { separate = 1, verbatim = 2, plainEntry = 4 };
    using RecordMap = std::unordered_map<quint32, KnownHostsRecord>;

    QUuid idOf(quint32 serial, bool entry) const;
    KnownHostsRecord decode(const Line& line) const;
    const KnownHostsRecord& separateRecord(const Line& line) const { return m_separate->at(line.serial); }
    RecordMap& writableSeparate();
    void forget(quint32 serial) const;

    QByteArray m_text;
    QList<Line> m_lines;
    std::shared_ptr<RecordMap> m_separate;
    QUuid m_idBase;
    quint32 m_nextSerial = 0;
    // The text is exactly what render() writes: nothing changed and every line written as read.
    bool m_wholeVerbatim = false;
    // Records decoded for at(), for the references it hands out; never shared between copies.
    mutable std::unique_ptr<RecordMap> m_decoded;
};

struct KnownHostsDocument {
    KnownHostsRecords records;
    // How the file ended its lines; the writer ends them the same way.
    LineEnd lineEnd = LineEnd::lf;

    bool operator==(const KnownHostsDocument&) const = default;

    // No records at all (not the same as the parse of empty text, which is one blank record).
    static const KnownHostsDocument empty;
};

inline const KnownHostsDocument KnownHostsDocument::empty{};

struct KnownHostsParseError {
    qint64 line = 0;
    QString message;

    QString id() const { return QString::number(line) + u'-' + message; }
    bool operator==(const KnownHostsParseError&) const = default;
};
