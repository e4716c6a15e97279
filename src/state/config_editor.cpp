// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "config_editor.h"

#include "host_rules.h"
#include "ssh_config_parser.h"
#include "text.h"
#include "uuid.h"
#include "view_model_caches.h"

#include <QCollator>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The searches typed one after another that are kept for a backspace.
constexpr qsizetype keptResults = 32;
// Edited hosts whose text the index takes at the next search, before it is built anew instead.
constexpr qsizetype maxStaleHostItems = 64;

QString searchQuery(const QString& searchText) {
    return text::lowered(text::trimmed(searchText));
}

bool passesGroup(const SSHHost& host, const QString& selectedGroup) {
    if (selectedGroup == ConfigEditor::allGroupsValue)
        return true;
    return rules::hasGroup(host, selectedGroup);
}

} // namespace

void ConfigEditor::Caches::addHostFields(LoweredSearchIndex::Item& item, const SSHHost& host) {
    if (host.kind == SSHBlockKind::match)
        item.addField(host.criteria);
    else
        item.addField(host.patterns, u' ');
    item.addField(host.groups, u' ');
    for (const SSHHostItem& hostItem : host.items)
        if (const auto* option = std::get_if<SSHOption>(&hostItem))
            item.addField({option->key, option->value});
}

void ConfigEditor::Caches::buildHostIndex(LoweredSearchIndex& index, const QList<SSHHost>& hosts) {
    index.rebuild(hosts.size(), hosts.size() * 160,
                  [&](qsizetype i, LoweredSearchIndex::Item& item) { addHostFields(item, hosts.at(i)); });
}

bool ConfigEditor::Caches::hostMatches(const SSHHost& host, const QString& query) {
    bool found = false;
    rules::forEachSearchField(host, [&](const QString& field) { found = found || field.contains(query); });
    return found;
}

ConfigEditor::ConfigEditor(QObject* parent) : QObject(parent), m_caches(std::make_unique<Caches>()) {}

ConfigEditor::~ConfigEditor() = default;

// Every assignment is announced, also of an equal value: the views re-read on every signal.

void ConfigEditor::setDocument(SSHConfigDocument document) {
    m_document = std::move(document);
    Caches& c = *m_caches;
    c.documentRevision++;
    c.hostOrderRevision++;
    c.groupsRevision++;
    c.hostIndex.invalidate();
    c.staleHostItems.clear();
    prepareHostIndex();
    Q_EMIT hostsReset();
    Q_EMIT groupsChanged();
    Q_EMIT documentChanged();
}

void ConfigEditor::documentHostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
    Caches& c = *m_caches;
    c.documentRevision++;
    c.hostOrderRevision++;
    // The first-met spelling of a group names it, and that depends on the order.
    c.groupsRevision++;
    c.hostIndex.invalidate();
    c.staleHostItems.clear();
    prepareHostIndex();
    Q_EMIT hostsMoved(fromOffsets, toOffset);
    Q_EMIT groupsChanged();
    Q_EMIT documentChanged();
}

void ConfigEditor::documentHostChanged(qsizetype at, const SSHHost& before, bool groupsChanged) {
    Caches& c = *m_caches;
    c.documentRevision++;
    // An edit that gives a host another identity moves the selection's position.
    const bool isSelected = m_document.hosts.at(at).id == c.selectedIndexID;
    if (isSelected != (c.selectedIndex == at))
        c.selectedIndexValid = false;
    if (groupsChanged)
        c.groupsRevision++;
    // Typing in the form rewrites one host per key; its text in the index (one buffer for all hosts,
    // moved behind it at each rewrite) is brought up to date when the next search needs it.
    if (c.hostIndex.isValid() && !c.staleHostItems.contains(at))
        c.staleHostItems.append(at);
    if (c.staleHostItems.size() > maxStaleHostItems) {
        // Many hosts at once (an undone change of many): one new index costs less than their splices.
        c.hostIndex.invalidate();
        c.staleHostItems.clear();
        prepareHostIndex();
    }
    Q_EMIT hostChanged(at, before);
    if (groupsChanged)
        Q_EMIT this->groupsChanged();
    Q_EMIT documentChanged();
}

void ConfigEditor::documentHostInserted(qsizetype at) {
    Caches& c = *m_caches;
    c.documentRevision++;
    c.hostOrderRevision++;
    c.groupsRevision++;
    for (qsizetype& stale : c.staleHostItems)
        if (stale >= at)
            ++stale;
    LoweredSearchIndex::Item item;
    Caches::addHostFields(item, m_document.hosts.at(at));
    c.hostIndex.insert(at, item);
    Q_EMIT hostInserted(at, m_document.hosts.at(at));
    Q_EMIT groupsChanged();
    Q_EMIT documentChanged();
}

void ConfigEditor::documentHostRemoved(qsizetype at, const SSHHost& removed) {
    Caches& c = *m_caches;
    c.documentRevision++;
    c.hostOrderRevision++;
    c.groupsRevision++;
    c.staleHostItems.removeAll(at);
    for (qsizetype& stale : c.staleHostItems)
        if (stale > at)
            --stale;
    c.hostIndex.remove(at);
    Q_EMIT hostRemoved(at, removed);
    Q_EMIT groupsChanged();
    Q_EMIT documentChanged();
}

void ConfigEditor::prepareHostIndex() {
    // Lowering the text of 100,000 hosts takes tens of milliseconds: done on another thread once the
    // load is over, the first keystroke in the search field finds the index made. Any change of the
    // document before it is done drops it (the index keeps in step with edits only once it is there).
    Caches& c = *m_caches;
    c.pendingIndex.reset();
    const quint64 revision = c.documentRevision;
    QTimer::singleShot(0, this, [this, revision] {
        Caches& c = *m_caches;
        if (c.documentRevision != revision || c.hostIndex.isValid() || c.pendingIndex)
            return;
        auto promise = std::make_shared<QPromise<std::shared_ptr<LoweredSearchIndex>>>();
        c.pendingIndex = Caches::PendingIndex{revision, promise->future()};
        promise->start();
        QThreadPool::globalInstance()->start([promise, hosts = m_document.hosts] {
            auto index = std::make_shared<LoweredSearchIndex>();
            Caches::buildHostIndex(*index, hosts);
            promise->addResult(std::move(index));
            promise->finish();
        });
    });
}

const LoweredSearchIndex& ConfigEditor::hostIndex() const {
    Caches& c = *m_caches;
    if (c.pendingIndex) {
        if (!c.hostIndex.isValid() && c.pendingIndex->revision == c.documentRevision) {
            c.pendingIndex->future.waitForFinished();
            c.hostIndex = std::move(*c.pendingIndex->future.result());
        }
        c.pendingIndex.reset();
    }
    if (!c.hostIndex.isValid()) {
        c.staleHostItems.clear();
        Caches::buildHostIndex(c.hostIndex, m_document.hosts);
    }
    for (const qsizetype at : std::as_const(c.staleHostItems)) {
        LoweredSearchIndex::Item item;
        Caches::addHostFields(item, m_document.hosts.at(at));
        c.hostIndex.replace(at, item);
    }
    c.staleHostItems.clear();
    return c.hostIndex;
}

QList<qsizetype> ConfigEditor::filteredHostIndices() const {
    Caches& c = *m_caches;
    const QString query = searchQuery(m_searchText);
    if (!c.resultsValid || c.resultsRevision != c.documentRevision || c.resultsGroup != m_selectedGroup) {
        c.results.clear();
        c.filteredHostListValid = false;
        c.resultsValid = true;
        c.resultsRevision = c.documentRevision;
        c.resultsGroup = m_selectedGroup;
    }
    for (const Caches::Result& kept : std::as_const(c.results))
        if (kept.query == query)
            return kept.indices;
    // Each kept query is contained in the next: keep those this one contains as well.
    while (!c.results.isEmpty() && !query.contains(c.results.constLast().query))
        c.results.removeLast();

    const QList<SSHHost>& hosts = m_document.hosts;
    QList<qsizetype> result;
    auto keep = [&](qsizetype i) {
        if (passesGroup(hosts.at(i), m_selectedGroup))
            result.append(i);
    };
    if (query.isEmpty()) {
        for (qsizetype i = 0; i < hosts.size(); ++i)
            keep(i);
    } else if (LoweredSearchIndex::canSearch(query)) {
        const LoweredSearchIndex& index = hostIndex();
        const QByteArray needle = query.toUtf8();
        // A host that contains this query contains every part of it, so the hosts of a query it
        // contains are all there is to look at. Looked at one by one, they pay only while they are
        // few; the whole index is searched in one sweep.
        const Caches::Result* within = c.results.isEmpty() ? nullptr : &c.results.constLast();
        if (within && (within->query.isEmpty() || LoweredSearchIndex::canSearch(within->query)) &&
            within->indices.size() <= hosts.size() / 4) {
            for (const qsizetype i : within->indices)
                if (index.itemContains(i, needle))
                    result.append(i);
        } else {
            index.forEachMatch(needle, keep);
        }
    } else {
        for (qsizetype i = 0; i < hosts.size(); ++i)
            if (Caches::hostMatches(hosts.at(i), query))
                keep(i);
    }

    c.results.append({query, result});
    if (c.results.size() > keptResults)
        c.results.removeFirst();
    return result;
}

QList<SSHHost> ConfigEditor::filteredHosts() const {
    Caches& c = *m_caches;
    const QList<qsizetype> indices = filteredHostIndices();
    const QString query = searchQuery(m_searchText);
    if (c.filteredHostListValid && c.filteredHostsQuery == query)
        return c.filteredHosts;
    const QList<SSHHost>& hosts = m_document.hosts;
    QList<SSHHost> result;
    if (indices.size() == hosts.size()) {
        result = hosts;
    } else {
        result.reserve(indices.size());
        for (qsizetype i : indices)
            result.append(hosts.at(i));
    }
    c.filteredHosts = result;
    c.filteredHostsQuery = query;
    c.filteredHostListValid = true;
    return result;
}

bool ConfigEditor::hostPassesFilters(qsizetype at) const {
    if (at < 0 || at >= m_document.hosts.size())
        return false;
    const SSHHost& host = m_document.hosts.at(at);
    if (!passesGroup(host, m_selectedGroup))
        return false;
    const QString query = searchQuery(m_searchText);
    return query.isEmpty() || Caches::hostMatches(host, query);
}

QStringList ConfigEditor::allGroups() const {
    Caches& c = *m_caches;
    if (c.allGroupsValid && c.allGroupsRevision == c.groupsRevision)
        return c.allGroups;

    QStringList groups;
    // Case folding is the mapping the case-insensitive comparison uses, so folded keys find the
    // first-met spelling in one pass.
    QSet<QString> seen;
    auto add = [&](QStringView name) {
        const QStringView t = text::trimmed(name);
        if (t.isEmpty())
            return;
        const QString key = t.toString().toCaseFolded();
        if (seen.contains(key))
            return;
        seen.insert(key);
        groups.append(t.toString());
    };
    // Most hosts repeat a name already met, spelled alike: those are passed over by their exact text,
    // without the copies and the case folding (same list as adding each).
    QSet<QString> met;
    for (const SSHHost& host : m_document.hosts)
        for (const QString& group : host.groups)
            if (!met.contains(group)) {
                met.insert(group);
                add(group);
            }
    for (const SSHGlobalItem& item : m_document.globalItems)
        if (const auto* comment = std::get_if<SSHCommentItem>(&item))
            if (auto name = rules::groupName(comment->text))
                add(*name);

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });

    c.allGroups = groups;
    c.allGroupsValid = true;
    c.allGroupsRevision = c.groupsRevision;
    return groups;
}

QStringList ConfigEditor::groupOptions() const {
    QStringList options{allGroupsValue};
    options.append(allGroups());
    return options;
}

std::optional<qsizetype> ConfigEditor::selectedHostIndex() const {
    // Asked after every change of the document (each form keystroke): kept until hosts move.
    Caches& c = *m_caches;
    if (c.selectedIndexValid && c.selectedIndexRevision == c.hostOrderRevision && c.selectedIndexID == m_selectedHostID)
        return c.selectedIndex;
    std::optional<qsizetype> found;
    if (!m_selectedHostID.isNull()) {
        const QList<SSHHost>& hosts = m_document.hosts;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            if (hosts.at(i).id == m_selectedHostID) {
                found = i;
                break;
            }
        }
    }
    c.selectedIndexValid = true;
    c.selectedIndexRevision = c.hostOrderRevision;
    c.selectedIndexID = m_selectedHostID;
    c.selectedIndex = found;
    return found;
}

std::optional<qsizetype> ConfigEditor::shownSelectedHostIndex() const {
    const std::optional<qsizetype> position = selectedHostIndex();
    if (!position || !hostPassesFilters(*position))
        return std::nullopt;
    return position;
}

bool ConfigEditor::canReorder() const {
    return text::trimmed(m_searchText).isEmpty() && m_selectedGroup == allGroupsValue;
}

void ConfigEditor::addHost() {
    SSHHost host;
    host.id = newUuid();
    host.patterns = {QStringLiteral("new-host")};
    if (m_selectedGroup != allGroupsValue)
        host.groups = {m_selectedGroup};
    host.isEnabled = true;
    // No options: sample values would be saved as the host's own when the user leaves them; the
    // form's placeholders say what ssh uses while a field is empty.
    const QUuid id = host.id;
    insertNewHost(std::move(host));
    setSelectedHostID(id);
}

qsizetype ConfigEditor::insertNewHost(SSHHost host) {
    const qsizetype at = rules::newHostPosition(m_document.hosts);
    // Under a section heading of the file the block belongs to that section: without the heading's
    // group a save would have to rewrite the group lines of every block the heading covers.
    if (const std::optional<QString> heading = SSHConfigParser::headingInForceAt(m_document, at);
        heading && !host.groups.contains(*heading))
        host.groups.prepend(*heading);
    m_document.hosts.insert(at, std::move(host));
    documentHostInserted(at);
    return at;
}

std::optional<qsizetype> ConfigEditor::duplicateSelectedHost() {
    const std::optional<qsizetype> position = shownSelectedHostIndex();
    if (!position)
        return std::nullopt;
    SSHHost copy = m_document.hosts.at(*position);
    copy.id = newUuid();
    for (SSHHostItem& item : copy.items)
        if (auto* option = std::get_if<SSHOption>(&item))
            option->id = newUuid();
    if (copy.kind == SSHBlockKind::host) {
        // One name: the other patterns would send the same names to the copy as to the original.
        const QString alias = rules::firstConcreteAlias(copy).value_or(copy.patterns.value(0));
        const auto taken = [&](const QString& name) {
            return std::any_of(m_document.hosts.cbegin(), m_document.hosts.cend(), [&](const SSHHost& host) {
                return std::any_of(host.patterns.cbegin(), host.patterns.cend(),
                                   [&](const QString& p) { return text::equalsIgnoringCase(p, name); });
            });
        };
        QString name = alias + QStringLiteral("-copy");
        for (int n = 2; taken(name); ++n)
            name = alias + QStringLiteral("-copy-") + QString::number(n);
        copy.patterns = {name};
    }
    const qsizetype at = *position + 1;
    const QUuid id = copy.id;
    m_document.hosts.insert(at, std::move(copy));
    documentHostInserted(at);
    setSelectedHostID(id);
    return at;
}

std::optional<qsizetype> ConfigEditor::removeSelectedHost() {
    const std::optional<qsizetype> position = shownSelectedHostIndex();
    if (!position)
        return std::nullopt;
    const SSHHost removed = m_document.hosts.takeAt(*position);
    documentHostRemoved(*position, removed);
    return position;
}

void ConfigEditor::selectAfterRemoval(qsizetype position) {
    const QList<SSHHost>& hosts = m_document.hosts;
    for (qsizetype i = std::max<qsizetype>(position, 0); i < hosts.size(); ++i) {
        if (hostPassesFilters(i)) {
            setSelectedHostID(hosts.at(i).id);
            return;
        }
    }
    for (qsizetype i = std::min(position, hosts.size()) - 1; i >= 0; --i) {
        if (hostPassesFilters(i)) {
            setSelectedHostID(hosts.at(i).id);
            return;
        }
    }
    setSelectedHostID(QUuid());
}

bool ConfigEditor::moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
    if (!canReorder())
        return false;

    // The list views' move: the moved hosts keep their order and end up in front of the host that
    // stood at the destination before the move.
    QList<SSHHost>& hosts = m_document.hosts;
    QList<qsizetype> offsets;
    for (qsizetype o : fromOffsets)
        if (o >= 0 && o < hosts.size())
            offsets.append(o);
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    const qsizetype destination = std::clamp<qsizetype>(toOffset, 0, hosts.size());

    Q_EMIT hostsAboutToMove(offsets, destination);
    if (!offsets.isEmpty()) {
        QList<SSHHost> moved;
        moved.reserve(offsets.size());
        for (qsizetype o : offsets)
            moved.append(hosts.at(o));
        const qsizetype before =
            std::count_if(offsets.cbegin(), offsets.cend(), [&](qsizetype o) { return o < destination; });
        for (auto it = offsets.crbegin(); it != offsets.crend(); ++it)
            hosts.removeAt(*it);
        qsizetype insertAt = destination - before;
        for (SSHHost& host : moved)
            hosts.insert(insertAt++, std::move(host));
    }
    documentHostsMoved(offsets, destination);
    return true;
}

ConfigEditor::GroupCreation ConfigEditor::createGroup(const QString& named) {
    const QString name = text::trimmedString(named);
    if (name.isEmpty())
        return {GroupCreation::invalidName, name};
    for (const QString& existing : allGroups()) {
        if (text::equalsIgnoringCase(existing, name)) {
            setSelectedGroup(existing);
            return {GroupCreation::exists, existing};
        }
    }
    const std::optional<qsizetype> position = selectedHostIndex();
    if (!position)
        return {GroupCreation::noSelection, name};
    const SSHHost before = m_document.hosts.at(*position);
    m_document.hosts[*position].groups.append(name);
    documentHostChanged(*position, before, true);
    setSelectedGroup(name);
    return {GroupCreation::created, name};
}

SSHHost ConfigEditor::host(qsizetype at) const {
    // The form only asks for the selected position; a stale one yields an empty host, not a crash.
    if (at < 0 || at >= m_document.hosts.size())
        return SSHHost{};
    return m_document.hosts.at(at);
}

bool ConfigEditor::updateHost(const SSHHost& host, qsizetype at) {
    if (at < 0 || at >= m_document.hosts.size())
        return false;
    const SSHHost before = std::exchange(m_document.hosts[at], host);
    documentHostChanged(at, before, before.groups != host.groups);
    return true;
}

void ConfigEditor::setSelectedHostID(const QUuid& id) {
    m_selectedHostID = id;
    Q_EMIT selectedHostIDChanged();
}

void ConfigEditor::setSearchText(const QString& text) {
    m_searchText = text;
    Q_EMIT searchTextChanged();
    dropHiddenSelection();
}

void ConfigEditor::setSelectedGroup(const QString& group) {
    m_selectedGroup = group;
    Q_EMIT selectedGroupChanged();
    dropHiddenSelection();
}

void ConfigEditor::dropHiddenSelection() {
    const std::optional<qsizetype> position = selectedHostIndex();
    if (position && !hostPassesFilters(*position))
        setSelectedHostID(QUuid());
}

void ConfigEditor::ensureSelection() {
    if (shownSelectedHostIndex())
        return;
    const QList<qsizetype> shown = filteredHostIndices();
    const QList<SSHHost>& hosts = m_document.hosts;
    for (qsizetype i : shown) {
        const QStringList& patterns = hosts.at(i).patterns;
        if (std::any_of(patterns.cbegin(), patterns.cend(),
                        [](const QString& p) { return rules::isConcretePattern(p); })) {
            setSelectedHostID(hosts.at(i).id);
            return;
        }
    }
    setSelectedHostID(shown.isEmpty() ? QUuid() : hosts.at(shown.first()).id);
}

void ConfigEditor::insertHost(qsizetype at, SSHHost host) {
    at = std::clamp<qsizetype>(at, 0, m_document.hosts.size());
    m_document.hosts.insert(at, std::move(host));
    documentHostInserted(at);
}

void ConfigEditor::removeHost(qsizetype at) {
    if (at < 0 || at >= m_document.hosts.size())
        return;
    const SSHHost removed = m_document.hosts.takeAt(at);
    documentHostRemoved(at, removed);
}

void ConfigEditor::moveHost(qsizetype from, qsizetype toOffset) {
    QList<SSHHost>& hosts = m_document.hosts;
    if (from < 0 || from >= hosts.size())
        return;
    const qsizetype destination = std::clamp<qsizetype>(toOffset, 0, hosts.size());
    Q_EMIT hostsAboutToMove({from}, destination);
    if (destination != from && destination != from + 1)
        hosts.move(from, destination > from ? destination - 1 : destination);
    documentHostsMoved({from}, destination);
}
