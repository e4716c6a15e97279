// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>

#include <variant>

// Widget tests find what they drive by objectName, as a user's assistive tools do.

// The child of `root` named `name`, or null after a failed check that names what was missing.
// Call it as `auto* field = find<QLineEdit>(window, "hostNameField"); QVERIFY(field);`.
template <typename T> T* find(const QObject* root, const QString& name) {
    T* found = root ? root->findChild<T*>(name) : nullptr;
    if (!found)
        qWarning("no %s named \"%s\"", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// Triggers the enabled action named `name` under `root`; false when there is none or it is disabled.
inline bool triggerAction(const QObject* root, const QString& name) {
    QAction* action = find<QAction>(root, name);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// Answers the next modal message box named `dialogName` by clicking the button `answer` (a
// QMessageBox::StandardButton, or the objectName of a button of its own) once it is shown; the
// returned list receives the box's text, so a test can check that the question was asked at all.
// The box is looked for until it appears or `timeoutMs` passes.
class DialogAnswer : public QObject {
public:
    QStringList asked;

    DialogAnswer(QString dialogName, std::variant<QMessageBox::StandardButton, QString> answer, int timeoutMs = 5000)
        : m_dialogName(std::move(dialogName)), m_answer(std::move(answer)) {
        m_waited.start();
        m_timeoutMs = timeoutMs;
        QTimer::singleShot(0, this, &DialogAnswer::poll);
    }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->objectName() == m_dialogName && box->isVisible()) {
            asked.append(box->text());
            QAbstractButton* button = nullptr;
            if (const auto* standard = std::get_if<QMessageBox::StandardButton>(&m_answer))
                button = box->button(*standard);
            else
                button = box->findChild<QAbstractButton*>(std::get<QString>(m_answer));
            if (button)
                button->click();
            else
                box->reject();
            return;
        }
        if (m_waited.elapsed() < m_timeoutMs)
            QTimer::singleShot(20, this, &DialogAnswer::poll);
    }

    QString m_dialogName;
    std::variant<QMessageBox::StandardButton, QString> m_answer;
    QElapsedTimer m_waited;
    int m_timeoutMs = 5000;
};
