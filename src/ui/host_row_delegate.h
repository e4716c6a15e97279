// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "row_delegate.h"

// One sidebar row: a green or gray dot (a diamond for a Match block), the block's title in bold and,
// when it has groups or is a Match block, a smaller secondary line with "Match" and the groups. Every row has the same
// height so that the list lays out ten thousand hosts without measuring each one; a row without groups centres its
// title. The hosts of included files follow under a caption row per file. A host with options that ssh takes from an
// earlier block instead has a warning sign and their number at the end of its title line.
class HostRowDelegate : public RowDelegate {
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colour of the shadowed-options badge on a row of that palette and state.
    static QColor shadowedBadgeColor(const QPalette& palette, bool selected, bool active);

private:
    // The caption row "uit <file>" above the hosts of an included file.
    void paintSectionCaption(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Draws the badge right-aligned in `line`; returns its width.
    int paintShadowedBadge(QPainter* painter, const QRect& line, int count, const QColor& color,
                           const QColor& background) const;
};
