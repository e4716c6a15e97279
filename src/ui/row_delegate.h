// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QStyledItemDelegate>

// Base of the list delegates that draw their own text: paints the row's background (selection,
// hover, focus) the way the style draws a plain item, without its text or icon.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The keyboard focus ring: 3:1 against the row it is drawn on, selected or not.
    static QColor focusRingColor(const QPalette& palette, bool selected);

protected:
    static void paintFocusRing(QPainter* painter, const QStyleOptionViewItem& option);
    void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
