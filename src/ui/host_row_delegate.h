#pragma once

#include "row_delegate.h"

// One sidebar row: a green or gray dot (a diamond for a Match block), the block's title in bold and,
// when it has groups or is a Match block, a smaller secondary line with "Match" and the groups. Every row has the same
// height so that the list lays out ten thousand hosts without measuring each one; a row without groups centres its
// title. The hosts of included files follow under a caption row per file.
class HostRowDelegate : public RowDelegate {
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The caption row "uit <file>" above the hosts of an included file.
    void paintSectionCaption(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
