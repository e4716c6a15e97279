// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "config_session.h"

// The host operations of a config session and the hosts of the files it includes.

QString ConfigSession::hiddenSelectionMessage() {
    return tr("De geselecteerde host is verborgen door het zoek- of groepfilter.");
}

QString ConfigSession::readOnlyHostMessage(const QString& path) {
    return tr("Deze host staat in %1 en is hier alleen te lezen.").arg(path);
}

// Callers pass the refusal that rules::refusedEdit() gave. The switch has no default, so a
// compiler that checks enum switches can point out a new refusal without a text here.
QString ConfigSession::editRefusalMessage(rules::EditRefusal refusal) {
    switch (refusal) {
    case rules::EditRefusal::emptyPatterns:
        return tr("Host patterns mogen niet leeg zijn: een lege Host-regel geldt voor elke host. "
                  "De host houdt zijn patronen.");
    case rules::EditRefusal::emptyCriteria:
        return tr("Match-criteria mogen niet leeg zijn. Het Match-blok houdt zijn criteria.");
    case rules::EditRefusal::badPort:
        return tr("Port moet een getal van 1 tot 65535 of een %-token zijn; de vorige waarde blijft.");
    case rules::EditRefusal::whiteSpaceInHostName:
        return tr("HostName mag geen spaties bevatten; de vorige waarde blijft.");
    case rules::EditRefusal::whiteSpaceInUser:
        return tr("User mag geen spaties bevatten; de vorige waarde blijft.");
    }
    // Reached only by a value that matches none of the cases; the caller would then report an
    // empty message.
    return {};
}

void ConfigSession::addHost() {
    m_editor->addHost();
    markEdited();
}

void ConfigSession::addNewHost(SSHHost host) {
    // The id is read first because the next line moves the host away; the selection needs it once
    // the host is in the document.
    const QUuid id = host.id;
    m_editor->insertNewHost(std::move(host));
    m_editor->setSelectedHostID(id);
    markEdited();
}

// Checks run from the most specific refusal to the removal itself: a shown host of an included
// file is read-only, a host hidden by the filters is not deleted unseen, and only then does the
// editor remove anything.
void ConfigSession::deleteSelectedHost() {
    if (const std::optional<qsizetype> included = shownSelectedIncludedHostIndex()) {
        const IncludedHost& host = m_includedHosts.hosts().at(*included);
        report(readOnlyHostMessage(m_includedHosts.files().at(host.file).path));
        return;
    }
    if (m_editor->selectedHostIndex() && !m_editor->shownSelectedHostIndex()) {
        report(hiddenSelectionMessage());
        return;
    }
    // Holds the index the host had. Without one nothing was removed, so the session is not marked
    // edited and the selection stays; with one, it tells the editor where to pick the next
    // selection.
    const std::optional<qsizetype> position = m_editor->removeSelectedHost();
    if (!position)
        return;
    markEdited();
    m_editor->selectAfterRemoval(*position);
}

void ConfigSession::duplicateSelectedHost() {
    if (m_editor->selectedHostIndex() && !m_editor->shownSelectedHostIndex()) {
        report(hiddenSelectionMessage());
        return;
    }
    const std::optional<qsizetype> position = m_editor->duplicateSelectedHost();
    if (!position)
        return;
    markEdited();
    // This is the position of the copy, not of the original. Only a Host block is announced, since
    // the message names the copy by its patterns.
    const SSHHost& copy = m_editor->document().hosts.at(*position);
    if (copy.kind == SSHBlockKind::host)
        report(tr("Host gedupliceerd als %1.").arg(copy.patterns.join(u' ')));
}

// Builds and checks the command here and leaves putting it somewhere to `copy`, which is called
// only when every check has passed.
void ConfigSession::copySelectedHostSshCommand(const std::function<void(const QString&)>& copy) {
    const std::optional<qsizetype> position = m_editor->shownSelectedHostIndex();
    if (!position) {
        report(m_editor->selectedHostIndex() ? hiddenSelectionMessage()
                                             : tr("Selecteer eerst een host om te verbinden."));
        return;
    }
    // A Match block yields no alias, and neither does a Host block in which firstConcreteAlias()
    // finds none. Testing `!alias` first keeps the dereference in the target check from running on
    // an empty optional.
    const SSHHost& host = m_editor->document().hosts.at(*position);
    const std::optional<QString> alias =
        host.kind == SSHBlockKind::host ? rules::firstConcreteAlias(host) : std::optional<QString>();
    if (!alias || rules::refusedTarget(rules::ConnectTarget{*alias, std::nullopt})) {
        report(tr("Deze host heeft geen alias die als ssh-bestemming kan dienen."));
        return;
    }
    // The alias is quoted because the command is meant for a shell; the status line shows the same
    // string that was copied.
    const QString command = QStringLiteral("ssh ") + rules::shellQuoted(*alias);
    copy(command);
    report(tr("ssh-commando gekopieerd: %1").arg(command));
}

// A refused move leaves both the edit mark and the raw text alone. After a successful one the raw
// text is rendered at once, so it shows the new order unless it holds typed edits.
void ConfigSession::moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
    if (!m_editor->moveHosts(fromOffsets, toOffset)) {
        report(tr("Reorder kan alleen zonder actieve filters."));
        return;
    }
    markEdited();
    syncRawTextFromDocument();
}

// The result tells whether a group of that name is there to use, not whether the document changed:
// an existing group returns true but marks nothing edited.
bool ConfigSession::createGroup(const QString& named) {
    const ConfigEditor::GroupCreation result = m_editor->createGroup(named);
    switch (result.outcome) {
    case ConfigEditor::GroupCreation::invalidName:
        report(tr("Geef een geldige groepsnaam op."));
        return false;
    case ConfigEditor::GroupCreation::exists:
        report(tr("Groep bestaat al: %1").arg(result.name));
        return true;
    case ConfigEditor::GroupCreation::noSelection:
        report(tr("Selecteer eerst een host om een nieuwe groep aan te koppelen."));
        return false;
    case ConfigEditor::GroupCreation::created:
        markEdited();
        report(tr("Groep aangemaakt en gekoppeld: %1").arg(result.name));
        return true;
    }
    return false;
}

bool ConfigSession::updateHost(const SSHHost& host, qsizetype at) {
    // The range is checked before refusedEdit(), which compares with the host now stored at `at`.
    // An index outside the list fails without a message; a refused edit explains itself in the
    // status line.
    if (at < 0 || at >= m_editor->document().hosts.size())
        return false;
    if (const std::optional<rules::EditRefusal> refusal = rules::refusedEdit(m_editor->host(at), host)) {
        report(editRefusalMessage(*refusal));
        return false;
    }
    if (!m_editor->updateHost(host, at))
        return false;
    markEdited();
    return true;
}

// Takes the search text and group from the editor at call time, so included hosts follow the same
// filters as the file's own.
bool ConfigSession::includedHostPassesFilters(qsizetype at) const {
    return m_includedHosts.passesFilters(at, m_editor->searchText(), m_editor->selectedGroup(),
                                         ConfigEditor::allGroupsValue);
}

QList<qsizetype> ConfigSession::filteredIncludedHostIndices() const {
    return m_includedHosts.filtered(m_editor->searchText(), m_editor->selectedGroup(), ConfigEditor::allGroupsValue);
}

// A selected host of an included file that the filters hide counts as not shown, so callers get no
// index for it.
std::optional<qsizetype> ConfigSession::shownSelectedIncludedHostIndex() const {
    const std::optional<qsizetype> at = m_includedHosts.indexOf(m_editor->selectedHostID());
    if (!at || !includedHostPassesFilters(*at))
        return std::nullopt;
    return at;
}

// The pointer leads to a host held by the session, not to a copy for the caller. Use it at once:
// an edit or a reload can leave it dangling.
const SSHHost* ConfigSession::shownSelectedBlock() const {
    if (const std::optional<qsizetype> included = shownSelectedIncludedHostIndex())
        return &m_includedHosts.hosts().at(*included).host;
    if (const std::optional<qsizetype> position = m_editor->shownSelectedHostIndex())
        return &m_editor->document().hosts.at(*position);
    return nullptr;
}
