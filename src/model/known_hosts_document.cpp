#include "known_hosts_document.h"

QString rawValue(KnownHostMarker marker) {
    switch (marker) {
    case KnownHostMarker::certAuthority:
        return QStringLiteral("@cert-authority");
    case KnownHostMarker::revoked:
        return QStringLiteral("@revoked");
    }
    Q_UNREACHABLE();
}

QString userLabel(KnownHostMarker marker) {
    switch (marker) {
    case KnownHostMarker::certAuthority:
        return QStringLiteral("Certification Authority");
    case KnownHostMarker::revoked:
        return QStringLiteral("Revoked");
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
