// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "mac_application_locator.h"

#include "text.h"

#include <QXmlStreamReader>

namespace {

const QString mdfindProgram = QStringLiteral("/usr/bin/mdfind");
const QString plutilProgram = QStringLiteral("/usr/bin/plutil");

// Launch Services prefers the system's own copies; Spotlight also lists copies on backup volumes,
// in mounted disk images and in build folders.
int placeRank(const QString& path) {
    if (path.startsWith(QLatin1String("/System/Applications/"))) {
        return 0;
    }
    if (path.startsWith(QLatin1String("/Applications/"))) {
        return 1;
    }
    if (path.startsWith(QLatin1String("/Volumes/"))) {
        return 3;
    }
    return 2;
}

// The value of `plutil -extract KEY xml1` output when it is a string, else none.
std::optional<QString> stringValueOfPlist(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("plist")) {
            continue; // descend into the document element
        }
        if (reader.name() == QLatin1String("string")) {
            return reader.readElementText();
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

MacApplicationLocator::MacApplicationLocator(std::shared_ptr<ProcessRunner> processRunner)
    : m_processRunner(std::move(processRunner)) {}

std::optional<QString> MacApplicationLocator::locateApplication(const QString& identifier) const {
    // The identifier goes into a Spotlight query literal; one that could end the literal is no
    // bundle identifier anyway.
    for (const QChar c : identifier) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_'))) {
            return std::nullopt;
        }
    }
    if (identifier.isEmpty()) {
        return std::nullopt;
    }
    const auto outcome =
        m_processRunner->run(mdfindProgram, {QStringLiteral("kMDItemCFBundleIdentifier == '%1'").arg(identifier)});
    if (!outcome.ok() || !outcome.value().succeeded()) {
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(outcome.value().standardOutput);
    std::optional<QString> best;
    for (const QStringView line : text::splitLines(output)) {
        const QString path = text::trimmedString(line);
        if (!path.startsWith(QLatin1Char('/')) || !path.endsWith(QLatin1String(".app"))) {
            continue;
        }
        if (!best || placeRank(path) < placeRank(*best)) {
            best = path;
        }
    }
    return best;
}

std::optional<ApplicationInfo> MacApplicationLocator::applicationInfo(const QString& location) const {
    const QString plist = location + QStringLiteral("/Contents/Info.plist");
    ApplicationInfo info;
    info.displayName = infoValue(plist, QStringLiteral("CFBundleDisplayName"));
    info.bundleName = infoValue(plist, QStringLiteral("CFBundleName"));
    return info;
}

std::optional<QString> MacApplicationLocator::infoValue(const QString& plistPath, const QString& key) const {
    const auto outcome = m_processRunner->run(plutilProgram, {QStringLiteral("-extract"), key, QStringLiteral("xml1"),
                                                              QStringLiteral("-o"), QStringLiteral("-"), plistPath});
    if (!outcome.ok() || !outcome.value().succeeded()) {
        return std::nullopt; // no such key, or no readable Info.plist
    }
    return stringValueOfPlist(outcome.value().standardOutput);
}
