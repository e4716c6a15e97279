// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "shadowed_options_dialog.h"

#include "host_list_model.h"
#include "ssh_config_syntax.h"
#include "ui_style.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Turns the option lines flagged as unused by ssh into a table that leads the user back to their
// hosts. flaggedBlocks() maps each file and Host or Match line to a host; countsOf() and rowsOf()
// both look the flags up there, and rowsOf() also fetches each option as it was typed. The dialog
// keeps its rows in m_rows, and row n of the table is m_rows[n], so setRows() replaces both
// together and activateRow() can go from a table row to a host ID. The enum order is also the
// order of the header labels and of the cell texts in setRows().
enum Column { hostColumn, optionColumn, valueColumn, reasonColumn, columnCount };

} // namespace

// Composed on each call and not stored in the row, so retranslateUi() gets the caption in the new
// language just by asking again.
QString ShadowedOptionsDialog::Row::shownHost() const {
    if (includedFrom.isEmpty())
        return host;
    return host + QStringLiteral(" (") + HostListModel::sectionCaptionOf(includedFrom) + u')';
}

QString ShadowedOptionsDialog::Row::overriddenBy() const {
    // An empty block header means the value was set above any Host or Match line, so there is no
    // header to quote.
    const QString by =
        overridingBlock.isEmpty() ? ShadowedOptionsDialog::tr("the lines before the first block") : overridingBlock;
    return ShadowedOptionsDialog::tr("overridden by %1, line %2").arg(by).arg(overridingLine);
}

// Walks the hosts once and hands the next block line to each enabled one. With hosts A, B
// (switched off) and C and the lines {3, 12}, the result is 3 -> 0 and 12 -> 2: positions count
// the switched-off hosts, block lines do not.
std::optional<QHash<int, qsizetype>> ShadowedOptionsDialog::hostsOfBlockLines(const QList<SSHHost>& hosts,
                                                                              const QList<int>& blockLines) {
    QHash<int, qsizetype> result;
    result.reserve(blockLines.size());
    qsizetype block = 0;
    for (qsizetype at = 0; at < hosts.size(); ++at) {
        if (!hosts.at(at).isEnabled)
            continue;
        // More enabled hosts than lines. This has to come before the at() below, which would read
        // past the end of the list.
        if (block == blockLines.size())
            return std::nullopt;
        result.insert(blockLines.at(block++), at);
    }
    // Fewer enabled hosts than lines. A partial map is not returned, because one block too many or
    // too few could shift the later lines to the wrong host.
    if (block != blockLines.size())
        return std::nullopt;
    return result;
}

namespace {

// A block the flags name, by its file and Host line.
struct FlaggedBlock {
    // Not owned: it points into the host lists given to flaggedBlocks(), so the map must be
    // dropped before those lists change.
    const SSHHost* host = nullptr;
    qsizetype file = -1; // -1 for the main file, else the position in IncludedHosts::files()
};

using BlockKey = std::pair<QString, int>;

// Looks up every block by file path and line number. A file whose lines do not fit its hosts adds
// no entries, so flags on its blocks find nothing and the callers pass over them; the other files
// are unaffected.
QHash<BlockKey, FlaggedBlock> flaggedBlocks(const QList<SSHHost>& hosts, const IncludedHosts& included,
                                            const ShadowedOptionsDialog::Flags& flags) {
    QHash<BlockKey, FlaggedBlock> blocks;
    if (const auto main = ShadowedOptionsDialog::hostsOfBlockLines(hosts, flags.blockLines)) {
        for (auto it = main->cbegin(); it != main->cend(); ++it)
            blocks.insert({flags.configPath, it.key()}, {&hosts.at(it.value()), -1});
    }
    // An included file's n-th Host or Match line is its n-th enabled block, as for the main file.
    for (qsizetype file = 0; file < included.files().size(); ++file) {
        QList<int> lines;
        for (const openssh::ConfigLine& line : openssh::tokenizeText(included.files().at(file).text)) {
            if (line.keyword == u"host" || line.keyword == u"match")
                lines.append(line.number);
        }
        // The hosts of this file alone, because hostsOfBlockLines() pairs by position. If the
        // included hosts belong to files 0, 1 and 1, then file 1 gets positions {1, 2}, and its
        // second block leads back to included host 2.
        QList<SSHHost> fileHosts;
        QList<qsizetype> positions; // of fileHosts in included.hosts()
        for (qsizetype at = 0; at < included.hosts().size(); ++at) {
            if (included.hosts().at(at).file == file) {
                fileHosts.append(included.hosts().at(at).host);
                positions.append(at);
            }
        }
        const auto found = ShadowedOptionsDialog::hostsOfBlockLines(fileHosts, lines);
        if (!found)
            continue;
        // The pointer goes to the host in included.hosts(), reached through `positions`; fileHosts
        // is a copy that ends with this pass of the loop.
        for (auto it = found->cbegin(); it != found->cend(); ++it)
            blocks.insert({included.files().at(file).path, it.key()},
                          {&included.hosts().at(positions.at(it.value())).host, file});
    }
    return blocks;
}

// The keyword as written on `number` of `text` and what follows it; empty when the line is not there.
std::pair<QString, QString> writtenLine(const QString& text, const QList<openssh::ConfigLine>& lines,
                                        const QList<qsizetype>& starts, int number) {
    const qsizetype at = number - 1;
    // Line n is expected at index n - 1. The number is compared too, so a list that does not run
    // that way gives an empty result and not the text of another line.
    if (at < 0 || at >= lines.size() || lines.at(at).number != number)
        return {};
    const openssh::ConfigLine& line = lines.at(at);
    const qsizetype from = starts.value(at, text.size());
    const qsizetype to = at + 1 < starts.size() ? starts.at(at + 1) - 1 : text.size();
    const QStringView trimmed = QStringView(text).mid(from, to - from).trimmed();
    qsizetype end = 0;
    // The equals sign ends the word as well as a space, so "Port=22" and "Port 22" both give
    // "Port".
    while (end < trimmed.size() && !trimmed.at(end).isSpace() && trimmed.at(end) != u'=')
        ++end;
    const QStringView keyword = trimmed.left(end);
    // The word from the text is used only when it differs from the tokenizer's keyword in nothing
    // but case; otherwise the tokenizer's own keyword is returned.
    return {keyword.compare(line.keyword, Qt::CaseInsensitive) == 0 ? keyword.toString() : line.keyword, line.rest};
}

} // namespace

// Adds one for each flag whose block is found. A host without such a flag is absent from the
// result, not present with zero.
QHash<QUuid, int> ShadowedOptionsDialog::countsOf(const QList<SSHHost>& hosts, const IncludedHosts& included,
                                                  const Flags& flags) {
    QHash<QUuid, int> counts;
    const QHash<BlockKey, FlaggedBlock> blocks = flaggedBlocks(hosts, included, flags);
    for (const ShadowedOption& shadowed : flags.options) {
        if (const auto found = blocks.constFind({shadowed.block.file, shadowed.block.line}); found != blocks.cend())
            ++counts[found->host->id];
    }
    return counts;
}

// Joins each flag with its host, then with the text of its line, and sorts at the end. Flags whose
// block is not in the map give no row.
QList<ShadowedOptionsDialog::Row> ShadowedOptionsDialog::rowsOf(const QList<SSHHost>& hosts,
                                                                const IncludedHosts& included, const Flags& flags) {
    QList<Row> rows;
    const QHash<BlockKey, FlaggedBlock> blocks = flaggedBlocks(hosts, included, flags);
    // Each file's lines, tokenized once and only when one of its options is listed.
    struct Lines {
        QList<openssh::ConfigLine> lines;
        QList<qsizetype> starts; // where each line begins; LF alone ends a line, as ssh reads it
    };
    QHash<qsizetype, Lines> read;
    const auto textOf = [&](qsizetype file) -> const QString& {
        return file < 0 ? flags.text : included.files().at(file).text;
    };
    // The reference points into `read`, and a later insert may move the entries, so use it before
    // asking for another file.
    const auto linesOf = [&](qsizetype file) -> const Lines& {
        auto found = read.find(file);
        if (found == read.end()) {
            const QString& text = textOf(file);
            // The first line starts at 0 with no LF before it; each LF then adds the position
            // after it. A final LF adds the end of the text as the start of an empty line.
            Lines lines{openssh::tokenizeText(text), {0}};
            for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
                lines.starts.append(at + 1);
            found = read.insert(file, std::move(lines));
        }
        return *found;
    };
    QHash<QString, qsizetype> fileOrder;
    for (const ShadowedOption& shadowed : flags.options) {
        const auto found = blocks.constFind({shadowed.block.file, shadowed.block.line});
        if (found == blocks.cend())
            continue;
        // Keyed by the option's file, since that is what the row carries and what the sort below
        // looks up.
        fileOrder.insert(shadowed.option.file, found->file);
        // The values follow the order of the fields in Row, so a field moved there must move here.
        // The flag's key stands in for the option, with an empty value, until the written line is
        // found.
        Row row{found->host->id,
                HostListModel::titleOf(*found->host),
                found->file >= 0 ? included.files().at(found->file).displayName : QString(),
                shadowed.key,
                QString(),
                shadowed.overridingBlockHeader,
                shadowed.overriddenBy.line,
                shadowed.option.file,
                shadowed.option.line};
        const Lines& lines = linesOf(found->file);
        if (auto [keyword, value] = writtenLine(textOf(found->file), lines.lines, lines.starts, shadowed.option.line);
            !keyword.isEmpty()) {
            row.option = keyword;
            row.value = value;
        }
        rows.append(row);
    }
    // The main file has order -1 and so comes before the included files, which follow by their
    // position in files(). The sort is stable: rows with the same file and line keep the order of
    // the flags.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const qsizetype fileA = fileOrder.value(a.file), fileB = fileOrder.value(b.file);
        return fileA != fileB ? fileA < fileB : a.line < b.line;
    });
    return rows;
}

// Builds the widgets without their texts. retranslateUi() and setRows() come last because they use
// the table, the label and both buttons.
ShadowedOptionsDialog::ShadowedOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("shadowedOptionsDialog"));

    m_summary = ui::makeLabel(QStringLiteral("shadowedOptionsSummary"));
    m_summary->setWordWrap(true);

    m_table = new QTableWidget(0, columnCount);
    m_table->setObjectName(QStringLiteral("shadowedOptionsTable"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Tab then moves on to the buttons and not from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_table, &QTableWidget::activated, this, [this](const QModelIndex& index) { activateRow(index.row()); });

    auto* buttons = new QDialogButtonBox;
    buttons->setObjectName(QStringLiteral("shadowedOptionsButtons"));
    m_showButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_showButton->setObjectName(QStringLiteral("shadowedOptionsShowHostButton"));
    // A button of our own in the Close button's place: the box would name a standard one with the
    // platform's text again at every change of language.
    m_closeButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_closeButton->setObjectName(QStringLiteral("shadowedOptionsCloseButton"));
    // Enter in the table shows the host itself; no button should take the key as well.
    for (QPushButton* button : {m_showButton, m_closeButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Without a current cell currentRow() is -1, which activateRow() ignores.
    connect(m_showButton, &QPushButton::clicked, this, [this] { activateRow(m_table->currentRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_showButton->setEnabled(row >= 0 && row < m_rows.size()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(760, 380);
    retranslateUi();
    setRows({});
}

void ShadowedOptionsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void ShadowedOptionsDialog::retranslateUi() {
    setWindowTitle(tr("Overschaduwde opties"));
    setAccessibleName(tr("Overschaduwde opties"));
    m_table->setAccessibleName(tr("Overschaduwde opties"));
    m_table->setAccessibleDescription(tr("Opties die ssh niet gebruikt, omdat een eerder blok ze al zet. Enter "
                                         "toont de host."));
    m_table->setHorizontalHeaderLabels({tr("Host"), tr("Optie"), tr("Waarde"), tr("Reden")});
    m_showButton->setText(tr("&Toon host"));
    m_showButton->setAccessibleName(tr("Toon host"));
    m_closeButton->setText(tr("&Sluiten"));
    m_closeButton->setAccessibleName(tr("Sluiten"));
    // The host and the reason are said in words of the interface, the rest is the file's.
    for (int at = 0; at < m_rows.size() && at < m_table->rowCount(); ++at) {
        for (int column : {hostColumn, reasonColumn}) {
            if (QTableWidgetItem* item = m_table->item(at, column)) {
                const QString text = column == hostColumn ? m_rows.at(at).shownHost() : m_rows.at(at).overriddenBy();
                item->setText(text);
                item->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
            }
        }
    }
    updateSummary();
}

void ShadowedOptionsDialog::setRows(QList<Row> rows) {
    // Must be set before the table is touched: changing the row count or the current cell can run
    // the currentCellChanged handler, which reads m_rows.
    m_rows = std::move(rows);
    m_unavailable = false;
    // Going through zero drops the old items before the new rows are made.
    m_table->setRowCount(0);
    m_table->setRowCount(int(m_rows.size()));
    for (int at = 0; at < m_rows.size(); ++at) {
        const Row& row = m_rows.at(at);
        const QString texts[columnCount] = {row.shownHost(), row.option, row.value, row.overriddenBy()};
        for (int column = 0; column < columnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // File contents are never markup.
            item->setToolTip(Qt::convertFromPlainText(texts[column], Qt::WhiteSpaceNormal));
            m_table->setItem(at, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    updateSummary();
    // Starting on the first row lets Enter and the show button work at once.
    if (!m_rows.isEmpty())
        m_table->setCurrentCell(0, 0);
    m_table->setEnabled(!m_rows.isEmpty());
    // Set here as well as in the currentCellChanged handler, which does not run when the current
    // cell stays as it was.
    m_showButton->setEnabled(!m_rows.isEmpty());
}

// The unavailable state is tested first, because the list is empty then too and would otherwise be
// reported as having no shadowed options.
void ShadowedOptionsDialog::updateSummary() {
    if (m_unavailable)
        m_summary->setText(tr("De lijst volgt zodra de configuratie is nagelopen. Tekst in de Raw Editor die nog niet "
                              "is geparsed telt pas mee na Parse."));
    else if (m_rows.isEmpty())
        m_summary->setText(tr("Geen overschaduwde opties: ssh gebruikt elke optie van elke host."));
    else
        m_summary->setText(tr("ssh gebruikt deze %n opties voor geen enkele naam van hun blok: een eerder blok "
                              "zet de waarde al. Kies een regel om de host te tonen.",
                              "", int(m_rows.size())));
}

// The flag is set after setRows(), which clears it, and the summary is then written a second time
// to match.
void ShadowedOptionsDialog::showUnavailable() {
    setRows({});
    m_unavailable = true;
    updateSummary();
}

void ShadowedOptionsDialog::activateRow(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    // Copied before accept(), since slots that run on closing may replace m_rows. The signal goes
    // out once the dialog has been accepted.
    const QUuid id = m_rows.at(row).hostID;
    accept();
    Q_EMIT hostActivated(id);
}
