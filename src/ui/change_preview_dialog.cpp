// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "change_preview_dialog.h"

#include "ui_style.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Mixed in the view's base colour for the backgrounds of removed and added lines.
const QColor removedTint(0xd7, 0x3a, 0x49);
// Not used as it stands: setPalette() blends it into the base colour for rows of kind Added.
const QColor addedTint(0x2d, 0xa4, 0x4e);
// Each colour channel goes 22% of the way from the base to the tint, so the same two tints serve
// light and dark palettes.
constexpr qreal tintShare = 0.22;

// Linear per channel: share 0 gives base, share 1 gives tint. White with removedTint at 0.22 gives
// red 255 - 40 * 0.22 = 246, green 255 - 197 * 0.22 = 212 and blue 255 - 182 * 0.22 = 215, a pale
// red. Alpha is not read; the result is opaque.
QColor mixed(const QColor& base, const QColor& tint, qreal share) {
    return QColor::fromRgbF(base.redF() + (tint.redF() - base.redF()) * share,
                            base.greenF() + (tint.greenF() - base.greenF()) * share,
                            base.blueF() + (tint.blueF() - base.blueF()) * share);
}

// A CR and a tab are what a layout-keeping save is most likely to change, and both are invisible.
QString shownText(const QString& text) {
    // A copy for display and speech; the rows keep the raw text. A tab becomes an arrow and three
    // spaces whatever its position, so tab stops are not followed.
    QString shown;
    // A tab grows from one character to four, so the spare 4 covers one tab; with more the string
    // simply reallocates.
    shown.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == u'\r')
            shown += QChar(0x240D); // SYMBOL FOR CARRIAGE RETURN
        else if (c == u'\t')
            shown += QStringLiteral("\u2192   ");
        else
            shown += c;
    }
    return shown;
}

} // namespace

// The diff as rows of a table: a header row per hunk, then its lines; columns old number, new number,
// and the line behind its ' ', '-' or '+' (so that the kind is never told by colour alone).
class DiffLineModel : public QAbstractTableModel {
public:
    // The values are the model's column numbers. ColumnCount has to stay last, because its value
    // is the number of columns.
    enum Column { OldNumber, NewNumber, Line, ColumnCount };
    // The values index the arrays in Colours. A new kind also needs a higher kindCount and its own
    // background in setPalette().
    enum class RowKind : quint8 { Header, Context, Removed, Added, NoNewline };
    struct Row {
        RowKind kind;
        // Index into the list of hunks. The header and every row below it carry the same value,
        // which is how a view row leads back to its hunk.
        int hunk;
        // In both number fields 0 means "no number", and display() then leaves the cell empty.
        // Header and no-newline rows have 0 in both.
        int oldNumber;
        int newNumber;
        // The line without its marker and with CR and tabs still raw; the hunk header's text in a
        // header row, empty in a no-newline row.
        QString text;
    };

    // Flattens the hunks once; the rows do not change afterwards. Two hunks of 3 and 4 lines, all
    // ending in a newline, give rows 0 to 3 and 4 to 8, so m_headerRows becomes {0, 4}.
    explicit DiffLineModel(const QList<TextDiffHunk>& hunks, QObject* parent) : QAbstractTableModel(parent) {
        for (int h = 0; h < hunks.size(); ++h) {
            const TextDiffHunk& hunk = hunks[h];
            // Taken before the push, when the size is still the index that the header is about to
            // get.
            m_headerRows.push_back(int(m_rows.size()));
            m_rows.push_back({RowKind::Header, h, 0, 0, unifiedHunkHeader(hunk)});
            for (const TextDiffLine& line : hunk.lines) {
                const RowKind kind = line.kind == TextDiffLine::Kind::Removed ? RowKind::Removed
                                     : line.kind == TextDiffLine::Kind::Added ? RowKind::Added
                                                                              : RowKind::Context;
                m_rows.push_back({kind, h, line.oldNumber, line.newNumber, line.text});
                // The marker row directly follows the line it is about, so the removed and the
                // added version of a last line can each have their own.
                if (line.missingNewline)
                    m_rows.push_back({RowKind::NoNewline, h, 0, 0, QString()});
            }
        }
    }

    // A valid parent is a cell, and the cells of a flat table have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override {
        // Guards the unchecked access to m_rows below against an invalid or out-of-range index.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const Row& row = m_rows[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return display(row, index.column());
        case Qt::AccessibleTextRole:
            // The number cells are spoken as shown; the line cell says its kind and number in
            // words instead of a sign.
            return index.column() == Line ? spoken(row) : display(row, index.column());
        case Qt::BackgroundRole:
            return QBrush(background(row.kind));
        case Qt::ForegroundRole:
            // Text taken from the file gets the main text colour. Numbers, hunk headers and
            // no-newline rows get the secondary colour, computed for the same row background.
            return QBrush(index.column() == Line && row.kind != RowKind::Header && row.kind != RowKind::NoNewline
                              ? m_colours.text[int(row.kind)]
                              : m_colours.secondary[int(row.kind)]);
        case Qt::TextAlignmentRole:
            return index.column() == Line ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        switch (section) {
        case OldNumber:
            // The dialog's tr() is used because this class has no Q_OBJECT, and so no translation
            // context of its own.
            return ChangePreviewDialog::tr("Oud");
        case NewNumber:
            return ChangePreviewDialog::tr("Nieuw");
        case Line:
            return ChangePreviewDialog::tr("Regel");
        default:
            return {};
        }
    }

    // After a switch of language: the headers and the spoken and shown texts of every row.
    void retranslate() {
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
        // Without rows there is no valid index(0, 0) to start the range from.
        if (!m_rows.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                               {Qt::DisplayRole, Qt::AccessibleTextRole});
    }

    // Colours for every row kind from the view's palette, readable on their own backgrounds.
    void setPalette(const QPalette& palette) {
        const QColor base = palette.color(QPalette::Base);
        // All backgrounds have to be set before the loop below, which picks each text colour
        // against the background of its own kind.
        m_colours.background[int(RowKind::Context)] = base;
        m_colours.background[int(RowKind::NoNewline)] = base;
        m_colours.background[int(RowKind::Header)] = palette.color(QPalette::AlternateBase);
        m_colours.background[int(RowKind::Removed)] = mixed(base, removedTint, tintShare);
        m_colours.background[int(RowKind::Added)] = mixed(base, addedTint, tintShare);
        for (int k = 0; k < kindCount; ++k) {
            const QColor back = m_colours.background[k];
            m_colours.text[k] = ui::readableOn(palette.color(QPalette::Text), back, ui::textContrast);
            m_colours.secondary[k] =
                ui::readableOn(ui::secondaryTextColor(palette, QPalette::Text, QPalette::Base), back, ui::textContrast);
        }
        if (!m_rows.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                               {Qt::BackgroundRole, Qt::ForegroundRole});
    }

    QColor background(RowKind kind) const { return m_colours.background[int(kind)]; }
    QColor textColour(RowKind kind) const { return m_colours.text[int(kind)]; }
    const Row& row(int r) const { return m_rows[size_t(r)]; }
    // Not range-checked: hunk must be at least 0 and below the number of hunks.
    int headerRow(int hunk) const { return m_headerRows[size_t(hunk)]; }
    // Accepts any row and gives -1 outside the table, including for the row -1 that an invalid
    // QModelIndex reports.
    int hunkAt(int r) const { return r >= 0 && r < rowCount() ? m_rows[size_t(r)].hunk : -1; }

private:
    // Has to equal the number of RowKind values, as it sizes the colour arrays that those values
    // index.
    static constexpr int kindCount = 5;

    // The number columns return from the first switch; what is left is the line column, where the
    // kind chooses the marker. Context lines get two spaces so that their text lines up with the
    // "- " and "+ " lines.
    static QVariant display(const Row& row, int column) {
        switch (column) {
        case OldNumber:
            return row.oldNumber > 0 ? QVariant(row.oldNumber) : QVariant(QString());
        case NewNumber:
            return row.newNumber > 0 ? QVariant(row.newNumber) : QVariant(QString());
        default:
            break;
        }
        switch (row.kind) {
        case RowKind::Header:
            return row.text;
        case RowKind::Removed:
            return QString(u"- " + shownText(row.text));
        case RowKind::Added:
            return QString(u"+ " + shownText(row.text));
        case RowKind::NoNewline:
            return ChangePreviewDialog::tr("\\ Geen regeleinde aan het einde van het bestand");
        case RowKind::Context:
            break;
        }
        return QString(u"  " + shownText(row.text));
    }

    // Speaks the number from the side on which the line exists: the old one for a removed line,
    // the new one for an added or unchanged line.
    static QString spoken(const Row& row) {
        switch (row.kind) {
        case RowKind::Removed:
            // The file's text goes in last. Inserted first, a "%2" inside it could be taken for a
            // place marker by the next arg().
            return ChangePreviewDialog::tr("Verwijderd, regel %1: %2").arg(row.oldNumber).arg(shownText(row.text));
        case RowKind::Added:
            return ChangePreviewDialog::tr("Toegevoegd, regel %1: %2").arg(row.newNumber).arg(shownText(row.text));
        case RowKind::Context:
            return ChangePreviewDialog::tr("Ongewijzigd, regel %1: %2").arg(row.newNumber).arg(shownText(row.text));
        default:
            return display(row, Line).toString();
        }
    }

    // Indexed by RowKind. The colours are invalid until setPalette() has run, so that call has to
    // come before the view paints.
    struct Colours {
        QColor background[kindCount];
        QColor text[kindCount];
        QColor secondary[kindCount];
    };

    std::vector<Row> m_rows;
    // The row of each hunk's header, indexed by hunk.
    std::vector<int> m_headerRows;
    Colours m_colours;
};

// Computes the diff once, in the initialiser list, and builds the widgets without their translated
// texts. The end of the body then fills in the texts and selects the first hunk, in that order,
// since both steps use widgets from all over the body.
ChangePreviewDialog::ChangePreviewDialog(const QString& filePath, const QString& diskText, const QString& savedText,
                                         QWidget* parent)
    : QDialog(parent), m_filePath(filePath), m_hunks(textDiff(diskText, savedText)) {
    setObjectName(QStringLiteral("changePreviewDialog"));
    resize(820, 640);

    auto* column = new QVBoxLayout(this);

    auto* fileLabel = ui::makeLabel(QStringLiteral("previewFileLabel"), filePath, this);
    fileLabel->setFont(ui::headlineFont());
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(fileLabel);

    for (const TextDiffHunk& hunk : m_hunks)
        for (const TextDiffLine& line : hunk.lines) {
            // The comparison counts as 0 or 1. The totals are kept because retranslateUi() builds
            // the summary again for each language.
            m_removedLines += line.kind == TextDiffLine::Kind::Removed;
            m_addedLines += line.kind == TextDiffLine::Kind::Added;
        }
    m_summary = ui::makeLabel(QStringLiteral("previewSummaryLabel"), QString(), this);
    ui::styleSecondaryLabel(m_summary, ui::footnoteFont());
    column->addWidget(m_summary);

    m_model = new DiffLineModel(m_hunks, this);
    m_model->setPalette(palette());
    // Created without a parent; the stack it is added to below takes ownership.
    m_diffView = new QTableView;
    m_diffView->setObjectName(QStringLiteral("previewDiffView"));
    // This gives the view a new selection model, so the connection to selectionModel() further
    // down has to come after it.
    m_diffView->setModel(m_model);
    m_diffView->setFont(ui::monospacedFont());
    m_diffView->setFocusPolicy(Qt::StrongFocus);
    m_diffView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_diffView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_diffView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_diffView->setShowGrid(false);
    m_diffView->setWordWrap(false);
    // Tab then moves on to the buttons instead of from cell to cell.
    m_diffView->setTabKeyNavigation(false);
    m_diffView->verticalHeader()->hide();
    // Fixed row heights keep a whole-file diff (a reformatted file) scrolling smoothly.
    m_diffView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_diffView->verticalHeader()->setDefaultSectionSize(QFontMetrics(ui::monospacedFont()).height() + 4);
    m_diffView->horizontalHeader()->setSectionResizeMode(DiffLineModel::OldNumber, QHeaderView::ResizeToContents);
    m_diffView->horizontalHeader()->setSectionResizeMode(DiffLineModel::NewNumber, QHeaderView::ResizeToContents);
    m_diffView->horizontalHeader()->setStretchLastSection(true);

    m_noChanges = ui::makeLabel(QStringLiteral("previewNoChangesLabel"), QString(), this);
    m_noChanges->setAlignment(Qt::AlignCenter);
    m_noChanges->setFont(ui::headlineFont());

    m_diffStack = new QStackedWidget;
    m_diffStack->setObjectName(QStringLiteral("previewDiffStack"));
    m_diffStack->addWidget(m_diffView);
    m_diffStack->addWidget(m_noChanges);
    // The page is chosen once, as the hunks stay the same for the life of the dialog. The cast
    // gives both branches of the conditional one type.
    m_diffStack->setCurrentWidget(m_hunks.isEmpty() ? static_cast<QWidget*>(m_noChanges) : m_diffView);
    column->addWidget(m_diffStack, 3);

    m_nextAction = new QAction(this);
    m_nextAction->setObjectName(QStringLiteral("previewNextChangeAction"));
    m_nextAction->setShortcuts({QKeySequence(Qt::Key_N), QKeySequence(Qt::ALT | Qt::Key_Down)});
    // Works wherever the focus is in this window, but only because the action is also added to the
    // dialog below.
    m_nextAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_nextAction);
    m_previousAction = new QAction(this);
    m_previousAction->setObjectName(QStringLiteral("previewPreviousChangeAction"));
    m_previousAction->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::ALT | Qt::Key_Up)});
    m_previousAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_previousAction);
    // Hears every move of the current row, whether by mouse, arrow keys or showHunk(). Its
    // updateNavigation() uses the buttons created further down, so no row may become current
    // before they exist.
    connect(m_diffView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const int hunk = m_model->hunkAt(current.row());
                // Moving within a hunk emits nothing; the signal tells of a different hunk.
                if (hunk >= 0 && hunk != m_currentHunk) {
                    m_currentHunk = hunk;
                    Q_EMIT currentHunkChanged(hunk);
                }
                // Needed within a hunk too: stepping down from the header of the first hunk is
                // what makes "previous" possible.
                updateNavigation();
            });
    connect(m_nextAction, &QAction::triggered, this, &ChangePreviewDialog::showNextChange);
    connect(m_previousAction, &QAction::triggered, this, &ChangePreviewDialog::showPreviousChange);

    auto* navigation = new QHBoxLayout;
    m_previousButton = new QPushButton;
    m_previousButton->setObjectName(QStringLiteral("previewPreviousChangeButton"));
    // Otherwise the button would become the default one while it has the focus, taking that role
    // from Save.
    m_previousButton->setAutoDefault(false);
    m_nextButton = new QPushButton;
    m_nextButton->setObjectName(QStringLiteral("previewNextChangeButton"));
    m_nextButton->setAutoDefault(false);
    connect(m_previousButton, &QPushButton::clicked, this, &ChangePreviewDialog::showPreviousChange);
    connect(m_nextButton, &QPushButton::clicked, this, &ChangePreviewDialog::showNextChange);
    navigation->addWidget(m_previousButton);
    navigation->addWidget(m_nextButton);
    navigation->addStretch(1);
    column->addLayout(navigation);

    m_aliasBox = new QGroupBox;
    m_aliasBox->setObjectName(QStringLiteral("previewAliasBox"));
    auto* aliasColumn = new QVBoxLayout(m_aliasBox);
    auto* progressRow = new QHBoxLayout;
    m_aliasProgress = new QProgressBar;
    m_aliasProgress->setObjectName(QStringLiteral("previewAliasProgress"));
    // A range of 0 to 0 makes QProgressBar show a busy indicator, until setAliasProgress() knows a
    // total.
    m_aliasProgress->setRange(0, 0);
    m_aliasProgress->setTextVisible(false);
    m_aliasStatus = ui::makeLabel(QStringLiteral("previewAliasStatus"), QString(), this);
    ui::styleSecondaryLabel(m_aliasStatus, ui::footnoteFont());
    progressRow->addWidget(m_aliasProgress);
    progressRow->addWidget(m_aliasStatus, 1);
    aliasColumn->addLayout(progressRow);
    m_aliasList = new QListWidget;
    m_aliasList->setObjectName(QStringLiteral("previewAliasList"));
    m_aliasList->setFont(ui::monospacedFont());
    m_aliasList->setUniformItemSizes(true);
    aliasColumn->addWidget(m_aliasList);
    m_cappedNote = ui::makeLabel(QStringLiteral("previewAliasCappedNote"), QString(), this);
    ui::styleLabel(m_cappedNote, ui::footnoteFont(), ui::warningOnWindow);
    m_cappedNote->setVisible(false);
    aliasColumn->addWidget(m_cappedNote);
    // Stays hidden until beginAliasComparison(), finishAliasComparison() or setAliasNote() shows
    // it.
    m_aliasBox->setVisible(false);
    column->addWidget(m_aliasBox, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close);
    m_buttons->setObjectName(QStringLiteral("previewButtons"));
    QPushButton* save = m_buttons->button(QDialogButtonBox::Save);
    save->setObjectName(QStringLiteral("previewSaveButton"));
    save->setDefault(true);
    m_buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("previewCloseButton"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(m_buttons);

    // Comes after the last widget is made, as it sets texts on nearly all of them.
    retranslateUi();
    // Makes the first header current, which sets m_currentHunk to 0 through the handler above.
    // With equal texts it stays -1.
    if (!m_hunks.isEmpty())
        showHunk(0);
    // With equal texts no row becomes current and the handler does not run, so the buttons get
    // their disabled state here.
    updateNavigation();
    m_diffView->setFocus();
}

ChangePreviewDialog::~ChangePreviewDialog() = default;

void ChangePreviewDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The button box names its standard buttons anew when the event reaches it, which may be after
        // this dialog: it gets the event first, so that the spoken names set below follow the new texts.
        QCoreApplication::sendEvent(m_buttons, event);
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

// Sets every translated text, both at construction and after a change of language. It may be run
// again at any time, so it derives all texts from members and changes no state of the diff.
void ChangePreviewDialog::retranslateUi() {
    setWindowTitle(tr("Wijzigingen bekijken — %1").arg(m_filePath));
    setAccessibleName(tr("Wijzigingen bekijken"));
    m_summary->setText(
        m_hunks.isEmpty()
            ? tr("Geen wijzigingen")
            : tr("%1 wijzigingen: %2 regels erbij, %3 eraf").arg(m_hunks.size()).arg(m_addedLines).arg(m_removedLines));
    m_diffView->setAccessibleName(tr("Wijzigingen"));
    m_diffView->setAccessibleDescription(tr("Het bestand op schijf tegen de tekst die opslaan schrijft"));
    m_model->retranslate();
    m_noChanges->setText(tr("Geen wijzigingen"));

    m_nextAction->setText(tr("Volgende wijziging"));
    m_previousAction->setText(tr("Vorige wijziging"));
    // The ampersand marks the mnemonic on the button; the accessible name is set apart so that it
    // is not part of what is spoken.
    m_previousButton->setText(tr("&Vorige wijziging"));
    m_previousButton->setAccessibleName(tr("Vorige wijziging"));
    m_previousButton->setToolTip(tr("Vorige wijziging (P, Alt+Omhoog)"));
    m_nextButton->setText(tr("V&olgende wijziging"));
    m_nextButton->setAccessibleName(tr("Volgende wijziging"));
    m_nextButton->setToolTip(tr("Volgende wijziging (N, Alt+Omlaag)"));

    m_aliasBox->setTitle(tr("Aliassen waarvan de configuratie verandert (ssh -G)"));
    m_aliasProgress->setAccessibleName(tr("Voortgang van de aliasvergelijking"));
    m_aliasList->setAccessibleName(tr("Aliassen waarvan de configuratie verandert"));
    // Counts through the list in the order in which addAliasChanges() filled it, one item per key.
    // Aliases with 2 and 1 keys take items 0, 1 and 2.
    int item = 0;
    for (const AliasChange& change : std::as_const(m_aliasChanges))
        for (const KeyChange& key : change.keys)
            if (QListWidgetItem* shown = m_aliasList->item(item++))
                shown->setText(describe(change.alias, key));
    m_cappedNote->setText(tr("Niet alle aliassen zijn vergeleken: de lijst is afgekapt."));
    // A note from the caller is kept in the language it came in, because updateAliasStatus() would
    // clear it. isHidden() is used since isVisible() is also false while the dialog itself is not
    // yet shown.
    if (m_aliasNote.isEmpty() && !m_aliasBox->isHidden())
        updateAliasStatus();

    // Spoken names that are the visible texts, so that voice control finds the buttons by what they say.
    for (QAbstractButton* button : m_buttons->buttons())
        button->setAccessibleName(QString(button->text()).remove(u'&'));
}

// All four values go into a single arg() call, so a "%1" within a configuration value is left as
// it is. An empty value is shown as not set.
QString ChangePreviewDialog::describe(const QString& alias, const KeyChange& change) {
    const QString none = tr("(niet gezet)");
    return tr("%1: %2 %3 → %4")
        .arg(alias, change.key, change.oldValue.isEmpty() ? none : change.oldValue,
             change.newValue.isEmpty() ? none : change.newValue);
}

// The next hunk after the row the view is on, so that arrow keys and N / P work together.
void ChangePreviewDialog::showNextChange() {
    if (m_hunks.isEmpty())
        return;
    const int row = m_diffView->currentIndex().row();
    // Without a current row this is -1, so that "next" leads to hunk 0.
    const int from = row < 0 ? -1 : m_model->hunkAt(row);
    // At the last hunk nothing happens; there is no wrapping round to the first.
    if (from + 1 < m_hunks.size())
        showHunk(from + 1);
}

// With headers at rows 0 and 8, row 11 goes to 8, row 8 goes to 0, and row 0 stays where it is.
void ChangePreviewDialog::showPreviousChange() {
    if (m_hunks.isEmpty())
        return;
    const int row = m_diffView->currentIndex().row();
    // Without a current row, at is 0 and row is -1, so neither branch below applies.
    const int at = row < 0 ? 0 : m_model->hunkAt(row);
    // Inside a hunk, "previous" first goes back to that hunk's own start.
    if (row > m_model->headerRow(at))
        showHunk(at);
    else if (at > 0)
        showHunk(at - 1);
}

// index must be a valid hunk; the callers check this.
void ChangePreviewDialog::showHunk(int index) {
    const QModelIndex header = m_model->index(m_model->headerRow(index), DiffLineModel::Line);
    // Runs the currentChanged handler before returning, so m_currentHunk and the buttons are up to
    // date when the change is announced.
    m_diffView->setCurrentIndex(header);
    // Puts the header at the top so that as much as possible of the hunk below it is in view.
    m_diffView->scrollTo(header, QAbstractItemView::PositionAtTop);
    ui::announce(m_diffView, tr("Wijziging %1 van %2").arg(index + 1).arg(m_hunks.size()));
}

void ChangePreviewDialog::updateNavigation() {
    const int row = m_diffView->currentIndex().row();
    const int at = row < 0 ? -1 : m_model->hunkAt(row);
    // Matches showPreviousChange(): in the first hunk there is still a way back, to its header,
    // from any row below that.
    const bool canGoBack = at > 0 || (at == 0 && row > m_model->headerRow(0));
    const bool canGoOn = !m_hunks.isEmpty() && at + 1 < m_hunks.size();
    m_previousButton->setEnabled(canGoBack);
    m_nextButton->setEnabled(canGoOn);
    // The actions stay enabled at either end, unlike the buttons; the two slots then do nothing by
    // themselves.
    m_previousAction->setEnabled(!m_hunks.isEmpty());
    m_nextAction->setEnabled(!m_hunks.isEmpty());
}

// Starts from nothing, also after an earlier comparison. The list and m_aliasChanges are emptied
// together because retranslateUi() matches them by position.
void ChangePreviewDialog::beginAliasComparison() {
    m_aliasList->clear();
    m_aliasChanges.clear();
    m_aliasComparisonRunning = true;
    m_aliasCapped = false;
    m_aliasProgress->setRange(0, 0);
    m_aliasBox->setVisible(true);
    // Last, as it reads the flags and the list set above.
    updateAliasStatus();
}

// Appends to the data and to the list in the same order, which retranslateUi() relies on. It does
// not show the section itself.
void ChangePreviewDialog::addAliasChanges(const QList<AliasChange>& changes) {
    m_aliasChanges.append(changes);
    for (const AliasChange& change : changes)
        for (const KeyChange& key : change.keys)
            m_aliasList->addItem(describe(change.alias, key));
    updateAliasStatus();
}

void ChangePreviewDialog::setAliasProgress(int done, int total) {
    // With a total of 0 the range would be 0 to 0, which is the busy indicator, so that is left as
    // it was.
    if (total > 0) {
        m_aliasProgress->setRange(0, total);
        // QProgressBar ignores a value outside its range; clamped, 12 of 10 shows as 10.
        m_aliasProgress->setValue(std::clamp(done, 0, total));
    }
}

void ChangePreviewDialog::finishAliasComparison(bool capped) {
    m_aliasComparisonRunning = false;
    m_aliasCapped = capped;
    m_aliasBox->setVisible(true);
    updateAliasStatus();
}

// Derives the section's state from the two flags and the number of listed items, so call it after
// changing any of these.
void ChangePreviewDialog::updateAliasStatus() {
    // The computed status replaces a note. A note for the end therefore has to be set after
    // finishAliasComparison(), and later results clear it again.
    m_aliasNote.clear();
    m_aliasProgress->setVisible(m_aliasComparisonRunning);
    m_cappedNote->setVisible(!m_aliasComparisonRunning && m_aliasCapped);
    // Stays empty when the comparison has ended with items in the list, which then speak for
    // themselves; the label is hidden.
    QString status;
    if (m_aliasComparisonRunning)
        status = tr("Vergelijken met ssh -G…");
    else if (m_aliasList->count() == 0)
        status = tr("Geen alias krijgt een andere configuratie.");
    m_aliasStatus->setText(status);
    m_aliasStatus->setVisible(!status.isEmpty());
}

// Changes only the text: the running flag and the progress bar stay as they are, so it does not
// take the place of finishAliasComparison().
void ChangePreviewDialog::setAliasNote(const QString& note) {
    m_aliasNote = note;
    m_aliasBox->setVisible(true);
    m_aliasStatus->setText(note);
    m_aliasStatus->setVisible(!note.isEmpty());
}

bool ChangePreviewDialog::event(QEvent* event) {
    // The base class goes first; changeEvent() runs within this call. The test of m_model below
    // covers events that arrive while the constructor has not yet made the model.
    const bool handled = QDialog::event(event);
    // A switch between the light and dark desktop palette recolours the lines.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) && m_model)
        m_model->setPalette(palette());
    return handled;
}
