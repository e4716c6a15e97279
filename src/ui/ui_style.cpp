#include "ui_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>

#include <cmath>

namespace ui {

namespace {
QFont scaled(QFont font, qreal factor) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(8, int(font.pixelSize() * factor + 0.5)));
    return font;
}

QFont scaled(qreal factor, bool bold = false) {
    QFont font = scaled(QApplication::font(), factor);
    font.setBold(bold);
    return font;
}

qreal channel(qreal value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// A colour over an opaque background, as the eye gets it.
QColor flattened(const QColor& color, const QColor& background) {
    const qreal a = color.alphaF();
    return QColor::fromRgbF(float(color.redF() * a + background.redF() * (1 - a)),
                            float(color.greenF() * a + background.greenF() * (1 - a)),
                            float(color.blueF() * a + background.blueF() * (1 - a)));
}

// The mix in which captions read as secondary without going faint.
constexpr qreal secondaryStrength = 0.62;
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

QFont headlineFont(const QFont& base) {
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont captionFont(const QFont& base) {
    return scaled(base, 0.85);
}

QFont badgeFont(const QFont& base) {
    return scaled(base, 0.78);
}

qreal relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

qreal contrastRatio(const QColor& foreground, const QColor& background) {
    const QColor back = flattened(background, Qt::white);
    const qreal a = relativeLuminance(flattened(foreground, back));
    const qreal b = relativeLuminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, qreal minimum) {
    const QColor back = flattened(background, Qt::white);
    QColor color = flattened(wanted, back);
    if (contrastRatio(color, back) >= minimum)
        return color;
    // Move away from the background's lightness: darker on a light background, lighter on a dark one.
    const bool darken = relativeLuminance(back) > 0.18;
    float hue = 0, saturation = 0, lightness = 0;
    color.getHslF(&hue, &saturation, &lightness);
    for (int step = 0; step < 100 && contrastRatio(color, back) < minimum; ++step) {
        lightness = std::clamp(lightness + (darken ? -0.01f : 0.01f), 0.0f, 1.0f);
        color = QColor::fromHslF(hue, saturation, lightness);
    }
    return color;
}

QColor secondaryTextColor(const QPalette& palette, QPalette::ColorRole foreground, QPalette::ColorRole background) {
    const QColor back = palette.color(QPalette::Active, background);
    QColor front = palette.color(QPalette::Active, foreground);
    front.setAlphaF(float(secondaryStrength));
    return readableOn(flattened(front, back), back);
}

QColor secondaryTextColor(const QWidget* widget) {
    return secondaryTextColor(widget ? widget->palette() : QApplication::palette());
}

QColor secondaryRowTextColor(const QPalette& palette, bool selected) {
    return selected ? secondaryTextColor(palette, QPalette::HighlightedText, QPalette::Highlight)
                    : secondaryTextColor(palette, QPalette::Text, QPalette::Base);
}

QColor warningColor(const QPalette& palette, QPalette::ColorRole background) {
    return readableOn(QColor(0xE6, 0x7E, 0x00), palette.color(QPalette::Active, background));
}

QColor errorColor(const QPalette& palette, QPalette::ColorRole background) {
    return readableOn(QColor(0xD7, 0x1F, 0x1F), palette.color(QPalette::Active, background));
}

QColor activeDotColor(const QColor& background) {
    return readableOn(QColor(0x34, 0xC7, 0x59), background, graphicContrast);
}

QColor inactiveDotColor(const QColor& background) {
    return readableOn(QColor(0x8E, 0x8E, 0x93), background, graphicContrast);
}

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* parent, Qt::TextFormat format) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(format);
    return label;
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
