// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "config_editor.h"
#include "text_scan.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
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
    // Positions of the hosts edited since the index last took their text.
    QList<qsizetype> staleHostItems;
    // The index built away from the main thread after a load, for the document revision it was
    // started for; a search that comes first waits for it rather than building a second one.
    struct PendingIndex {
        quint64 revision = 0;
        QFuture<std::shared_ptr<LoweredSearchIndex>> future;
    };
    std::optional<PendingIndex> pendingIndex;

    // The results of the queries typed one after another, each contained in the next, for one
    // document revision and group: a backspace returns to one of them, and the next key of a
    // query narrows the last one. The current query's result is among them.
    struct Result {
        QString query;
        QList<qsizetype> indices;
    };
    bool resultsValid = false;
    quint64 resultsRevision = 0;
    QString resultsGroup;
    QList<Result> results;
    QString filteredHostsQuery; // the query of filteredHosts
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
    static void buildHostIndex(LoweredSearchIndex& index, const QList<SSHHost>& hosts);
    static bool hostMatches(const SSHHost& host, const QString& query);
};
