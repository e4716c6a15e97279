// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "effective_config_view.h"

#include "ui_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <optional>
#include <utility>

namespace {

// Values that differ from OpenSSH's defaults stand out in bold, key and value alike.
QVariant emphasised(bool differs) {
    // An invalid variant leaves the view's own font in place.
    if (!differs)
        return {};
    // The item delegate resolves this font against the view's, so bold is the one attribute it
    // changes; family and size stay those of the table.
    QFont font;
    font.setBold(true);
    return font;
}

// Drawn before a key whose value differs from the default, so that the emphasis does not rest on
// the bold face alone.
const QString kMarker = QStringLiteral("\u25CF ");

// Shortens a path for the source column: the main file gives its bare name, a file below the ssh
// directory its relative path, any other its full path. With /home/u/.ssh as directory,
// /home/u/.ssh/conf.d/work becomes conf.d/work, while /etc/ssh/ssh_config would need "../../../"
// and is shown in full.
QString shownFile(const QString& file, const QString& mainConfigPath, const QString& sshDirectory) {
    if (file == mainConfigPath)
        return QFileInfo(file).fileName();
    if (!sshDirectory.isEmpty()) {
        const QString relative = QDir(sshDirectory).relativeFilePath(file);
        // relativeFilePath() hands back an absolute path where no relative one exists, as between
        // two Windows drives.
        if (!relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative))
            return relative;
    }
    return file;
}

// Filters on what the cells say, not on the marker or the tooltips.
class EffectiveConfigFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setNeedle(const QString& needle) {
        if (needle == m_needle)
            return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
        // The begin call has to come before the needle changes, because the proxy brackets the
        // change between the two calls.
        beginFilterChange();
        m_needle = needle;
        endFilterChange(QSortFilterProxyModel::Direction::Rows);
#else
        m_needle = needle;
        invalidateFilter();
#endif
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
        if (m_needle.isEmpty())
            return true;
        // The cast holds because build() sets an EffectiveConfigModel as source. Reading the row
        // itself passes by the marker that data() puts before the key.
        const auto* model = static_cast<const EffectiveConfigModel*>(sourceModel());
        Q_UNUSED(sourceParent);
        const EffectiveConfigModel::Row& row = model->rows().at(sourceRow);
        return row.key.contains(m_needle, Qt::CaseInsensitive) || row.value.contains(m_needle, Qt::CaseInsensitive) ||
               row.sourceText().contains(m_needle, Qt::CaseInsensitive);
    }

private:
    QString m_needle;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// EffectiveConfigModel

EffectiveConfigModel::EffectiveConfigModel(QObject* parent) : QAbstractTableModel(parent) {}

// Replaces all rows in one reset, so indexes and selections that views held on the old rows become
// invalid.
void EffectiveConfigModel::setRows(QList<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int EffectiveConfigModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int EffectiveConfigModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EffectiveConfigModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    // These roles ignore the column, so activate() can ask whichever cell was used for the file
    // and line.
    switch (role) {
    case KeyRole:
        return row.key;
    case ValueRole:
        return row.value;
    case DiffersFromDefaultRole:
        return row.differsFromDefault;
    case SourceFileRole:
        return row.source.isValid() ? row.source.file : QString();
    case SourceLineRole:
        return row.source.isValid() ? row.source.line : 0;
    default:
        break;
    }

    switch (index.column()) {
    case KeyColumn:
        switch (role) {
        case Qt::DisplayRole:
            return row.differsFromDefault ? kMarker + row.key : row.key;
        case Qt::AccessibleTextRole:
            // Words take the place of the marker here, as a screen reader may skip or misread a
            // bullet.
            return row.differsFromDefault ? tr("%1, afwijkend van de standaard").arg(row.key) : row.key;
        case Qt::ToolTipRole:
            if (row.differsFromDefault)
                return tr("Wijkt af van de standaard van OpenSSH");
            return {};
        case Qt::FontRole:
            return emphasised(row.differsFromDefault);
        default:
            return {};
        }
    case ValueColumn:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return row.value;
        case Qt::ToolTipRole:
            // The tooltip repeats the value because the table does not wrap text and may cut a
            // long one short. An invalid variant means no tooltip.
            return row.value.isEmpty() ? QVariant() : QVariant(row.value);
        case Qt::FontRole:
            return emphasised(row.differsFromDefault);
        default:
            return {};
        }
    case SourceColumn: {
        switch (role) {
        // No source was found, but there are Match blocks left undecided, so the origin is open
        // and the cell says so instead of staying silent.
        case Qt::DisplayRole:
            if (!row.source.isValid() && !row.undecidedBy.isEmpty())
                return tr("niet geëvalueerd");
            return row.sourceText();
        case Qt::AccessibleTextRole:
            if (!row.source.isValid() && !row.undecidedBy.isEmpty())
                return tr("niet geëvalueerd");
            // With no source and no undecided block, a deviating value has an unknown origin, and
            // any other value is put down to the default.
            if (!row.source.isValid())
                return row.differsFromDefault ? tr("geen bron") : tr("standaard");
            return tr("%1, regel %2").arg(row.sourceFile, QString::number(row.source.line));
        case Qt::ToolTipRole: {
            // A row can have a known source and undecided Match blocks together, so the tooltip
            // gathers one line for the source and one for each block.
            QStringList lines;
            if (row.source.isValid())
                lines.append(tr("%1, regel %2 (activeren om erheen te gaan)")
                                 .arg(QDir::toNativeSeparators(row.source.file), QString::number(row.source.line)));
            for (const ConfigSource& undecided : row.undecidedBy)
                lines.append(tr("Een Match-blok dat niet geëvalueerd is (%1, regel %2) kan deze waarde ook zetten.")
                                 .arg(QFileInfo(undecided.file).fileName(), QString::number(undecided.line)));
            return lines.isEmpty() ? QVariant() : QVariant(lines.join(u'\n'));
        }
        case Qt::FontRole:
            if (row.source.isValid()) {
                QFont font;
                font.setUnderline(true); // it can be activated, like a link
                return font;
            }
            return {};
        default:
            return {};
        }
    }
    default:
        return {};
    }
}

QVariant EffectiveConfigModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KeyColumn:
        return tr("Optie");
    case ValueColumn:
        return tr("Waarde");
    case SourceColumn:
        return tr("Bron");
    default:
        return {};
    }
}

// The texts are translated when a view asks for them, so it is enough to announce that they
// changed. The rows themselves stay as they are, and the font role is left out because it does not
// depend on the language.
void EffectiveConfigModel::retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // An empty table has no corner cells from which to build the range.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1),
                           {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::ToolTipRole});
}

// Joins two accounts of one host: the output holds the values ssh reported, the config where the
// evaluator found them. Lines are paired by key and by their position among the lines with that
// key, since an option such as IdentityFile can occur more than once. The order of the output is
// kept.
QList<EffectiveConfigModel::Row> EffectiveConfigModel::rowsFor(const EffectiveConfigOutput& output,
                                                               const EffectiveConfig& config,
                                                               const QString& mainConfigPath,
                                                               const QString& sshDirectory) {
    QList<Row> rows;
    rows.reserve(output.lines.size());
    QHash<QString, int> seen; // how many lines of each key came before
    for (const EffectiveConfigLine& line : output.lines) {
        // When the defaults are not known, no row is flagged, whatever the line itself says.
        Row row{line.key, line.value, output.defaultsKnown && line.differsFromDefault, {}, {}, {}};
        // A key not seen before starts at 0, and the count goes up after it is read: the third
        // line of a key gets 2 and takes the source of the option's value at index 2.
        const int occurrence = seen[line.key]++;
        if (const EffectiveOption* option = config.option(line.key)) {
            // ssh may report more lines for a key than the evaluator has values; the surplus rows
            // keep an invalid source.
            if (occurrence < option->values.size())
                row.source = option->values.at(occurrence).source;
            row.undecidedBy = option->undecidedBy;
        } else if (row.differsFromDefault) {
            // Nothing we evaluated sets it, so a Match block we could not decide must have.
            for (const UnevaluatedCriterion& criterion : config.notEvaluated)
                if (!row.undecidedBy.contains(criterion.source))
                    row.undecidedBy.append(criterion.source);
        }
        // Worked out once for each row here, because data() is called again at every repaint.
        if (row.source.isValid())
            row.sourceFile = shownFile(row.source.file, mainConfigPath, sshDirectory);
        rows.append(std::move(row));
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------------
// EffectiveConfigView

struct EffectiveConfigView::Private {
    // Gives tr() the translation context of the view, as this struct is no QObject. The macro ends
    // in a private section, which is why "public:" follows it.
    Q_DECLARE_TR_FUNCTIONS(EffectiveConfigView)

public:
    // Has no initialiser: the constructor sets it before build(), which makes the widgets children
    // of it.
    EffectiveConfigView* q;
    // A pool of its own instead of the global one, so that the destructor can clear it and wait
    // for this view's work alone.
    QThreadPool pool;
    QString homeDirectory;
    QString localUser;
    EffectiveConfigRunner* runner = nullptr;

    // What the owner asked for last.
    QString alias;
    QString text;
    QString path;
    bool unsaved = false;
    bool execConsented = false;

    // What the current run was started for.
    quint64 request = 0;
    // Copies of the request, because the owner's text can change during the edit delay while the
    // previous run is still under way. Results are matched with these, not with the fields above.
    QString runAlias;
    QString runText;
    QString runPath;
    bool runUnsaved = false;

    // The evaluator behind the source column is made on a worker thread, once per text, because on a
    // large configuration it takes tens of milliseconds; the runner prepares its run off this thread
    // too. `job` numbers the evaluator requests; a newer one makes an older one moot. A result that
    // arrives before the evaluator of its text waits in `pendingOutput`.
    quint64 job = 0;
    // Atomic because the worker reads it while the GUI thread writes it; `job` stays on the GUI
    // thread.
    std::atomic<quint64> latestJob{0};
    std::shared_ptr<const SSHConfigEvaluator> evaluator;
    // Included files are read again from the last refresh on.
    std::chrono::steady_clock::time_point readSince;
    // The text and path the evaluator was made from, compared by evaluatorFitsRun() with those of
    // the run.
    QString evaluatorText;
    QString evaluatorPath;
    std::optional<EffectiveConfigOutput> pendingOutput;

    State state = State::Empty;
    // Holds the text of a failure until a result arrives or clear() runs; empty otherwise.
    QString statusText;
    std::optional<EffectiveConfigFailure> failure; // the last one, to say it again in another language
    QString explanation;                           // the owner's text in place of the table, if any
    std::optional<bool> defaultsKnown;             // of the result the table shows, for its legend
    QTimer* editTimer = nullptr;

    QLabel* caption = nullptr;
    QStackedWidget* stack = nullptr;
    QWidget* emptyPage = nullptr;
    QWidget* runningPage = nullptr;
    QWidget* readyPage = nullptr;
    QWidget* messagePage = nullptr;
    QWidget* consentPage = nullptr;
    QLabel* messageLabel = nullptr;
    QLabel* emptyLabel = nullptr;
    QLabel* legend = nullptr;
    QProgressBar* busyIndicator = nullptr;
    QLabel* runningLabel = nullptr;
    QPushButton* retryButton = nullptr;
    QLabel* consentLabel = nullptr;
    QPushButton* consentButton = nullptr;
    QProgressBar* refreshIndicator = nullptr;
    // Running again for an edit of the host shown: the table stays until the new values arrive.
    bool refreshing = false;
    QLineEdit* filterField = nullptr;
    QTableView* table = nullptr;
    EffectiveConfigModel* model = nullptr;
    EffectiveConfigFilter* filter = nullptr;

    void build();
    void retranslateUi();
    void updateCaption();
    void updateLegend();
    void setEmptyText(const QString& text);
    void start(bool keepTable = false);
    void setState(State next);
    bool evaluatorFitsRun() const { return evaluator && evaluatorText == runText && evaluatorPath == runPath; }
    void evaluatorMade(std::shared_ptr<const SSHConfigEvaluator> made, const QString& madeText,
                       const QString& madePath);
    void showResult(const EffectiveConfigOutput& result);
    void showFailure(const EffectiveConfigFailure& failure);
    void activate(const QModelIndex& index);
};

// Builds the five pages and their connections once. The texts start out empty and are filled by
// retranslateUi() at the end, so the first language and a later change take the same path.
void EffectiveConfigView::Private::build() {
    q->setObjectName(QStringLiteral("effectiveConfigView"));
    auto* layout = new QVBoxLayout(q);
    layout->setContentsMargins(0, 0, 0, 0);

    caption = ui::makeLabel(QStringLiteral("effectiveConfigCaption"), QString(), q);
    caption->setFont(ui::headlineFont());
    caption->setWordWrap(true);
    layout->addWidget(caption);

    stack = new QStackedWidget(q);
    stack->setObjectName(QStringLiteral("effectiveConfigStack"));
    layout->addWidget(stack, 1);

    auto page = [this](const QString& name) {
        auto* widget = new QWidget(stack);
        widget->setObjectName(name);
        stack->addWidget(widget);
        return widget;
    };

    emptyPage = page(QStringLiteral("effectiveConfigEmptyPage"));
    {
        auto* box = new QVBoxLayout(emptyPage);
        emptyLabel = ui::makeLabel(QStringLiteral("effectiveConfigEmptyLabel"), QString(), emptyPage);
        emptyLabel->setWordWrap(true);
        ui::styleSecondaryLabel(emptyLabel, ui::footnoteFont());
        box->addWidget(emptyLabel);
        box->addStretch();
    }

    runningPage = page(QStringLiteral("effectiveConfigRunningPage"));
    {
        auto* box = new QVBoxLayout(runningPage);
        busyIndicator = new QProgressBar(runningPage);
        busyIndicator->setObjectName(QStringLiteral("effectiveConfigBusyIndicator"));
        busyIndicator->setRange(0, 0); // no progress to tell: just that it is busy
        busyIndicator->setTextVisible(false);
        runningLabel = ui::makeLabel(QStringLiteral("effectiveConfigRunningLabel"), QString(), runningPage);
        ui::styleSecondaryLabel(runningLabel, ui::footnoteFont());
        box->addWidget(busyIndicator);
        box->addWidget(runningLabel);
        box->addStretch();
    }

    readyPage = page(QStringLiteral("effectiveConfigReadyPage"));
    {
        auto* box = new QVBoxLayout(readyPage);
        box->setContentsMargins(0, 0, 0, 0);
        filterField = new QLineEdit(readyPage);
        filterField->setObjectName(QStringLiteral("effectiveConfigFilterField"));
        filterField->setClearButtonEnabled(true);

        model = new EffectiveConfigModel(q);
        model->setObjectName(QStringLiteral("effectiveConfigModel"));
        filter = new EffectiveConfigFilter(q);
        filter->setObjectName(QStringLiteral("effectiveConfigFilter"));
        filter->setSourceModel(model);

        table = new QTableView(readyPage);
        table->setObjectName(QStringLiteral("effectiveConfigTable"));
        // The table's indexes belong to the filter, not the model. activate() reads them through
        // roles, which the proxy passes on, so no mapping is needed.
        table->setModel(filter);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(false);
        table->setShowGrid(false);
        table->setAlternatingRowColors(true);
        table->verticalHeader()->hide();
        // Some 80 lines: rows of one text line each keep most of them in view.
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->horizontalHeader()->setSectionResizeMode(EffectiveConfigModel::KeyColumn, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(EffectiveConfigModel::ValueColumn, QHeaderView::Stretch);
        table->horizontalHeader()->setSectionResizeMode(EffectiveConfigModel::SourceColumn,
                                                        QHeaderView::ResizeToContents);

        legend = ui::makeLabel(QStringLiteral("effectiveConfigLegend"), QString(), readyPage);
        legend->setWordWrap(true);
        ui::styleSecondaryLabel(legend, ui::footnoteFont());

        refreshIndicator = new QProgressBar(readyPage);
        refreshIndicator->setObjectName(QStringLiteral("effectiveConfigRefreshIndicator"));
        refreshIndicator->setRange(0, 0);
        refreshIndicator->setTextVisible(false);
        refreshIndicator->setMaximumHeight(filterField->sizeHint().height() / 4);
        // From here on, setState() alone decides whether it shows.
        refreshIndicator->hide();

        box->addWidget(filterField);
        box->addWidget(refreshIndicator);
        box->addWidget(table, 1);
        box->addWidget(legend);

        connect(filterField, &QLineEdit::textChanged, q, [this](const QString& needle) { filter->setNeedle(needle); });
        connect(table, &QAbstractItemView::activated, q, [this](const QModelIndex& index) { activate(index); });
        connect(table, &QAbstractItemView::clicked, q, [this](const QModelIndex& index) {
            // A source reacts to a single click like a link; where the style already activates on a
            // single click, `activated` has done it.
            if (index.column() == EffectiveConfigModel::SourceColumn &&
                !table->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, table))
                activate(index);
        });
    }

    messagePage = page(QStringLiteral("effectiveConfigMessagePage"));
    {
        auto* box = new QVBoxLayout(messagePage);
        messageLabel = ui::makeLabel(QStringLiteral("effectiveConfigMessageLabel"), QString(), messagePage);
        messageLabel->setWordWrap(true);
        messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        ui::styleLabel(messageLabel, ui::footnoteFont(), ui::errorOnWindow);
        retryButton = new QPushButton(messagePage);
        retryButton->setObjectName(QStringLiteral("effectiveConfigRetryButton"));
        box->addWidget(messageLabel);
        box->addWidget(retryButton, 0, Qt::AlignLeft);
        box->addStretch();
        // Retrying goes through refresh() and not start(), so included files are read again too.
        connect(retryButton, &QPushButton::clicked, q, &EffectiveConfigView::refresh);
    }

    consentPage = page(QStringLiteral("effectiveConfigConsentPage"));
    {
        auto* box = new QVBoxLayout(consentPage);
        consentLabel = ui::makeLabel(QStringLiteral("effectiveConfigConsentLabel"), QString(), consentPage);
        consentLabel->setWordWrap(true);
        ui::styleLabel(consentLabel, ui::footnoteFont(), ui::warningOnWindow);
        consentButton = new QPushButton(consentPage);
        consentButton->setObjectName(QStringLiteral("effectiveConfigConsentButton"));
        box->addWidget(consentLabel);
        box->addWidget(consentButton, 0, Qt::AlignLeft);
        box->addStretch();
        // The click is just passed on: asking the user and then calling setExecConsented() is left
        // to the owner.
        connect(consentButton, &QPushButton::clicked, q, &EffectiveConfigView::execConsentRequested);
    }

    stack->setCurrentWidget(emptyPage);
    // Hidden until start() has a run to describe; retranslateUi() leaves a hidden caption alone.
    caption->hide();
    retranslateUi();
}

void EffectiveConfigView::Private::retranslateUi() {
    q->setAccessibleName(tr("Effectieve configuratie"));
    busyIndicator->setAccessibleName(tr("ssh -G wordt uitgevoerd"));
    runningLabel->setText(tr("ssh -G wordt uitgevoerd…"));
    runningLabel->setAccessibleName(runningLabel->text());
    filterField->setAccessibleName(tr("Zoek in de effectieve configuratie"));
    filterField->setPlaceholderText(tr("Zoek optie, waarde of bron"));
    table->setAccessibleName(tr("Effectieve configuratie"));
    model->retranslate();
    refreshIndicator->setAccessibleName(tr("Effectieve configuratie wordt bijgewerkt"));
    retryButton->setText(tr("Opnieuw proberen"));
    retryButton->setAccessibleName(tr("ssh -G opnieuw uitvoeren"));
    consentLabel->setText(tr("Deze configuratie bevat Match exec. Om de effectieve waarden te bepalen voert ssh -G die "
                             "opdrachten uit; dat gebeurt alleen als je daarmee instemt."));
    consentLabel->setAccessibleName(consentLabel->text());
    consentButton->setText(tr("Toch uitvoeren…"));
    consentButton->setAccessibleName(tr("Match exec toch uitvoeren"));

    // Sets the stored explanation again. An owner's text comes back unchanged; an empty one brings
    // the built-in prompt in the new language.
    setEmptyText(explanation);
    // isHidden() tells whether the caption itself was hidden; isVisible() would also be false
    // while a parent is not on screen.
    if (!caption->isHidden())
        updateCaption();
    updateLegend();
    // The failure was kept as an object, so its text can be made again in the new language. The
    // status follows only if it is still in use: a later result has emptied it.
    if (failure) {
        const QString text = failure->statusText();
        messageLabel->setText(text);
        messageLabel->setAccessibleName(text);
        if (!statusText.isEmpty())
            statusText = text;
    }
}

void EffectiveConfigView::Private::updateCaption() {
    caption->setText(runUnsaved ? tr("Effectieve configuratie (niet opgeslagen wijzigingen meegenomen)")
                                : tr("Effectieve configuratie (opgeslagen bestand)"));
    caption->setAccessibleName(caption->text());
}

void EffectiveConfigView::Private::updateLegend() {
    // Until the first result there is nothing to say about the defaults, and the legend keeps its
    // text.
    if (!defaultsKnown)
        return;
    legend->setText(*defaultsKnown
                        ? tr("Vet en met \u25CF gemarkeerd: wijkt af van de standaard van OpenSSH. Activeer een bron "
                             "om naar die regel te gaan.")
                        : tr("De standaardwaarden van OpenSSH zijn niet bekend: niets is gemarkeerd."));
    legend->setAccessibleName(legend->text());
}

void EffectiveConfigView::Private::setEmptyText(const QString& text) {
    explanation = text;
    emptyLabel->setText(text.isEmpty() ? tr("Kies een host om te zien welke waarden ssh gebruikt.") : text);
    emptyLabel->setAccessibleName(emptyLabel->text());
}

// Brings the page, the refresh indicator and the signal in line with the state. The page is chosen
// even when the state stays the same: picking another host during a refresh goes from Running to
// Running, yet the table has to give way to the running page.
void EffectiveConfigView::Private::setState(State next) {
    switch (next) {
    case State::Empty:
        stack->setCurrentWidget(emptyPage);
        break;
    case State::Running:
        // During a refresh the old values stay on screen, with the thin indicator above them.
        if (!refreshing)
            stack->setCurrentWidget(runningPage);
        break;
    case State::Ready:
        stack->setCurrentWidget(readyPage);
        break;
    case State::Failed:
    case State::SshMissing:
        stack->setCurrentWidget(messagePage);
        break;
    case State::NeedsConsent:
        stack->setCurrentWidget(consentPage);
        break;
    }
    // The flag describes the run in progress, so any other state ends it.
    if (next != State::Running)
        refreshing = false;
    refreshIndicator->setVisible(next == State::Running && refreshing);
    // Listeners hear about changes only, so a run that replaces a running one sends no signal. The
    // field is set before the signal, and a slot that asks for state() gets the new one.
    if (next == state)
        return;
    state = next;
    Q_EMIT q->stateChanged(state);
}

// Copies the owner's request into the run fields and starts the ssh runner and, where needed, the
// making of an evaluator. These two can finish in either order; showResult() and evaluatorMade()
// bring them together.
void EffectiveConfigView::Private::start(bool keepTable) {
    // An edit that was waiting for the timer is covered by this run and would otherwise start a
    // second one.
    editTimer->stop();
    // An output still waiting for its evaluator belongs to the previous run.
    pendingOutput.reset();
    runAlias = alias;
    runText = text;
    runPath = path;
    runUnsaved = unsaved;
    updateCaption();
    caption->show();
    // The table can be kept only if it is on screen: after a result, or in a refresh that kept it
    // itself. After a failure or on the consent page, keepTable changes nothing and the running
    // page appears.
    refreshing = keepTable && (state == State::Ready || (state == State::Running && refreshing));
    if (!refreshing)
        model->setRows({});
    // Comes before the runner is started, because a request for consent is accepted in the Running
    // state only.
    setState(State::Running);

    // Unsaved edits go to the runner as text, a saved configuration as a path. The number it
    // returns tells this run's answers from those of earlier runs.
    request = unsaved ? runner->runOnTextAsync(alias, text, execConsented)
                      : runner->runOnFileAsync(alias, path, execConsented);
    // Another host in the same text needs no new evaluator: it is made for a text and path, and
    // the alias comes in later.
    if (evaluatorFitsRun())
        return;
    const quint64 id = ++job;
    // From here on, jobs still queued with a lower number are moot. What the new job needs is
    // copied into the lambda, so the fields may change while it works.
    latestJob = id;
    // The pool is waited for before the view goes, so the posted answer never reaches a dead view.
    pool.start([this, id, text = text, path = path, home = homeDirectory, user = localUser, since = readSince] {
        // A moot job that had not begun ends here without parsing. One that has passed this point
        // runs to its end, and evaluatorMade() decides what to do with its result.
        if (latestJob.load() != id)
            return;
        // The shadowed-option flags read the same text: one evaluator serves both.
        auto made = SSHConfigEvaluator::shared(text, path, home, user, since);
        // The view's fields and widgets belong to the GUI thread, so the result is queued there
        // instead of being stored by the worker.
        QMetaObject::invokeMethod(
            q, [this, made, text, path] { evaluatorMade(made, text, path); }, Qt::QueuedConnection);
    });
}

void EffectiveConfigView::Private::evaluatorMade(std::shared_ptr<const SSHConfigEvaluator> made,
                                                 const QString& madeText, const QString& madePath) {
    // A moot one is kept while nothing better is in place: the next run of that text needs it too.
    if (evaluatorFitsRun() && (madeText != runText || madePath != runPath))
        return;
    evaluator = std::move(made);
    evaluatorText = madeText;
    evaluatorPath = madePath;
    // The output of ssh came first and was waiting. It is taken out before it is shown, so it
    // cannot be shown a second time.
    if (pendingOutput && evaluatorFitsRun()) {
        const EffectiveConfigOutput output = *std::exchange(pendingOutput, std::nullopt);
        showResult(output);
    }
}

// Shows the output of the current run, or sets it aside when the evaluator for its text is not
// there yet. evaluatorMade() then calls this again with the stored output, so both orders of
// arrival end in the same steps.
void EffectiveConfigView::Private::showResult(const EffectiveConfigOutput& result) {
    // clear() sets the number to 0, after which no result is accepted, not even one that carries 0
    // itself.
    if (result.request != request || request == 0)
        return;
    if (!evaluatorFitsRun()) {
        pendingOutput = result;
        return;
    }
    const EffectiveConfig config = evaluator->evaluate(runAlias);
    model->setRows(EffectiveConfigModel::rowsFor(result, config, runPath, QDir(homeDirectory).filePath(u".ssh"_qs)));
    defaultsKnown = result.defaultsKnown;
    updateLegend();
    // Also tells retranslateUi() that the last failure is no longer the current status.
    statusText.clear();
    setState(State::Ready);
}

void EffectiveConfigView::Private::showFailure(const EffectiveConfigFailure& failure) {
    // A failure of a run that has been replaced says nothing about the host shown now.
    if (failure.request != request)
        return;
    pendingOutput.reset();
    // The parameter hides the member of the same name, hence "this".
    this->failure = failure;
    statusText = failure.statusText();
    messageLabel->setText(statusText);
    messageLabel->setAccessibleName(statusText);
    // A refresh may have kept the old table; its values must not outlive the failure.
    model->setRows({});
    setState(failure.kind == EffectiveConfigFailure::Kind::SshMissing ? State::SshMissing : State::Failed);
    ui::announce(messageLabel, statusText);
}

void EffectiveConfigView::Private::activate(const QModelIndex& index) {
    const QString file = index.data(EffectiveConfigModel::SourceFileRole).toString();
    const int line = index.data(EffectiveConfigModel::SourceLineRole).toInt();
    if (!file.isEmpty() && line > 0)
        Q_EMIT q->sourceActivated(file, line);
}

EffectiveConfigView::EffectiveConfigView(const QString& sshProgram, const QString& homeDirectory,
                                         const QString& localUser, QWidget* parent, std::chrono::milliseconds timeout)
    : QWidget(parent), d(std::make_unique<Private>()) {
    // Has to come before build(), which uses the pointer as parent and as receiver of the
    // connections.
    d->q = this;
    d->homeDirectory = homeDirectory;
    d->localUser = localUser;
    d->runner = new EffectiveConfigRunner(sshProgram, homeDirectory, timeout, this);
    d->pool.setMaxThreadCount(1); // a newer evaluator waits for the one being made, never piles up beside it
    d->editTimer = new QTimer(this);
    d->editTimer->setSingleShot(true);
    // Each further edit starts the 300 ms again, so ssh runs after a pause in typing and not at
    // every key.
    d->editTimer->setInterval(std::chrono::milliseconds(300));
    d->build();
    // A run caused by typing asks to keep the table, unlike one for another host.
    connect(d->editTimer, &QTimer::timeout, this, [this] { d->start(true); });
    connect(d->runner, &EffectiveConfigRunner::finished, this,
            [this](const EffectiveConfigOutput& output) { d->showResult(output); });
    connect(d->runner, &EffectiveConfigRunner::failed, this,
            [this](const EffectiveConfigFailure& failure) { d->showFailure(failure); });
    // Both tests are needed: the number drops requests from replaced runs, and the state drops one
    // that comes after the run was settled.
    connect(d->runner, &EffectiveConfigRunner::consentNeeded, this, [this](quint64 request) {
        if (request == d->request && d->state == State::Running)
            d->setState(State::NeedsConsent);
    });
}

void EffectiveConfigView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QWidget::changeEvent(event);
}

EffectiveConfigView::~EffectiveConfigView() {
    // Before the members the preparing work reads go: what has not started never will.
    d->latestJob = 0;
    // Jobs are numbered from 1, so the 0 set above matches none. Queued jobs are removed, and the
    // one under way is waited for because it still uses this object.
    d->pool.clear();
    d->pool.waitForDone();
}

void EffectiveConfigView::setHost(const QString& alias, const QString& configText, const QString& configPath,
                                  bool unsaved) {
    if (alias.isEmpty()) {
        clear();
        return;
    }
    // Compares with the last request and not with the run, so repeating a call during the edit
    // delay neither restarts the timer nor starts a run.
    if (d->state != State::Empty && alias == d->alias && configText == d->text && configPath == d->path &&
        unsaved == d->unsaved)
        return;
    // True when the text is the only thing that changed; another host, file or saved state starts
    // at once.
    const bool sameHost =
        d->state != State::Empty && alias == d->alias && configPath == d->path && unsaved == d->unsaved;
    d->alias = alias;
    d->text = configText;
    d->path = configPath;
    d->unsaved = unsaved;
    // Typing in the form changes the text at every key: the pane keeps what it shows meanwhile.
    if (sameHost && d->editTimer->interval() > 0)
        d->editTimer->start();
    else
        d->start();
}

void EffectiveConfigView::clear() {
    d->editTimer->stop();
    d->runner->cancel(); // the private copy of unsaved text goes with its run
    // Makes showResult() refuse whatever still arrives from the cancelled run.
    d->request = 0;
    d->pendingOutput.reset();
    // Raising both numbers makes queued evaluator jobs moot. The evaluator already made is kept,
    // as it can serve again when the same text returns.
    d->latestJob = ++d->job;
    d->alias.clear();
    d->text.clear();
    d->path.clear();
    d->unsaved = false;
    d->statusText.clear();
    d->model->setRows({});
    d->caption->hide();
    d->setEmptyText(QString());
    d->setState(State::Empty);
}

void EffectiveConfigView::showExplanation(const QString& text) {
    // clear() puts the built-in prompt back, so the owner's text has to be set after it.
    clear();
    d->setEmptyText(text);
}

void EffectiveConfigView::refresh() {
    if (d->alias.isEmpty())
        return;
    // The text and path would still match, so without this start() would go on using the old
    // evaluator.
    d->evaluator.reset(); // included files may have changed: read them again
    d->readSince = std::chrono::steady_clock::now();
    d->start();
}

void EffectiveConfigView::setExecConsented(bool consented) {
    d->execConsented = consented;
    // Consent given on the consent page starts the run at once; in any other state it counts from
    // the next run on. Withdrawing it does not stop a run under way.
    if (consented && d->state == State::NeedsConsent)
        d->start();
}

bool EffectiveConfigView::isExecConsented() const {
    return d->execConsented;
}

EffectiveConfigView::State EffectiveConfigView::state() const {
    return d->state;
}

QString EffectiveConfigView::alias() const {
    return d->alias;
}

QString EffectiveConfigView::statusText() const {
    return d->statusText;
}

EffectiveConfigModel* EffectiveConfigView::model() const {
    // This is the unfiltered source model, so its row numbers differ from those of the table while
    // a filter hides rows.
    return d->model;
}

void EffectiveConfigView::setEditDelay(std::chrono::milliseconds delay) {
    // With a delay of 0, setHost() passes the timer by and starts at once. Such a run does not
    // keep the table, so the running page shows for edits too.
    d->editTimer->setInterval(delay);
}
