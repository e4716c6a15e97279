/*
 * Keeps the read-only hosts that come from Include files, filters them by the same search text and
 * group as the document's own hosts, and clears a selection that the filters hide. Their selection
 * shares selectedHostID() with the document's hosts.
 */
#include "ssh_config_view_model.h"

#include <QDir>
#include <QFileInfo>

void SSHConfigViewModel::readIncludedHosts() {
    // The configuration lives in <home>/.ssh, and ssh reads relative Includes against that home's .ssh.
    const QString configPath = m_fileService->configPath();
    // For /home/me/.ssh/config this starts as /home/me/.ssh, and cdUp() makes it /home/me.
    QDir home = QFileInfo(configPath).absoluteDir();
    home.cdUp();
    // The Includes are taken from m_rawText, so the raw text must be set before this call, as
    // loadConfigFile() does.
    m_includedHosts = IncludedHosts::read(m_rawText, configPath, home.path(), *m_fileService, m_parser);
    Q_EMIT includedHostsChanged();
}

void SSHConfigViewModel::dropHiddenIncludedSelection() {
    const auto drop = [this] {
        // An id that belongs to a document host has no index here, so such a selection is left
        // alone.
        const std::optional<qsizetype> at = m_includedHosts.indexOf(selectedHostID());
        if (at && !includedHostPassesFilters(*at))
            m_config->setSelectedHostID(QUuid());
    };
    QObject::connect(m_config, &ConfigEditor::searchTextChanged, this, drop);
    QObject::connect(m_config, &ConfigEditor::selectedGroupChanged, this, drop);
}

bool SSHConfigViewModel::includedHostPassesFilters(qsizetype at) const {
    return m_includedHosts.passesFilters(at, searchText(), selectedGroup(), ConfigEditor::allGroupsValue);
}

QList<qsizetype> SSHConfigViewModel::filteredIncludedHostIndices() const {
    return m_includedHosts.filtered(searchText(), selectedGroup(), ConfigEditor::allGroupsValue);
}

std::optional<qsizetype> SSHConfigViewModel::shownSelectedIncludedHostIndex() const {
    const std::optional<qsizetype> at = m_includedHosts.indexOf(selectedHostID());
    if (!at || !includedHostPassesFilters(*at))
        return std::nullopt;
    return at;
}

QString SSHConfigViewModel::readOnlyHostMessage(const QString& path) {
    return tr("Deze host staat in %1 en is hier alleen te lezen.").arg(path);
}
