// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QStyle>

#include <functional>

class QLabel;
class QWidget;

// The few text styles and colours the views share, derived from the platform's own fonts and
// palette so that they follow the desktop's size and theme. Every colour that is not a palette
// role comes from here and is made readable against the background it is drawn on.
namespace ui {

QFont headlineFont();    // bold body text
QFont subheadlineFont(); // slightly smaller body text
QFont footnoteFont();    // smaller text for status lines and notes
QFont captionFont();     // the smallest text, for captions under titles
QFont monospacedFont();  // the system's fixed-width font at body size

// The same sizes relative to a widget's own font (list rows draw with the view's font).
QFont headlineFont(const QFont& base); // semi-bold
QFont captionFont(const QFont& base);
QFont badgeFont(const QFont& base); // below caption size, for small badges and tags

// WCAG contrast of two opaque colours (1 to 21), and the relative luminance it is made of.
qreal relativeLuminance(const QColor& color);
qreal contrastRatio(const QColor& foreground, const QColor& background);

// Readability floors: body text, and large text or graphics (dots, icons, focus rings).
constexpr qreal textContrast = 4.5;
constexpr qreal graphicContrast = 3.0;

// `wanted` made lighter or darker, keeping its hue, until it reaches `minimum` against `background`.
QColor readableOn(const QColor& wanted, const QColor& background, qreal minimum = textContrast);

// Subdued text: the foreground role mixed towards the background, never below the text floor.
// Opaque, so that its contrast is what is measured.
QColor secondaryTextColor(const QPalette& palette, QPalette::ColorRole foreground = QPalette::WindowText,
                          QPalette::ColorRole background = QPalette::Window);
QColor secondaryTextColor(const QWidget* widget);
// Subdued text on an item row; on a selected row it is drawn on the selection colour.
QColor secondaryRowTextColor(const QPalette& palette, bool selected);

// Attention and error texts (and the destructive button's text) on the given background role.
QColor warningColor(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);
QColor errorColor(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);
// The host dot: green for an active host, grey (drawn as a ring) for a disabled one.
QColor activeDotColor(const QColor& background);
QColor inactiveDotColor(const QColor& background);

// Tells assistive technology that `text` just appeared on `widget` (a status line's new message), the
// platform's way: an announcement from Qt 6.8 on, a name change and a polite alert before it.
void announce(QWidget* widget, const QString& text);
// Every announcement is also handed here, where a platform without an accessibility bridge (the
// offscreen one) cannot show it; null to stop.
void setAnnouncementObserver(std::function<void(QWidget*, const QString&)> observer);

// A plain-text label with its object name.
QLabel* makeLabel(const QString& objectName, const QString& text = QString(), QWidget* parent = nullptr,
                  Qt::TextFormat format = Qt::PlainText);

// A colour worked out from the palette the widget would otherwise have.
using ColourRule = std::function<QColor(const QPalette&)>;

// Gives the widget's `role` the rule's colour now and again whenever the desktop's palette changes
// (a switch between light and dark), so that the colour always belongs to the current palette.
void followPalette(QWidget* widget, QPalette::ColorRole role, ColourRule rule);

// Sets font and text colour of a label in one go.
void styleLabel(QLabel* label, const QFont& font, ColourRule rule);
void styleSecondaryLabel(QLabel* label, const QFont& font);
// The rules themselves, for followPalette and styleLabel.
QColor secondaryOnWindow(const QPalette& palette);
QColor warningOnWindow(const QPalette& palette);
QColor errorOnWindow(const QPalette& palette);

// The desktop theme's icon of that freedesktop name, or the style's standard icon when the theme has
// none (offscreen, minimal desktops, macOS).
QIcon themedIcon(const QString& freedesktopName, QStyle::StandardPixmap fallback);

// A dark desktop theme in the manner of Adwaita-dark and Breeze Dark, laid over `base`: the palette the
// pictures in the documentation and the contrast checks use for "dark".
QPalette darkDesktopPalette(QPalette base = QPalette());

} // namespace ui
