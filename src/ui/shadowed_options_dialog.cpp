#include "shadowed_options_dialog.h"

#include "host_list_model.h"
#include "ssh_config_syntax.h"
#include "ui_style.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

enum Column { hostColumn, optionColumn, valueColumn, reasonColumn, columnCount };

QString overriddenByText(const ShadowedOption& shadowed) {
    const QString by = shadowed.overridingBlockHeader.isEmpty() ? QStringLiteral("the lines before the first block")
                                                                : shadowed.overridingBlockHeader;
    return QStringLiteral("overridden by %1, line %2").arg(by).arg(shadowed.overriddenBy.line);
}

} // namespace

std::optional<QHash<int, qsizetype>> ShadowedOptionsDialog::hostsOfBlockLines(const QList<SSHHost>& hosts,
                                                                              const QList<int>& blockLines) {
    QHash<int, qsizetype> result;
    result.reserve(blockLines.size());
    qsizetype block = 0;
    for (qsizetype at = 0; at < hosts.size(); ++at) {
        if (!hosts.at(at).isEnabled)
            continue;
        if (block == blockLines.size())
            return std::nullopt;
        result.insert(blockLines.at(block++), at);
    }
    if (block != blockLines.size())
        return std::nullopt;
    return result;
}

QHash<QUuid, int> ShadowedOptionsDialog::countsOf(const QList<SSHHost>& hosts, const QString& configPath,
                                                  const QList<ShadowedOption>& options, const QList<int>& blockLines) {
    QHash<QUuid, int> counts;
    const std::optional<QHash<int, qsizetype>> blocks = hostsOfBlockLines(hosts, blockLines);
    if (!blocks)
        return counts;
    for (const ShadowedOption& shadowed : options) {
        if (shadowed.block.file != configPath)
            continue;
        if (const auto found = blocks->constFind(shadowed.block.line); found != blocks->cend())
            ++counts[hosts.at(*found).id];
    }
    return counts;
}

QList<ShadowedOptionsDialog::Row> ShadowedOptionsDialog::rowsOf(const QList<SSHHost>& hosts, const QString& configPath,
                                                                const QString& text,
                                                                const QList<ShadowedOption>& options,
                                                                const QList<int>& blockLines) {
    QList<Row> rows;
    const std::optional<QHash<int, qsizetype>> blocks = hostsOfBlockLines(hosts, blockLines);
    if (!blocks)
        return rows;
    const QList<openssh::ConfigLine> lines = openssh::tokenizeText(text);
    QList<qsizetype> starts{0}; // where each line begins; LF alone ends a line, as ssh reads it
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
        starts.append(at + 1);
    for (const ShadowedOption& shadowed : options) {
        if (shadowed.block.file != configPath)
            continue;
        const auto found = blocks->constFind(shadowed.block.line);
        if (found == blocks->cend())
            continue;
        const SSHHost& host = hosts.at(*found);
        Row row{host.id,   HostListModel::titleOf(host), shadowed.key,
                QString(), overriddenByText(shadowed),   shadowed.option.line};
        // The line as the user wrote it: the keyword in its own spelling, and what follows it.
        const qsizetype at = shadowed.option.line - 1;
        if (at >= 0 && at < lines.size() && lines.at(at).number == shadowed.option.line) {
            const openssh::ConfigLine& line = lines.at(at);
            row.value = line.rest;
            const qsizetype from = starts.value(at, text.size());
            const qsizetype to = at + 1 < starts.size() ? starts.at(at + 1) - 1 : text.size();
            const QStringView trimmed = QStringView(text).mid(from, to - from).trimmed();
            qsizetype end = 0;
            while (end < trimmed.size() && !trimmed.at(end).isSpace() && trimmed.at(end) != u'=')
                ++end;
            if (trimmed.left(end).compare(line.keyword, Qt::CaseInsensitive) == 0)
                row.option = trimmed.left(end).toString();
        }
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
    return rows;
}

ShadowedOptionsDialog::ShadowedOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("shadowedOptionsDialog"));
    setWindowTitle(tr("Overschaduwde opties"));
    setAccessibleName(tr("Overschaduwde opties"));

    m_summary = ui::makeLabel(QStringLiteral("shadowedOptionsSummary"));
    m_summary->setWordWrap(true);

    m_table = new QTableWidget(0, columnCount);
    m_table->setObjectName(QStringLiteral("shadowedOptionsTable"));
    m_table->setAccessibleName(tr("Overschaduwde opties"));
    m_table->setAccessibleDescription(tr("Opties die ssh niet gebruikt, omdat een eerder blok ze al zet. Enter "
                                         "toont de host."));
    m_table->setHorizontalHeaderLabels({tr("Host"), tr("Optie"), tr("Waarde"), tr("Reden")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_table, &QTableWidget::activated, this, [this](const QModelIndex& index) { activateRow(index.row()); });

    auto* buttons = new QDialogButtonBox;
    buttons->setObjectName(QStringLiteral("shadowedOptionsButtons"));
    m_showButton = buttons->addButton(tr("&Toon host"), QDialogButtonBox::ActionRole);
    m_showButton->setObjectName(QStringLiteral("shadowedOptionsShowHostButton"));
    m_showButton->setAccessibleName(tr("Toon host"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(tr("&Sluiten"));
    close->setObjectName(QStringLiteral("shadowedOptionsCloseButton"));
    close->setAccessibleName(tr("Sluiten"));
    // Enter in the table shows the host itself; no button should take the key as well.
    for (QPushButton* button : {m_showButton, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_showButton, &QPushButton::clicked, this, [this] { activateRow(m_table->currentRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_showButton->setEnabled(row >= 0 && row < m_rows.size()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(760, 380);
    setRows({});
}

void ShadowedOptionsDialog::setRows(QList<Row> rows) {
    m_rows = std::move(rows);
    m_table->setRowCount(0);
    m_table->setRowCount(int(m_rows.size()));
    for (int at = 0; at < m_rows.size(); ++at) {
        const Row& row = m_rows.at(at);
        const QString texts[columnCount] = {row.host, row.option, row.value, row.overriddenBy};
        for (int column = 0; column < columnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // File contents are never markup.
            item->setToolTip(Qt::convertFromPlainText(texts[column], Qt::WhiteSpaceNormal));
            m_table->setItem(at, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    if (m_rows.isEmpty()) {
        m_summary->setText(tr("Geen overschaduwde opties: ssh gebruikt elke optie van elke host."));
    } else {
        m_summary->setText(m_rows.size() == 1
                               ? tr("ssh gebruikt deze optie voor geen enkele naam van haar blok: een eerder blok "
                                    "zet de waarde al. Kies de regel om de host te tonen.")
                               : tr("ssh gebruikt deze %1 opties voor geen enkele naam van hun blok: een eerder blok "
                                    "zet de waarde al. Kies een regel om de host te tonen.")
                                     .arg(m_rows.size()));
        m_table->setCurrentCell(0, 0);
    }
    m_table->setEnabled(!m_rows.isEmpty());
    m_showButton->setEnabled(!m_rows.isEmpty());
}

void ShadowedOptionsDialog::showUnavailable() {
    setRows({});
    m_summary->setText(tr("De lijst volgt zodra de configuratie is nagelopen. Tekst in de Raw Editor die nog niet is "
                          "geparsed telt pas mee na Parse."));
}

void ShadowedOptionsDialog::activateRow(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    const QUuid id = m_rows.at(row).hostID;
    accept();
    Q_EMIT hostActivated(id);
}
