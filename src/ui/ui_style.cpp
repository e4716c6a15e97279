// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ui_style.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>

#include <cmath>
#include <optional>

namespace ui {

namespace {
// Derives the shared fonts and colours from the application's font and palettes, and keeps styled
// widgets in step when those palettes change. Text and dot colours go through readableOn or
// secondaryTextColor, which flatten translucent colours and shift lightness when a contrast floor
// is missed. followPalette gives a widget one child object that stores its colour rules and runs
// them again on palette changes. Apart from those followers, the only state kept between calls is
// the announcement observer.
QFont scaled(QFont font, qreal factor) {
    // A font sized in pixels reports a point size of -1, so each unit needs its own branch. The
    // pixel branch rounds and stops at 8: 9 px at 0.78 gives 7 and becomes 8.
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

// Turns an sRGB channel in 0 to 1 into linear light, which the luminance weights need: 0.5 becomes
// about 0.21.
qreal channel(qreal value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// A colour over an opaque background, as the eye gets it.
QColor flattened(const QColor& color, const QColor& background) {
    // The result is opaque: black at alpha 0.62 over white gives 0.38 in each channel.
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
    // With a body font sized in pixels there is no point size to copy, and the fixed font keeps
    // its own.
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

// Alpha is ignored here, so translucent colours have to be flattened first, as contrastRatio does.
qreal relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// A translucent background is laid over white before the foreground is laid over it. Equal colours
// give 1, black on white gives 1.05 / 0.05 = 21.
qreal contrastRatio(const QColor& foreground, const QColor& background) {
    const QColor back = flattened(background, Qt::white);
    const qreal a = relativeLuminance(flattened(foreground, back));
    const qreal b = relativeLuminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The result is opaque even when the wanted colour already passes and no lightness is changed.
QColor readableOn(const QColor& wanted, const QColor& background, qreal minimum) {
    const QColor back = flattened(background, Qt::white);
    QColor color = flattened(wanted, back);
    if (contrastRatio(color, back) >= minimum)
        return color;
    // Move away from the background's lightness: darker on a light background, lighter on a dark one.
    // A mid-tone background (a selection blue) may leave no room on that side; then the other side.
    float hue = 0, saturation = 0, lightness = 0;
    color.getHslF(&hue, &saturation, &lightness);
    const auto search = [&](bool darken) -> std::optional<QColor> {
        // Steps of one percent return the first candidate that passes, so the colour moves no
        // further than needed. A hundred steps cover the whole lightness range from any start;
        // past either end the clamp repeats black or white.
        for (int step = 0; step <= 100; ++step) {
            const float l = std::clamp(lightness + (darken ? -0.01f : 0.01f) * float(step), 0.0f, 1.0f);
            const QColor candidate = QColor::fromHslF(hue, saturation, l);
            if (contrastRatio(candidate, back) >= minimum)
                return candidate;
        }
        return std::nullopt;
    };
    // Black and white contrast equally with a luminance of about 0.18, since 0.23 / 0.05 and 1.05
    // / 0.23 are both near 4.6. Above it the darker side has more room.
    const bool darken = relativeLuminance(back) > 0.18;
    if (const std::optional<QColor> first = search(darken))
        return *first;
    if (const std::optional<QColor> second = search(!darken))
        return *second;
    // Reached when neither direction meets the minimum, which takes a floor above roughly 4.58.
    // The better of the two extremes is returned, so callers with such a floor can get less than
    // they asked for.
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, back) > contrastRatio(white, back) ? black : white;
}

QColor secondaryTextColor(const QPalette& palette, QPalette::ColorRole foreground, QPalette::ColorRole background) {
    const QColor back = palette.color(QPalette::Active, background);
    const QColor full = flattened(palette.color(QPalette::Active, foreground), back);
    // Where the palette's own text barely reads (white on a mid selection blue) nothing is taken off it.
    if (contrastRatio(full, back) < textContrast)
        return full;
    QColor front = full;
    // Black on white becomes a 0.38 grey with a contrast near 6.2, which passes as it is. Closer
    // pairs can drop below the floor and are then corrected by readableOn.
    front.setAlphaF(float(secondaryStrength));
    const QColor mixed = flattened(front, back);
    return contrastRatio(mixed, back) >= textContrast ? mixed : readableOn(mixed, back);
}

// A null widget falls back to the application's palette.
QColor secondaryTextColor(const QWidget* widget) {
    return secondaryTextColor(widget ? widget->palette() : QApplication::palette());
}

QColor secondaryRowTextColor(const QPalette& palette, bool selected) {
    return selected ? secondaryTextColor(palette, QPalette::HighlightedText, QPalette::Highlight)
                    : secondaryTextColor(palette, QPalette::Text, QPalette::Base);
}

// The orange has a contrast of about 2.9 with white, so a white window gets a darker shade. On the
// dark palette's window it reaches about 4.8 and stays unchanged.
QColor warningColor(const QPalette& palette, QPalette::ColorRole background) {
    return readableOn(QColor(0xE6, 0x7E, 0x00), palette.color(QPalette::Active, background));
}

QColor errorColor(const QPalette& palette, QPalette::ColorRole background) {
    return readableOn(QColor(0xD7, 0x1F, 0x1F), palette.color(QPalette::Active, background));
}

// A dot is a graphic, so it is held to the lower floor of 3.0 instead of the one for text.
QColor activeDotColor(const QColor& background) {
    return readableOn(QColor(0x34, 0xC7, 0x59), background, graphicContrast);
}

QColor inactiveDotColor(const QColor& background) {
    return readableOn(QColor(0x8E, 0x8E, 0x93), background, graphicContrast);
}

namespace {
std::function<void(QWidget*, const QString&)>& announcementObserver() {
    static std::function<void(QWidget*, const QString&)> observer;
    return observer;
}
} // namespace

void announce(QWidget* widget, const QString& text) {
    // Clearing a status line is not news, so neither the observer nor the platform hears of it.
    if (text.isEmpty())
        return;
    if (announcementObserver())
        announcementObserver()(widget, text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(widget, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    // These events carry no text of their own, so the widget must already expose the new message
    // when announce is called.
    QAccessibleEvent nameChanged(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
#endif
}

void setAnnouncementObserver(std::function<void(QWidget*, const QString&)> observer) {
    announcementObserver() = std::move(observer);
}

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* parent, Qt::TextFormat format) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(format);
    return label;
}

namespace {
// Re-applies a widget's palette rules when its palette is replaced from above. Setting the rule's
// colour is itself a palette change, which then finds the colour already in place and stops.
class PaletteFollower : public QObject {
public:
    static constexpr const char* name = "torvane_palette_follower";

    // The widget is also the parent, so the follower is deleted with it and m_widget needs no
    // separate cleanup.
    explicit PaletteFollower(QWidget* widget) : QObject(widget), m_widget(widget) {
        setObjectName(QLatin1String(name));
        widget->installEventFilter(this);
    }

    // Rules are appended, not replaced. With two rules for one role, both run in order and the
    // later one decides the colour.
    void add(QPalette::ColorRole role, ColourRule rule) {
        m_rules.append({role, std::move(rule)});
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget &&
            (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange))
            apply();
        return false;
    }

private:
    void apply() {
        // Rules read the application's palette for this kind of widget, not the widget's own. The
        // latter already holds colours set by earlier runs, and a rule fed with them would build
        // on its own output.
        const QPalette base = QApplication::palette(m_widget);
        QPalette palette = m_widget->palette();
        bool changed = false;
        for (const auto& [role, rule] : m_rules) {
            const QColor wanted = rule(base);
            // The disabled group is left out, so a disabled widget keeps the dimmed colour of its
            // palette.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                if (palette.color(group, role) != wanted) {
                    palette.setColor(group, role, wanted);
                    changed = true;
                }
            }
        }
        if (changed)
            m_widget->setPalette(palette);
    }

    QWidget* m_widget;
    QList<std::pair<QPalette::ColorRole, ColourRule>> m_rules;
};
} // namespace

// Further roles on the same widget join its existing follower. The search stops at direct children
// because followers of nested widgets carry the same name.
void followPalette(QWidget* widget, QPalette::ColorRole role, ColourRule rule) {
    // The follower has no meta-object of its own, so it is found by its name.
    auto* follower = static_cast<PaletteFollower*>(
        widget->findChild<QObject*>(QLatin1String(PaletteFollower::name), Qt::FindDirectChildrenOnly));
    if (!follower)
        follower = new PaletteFollower(widget);
    follower->add(role, std::move(rule));
}

QColor secondaryOnWindow(const QPalette& palette) {
    return secondaryTextColor(palette);
}

QColor warningOnWindow(const QPalette& palette) {
    return warningColor(palette);
}

QColor errorOnWindow(const QPalette& palette) {
    return errorColor(palette);
}

// WindowText is the role a label normally draws its text with, so rules passed here should measure
// against the background behind the label.
void styleLabel(QLabel* label, const QFont& font, ColourRule rule) {
    label->setFont(font);
    followPalette(label, QPalette::WindowText, std::move(rule));
}

void styleSecondaryLabel(QLabel* label, const QFont& font) {
    styleLabel(label, font, secondaryOnWindow);
}

QIcon themedIcon(const QString& freedesktopName, QStyle::StandardPixmap fallback) {
    QIcon icon = QIcon::fromTheme(freedesktopName);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

QPalette darkDesktopPalette(QPalette p) {
    const QColor text(0xee, 0xee, 0xee), window(0x2d, 0x2d, 0x2d), dimmed(0x80, 0x80, 0x80);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    // Setting a role without a group fills all groups, so the disabled colours must come after the
    // general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
    p.setColor(QPalette::Disabled, QPalette::Text, dimmed);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed);
    return p;
}

} // namespace ui
