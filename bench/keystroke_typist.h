// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

// Types a query into a search field one key per call and, at its end, erases it again key by key,
// so a benchmark alternates between narrow lists and the whole list (erasing the last character is
// the worst case: every row comes back).
class KeystrokeTypist {
public:
    KeystrokeTypist(QLineEdit* field, QString query) : m_field(field), m_query(std::move(query)) {}

    void next() {
        if (!m_erasing) {
            QTest::keyClick(m_field, m_query.at(m_typed).toLatin1());
            if (++m_typed == m_query.size())
                m_erasing = true;
        } else {
            QTest::keyClick(m_field, Qt::Key_Backspace);
            if (--m_typed == 0)
                m_erasing = false;
        }
    }

private:
    QLineEdit* m_field;
    QString m_query;
    qsizetype m_typed = 0;
    bool m_erasing = false;
};
