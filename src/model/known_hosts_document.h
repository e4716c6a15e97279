#pragma once

#include "line_end.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <variant>

enum class KnownHostMarker { certAuthority, revoked };

// "@cert-authority" / "@revoked".
QString rawValue(KnownHostMarker marker);
// "Certification Authority" / "Revoked".
QString userLabel(KnownHostMarker marker);
// Exact, case-sensitive match of the raw value; anything else is no marker.
std::optional<KnownHostMarker> knownHostMarkerFromRawValue(QStringView raw);
// All cases in order.
QList<KnownHostMarker> allKnownHostMarkers();

struct KnownHostEntry {
    QUuid id;
    qint64 lineNumber = 0;
    std::optional<KnownHostMarker> marker;
    QStringList hosts;
    QString keyType;
    QString key;
    QString comment;
    bool isHashed = false;
    bool isCommentedOut = false;
    // The marker field as the file spells it, when that is not the marker's raw value ("@CERT-AUTHORITY").
    // Also kept when a tab follows the marker ("@revoked\t"), which OpenSSH does not take either.
    // OpenSSH reads markers case-sensitively and ignores such a line, so it is written back as read:
    // saving must not turn an ignored line into a trusted certificate authority. Empty otherwise, and
    // cleared when the user sets the marker.
    QString markerText;

    bool operator==(const KnownHostEntry&) const = default;
};

struct KnownHostsCommentLine {
    QString text;
    bool operator==(const KnownHostsCommentLine&) const = default;
};

struct KnownHostsInvalidLine {
    QString text;
    bool operator==(const KnownHostsInvalidLine&) const = default;
};

struct KnownHostsBlankLine {
    bool operator==(const KnownHostsBlankLine&) const = default;
};

// Cases in order: entry, comment, invalid, blank.
using KnownHostsRecordKind =
    std::variant<KnownHostEntry, KnownHostsCommentLine, KnownHostsInvalidLine, KnownHostsBlankLine>;

struct KnownHostsRecord {
    QUuid id;
    KnownHostsRecordKind kind;

    bool operator==(const KnownHostsRecord&) const = default;
};

struct KnownHostsDocument {
    QList<KnownHostsRecord> records;
    // How the file ended its lines; the writer ends them the same way.
    LineEnd lineEnd = LineEnd::lf;

    bool operator==(const KnownHostsDocument&) const = default;

    // No records at all (not the same as the parse of empty text, which is one blank record).
    static const KnownHostsDocument empty;
};

inline const KnownHostsDocument KnownHostsDocument::empty{};

struct KnownHostsParseError {
    qint64 line = 0;
    QString message;

    QString id() const { return QString::number(line) + u'-' + message; }
    bool operator==(const KnownHostsParseError&) const = default;
};
