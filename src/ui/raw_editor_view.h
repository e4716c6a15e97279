#pragma once

#include "ssh_config_document.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The raw tab: the whole configuration as text, "Parse" and "Save Raw", a short syntax help and the
// errors of the last parse. The text lives with the owner and is reached through the binding.
class RawEditorView : public QWidget {
    Q_OBJECT
public:
    struct Binding {
        std::function<QString()> readText;
        std::function<void(const QString&)> writeText;
        std::function<void()> onParse;
        std::function<void()> onSave;
        // Called once for every change the user makes to the text.
        std::function<void()> onChanged;
    };

    explicit RawEditorView(Binding binding, QWidget* parent = nullptr);
    ~RawEditorView() override;

    // Shows the owner's text after it changed. An unchanged text is not set again: replacing a
    // document of tens of thousands of lines costs far more than comparing it.
    void reload();
    void setParseErrors(const QList<SSHParseError>& errors);

    // "Regel <line>: <message>"
    static QString errorLine(const SSHParseError& error);

private:
    void textEdited();

    Binding m_binding;
    QPlainTextEdit* m_editor = nullptr;
    QGroupBox* m_validationBox = nullptr;
    QPlainTextEdit* m_errorList = nullptr;
    QList<SSHParseError> m_shownErrors;
    QString m_shownText;
    bool m_settingText = false;
};
