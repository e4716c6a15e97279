#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QTest>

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
