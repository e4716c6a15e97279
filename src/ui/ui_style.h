#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStyle>

class QLabel;
class QWidget;

// The few text styles and colours the views share, derived from the platform's own fonts and
// palette so that they follow the desktop's size and theme.
namespace ui {

QFont headlineFont();    // bold body text
QFont subheadlineFont(); // slightly smaller body text
QFont footnoteFont();    // smaller text for status lines and notes
QFont captionFont();     // the smallest text, for captions under titles
QFont monospacedFont();  // the system's fixed-width font at body size

QColor secondaryTextColor(const QWidget* widget);
inline QColor warningColor() {
    return QColor(0xE6, 0x7E, 0x00); // orange that reads on light and dark backgrounds
}
inline QColor errorColor() {
    return QColor(0xD7, 0x1F, 0x1F);
}

// Sets font and text colour of a label in one go.
void styleLabel(QLabel* label, const QFont& font, const QColor& color);
void styleSecondaryLabel(QLabel* label, const QFont& font);

// The desktop theme's icon of that freedesktop name, or the style's standard icon when the theme has
// none (offscreen, minimal desktops, macOS).
QIcon themedIcon(const QString& freedesktopName, QStyle::StandardPixmap fallback);

} // namespace ui
