// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The raw editor with a generated 10,000-host configuration (about 80,000 lines): putting the text in
// and typing, with the app's on-screen-only colouring, without colours, and with a QSyntaxHighlighter
// running the same rules over every line (what colouring costs when it is not limited to the screen).
// Offscreen platform; nothing is read from or written to the user's files.
#include "code_editor.h"
#include "config_generator.h"
#include "ssh_config_highlighter.h"
#include "widget_benchmark_main.h"

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString& configText() {
    static const QString text = bench::generateConfig(10000);
    return text;
}

// Every line coloured by the same rules, the way QSyntaxHighlighter always works.
class EveryLineHighlighter : public QSyntaxHighlighter {
public:
    EveryLineHighlighter(QTextDocument* document, const SSHConfigHighlighter* rules)
        : QSyntaxHighlighter(document), m_rules(rules) {}

protected:
    void highlightBlock(const QString& text) override {
        bool disabled = previousBlockState() == 1;
        for (const QTextLayout::FormatRange& range : m_rules->formatsForLine(text, disabled, false))
            setFormat(range.start, range.length, range.format);
        setCurrentBlockState(disabled ? 1 : 0);
    }

private:
    const SSHConfigHighlighter* m_rules;
};

enum class Colouring { None, OnScreen, EveryLine };

struct Editor {
    std::unique_ptr<QPlainTextEdit> editor;
    std::unique_ptr<EveryLineHighlighter> everyLine;

    explicit Editor(Colouring colouring) {
        if (colouring == Colouring::None) {
            editor = std::make_unique<QPlainTextEdit>();
            editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        } else {
            auto* code = new CodeEditor;
            editor.reset(code);
            if (colouring == Colouring::EveryLine) {
                // Keep the rules object, but let QSyntaxHighlighter do the colouring.
                QObject::disconnect(code->document(), nullptr, code->highlighter(), nullptr);
                QObject::disconnect(code, nullptr, code->highlighter(), nullptr);
                everyLine = std::make_unique<EveryLineHighlighter>(code->document(), code->highlighter());
            }
        }
        editor->resize(1000, 700);
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor.get()))
            qWarning("editor not exposed");
    }
};

void BM_SetText(benchmark::State& state, Colouring colouring) {
    Editor e(colouring);
    state.counters["lines"] = double(configText().count(u'\n') + 1);
    for (auto _ : state) {
        e.editor->setPlainText(configText());
        QCoreApplication::processEvents();
        e.editor->viewport()->repaint();
        state.PauseTiming();
        e.editor->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// One key and its repaint halfway down the text.
void BM_Keystroke(benchmark::State& state, Colouring colouring, bool atHostLine) {
    Editor e(colouring);
    e.editor->setPlainText(configText());
    QCoreApplication::processEvents();
    // Halfway down; on a host line "#" switches the block off and Backspace back on, so every line of
    // the block changes colour.
    QTextBlock block = e.editor->document()->findBlockByNumber(e.editor->document()->blockCount() / 2);
    while (block.isValid() && block.text().startsWith(u"Host ") != atHostLine)
        block = block.next();
    QTextCursor cursor(block);
    if (!atHostLine)
        cursor.movePosition(QTextCursor::EndOfBlock);
    e.editor->setTextCursor(cursor);
    e.editor->centerCursor();
    e.editor->setFocus();
    QCoreApplication::processEvents();
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(e.editor.get(), add ? Qt::Key_NumberSign : Qt::Key_Backspace);
        add = !add;
        QCoreApplication::processEvents();
        e.editor->viewport()->repaint();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_SetText, no_colours, Colouring::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SetText, on_screen_colours, Colouring::OnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SetText, every_line_qsyntaxhighlighter, Colouring::EveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, no_colours, Colouring::None, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, on_screen_colours, Colouring::OnScreen, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, on_screen_colours_switching_a_block, Colouring::OnScreen, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, every_line_qsyntaxhighlighter, Colouring::EveryLine, false)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
