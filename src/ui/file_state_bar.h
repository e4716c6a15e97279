// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// A bar across the top of the editors that says something about one of the two files on disk — it
// failed to load, or another program changed it while edits were unsaved — and offers Reload. It is
// hidden while it has nothing to say.
class FileStateBar : public QFrame {
    Q_OBJECT
public:
    enum class Tone { warning, error };

    explicit FileStateBar(const QString& objectName, QWidget* parent = nullptr);

    // An empty message hides the bar.
    void setMessage(const QString& message, Tone tone);
    QString message() const;

Q_SIGNALS:
    void reloadRequested();

protected:
    // The message is the owner's to say again in the new language; the button is the bar's.
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_reload;
};
