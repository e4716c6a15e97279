#include "included_hosts.h"

#include "ssh_config_evaluator.h"
#include "ssh_config_parser.h"
#include "ssh_file_service.h"
#include "text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

IncludedHosts IncludedHosts::read(const QString& configText, const QString& configPath, const QString& homeDirectory,
                                  const SSHFileService& files, const SSHConfigParser& parser) {
    IncludedHosts result;
    // Most configurations include nothing; they are spared a second reading of a large file.
    if (!configText.contains(QStringLiteral("include"), Qt::CaseInsensitive))
        return result;
    const SSHConfigEvaluator evaluator(configText, configPath, homeDirectory, QString());
    const QString sshDirectory = QDir(homeDirectory).filePath(QStringLiteral(".ssh"));
    for (const QString& path : evaluator.includedFiles()) {
        auto text = files.readText(path);
        if (!text.ok())
            continue;
        const qsizetype file = result.m_files.size();
        result.m_files.append({path, displayNameOf(path, sshDirectory), text.value()});
        auto parsed = parser.parse(result.m_files.last().text);
        for (SSHHost& host : parsed.document.hosts)
            result.m_hosts.append({std::move(host), file});
    }
    return result;
}

std::optional<qsizetype> IncludedHosts::indexOf(const QUuid& id) const {
    if (id.isNull())
        return std::nullopt;
    for (qsizetype i = 0; i < m_hosts.size(); ++i)
        if (m_hosts.at(i).host.id == id)
            return i;
    return std::nullopt;
}

bool IncludedHosts::passesFilters(const SSHHost& host, const QString& searchText, const QString& selectedGroup,
                                  const QString& allGroupsValue) {
    if (selectedGroup != allGroupsValue &&
        std::none_of(host.groups.cbegin(), host.groups.cend(),
                     [&](const QString& group) { return text::equalsIgnoringCase(group, selectedGroup); }))
        return false;
    const QString query = text::lowered(text::trimmed(searchText));
    if (query.isEmpty())
        return true;
    if (text::lowered(host.kind == SSHBlockKind::match ? host.criteria : host.patterns.join(u' ')).contains(query) ||
        text::lowered(host.groups.join(u' ')).contains(query))
        return true;
    return std::any_of(host.items.cbegin(), host.items.cend(), [&](const SSHHostItem& item) {
        const auto* option = std::get_if<SSHOption>(&item);
        return option && text::lowered(QString(option->key + u' ' + option->value)).contains(query);
    });
}

QString IncludedHosts::displayNameOf(const QString& path, const QString& sshDirectory) {
    const QString relative = QDir(sshDirectory).relativeFilePath(path);
    if (relative.startsWith(QStringLiteral("../")) || QFileInfo(relative).isAbsolute())
        return path;
    return relative;
}
