// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "row_delegate.h"

#include "ui_style.h"

#include <QApplication>
#include <QPainter>

// Draws only the row's background through the current style, then a focus ring on top when the row
// has focus. The ring's colour follows the selection state, because it has to stand out against
// either the highlight or the base colour.
void RowDelegate::paintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With text and icon emptied, the style paints just the background and selection.
    background.text.clear();
    background.icon = QIcon();
    // The style's focus cue is a faint dotted line; the row draws a ring that stands out instead.
    const bool focused = background.state & QStyle::State_HasFocus;
    background.state &= ~QStyle::State_HasFocus;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    if (focused)
        paintFocusRing(painter, option);
}

// Both cases ask for graphicContrast against the colour the ring is drawn on.
QColor RowDelegate::focusRingColor(const QPalette& palette, bool selected) {
    if (selected)
        return ui::readableOn(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight),
                              ui::graphicContrast);
    return ui::readableOn(palette.color(QPalette::Highlight), palette.color(QPalette::Base), ui::graphicContrast);
}

void RowDelegate::paintFocusRing(QPainter* painter, const QStyleOptionViewItem& option) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(focusRingColor(option.palette, option.state & QStyle::State_Selected), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen 2 wide straddles the line, so insetting by 1 keeps the ring inside the row: the left
    // edge covers 0 to 2.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}
