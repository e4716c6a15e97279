// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTranslator>
#include <QWidget>

// A translator that answers every text with the text between "⟦" and "⟧". Installed in a widget
// test, it shows at a glance which visible texts went through tr() and were set again on the
// language change: those are marked, anything else is either user data or a missed text.
class PseudoTranslator : public QTranslator {
public:
    static constexpr QStringView open = u"⟦";
    static constexpr QStringView close = u"⟧";

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (!sourceText || !*sourceText)
            return {};
        return open % QString::fromUtf8(sourceText) % close;
    }

    static bool isMarked(const QString& text) { return text.contains(open); }
};

// Installs a PseudoTranslator for the lifetime of the object (the language change reaches every
// widget at once, as when the user picks a language in Preferences).
class ScopedPseudoTranslation {
public:
    ScopedPseudoTranslation() { QCoreApplication::installTranslator(&m_translator); }
    ~ScopedPseudoTranslation() { QCoreApplication::removeTranslator(&m_translator); }
    ScopedPseudoTranslation(const ScopedPseudoTranslation&) = delete;
    ScopedPseudoTranslation& operator=(const ScopedPseudoTranslation&) = delete;

private:
    PseudoTranslator m_translator;
};

// Every fixed text a user can see or hear under `root`: labels, buttons, group titles, tab titles,
// actions (menus included), placeholders, tool tips, accessible names and the header of item views.
// Each entry is "objectName: text", so a failing check names the widget. Hidden widgets count too:
// a text set once at start-up and never again shows up when the widget is shown later.
inline QStringList visibleTexts(const QWidget* root) {
    QStringList texts;
    auto add = [&texts](const QObject* owner, const QString& text) {
        QString plain = text;
        plain.remove(u'&');
        if (!plain.trimmed().isEmpty())
            texts.append(owner->objectName() % u": " % text);
    };
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        add(widget, widget->toolTip());
        add(widget, widget->accessibleName());
        if (auto* label = qobject_cast<const QLabel*>(widget))
            add(label, label->text());
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button, button->text());
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            add(box, box->title());
        else if (auto* line = qobject_cast<const QLineEdit*>(widget))
            add(line, line->placeholderText());
        else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            add(plain, plain->placeholderText());
        if (auto* tabs = qobject_cast<const QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs, tabs->tabText(i));
        if (auto* menu = qobject_cast<const QMenu*>(widget))
            add(menu, menu->title());
        if (auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel* model = view->model();
            for (int c = 0; c < model->columnCount(); ++c)
                add(view, model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    for (const QAction* action : root->findChildren<QAction*>()) {
        if (action->isSeparator())
            continue;
        add(action, action->text());
        // Without a tool tip of its own an action answers its text without the mnemonic.
        if (action->toolTip() != QString(action->text()).remove(u'&'))
            add(action, action->toolTip());
    }
    return texts;
}

// The entries of visibleTexts(root) that carry no pseudo-translation mark, minus those that are
// user data or names that are the same in every language (`allowed` holds substrings of such
// entries, e.g. "hostNameField:" or ": Torvane").
inline QStringList untranslatedTexts(const QWidget* root, const QStringList& allowed = {}) {
    QStringList missed;
    for (const QString& entry : visibleTexts(root)) {
        if (PseudoTranslator::isMarked(entry))
            continue;
        bool ok = false;
        for (const QString& a : allowed)
            ok = ok || entry.contains(a);
        if (!ok)
            missed.append(entry);
    }
    return missed;
}
