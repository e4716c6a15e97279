// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "group_sheet.h"

#include "ui_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for the name of a new group in a window-modal dialog, shown as a sheet on macOS. It decides
// nothing itself: typing, Cancel and Add go out as signals, and whoever handles them checks the
// name, hands back a refusal through setError() and closes the dialog. Typing clears a shown
// refusal. The texts are set apart from the widgets, so that they can be set again when the
// language changes.
GroupSheet::GroupSheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("groupSheet"));
    setWindowModality(Qt::WindowModal);
#if defined(Q_OS_MACOS)
    setWindowFlag(Qt::Sheet);
#endif
    // With an average character width of 7 the product is 364 and 420 applies; with 10 it is 520.
    setFixedWidth(qMax(420, fontMetrics().averageCharWidth() * 52)); // grows with a larger font

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);

    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("groupSheetTitle"));
    m_title->setFont(ui::headlineFont());
    column->addWidget(m_title);

    m_caption = new QLabel;
    m_caption->setObjectName(QStringLiteral("groupSheetCaption"));
    m_caption->setWordWrap(true);
    ui::styleSecondaryLabel(m_caption, ui::captionFont());
    column->addWidget(m_caption);

    m_nameField = new QLineEdit;
    m_nameField->setObjectName(QStringLiteral("newGroupNameField"));
    column->addWidget(m_nameField);

    m_errorLabel = ui::makeLabel(QStringLiteral("groupSheetError"));
    m_errorLabel->setWordWrap(true);
    ui::styleLabel(m_errorLabel, ui::footnoteFont(), ui::errorOnWindow);
    m_errorLabel->setVisible(false);
    column->addWidget(m_errorLabel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = new QPushButton;
    m_cancelButton->setObjectName(QStringLiteral("cancelGroupButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused Cancel would
    // then take Enter from Add.
    m_cancelButton->setAutoDefault(false);
    m_addButton = new QPushButton;
    m_addButton->setObjectName(QStringLiteral("addGroupButton"));
    m_addButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_addButton);
    column->addLayout(buttons);

    connect(m_nameField, &QLineEdit::textEdited, this, &GroupSheet::nameEdited);
    // textEdited() is sent for typing and not for setText(), so setName() leaves a shown error
    // alone.
    connect(m_nameField, &QLineEdit::textEdited, this, [this] { setError(QString()); });
    connect(m_cancelButton, &QPushButton::clicked, this, &GroupSheet::cancelRequested);
    connect(m_addButton, &QPushButton::clicked, this, &GroupSheet::addRequested);
    // Must come after all widgets exist, as it writes to each of them.
    retranslateUi();
}

void GroupSheet::retranslateUi() {
    setWindowTitle(tr("Nieuwe groep"));
    m_title->setText(tr("Nieuwe groep"));
    m_caption->setText(tr("Voeg een groepsnaam toe. De groep wordt gekoppeld aan de geselecteerde host."));
    m_nameField->setPlaceholderText(tr("Bijv. TRUE SERVERS"));
    m_nameField->setAccessibleName(tr("Groepsnaam"));
    // The refusal shown, if any, is the window's to say again.
    if (m_errorLabel->text().isEmpty())
        m_nameField->setAccessibleDescription(m_nameField->placeholderText());
    m_cancelButton->setText(tr("&Cancel"));
    m_addButton->setText(tr("&Add Group"));
}

void GroupSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

QString GroupSheet::name() const {
    return m_nameField->text();
}

void GroupSheet::setName(const QString& name) {
    // Setting the same text again would move the cursor to the end, which matters when a name is
    // handed back while the user types.
    if (m_nameField->text() != name)
        m_nameField->setText(name);
}

// An empty message hides the label and gives the field its placeholder as description again; any
// other is shown, described and announced.
void GroupSheet::setError(const QString& message) {
    m_errorLabel->setText(message);
    m_errorLabel->setVisible(!message.isEmpty());
    m_nameField->setAccessibleDescription(message.isEmpty() ? m_nameField->placeholderText() : message);
    if (!message.isEmpty())
        ui::announce(m_errorLabel, message);
}

// Escape and the window's close button arrive here too. The base method is not called, so the
// dialog stays open until the receiver of the signal closes it.
void GroupSheet::reject() {
    Q_EMIT cancelRequested();
}
