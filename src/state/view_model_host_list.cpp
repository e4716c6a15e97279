/*
 * Passes host-list queries on to the config editor and wraps its edits for the interface. A
 * command that needs a selection checks it first, lets the editor change the document, then marks
 * the document dirty and, where there is something to tell, sets the status line. Positions are
 * indices into the document's hosts, so an index must not be kept across an insert, removal or
 * move. Hosts read from included files sit in a separate list with its own indices.
 */
#include "ssh_config_view_model.h"

QString SSHConfigViewModel::hiddenSelectionMessage() {
    return tr("De geselecteerde host is verborgen door het zoek- of groepfilter.");
}

QList<SSHHost> SSHConfigViewModel::filteredHosts() const {
    return m_config->filteredHosts();
}

QList<qsizetype> SSHConfigViewModel::filteredHostIndices() const {
    return m_config->filteredHostIndices();
}

bool SSHConfigViewModel::hostPassesFilters(qsizetype at) const {
    return m_config->hostPassesFilters(at);
}

QStringList SSHConfigViewModel::allGroups() const {
    return m_config->allGroups();
}

QStringList SSHConfigViewModel::groupOptions() const {
    return m_config->groupOptions();
}

std::optional<qsizetype> SSHConfigViewModel::selectedHostIndex() const {
    return m_config->selectedHostIndex();
}

bool SSHConfigViewModel::canReorder() const {
    return m_config->canReorder();
}

void SSHConfigViewModel::addHost() {
    m_config->addHost();
    setDocumentDirty(true);
}

// Empty when nothing is selected and also when the filters hide the selected host; the callers
// below compare it with selectedHostIndex() to tell the two cases apart.
std::optional<qsizetype> SSHConfigViewModel::shownSelectedHostIndex() const {
    return m_config->shownSelectedHostIndex();
}

bool SSHConfigViewModel::canConnectSelectedHost() const {
    // Included hosts are asked first: their index counts in m_includedHosts and would point at an
    // unrelated host in the document.
    if (const std::optional<qsizetype> included = shownSelectedIncludedHostIndex())
        return m_includedHosts.hosts().at(*included).host.kind == SSHBlockKind::host;
    const std::optional<qsizetype> position = shownSelectedHostIndex();
    return position && m_config->document().hosts.at(*position).kind == SSHBlockKind::host;
}

void SSHConfigViewModel::deleteSelectedHost() {
    if (const std::optional<qsizetype> included = shownSelectedIncludedHostIndex()) {
        const IncludedHost& host = m_includedHosts.hosts().at(*included);
        setStatusMessage(readOnlyHostMessage(m_includedHosts.files().at(host.file).path));
        return;
    }
    // A host stays selected while a filter hides it. Without this check the user could delete a
    // host that is not in the list on screen.
    if (selectedHostIndex() && !shownSelectedHostIndex()) {
        setStatusMessage(hiddenSelectionMessage());
        return;
    }
    // An empty result means nothing was removed, so the dirty flag stays as it was. Otherwise the
    // editor chooses the new selection from the position.
    const std::optional<qsizetype> position = m_config->removeSelectedHost();
    if (!position)
        return;
    setDocumentDirty(true);
    m_config->selectAfterRemoval(*position);
}

void SSHConfigViewModel::duplicateSelectedHost() {
    if (selectedHostIndex() && !shownSelectedHostIndex()) {
        setStatusMessage(hiddenSelectionMessage());
        return;
    }
    const std::optional<qsizetype> position = m_config->duplicateSelectedHost();
    if (!position)
        return;
    setDocumentDirty(true);
    const SSHHost& copy = m_config->document().hosts.at(*position);
    // The position is that of the copy, so its own patterns are shown. A duplicated Match block
    // gets no such message.
    if (copy.kind == SSHBlockKind::host)
        setStatusMessage(tr("Host gedupliceerd als %1.").arg(copy.patterns.join(u' ')));
}

void SSHConfigViewModel::copySelectedHostSshCommand(const std::function<void(const QString&)>& copy) {
    const std::optional<qsizetype> position = shownSelectedHostIndex();
    if (!position) {
        setStatusMessage(selectedHostIndex() ? hiddenSelectionMessage()
                                             : tr("Selecteer eerst een host om te verbinden."));
        return;
    }
    const SSHHost& host = m_config->document().hosts.at(*position);
    // A Match block yields no alias here, so it ends in the same refusal as a Host block without a
    // concrete pattern.
    const std::optional<QString> alias =
        host.kind == SSHBlockKind::host ? rules::firstConcreteAlias(host) : std::optional<QString>();
    // The missing alias must be tested first, since the second test dereferences it.
    if (!alias || rules::refusedTarget(ConnectTarget{*alias, std::nullopt})) {
        setStatusMessage(tr("Deze host heeft geen alias die als ssh-bestemming kan dienen."));
        return;
    }
    const QString command = QStringLiteral("ssh ") + rules::shellQuoted(*alias);
    copy(command);
    setStatusMessage(tr("ssh-commando gekopieerd: %1").arg(command));
}

void SSHConfigViewModel::moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
    // The offsets count in the whole document, while a filtered list shows only part of it, so a
    // move under active filters is refused.
    if (!m_config->moveHosts(fromOffsets, toOffset)) {
        setStatusMessage(tr("Reorder kan alleen zonder actieve filters."));
        return;
    }
    setDocumentDirty(true);
    // This renders the new order only if the editor's hostsMoved signal has marked the document as
    // edited, and it leaves raw text the user has typed alone.
    syncRawTextFromDocument();
}

// True means a group of that name exists afterwards, whether new or already there; only a newly
// created one makes the document dirty.
bool SSHConfigViewModel::createGroup(const QString& named) {
    const ConfigEditor::GroupCreation result = m_config->createGroup(named);
    switch (result.outcome) {
    case ConfigEditor::GroupCreation::invalidName:
        setStatusMessage(tr("Geef een geldige groepsnaam op."));
        return false;
    case ConfigEditor::GroupCreation::exists:
        setStatusMessage(tr("Groep bestaat al: %1").arg(result.name));
        return true;
    case ConfigEditor::GroupCreation::noSelection:
        setStatusMessage(tr("Selecteer eerst een host om een nieuwe groep aan te koppelen."));
        return false;
    case ConfigEditor::GroupCreation::created:
        setDocumentDirty(true);
        setStatusMessage(tr("Groep aangemaakt en gekoppeld: %1").arg(result.name));
        return true;
    }
    return false;
}

SSHHost SSHConfigViewModel::host(qsizetype at) const {
    return m_config->host(at);
}

QString SSHConfigViewModel::editRefusalMessage(rules::EditRefusal refusal) {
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
    return {};
}

bool SSHConfigViewModel::updateHost(const SSHHost& host, qsizetype at) {
    // Checked before host(at) is read below. With three hosts, positions 0 to 2 pass and 3 is
    // refused without a message.
    if (at < 0 || at >= m_config->document().hosts.size())
        return false;
    // The stored host is compared with the edited one before anything is written, so a refused
    // edit leaves the document and the dirty flag untouched.
    if (const std::optional<rules::EditRefusal> refusal = rules::refusedEdit(m_config->host(at), host)) {
        setStatusMessage(editRefusalMessage(*refusal));
        return false;
    }
    if (!m_config->updateHost(host, at))
        return false;
    setDocumentDirty(true);
    return true;
}
