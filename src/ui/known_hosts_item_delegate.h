// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "row_delegate.h"

#include <QHash>
#include <QIcon>

// Paints one known_hosts row: the marker badge and the title on the first line, the key type and the
// "commented" / "hashed" labels on the second. Every row has the same height, so the view can lay out
// a hundred thousand rows without asking each one.
class KnownHostsItemDelegate : public RowDelegate {
    Q_OBJECT
public:
    explicit KnownHostsItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The label texts and the fonts, shared with the detail pane.
    static QString commentedText() { return tr("commented"); }
    static QString hashedText() { return tr("hashed"); }

    // Small monochrome symbols: a padlock ("hashed") and a number sign ("commented").
    static QIcon lockIcon(const QColor& color);
    static QIcon numberIcon(const QColor& color);

private:
    // Painting a symbol costs more than a row, so each colour's pair is drawn once.
    const QIcon& cachedIcon(const QColor& color, bool lock) const;
    mutable QHash<QRgb, QIcon> m_lockIcons;
    mutable QHash<QRgb, QIcon> m_numberIcons;
};
