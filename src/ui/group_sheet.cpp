#include "group_sheet.h"

#include "ui_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GroupSheet::GroupSheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("groupSheet"));
    setWindowTitle(QStringLiteral("Nieuwe groep"));
    setWindowModality(Qt::WindowModal);
#if defined(Q_OS_MACOS)
    setWindowFlag(Qt::Sheet);
#endif
    setFixedWidth(qMax(420, fontMetrics().averageCharWidth() * 52)); // grows with a larger font

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Nieuwe groep"));
    title->setObjectName(QStringLiteral("groupSheetTitle"));
    title->setFont(ui::headlineFont());
    column->addWidget(title);

    auto* caption =
        new QLabel(QStringLiteral("Voeg een groepsnaam toe. De groep wordt gekoppeld aan de geselecteerde host."));
    caption->setObjectName(QStringLiteral("groupSheetCaption"));
    caption->setWordWrap(true);
    ui::styleSecondaryLabel(caption, ui::captionFont());
    column->addWidget(caption);

    m_nameField = new QLineEdit;
    m_nameField->setObjectName(QStringLiteral("newGroupNameField"));
    m_nameField->setPlaceholderText(QStringLiteral("Bijv. TRUE SERVERS"));
    m_nameField->setAccessibleName(QStringLiteral("Groepsnaam"));
    m_nameField->setAccessibleDescription(m_nameField->placeholderText());
    column->addWidget(m_nameField);

    m_errorLabel = ui::makeLabel(QStringLiteral("groupSheetError"));
    m_errorLabel->setWordWrap(true);
    ui::styleLabel(m_errorLabel, ui::footnoteFont(), ui::errorOnWindow);
    m_errorLabel->setVisible(false);
    column->addWidget(m_errorLabel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancelGroupButton"));
    cancel->setAutoDefault(false);
    m_addButton = new QPushButton(QStringLiteral("&Add Group"));
    m_addButton->setObjectName(QStringLiteral("addGroupButton"));
    m_addButton->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_addButton);
    column->addLayout(buttons);

    connect(m_nameField, &QLineEdit::textEdited, this, &GroupSheet::nameEdited);
    connect(m_nameField, &QLineEdit::textEdited, this, [this] { setError(QString()); });
    connect(cancel, &QPushButton::clicked, this, &GroupSheet::cancelRequested);
    connect(m_addButton, &QPushButton::clicked, this, &GroupSheet::addRequested);
}

QString GroupSheet::name() const {
    return m_nameField->text();
}

void GroupSheet::setName(const QString& name) {
    if (m_nameField->text() != name)
        m_nameField->setText(name);
}

void GroupSheet::setError(const QString& message) {
    m_errorLabel->setText(message);
    m_errorLabel->setVisible(!message.isEmpty());
    m_nameField->setAccessibleDescription(message.isEmpty() ? m_nameField->placeholderText() : message);
    if (!message.isEmpty())
        ui::announce(m_errorLabel, message);
}

void GroupSheet::reject() {
    Q_EMIT cancelRequested();
}
