// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_row_delegate.h"

#include "host_list_model.h"
#include "ui_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

namespace {
// paint() and sizeHint() share these numbers. A row is 5 px of inset, the title line, 4 px, the
// caption line and 5 px again, so a value changed in one method only would push the text out of
// the measured height.
constexpr int verticalInset = 2 + 3;
constexpr int horizontalInset = 6;
constexpr int lineSpacing = 4;
constexpr int dotSize = 8;
constexpr int dotGap = 6;
constexpr int badgeGap = 6;
QFont disabledTitleFont(QFont font) {
    font.setItalic(true);
    return font;
}
} // namespace

// paint() passes its own palette group as `active`, so the background worked out here is the one
// the badge is really painted on. A selected row gives up the warning colour for the highlighted
// text colour.
QColor HostRowDelegate::shadowedBadgeColor(const QPalette& palette, bool selected, bool active) {
    // The count is text: it keeps the text floor, which also covers the warning sign beside it.
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    const QColor background = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    if (selected)
        return ui::readableOn(palette.color(group, QPalette::HighlightedText), background);
    return ui::readableOn(ui::warningColor(palette, QPalette::Base), background);
}

// `line` is the room left for the title. The returned width lets paint() shorten the title by as
// much, so the two never overlap.
int HostRowDelegate::paintShadowedBadge(QPainter* painter, const QRect& line, int count, const QColor& color,
                                        const QColor& background) const {
    // A warning sign and the number of overridden options, at the right end of the title line.
    const QFont font = ui::badgeFont(ui::headlineFont());
    const QFontMetrics metrics(font);
    const QString text = QString::number(count);
    // Whole-number division: a font 14 px high gives a sign of 11 px, one 15 px high gives 12.
    const int sign = metrics.height() * 4 / 5;
    const int width = sign + 3 + metrics.horizontalAdvance(text);
    // QRect::right() is the last column inside the rectangle, hence the + 1. With right at 199 and
    // a width of 23 the badge covers columns 177 to 199.
    const QRect badge(line.right() - width + 1, line.top(), width, line.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal top = badge.center().y() - sign / 2.0;
    const QRectF triangle(badge.left(), top, sign, sign);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPolygon(QPolygonF{{triangle.center().x(), triangle.top()},
                                   {triangle.right(), triangle.bottom()},
                                   {triangle.left(), triangle.bottom()}});
    // The exclamation mark is cut out in the row's own colour.
    painter->setPen(QPen(background, qMax(1.2, sign / 7.0), Qt::SolidLine, Qt::RoundCap));
    const qreal x = triangle.center().x();
    // For a 12 px sign the stroke runs from 4.56 to 7.92 px below the tip and the dot sits at
    // 9.96. The round cap of the pen is what makes the single point a round dot.
    painter->drawLine(QPointF(x, triangle.top() + sign * 0.38), QPointF(x, triangle.top() + sign * 0.66));
    painter->drawPoint(QPointF(x, triangle.top() + sign * 0.83));
    painter->setPen(color);
    painter->setFont(font);
    // The 3 px between sign and number is the same 3 that went into `width`; change both together
    // or the number no longer fits.
    painter->drawText(badge.adjusted(sign + 3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
    return width;
}

// The index is ignored on purpose: each row, captions included, must get the same height for the
// list's uniform item sizes. With a title font 18 px high and a caption font of 14 px that is 10 +
// 18 + 4 + 14 = 46. The 200 stands in while the option has no width yet.
QSize HostRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics title(ui::headlineFont());
    const QFontMetrics caption(ui::captionFont());
    return {option.rect.width() > 0 ? option.rect.width() : 200,
            verticalInset * 2 + title.height() + lineSpacing + caption.height()};
}

// Draws no background or selection, since the model makes caption rows neither selectable nor
// enabled; that is also why the text colour is asked for an unselected row.
void HostRowDelegate::paintSectionCaption(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    // Like a group heading: small secondary text at the bottom of the row, a rule above it that
    // separates the included file's hosts from those before them.
    const QColor secondary = ui::secondaryRowTextColor(option.palette, false);
    const QFont font = ui::captionFont();
    const QFontMetrics metrics(font);
    const QRect content = option.rect.adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    // bottom() is the last row inside the rectangle, so with a bottom of 40 and a height of 14 the
    // line starts at 27 and ends at 40.
    const QRect line(content.left(), content.bottom() - metrics.height() + 1, content.width(), metrics.height());
    painter->save();
    // A copy, so that the transparency applies to the rule and not to the caption text drawn after
    // it.
    QColor rule = secondary;
    rule.setAlphaF(0.35);
    painter->setPen(rule);
    painter->drawLine(content.left(), option.rect.top() + verticalInset, content.right(),
                      option.rect.top() + verticalInset);
    painter->setPen(secondary);
    painter->setFont(font);
    // Cut in the middle, so a long caption keeps both its beginning and the end of the file name.
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, line.width()));
    painter->restore();
}

void HostRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Decided first: a caption takes no part in the host layout below, not even in the background.
    if (index.data(HostListModel::IsSectionCaptionRole).toBool()) {
        paintSectionCaption(painter, option, index);
        return;
    }
    paintBackground(painter, option, index);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor textColor = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondary = ui::secondaryRowTextColor(option.palette, selected);

    const QString title = index.data(Qt::DisplayRole).toString();
    const bool isMatch = index.data(HostListModel::IsMatchBlockRole).toBool();
    const QString groupsText = index.data(HostListModel::GroupsTextRole).toString();
    // A Match block says so under its title, before its groups.
    const QString groups = !isMatch               ? groupsText
                           : groupsText.isEmpty() ? QStringLiteral("Match")
                                                  : QStringLiteral("Match \u00b7 ") + groupsText;
    const bool enabled = index.data(HostListModel::IsEnabledRole).toBool();

    const QFont titleFont = ui::headlineFont();
    const QFont captionFont = ui::captionFont();
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics captionMetrics(captionFont);
    const QRect content = option.rect.adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);

    int titleTop = content.top();
    // Only a Host block without groups gets here, as a Match block has at least the word
    // \"Match\". With 36 px of content and a title of 18 px the title moves down by 9.
    if (groups.isEmpty())
        titleTop = content.top() + (content.height() - titleMetrics.height()) / 2;
    const QRect titleLine(content.left(), titleTop, content.width(), titleMetrics.height());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF dot(titleLine.left(), titleLine.center().y() - dotSize / 2.0 + 0.5, dotSize, dotSize);
    // A disabled host is told by shape and type as well as colour: a hollow ring and an italic title.
    // A Match block has a diamond where a Host block has a dot.
    const QColor background = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    auto drawMark = [&](const QRectF& r) {
        if (!isMatch) {
            painter->drawEllipse(r);
            return;
        }
        const QPointF c = r.center();
        // A diamond covers less area than a circle of the same width, so its tips reach half a
        // pixel further: 4.5 px from the centre for the 8 px dot.
        const qreal h = r.width() / 2 + 0.5;
        painter->drawPolygon(QPolygonF{{c.x(), c.y() - h}, {c.x() + h, c.y()}, {c.x(), c.y() + h}, {c.x() - h, c.y()}});
    };
    if (enabled) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ui::activeDotColor(background));
        drawMark(dot);
    } else {
        painter->setPen(QPen(ui::inactiveDotColor(background), 1.6));
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so half of its 1.6 px falls outside. Drawn 0.8 px
        // further in on each side, the ring is 6.4 + 1.6 = 8 px across, as wide as the filled dot.
        drawMark(dot.adjusted(0.8, 0.8, -0.8, -0.8));
    }

    QRect titleText = titleLine.adjusted(dotSize + dotGap, 0, 0, 0);
    // Rows of the same size are as wide as the first one was measured; the badge belongs at the visible end.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        titleText.setRight(qMin(titleText.right(), view->viewport()->rect().right() - horizontalInset));
    // A value the model does not supply converts to 0, which draws no badge.
    if (const int shadowed = index.data(HostListModel::ShadowedCountRole).toInt(); shadowed > 0) {
        const int badge =
            paintShadowedBadge(painter, titleText, shadowed,
                               shadowedBadgeColor(option.palette, selected, group == QPalette::Active), background);
        // Must come before the title is drawn, because the title is elided to what remains: a
        // badge of 23 px takes 29 px from it.
        titleText.setRight(titleText.right() - badge - badgeGap);
    }
    painter->setPen(textColor);
    painter->setFont(enabled ? titleFont : disabledTitleFont(titleFont));
    painter->drawText(titleText, Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(title, Qt::ElideRight, titleText.width()));

    if (!groups.isEmpty()) {
        painter->setPen(secondary);
        painter->setFont(captionFont);
        // Starts at the left edge, under the mark and not under the title. A title line from 5 to
        // 22 puts it at 22 + 1 + 4 = 27, the place sizeHint() reserved.
        const QRect groupsLine(content.left(), titleLine.bottom() + 1 + lineSpacing, content.width(),
                               captionMetrics.height());
        painter->drawText(groupsLine, Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(groups, Qt::ElideRight, groupsLine.width()));
    }
    painter->restore();
}
