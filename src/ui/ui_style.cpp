#include "ui_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>

namespace ui {

namespace {
QFont scaled(qreal factor, bool bold = false) {
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(8, int(font.pixelSize() * factor + 0.5)));
    font.setBold(bold);
    return font;
}
} // namespace

QFont headlineFont() {
    return scaled(1.0, true);
}

QFont subheadlineFont() {
    return scaled(0.93);
}

QFont footnoteFont() {
    return scaled(0.9);
}

QFont captionFont() {
    return scaled(0.85);
}

QFont monospacedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont body = QApplication::font();
    if (body.pointSizeF() > 0)
        font.setPointSizeF(body.pointSizeF());
    return font;
}

QColor secondaryTextColor(const QWidget* widget) {
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    QColor color = palette.color(QPalette::Active, QPalette::WindowText);
    color.setAlphaF(0.62f);
    return color;
}

void styleLabel(QLabel* label, const QFont& font, const QColor& color) {
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void styleSecondaryLabel(QLabel* label, const QFont& font) {
    styleLabel(label, font, secondaryTextColor(label));
}

QIcon themedIcon(const QString& freedesktopName, QStyle::StandardPixmap fallback) {
    QIcon icon = QIcon::fromTheme(freedesktopName);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

} // namespace ui
