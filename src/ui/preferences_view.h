// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>

class QPushButton;
class SSHConfigViewModel;

// The preferences: interface language, terminal choice, file locations, entry count and last backup,
// redrawn live and again when the language changes.
class PreferencesView : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesView(SSHConfigViewModel* viewModel, QWidget* parent = nullptr);
    ~PreferencesView() override;

    // The note under the terminal picker (rich text: the command name is in code style). It names
    // the terminals that are told to run ssh themselves; the others get the command on the clipboard.
    static QString explanationText();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The settings window around PreferencesView (520 x 360 content plus the default margin).
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(SSHConfigViewModel* viewModel, QWidget* parent = nullptr);

    static constexpr QSize contentSize{520, 360};

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    QPushButton* m_closeButton = nullptr;
};
