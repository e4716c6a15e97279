// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The artwork is laid out on a 512-unit square with its origin at the lower left corner, as icon
// sources usually are; QPainter's origin is the upper left, so every y is mirrored.
constexpr qreal referenceSide = 512.0;

QPointF artworkPoint(qreal x, qreal y) {
    return {x, referenceSide - y};
}

QColor calibrated(qreal red, qreal green, qreal blue) {
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

} // namespace

QImage drawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (size <= 0)
        return image;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / referenceSide, size / referenceSide);

    const QColor tile = calibrated(0.04, 0.04, 0.04);
    const QColor accent = calibrated(0.82, 0.06, 0.12);

    // The square is symmetric, so mirroring its origin only moves it to the other corner's inset.
    const QRectF squareRect(23.04, referenceSide - 23.04 - 465.92, 465.92, 465.92);
    QPainterPath square;
    square.addRoundedRect(squareRect, 112.64, 112.64);
    painter.fillPath(square, tile);

    QPen border(accent, 28.16);
    border.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(square, border);

    QPainterPath chevron;
    chevron.moveTo(artworkPoint(153.6, 174.08));
    chevron.lineTo(artworkPoint(235.52, 256.0));
    chevron.lineTo(artworkPoint(153.6, 337.92));
    QPen chevronPen(accent, 46.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(chevron, chevronPen);

    QPainterPath underscore;
    underscore.moveTo(artworkPoint(281.6, 174.08));
    underscore.lineTo(artworkPoint(378.88, 174.08));
    // The default line join of the original artwork is a miter; a single segment never shows it.
    QPen underscorePen(accent, 46.08, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    painter.strokePath(underscore, underscorePen);

    painter.end();
    return image;
}

QIcon iconFromImageFileOrDrawn(const QString& path) {
    if (!path.isEmpty()) {
        const QImage bundled(path);
        if (!bundled.isNull())
            return QIcon(QPixmap::fromImage(bundled));
    }
    // Several exact sizes keep small renderings (title bars, task switchers) crisp instead of
    // letting one large image be scaled down.
    QIcon drawn;
    for (int side : {16, 24, 32, 48, 64, 128, 256, 512})
        drawn.addPixmap(QPixmap::fromImage(drawAppIcon(side)));
    return drawn;
}

QIcon applicationIcon() {
    return iconFromImageFileOrDrawn(QStringLiteral(":/AppIcon"));
}
