#pragma once

#include "config_editor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <optional>

// The lower-cased searchable texts of a list of items (hosts, or known_hosts records), kept in one
// UTF-8 buffer so that a search is a single memmem pass over it. Each field of an item ends with
// U+0000; a query without U+0000 then occurs in the buffer exactly where it occurs inside one field,
// and a hit names its item by position. An item may have no fields (a known_hosts comment line).
//
// Substring search on UTF-8 bytes finds the same matches as on characters: a valid UTF-8 needle can
// only match at character boundaries.
class LoweredSearchIndex {
public:
    // The text of one item, built field by field.
    class Item {
    public:
        // One field made of the parts with one space between them, lower-cased.
        void addField(std::initializer_list<QStringView> parts);
        void addField(QStringView field) { addField({field}); }
        void addField(const QStringList& parts, char16_t separator);
        QByteArray bytes;

    private:
        void appendLowered(QStringView part);
    };

    bool isValid() const { return m_valid; }
    void invalidate();
    // fill(position, item) adds the fields of one item; all items are written into one buffer.
    // `expectedBytes` spares the buffer its growth steps (ASCII text takes one byte per unit).
    void rebuild(qsizetype count, qsizetype expectedBytes, const auto& fill) {
        Item all;
        all.bytes = std::move(m_text);
        all.bytes.resize(0);
        all.bytes.reserve(expectedBytes);
        m_ends.clear();
        m_ends.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            fill(i, all);
            m_ends.append(all.bytes.size());
        }
        m_text = std::move(all.bytes);
        m_valid = true;
    }
    void replace(qsizetype at, const Item& item);
    void insert(qsizetype at, const Item& item);
    void remove(qsizetype at);

    // Calls visit(position) once for every item with a field that contains the needle, in order.
    // The needle is the UTF-8 form of a lower-cased query that is not empty and has no U+0000.
    template <typename Visit> void forEachMatch(QByteArrayView needle, Visit&& visit) const;

    // Can the buffer answer this lower-cased query, or must the fields be searched one by one?
    static bool canSearch(const QString& loweredQuery);

private:
    qsizetype begin(qsizetype at) const { return at == 0 ? 0 : m_ends.at(at - 1); }
    void splice(qsizetype at, qsizetype oldLength, const QByteArray& bytes);
    static const char* find(const char* haystack, qsizetype length, QByteArrayView needle);

    bool m_valid = false;
    QByteArray m_text;
    QList<qsizetype> m_ends; // m_ends[i]: offset just past item i
};

template <typename Visit> void LoweredSearchIndex::forEachMatch(QByteArrayView needle, Visit&& visit) const {
    const char* base = m_text.constData();
    const qsizetype size = m_text.size();
    qsizetype position = 0;
    auto next = m_ends.cbegin();
    while (position < size) {
        const char* hit = find(base + position, size - position, needle);
        if (!hit)
            return;
        const qsizetype offset = hit - base;
        next = std::upper_bound(next, m_ends.cend(), offset);
        const qsizetype item = next - m_ends.cbegin();
        visit(item);
        position = *next;
        ++next;
    }
}

// The views read the filtered list after every keystroke and every change, with tens of thousands
// of hosts loaded. Lower-casing every searchable field on each read would
// cost far more than the search itself, so the lower-cased texts are kept, and the last result of
// each filter is kept with the inputs it was computed from. The document-changing steps keep the
// texts in step item by item, or drop them to be rebuilt on the next search.
struct ConfigEditor::Caches {
    // Hosts, parallel to document.hosts.
    quint64 documentRevision = 0;
    // Bumped when hosts are inserted, removed or reordered, not when one host is edited.
    quint64 hostOrderRevision = 0;
    // Bumped as well when an edit changes a host's groups.
    quint64 groupsRevision = 0;
    LoweredSearchIndex hostIndex;

    bool filteredHostsValid = false;
    quint64 filteredHostsRevision = 0;
    QString filteredHostsQuery;
    QString filteredHostsGroup;
    QList<qsizetype> filteredHostIndices;
    bool filteredHostListValid = false;
    QList<SSHHost> filteredHosts;

    bool allGroupsValid = false;
    quint64 allGroupsRevision = 0;
    QStringList allGroups;

    // Position of the selected host; an edit of a host keeps it.
    bool selectedIndexValid = false;
    quint64 selectedIndexRevision = 0;
    QUuid selectedIndexID;
    std::optional<qsizetype> selectedIndex;

    static void addHostFields(LoweredSearchIndex::Item& item, const SSHHost& host);
    static bool hostMatches(const SSHHost& host, const QString& query);
};
