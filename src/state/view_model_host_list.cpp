#include "ssh_config_view_model.h"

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

void SSHConfigViewModel::deleteSelectedHost() {
    const std::optional<qsizetype> position = m_config->removeSelectedHost();
    if (!position)
        return;
    setDocumentDirty(true);
    m_config->selectAfterRemoval(*position);
}

void SSHConfigViewModel::moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
    if (!m_config->moveHosts(fromOffsets, toOffset)) {
        setStatusMessage(QStringLiteral("Reorder kan alleen zonder actieve filters."));
        return;
    }
    setDocumentDirty(true);
    syncRawTextFromDocument();
}

bool SSHConfigViewModel::createGroup(const QString& named) {
    const ConfigEditor::GroupCreation result = m_config->createGroup(named);
    switch (result.outcome) {
    case ConfigEditor::GroupCreation::invalidName:
        setStatusMessage(QStringLiteral("Geef een geldige groepsnaam op."));
        return false;
    case ConfigEditor::GroupCreation::exists:
        setStatusMessage(QStringLiteral("Groep bestaat al: ") + result.name);
        return true;
    case ConfigEditor::GroupCreation::noSelection:
        setStatusMessage(QStringLiteral("Selecteer eerst een host om een nieuwe groep aan te koppelen."));
        return false;
    case ConfigEditor::GroupCreation::created:
        setDocumentDirty(true);
        setStatusMessage(QStringLiteral("Groep aangemaakt en gekoppeld: ") + result.name);
        return true;
    }
    return false;
}

SSHHost SSHConfigViewModel::host(qsizetype at) const {
    return m_config->host(at);
}

void SSHConfigViewModel::updateHost(const SSHHost& host, qsizetype at) {
    if (m_config->updateHost(host, at))
        setDocumentDirty(true);
}
