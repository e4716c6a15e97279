// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "file_state_bar.h"

#include "ui_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// Lays out an icon, a wrapping text and a Reload button, and starts hidden. Each setMessage() call
// then sets text, icon, colour and visibility together, so the label itself holds the current
// message and message() reads it back. A click on the button is only passed on as
// reloadRequested(); the bar loads nothing itself.
FileStateBar::FileStateBar(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    m_icon = new QLabel;
    m_icon->setObjectName(objectName + QStringLiteral("Icon"));
    m_text = ui::makeLabel(objectName + QStringLiteral("Text"));
    m_text->setWordWrap(true);
    // Plain text keeps QLabel from reading a message that contains markup characters as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_reload = new QPushButton;
    m_reload->setObjectName(objectName + QStringLiteral("Reload"));
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    row->addWidget(m_reload);
    connect(m_reload, &QPushButton::clicked, this, &FileStateBar::reloadRequested);
    retranslateUi();
    hide();
}

void FileStateBar::retranslateUi() {
    m_reload->setText(tr("Reload"));
}

void FileStateBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void FileStateBar::setMessage(const QString& message, Tone tone) {
    m_text->setText(message);
    m_icon->setPixmap(
        tone == Tone::error
            ? ui::themedIcon(QStringLiteral("dialog-error"), QStyle::SP_MessageBoxCritical).pixmap(16, 16)
            : ui::themedIcon(QStringLiteral("dialog-warning"), QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    ui::styleLabel(m_text, font(), tone == Tone::error ? ui::errorOnWindow : ui::warningOnWindow);
    setAccessibleName(message);
    // A screen reader that lands on the button can thus also tell why reloading is offered.
    m_reload->setAccessibleDescription(message);
    setVisible(!message.isEmpty());
}

QString FileStateBar::message() const {
    return m_text->text();
}
