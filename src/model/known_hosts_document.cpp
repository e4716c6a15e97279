// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_document.h"

#include <QCoreApplication>

// Maps the two known_hosts markers to their text in the file and to translated labels, and finds a
// marker from its text by comparing it with rawValue of each one that allKnownHostMarkers lists.
QString rawValue(KnownHostMarker marker) {
    switch (marker) {
    case KnownHostMarker::certAuthority:
        return QStringLiteral("@cert-authority");
    case KnownHostMarker::revoked:
        return QStringLiteral("@revoked");
    }
    // Each enumerator returns above, so a new one needs its own case here, in userLabel and in the
    // list.
    Q_UNREACHABLE();
}

QString userLabel(KnownHostMarker marker) {
    switch (marker) {
    case KnownHostMarker::certAuthority:
        return QCoreApplication::translate("KnownHosts", "Certification Authority");
    case KnownHostMarker::revoked:
        return QCoreApplication::translate("KnownHosts", "Revoked");
    }
    Q_UNREACHABLE();
}

std::optional<KnownHostMarker> knownHostMarkerFromRawValue(QStringView raw) {
    for (KnownHostMarker marker : allKnownHostMarkers())
        if (raw == rawValue(marker))
            return marker;
    return std::nullopt;
}

QList<KnownHostMarker> allKnownHostMarkers() {
    return {KnownHostMarker::certAuthority, KnownHostMarker::revoked};
}
