// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Nieuwe groep" sheet: a name field, "Cancel" and the default "Add Group". It decides nothing
// itself; the window asks the editor state and closes the sheet only when the name was accepted.
class GroupSheet : public QDialog {
    Q_OBJECT
public:
    explicit GroupSheet(QWidget* parent = nullptr);

    QString name() const;
    void setName(const QString& name);
    // Why the name was refused, shown in the sheet itself (and said to a screen reader); empty hides it.
    void setError(const QString& message);

Q_SIGNALS:
    void nameEdited(const QString& name);
    void addRequested();
    void cancelRequested();

protected:
    void reject() override; // Escape and the window's close button count as "Cancel"
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QLabel* m_title = nullptr;
    QLabel* m_caption = nullptr;
    QLineEdit* m_nameField = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_addButton = nullptr;
};
