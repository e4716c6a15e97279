#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>

class SSHConfigViewModel;

// The preferences: terminal choice, file locations, entry count and last backup, redrawn live.
class PreferencesView : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesView(SSHConfigViewModel* viewModel, QWidget* parent = nullptr);
    ~PreferencesView() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The settings window around PreferencesView (520 x 360 content plus the default margin).
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(SSHConfigViewModel* viewModel, QWidget* parent = nullptr);
};
