// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_item_delegate.h"

#include "known_hosts_list_model.h"
#include "ui_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Lays out a known_hosts row in two lines with these pixel distances, which sizeHint() and paint()
// have to use alike: sizeHint() adds them to the font heights, and paint() places the marker
// badge, title, key type and labels from the same sums. A distance changed in one method and not
// in the other makes the second line overlap or leaves a gap. The two symbols are painted by
// symbolPixmap() in several sizes and kept per colour by cachedIcon(), so a repaint reuses them.
constexpr int verticalMargin = 2;
constexpr int lineSpacing = 3;
constexpr int firstLineSpacing = 6;
constexpr int secondLineSpacing = 8;
constexpr int horizontalPadding = 6;
constexpr int badgePaddingX = 6;
constexpr int badgePaddingY = 2;

// The coordinates are fractions of `size`, so one set of numbers serves different sizes: at 16
// pixels the padlock's body starts at 0.16 * 16 = 2.56 and is 10.88 wide.
QPixmap symbolPixmap(const QColor& color, int size, bool lock) {
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents; without the fill the symbol would stand on garbage
    // instead of on the row's background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    if (lock) {
        QPen shackle(color, s * 0.13);
        p.setPen(shackle);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so
        // this is the upper half of the ellipse. It ends at half the box height, 0.08 + 0.25 =
        // 0.33, where the two straight legs begin.
        p.drawArc(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.5), 0, 180 * 16);
        p.drawLine(QPointF(s * 0.28, s * 0.33), QPointF(s * 0.28, s * 0.48));
        p.drawLine(QPointF(s * 0.72, s * 0.33), QPointF(s * 0.72, s * 0.48));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // The body starts at 0.44, above the legs' end at 0.48, and is painted last, so it covers
        // their ends.
        p.drawRoundedRect(QRectF(s * 0.16, s * 0.44, s * 0.68, s * 0.5), s * 0.1, s * 0.1);
    } else {
        QPen pen(color, s * 0.1, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(s * 0.40, s * 0.12), QPointF(s * 0.30, s * 0.88));
        p.drawLine(QPointF(s * 0.70, s * 0.12), QPointF(s * 0.60, s * 0.88));
        p.drawLine(QPointF(s * 0.15, s * 0.36), QPointF(s * 0.88, s * 0.36));
        p.drawLine(QPointF(s * 0.12, s * 0.64), QPointF(s * 0.85, s * 0.64));
    }
    return pixmap;
}

QIcon symbolIcon(const QColor& color, bool lock) {
    QIcon icon;
    // Several sizes give QIcon a close match to pick from, so that it need not scale one drawing.
    for (int size : {12, 16, 24, 32})
        icon.addPixmap(symbolPixmap(color, size, lock));
    return icon;
}

// Draws an icon and its label at `x` on the line centred at `centerY`; returns the x after it.
int drawLabel(QPainter* painter, int x, int right, int centerY, const QIcon& icon, const QString& text,
              const QFont& font) {
    const QFontMetrics metrics(font);
    const int iconSize = metrics.height() - 2;
    // Without room for the symbol nothing is drawn and `x` comes back unchanged; a text that does
    // not fit is elided instead.
    if (x + iconSize > right)
        return x;
    icon.paint(painter, QRect(x, centerY - iconSize / 2, iconSize, iconSize));
    x += iconSize + 3;
    painter->setFont(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, right - x));
    painter->drawText(QRect(x, centerY - metrics.height() / 2, right - x, metrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, shown);
    // Measured on the elided text, so the next label starts after what was really drawn.
    return x + metrics.horizontalAdvance(shown);
}

} // namespace

KnownHostsItemDelegate::KnownHostsItemDelegate(QObject* parent) : RowDelegate(parent) {}

QIcon KnownHostsItemDelegate::lockIcon(const QColor& color) {
    return symbolIcon(color, true);
}

QIcon KnownHostsItemDelegate::numberIcon(const QColor& color) {
    return symbolIcon(color, false);
}

// The reference points into the hash, and inserting another colour may invalidate it, so it has to
// be used at once, as paint() does.
const QIcon& KnownHostsItemDelegate::cachedIcon(const QColor& color, bool lock) const {
    QHash<QRgb, QIcon>& cache = lock ? m_lockIcons : m_numberIcons;
    auto it = cache.find(color.rgba());
    if (it == cache.end())
        it = cache.insert(color.rgba(), symbolIcon(color, lock));
    return *it;
}

QSize KnownHostsItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics headline(ui::headlineFont(option.font));
    const QFontMetrics caption(ui::captionFont(option.font));
    const QFontMetrics badge(ui::badgeFont(option.font));
    // The badge with its padding can be higher than the title: with font heights of 16 and 13 the
    // line takes max(16, 13 + 4) = 17. It counts for rows without a marker too, which keeps the
    // heights equal.
    const int firstLine = std::max(headline.height(), badge.height() + 2 * badgePaddingY);
    // With a first line of 17 and a caption of 14 this gives 2 + 17 + 3 + 14 + 2 + 4 = 42. paint()
    // starts 4 pixels down, which leaves 4 below the second line.
    const int height = verticalMargin + firstLine + lineSpacing + caption.height() + verticalMargin + 4;
    return {std::max(option.rect.width(), 200), height};
}

void KnownHostsItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    paintBackground(painter, option, index);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QColor primary = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondary = ui::secondaryRowTextColor(palette, selected);

    const QFont headline = ui::headlineFont(option.font);
    const QFont caption = ui::captionFont(option.font);
    const QFont caption2 = ui::badgeFont(option.font);
    const QFontMetrics headlineMetrics(headline);
    const QFontMetrics captionMetrics(caption);
    const QFontMetrics badgeMetrics(caption2);

    const QRect rect = option.rect.adjusted(horizontalPadding, verticalMargin + 2, -horizontalPadding, -verticalMargin);
    const int firstLineHeight = std::max(headlineMetrics.height(), badgeMetrics.height() + 2 * badgePaddingY);
    const int firstCenter = rect.top() + firstLineHeight / 2;
    const int secondTop = rect.top() + firstLineHeight + lineSpacing;
    const int secondCenter = secondTop + captionMetrics.height() / 2;

    // Paired with the restore() at the end, since the view goes on to paint other rows with the
    // same painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    int x = rect.left();

    const QString marker = index.data(KnownHostsListModel::MarkerRole).toString();
    if (!marker.isEmpty()) {
        const int badgeWidth = badgeMetrics.horizontalAdvance(marker) + 2 * badgePaddingX;
        const int badgeHeight = badgeMetrics.height() + 2 * badgePaddingY;
        const QRectF badgeRect(x, firstCenter - badgeHeight / 2.0, badgeWidth, badgeHeight);
        QColor fill = ui::warningColor(palette, QPalette::Base);
        fill.setAlphaF(0.15);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        // A radius of half the height turns the badge's ends into half circles.
        painter->drawRoundedRect(badgeRect, badgeHeight / 2.0, badgeHeight / 2.0);
        painter->setPen(primary);
        painter->setFont(caption2);
        painter->drawText(badgeRect, Qt::AlignCenter, marker);
        x += badgeWidth + firstLineSpacing;
    }

    painter->setPen(primary);
    painter->setFont(headline);
    const QString title = index.data(Qt::DisplayRole).toString();
    // `x` is past the badge by now. In a very narrow row the difference can be negative, and the
    // clamp then asks for a width of 0.
    const QString shownTitle = headlineMetrics.elidedText(title, Qt::ElideRight, std::max(0, rect.right() - x));
    painter->drawText(QRect(x, firstCenter - headlineMetrics.height() / 2, rect.right() - x, headlineMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle);

    x = rect.left();
    painter->setPen(secondary);
    painter->setFont(caption);
    const QString keyType = index.data(KnownHostsListModel::KeyTypeRole).toString();
    const QString shownKeyType = captionMetrics.elidedText(keyType, Qt::ElideRight, std::max(0, rect.right() - x));
    painter->drawText(QRect(x, secondTop, rect.right() - x, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      shownKeyType);
    // A key type that had to be elided leaves `x` near or past the right edge, so drawLabel()
    // finds no room and drops the labels.
    x += captionMetrics.horizontalAdvance(shownKeyType) + secondLineSpacing;

    if (index.data(KnownHostsListModel::CommentedOutRole).toBool())
        x = drawLabel(painter, x, rect.right(), secondCenter, cachedIcon(secondary, false), commentedText(), caption2) +
            secondLineSpacing;
    if (index.data(KnownHostsListModel::HashedRole).toBool())
        drawLabel(painter, x, rect.right(), secondCenter, cachedIcon(secondary, true), hashedText(), caption2);

    painter->restore();
}
