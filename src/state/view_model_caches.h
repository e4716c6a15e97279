#pragma once

#include "config_editor.h"
#include "text_scan.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

using text_scan::LoweredSearchIndex;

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
