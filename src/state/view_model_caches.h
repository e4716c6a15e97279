#pragma once

#include "ssh_config_view_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The views read the filtered lists after every keystroke and every change, with tens of thousands
// of hosts and known_hosts entries loaded. Lower-casing every searchable field on each read would
// cost far more than the substring search itself, so the lower-cased texts are kept per host and per
// record, and the last result of each filter is kept with the inputs it was computed from. The
// document-changing steps keep the per-item texts in step, or drop them to be rebuilt on next read.
//
// Each haystack joins the searchable fields of one item with U+0000 between them. A query without
// U+0000 then occurs in the joined text exactly when it occurs in one of the fields; a query with
// U+0000 in it is matched field by field instead.
struct SSHConfigViewModel::Caches {
    static constexpr QChar fieldSeparator = QChar(u'\0');

    // Hosts, parallel to document.hosts.
    quint64 documentRevision = 0;
    bool hostHaystacksValid = false;
    QStringList hostHaystacks;

    bool filteredHostsValid = false;
    quint64 filteredHostsRevision = 0;
    QString filteredHostsQuery;
    QString filteredHostsGroup;
    QList<SSHHost> filteredHosts;

    bool allGroupsValid = false;
    quint64 allGroupsRevision = 0;
    QStringList allGroups;

    // known_hosts, parallel to knownHostsDocument.records (empty text for records that are no entry).
    quint64 knownHostsRevision = 0;
    bool knownHostHaystacksValid = false;
    QStringList knownHostHaystacks;

    bool filteredEntriesValid = false;
    quint64 filteredEntriesRevision = 0;
    QString filteredEntriesQuery;
    QList<KnownHostEntry> filteredEntries;

    // Position of the record that holds the selected entry, for the selection last asked about.
    bool selectedEntryIndexValid = false;
    quint64 selectedEntryRevision = 0;
    QUuid selectedEntryID;
    std::optional<qsizetype> selectedEntryIndex;

    static QString hostHaystack(const SSHHost& host);
    static bool hostMatches(const SSHHost& host, const QString& query);
    static QString knownHostHaystack(const KnownHostsRecord& record);
    static bool knownHostEntryMatches(const KnownHostEntry& entry, const QString& query);
};
