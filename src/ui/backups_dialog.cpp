// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "backups_dialog.h"

#include "backup_retention_editor.h"
#include "change_preview_dialog.h"
#include "preview_alias_comparison.h"
#include "settings_store.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>
#include <utility>

// The backups of one file as rows. What restoring a backup would change needs its text, so it is read
// when a row is first shown or chosen, not when the list is made: a file with years of backups opens
// at once.
class BackupListModel : public QAbstractTableModel {
public:
    // The last enumerator is no column but their number, 3, so a new column has to go before it.
    enum Column { whenColumn, sizeColumn, changeColumn, columnCount_ };

    // The store is kept by reference and not owned, so it has to stay alive for as long as rows
    // are read.
    explicit BackupListModel(const BackupStore& store, QObject* parent) : QAbstractTableModel(parent), m_store(store) {}

    void reset(QList<BackupInfo> backups, BackupFileKind kind, std::optional<QString> currentText) {
        beginResetModel();
        m_backups = std::move(backups);
        // One empty slot per backup: a summary is found by the same row number as its backup, so
        // the two lists must always be replaced together.
        m_summaries = QList<std::optional<QString>>(m_backups.size());
        m_kind = kind;
        m_currentText = std::move(currentText);
        endResetModel();
    }

    const QList<BackupInfo>& backups() const { return m_backups; }

    // The row's backup once its content has been looked at (its problem is then known).
    const BackupInfo& inspected(int row) const {
        // Called for its side effect: working out the summary is what records a problem in
        // m_backups. The text itself is not needed here.
        summary(row);
        return m_backups[row];
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_backups.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columnCount_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const BackupInfo& backup = m_backups[index.row()];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case whenColumn:
                return QLocale().toString(backup.time, QLocale::LongFormat);
            case sizeColumn:
                return QLocale().formattedDataSize(backup.size);
            case changeColumn:
                // The one cell that may read a file. The view asks for it when it paints the row,
                // and the answer is cached from then on.
                return summary(index.row());
            default:
                return {};
            }
        }
        if (role == Qt::ToolTipRole)
            return backup.fileName;
        if (role == Qt::TextAlignmentRole && index.column() == sizeColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case whenColumn:
            return BackupsDialog::tr("Gemaakt");
        case sizeColumn:
            return BackupsDialog::tr("Grootte");
        case changeColumn:
            return BackupsDialog::tr("Terugzetten verandert");
        default:
            return {};
        }
    }

    void retranslate() {
        // The cached summaries hold translated text, so they are dropped and made again on demand.
        // Problems already found stay in m_backups, so those backups are not read a second time.
        for (std::optional<QString>& summary : m_summaries)
            summary.reset();
        // An empty list has no valid first or last index to report. With 4 backups the range runs
        // from (0, 0) to (3, 2).
        if (!m_backups.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount_ - 1);
    }

private:
    // Returns the text for the last column, working it out at most once per row until reset() or
    // retranslate() empties the slot. A backup that cannot be read gets its problem recorded on
    // the way, which is what inspected() relies on.
    const QString& summary(int row) const {
        std::optional<QString>& summary = m_summaries[row];
        if (summary)
            return *summary;
        BackupInfo& backup = m_backups[row];
        // A problem that is already known, from the listing or an earlier call, skips the reading
        // and goes straight to the message at the end.
        if (!backup.problem) {
            auto text = m_store.readText(backup.path);
            if (!text) {
                // Reading failed, so the store is asked for the specific reason. If it finds none,
                // the general one is filled in: the message below dereferences the problem, and
                // the row must not pass for restorable.
                m_store.inspect(backup);
                if (!backup.problem)
                    backup.problem = BackupProblem::unreadable;
            } else if (m_currentText) {
                summary = BackupStore::describe(BackupStore::compare(m_kind, *m_currentText, text.value()));
                return *summary;
            } else {
                // Only the comparison is impossible here. The backup itself was read, so no
                // problem is recorded for it.
                summary = BackupsDialog::tr("Niet te vergelijken met het huidige bestand");
                return *summary;
            }
        }
        summary = BackupsDialog::tr("Kan niet worden teruggezet: %1").arg(BackupStore::describe(*backup.problem));
        return *summary;
    }

    const BackupStore& m_store;
    // Mutable because data() and inspected() are const, yet fill in problems and summaries the
    // first time a row is looked at.
    mutable QList<BackupInfo> m_backups;
    mutable QList<std::optional<QString>> m_summaries;
    BackupFileKind m_kind = BackupFileKind::config;
    std::optional<QString> m_currentText; // none when the file on disk cannot be read
};

BackupsDialog::BackupsDialog(QList<File> files, std::shared_ptr<BackupStore> store, SettingsStore& settings,
                             QWidget* parent)
    : QDialog(parent), m_files(std::move(files)), m_store(std::move(store)), m_settings(settings) {
    setObjectName(QStringLiteral("backupsDialog"));
    resize(820, 460);

    m_model = new BackupListModel(*m_store, this);

    m_fileLabel = new QLabel;
    m_fileCombo = new QComboBox;
    m_fileCombo->setObjectName(QStringLiteral("backupsFileCombo"));
    m_fileLabel->setBuddy(m_fileCombo);
    // The combo box is filled before its signal is connected, so the first item becoming current
    // does not yet list any backups.
    for (const File& file : std::as_const(m_files))
        m_fileCombo->addItem(QDir::toNativeSeparators(file.path));
    m_totals = new QLabel;
    m_totals->setObjectName(QStringLiteral("backupsTotals"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileLabel);
    fileRow->addWidget(m_fileCombo, 1);
    fileRow->addWidget(m_totals);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("backupsTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // The last column takes the remaining width instead of being sized to its contents. Measuring
    // its contents would ask for the summaries of rows not in view too, and so read those backups
    // from disk.
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(BackupListModel::whenColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(BackupListModel::sizeColumn, QHeaderView::ResizeToContents);
    m_table->setWordWrap(false);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("backupsStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_previewButton = new QPushButton;
    m_previewButton->setObjectName(QStringLiteral("backupsPreviewButton"));
    m_restoreButton = new QPushButton;
    m_restoreButton->setObjectName(QStringLiteral("backupsRestoreButton"));
    m_removeOlderButton = new QPushButton;
    m_removeOlderButton->setObjectName(QStringLiteral("backupsRemoveOlderButton"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->setObjectName(QStringLiteral("backupsButtons"));
    buttons->addButton(m_previewButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_removeOlderButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_restoreButton, QDialogButtonBox::ActionRole);
    m_closeButton = buttons->button(QDialogButtonBox::Close);
    m_closeButton->setObjectName(QStringLiteral("backupsCloseButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger one of these actions.
    for (QPushButton* button : {m_previewButton, m_restoreButton, m_removeOlderButton})
        button->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_previewButton, &QPushButton::clicked, this, &BackupsDialog::previewSelected);
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupsDialog::restoreSelected);
    connect(m_removeOlderButton, &QPushButton::clicked, this, &BackupsDialog::removeOlderThanSelected);
    connect(m_table, &QTableView::doubleClicked, this, &BackupsDialog::previewSelected);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addWidget(new BackupRetentionEditor(m_settings));
    layout->addWidget(buttons);

    connect(m_fileCombo, &QComboBox::currentIndexChanged, this, &BackupsDialog::setCurrentFile);
    // This has to follow setModel(), which gives the table a new selection model; a connection to
    // the earlier one would not report these selections.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &BackupsDialog::updateButtons);
    // A model reset clears the selection without emitting selectionChanged, so the buttons would
    // otherwise keep the state of a row that is gone, for instance when the new list is empty.
    connect(m_model, &QAbstractItemModel::modelReset, this, &BackupsDialog::updateButtons);

    retranslateUi();
    // With no files, -1 is turned away by setCurrentFile(), so m_currentFile stays -1 and
    // refresh() does nothing.
    setCurrentFile(m_files.isEmpty() ? -1 : 0);
}

BackupsDialog::~BackupsDialog() = default;

// The reference is to the model's own list, whose contents the next refresh() replaces; copy
// whatever must outlast that.
const QList<BackupInfo>& BackupsDialog::backups() const {
    return m_model->backups();
}

void BackupsDialog::setCurrentFile(int index) {
    if (index < 0 || index >= m_files.size())
        return;
    // Set before the combo box is touched, because changing its index calls this method again
    // through the signal. That inner call finds the index already equal and goes no deeper.
    m_currentFile = index;
    if (m_fileCombo->currentIndex() != index)
        m_fileCombo->setCurrentIndex(index);
    // Cleared before refresh(), which may put up a message of its own about why nothing is
    // compared.
    m_status->clear();
    refresh();
}

void BackupsDialog::refresh() {
    if (m_currentFile < 0)
        return;
    const File& file = m_files[m_currentFile];
    // Stays empty when the file cannot be read. The backups are listed all the same, with a note
    // in place of each comparison.
    std::optional<QString> current;
    auto read = m_store->readCurrentText(file.path);
    if (read)
        current = std::move(read).value();
    else
        say(tr("Backups worden niet vergeleken: %1").arg(read.error().description()));
    m_model->reset(m_store->list(file.path), file.kind, std::move(current));
    // Selecting the newest backup triggers updateButtons(), which inspects that row, so its text
    // is read here even before the table paints.
    if (m_model->rowCount() > 0)
        m_table->selectRow(0);
    updateTotals();
}

void BackupsDialog::say(const QString& message) {
    m_status->setText(message);
    Q_EMIT statusMessage(message);
}

int BackupsDialog::selectedRow() const {
    // With single selection of whole rows there is at most one entry; -1 stands for no selection,
    // and callers test for it.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void BackupsDialog::updateButtons() {
    const int row = selectedRow();
    const bool selected = row >= 0;
    // Inspecting the row may read the backup, since whether it can be restored is known for
    // certain only after that.
    const bool restorable = selected && m_model->inspected(row).isRestorable();
    const bool canRestore = m_currentFile >= 0 && bool(m_files[m_currentFile].restore);
    m_previewButton->setEnabled(restorable);
    m_restoreButton->setEnabled(restorable && canRestore);
    // The list is newest first, so older backups are the rows below. With 4 rows, row 2 enables
    // the button (3 < 4) and row 3, the oldest, does not.
    m_removeOlderButton->setEnabled(selected && row + 1 < m_model->rowCount());
    // The backup's own problem is explained before the lack of a restore function. Dereferencing
    // it relies on a backup that is not restorable having a problem recorded by inspected().
    if (selected && !restorable)
        m_restoreButton->setToolTip(BackupStore::describe(*m_model->inspected(row).problem));
    else if (!canRestore)
        m_restoreButton->setToolTip(tr("Dit bestand kan hier niet worden teruggezet."));
    else
        m_restoreButton->setToolTip(QString());
}

void BackupsDialog::updateTotals() {
    const BackupStore::Totals totals = BackupStore::totals(m_model->backups());
    m_totals->setText(
        tr("%n backup(s), samen %1", nullptr, totals.count).arg(QLocale().formattedDataSize(totals.bytes)));
}

void BackupsDialog::previewSelected() {
    const int row = selectedRow();
    // Checked again although the button is disabled in these cases: a double click on the table
    // and direct calls of this slot do not pass through the button.
    if (row < 0 || !m_model->inspected(row).isRestorable())
        return;
    const File& file = m_files[m_currentFile];
    const BackupInfo& backup = m_model->backups()[row];
    // Both texts are read afresh rather than taken from the listing, so the preview shows the
    // files as they are now. If either read fails, the reason is shown and no preview opens.
    auto current = m_store->readCurrentText(file.path);
    if (!current) {
        say(current.error().description());
        return;
    }
    auto text = m_store->readText(backup.path);
    if (!text) {
        say(text.error().description());
        return;
    }
    // The preview shows what a restore would do to the file: its text now, then the backup's.
    auto* preview = new ChangePreviewDialog(file.path, current.value(), text.value(), this);
    preview->setObjectName(QStringLiteral("backupPreviewDialog"));
    // open() returns at once, so the preview outlives this method and has to be on the heap; it
    // deletes itself when closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Restoring happens here, not from the preview, which would otherwise offer to save.
    if (auto* save = preview->findChild<QPushButton*>(QStringLiteral("previewSaveButton")))
        save->hide();
    if (file.kind == BackupFileKind::config)
        compareAliasesInPreview(*preview, m_sshProgram, file.path, current.value(), text.value());
    preview->open();
}

void BackupsDialog::restoreSelected() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const File& file = m_files[m_currentFile];
    if (!file.restore)
        return;
    // A copy, not a reference: the question below runs an event loop and refresh() replaces the
    // list, either of which could leave a reference dangling.
    const BackupInfo backup = m_model->inspected(row);
    if (!backup.isRestorable()) {
        say(tr("%1 kan niet worden teruggezet: %2").arg(backup.path, BackupStore::describe(*backup.problem)));
        return;
    }
    // The callback is optional, and calling an empty std::function throws, so it is tested first.
    // Without it no question is asked.
    if (file.hasUnsavedChanges && file.hasUnsavedChanges()) {
        QMessageBox question(QMessageBox::Question, tr("Backup terugzetten"),
                             tr("%1 heeft wijzigingen die nog niet zijn opgeslagen. Terugzetten vervangt ze in de "
                                "editor; er wordt pas iets geschreven bij Opslaan.")
                                 .arg(file.path),
                             QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("restoreOverUnsavedQuestion"));
        QPushButton* restore = question.addButton(tr("Toch terugzetten"), QMessageBox::AcceptRole);
        restore->setObjectName(QStringLiteral("restoreAnywayButton"));
        question.setDefaultButton(QMessageBox::Cancel);
        question.exec();
        // Anything but the explicit button, including Escape or closing the box, leaves the editor
        // as it is.
        if (question.clickedButton() != restore)
            return;
    }
    // Read only now: what was listed may have gone in the meantime.
    auto text = m_store->readText(backup.path);
    if (!text) {
        // Reported before the list is refreshed, so refresh() may still replace this message if
        // the current file cannot be read either.
        say(text.error().description());
        refresh();
        return;
    }
    file.restore(text.value());
    // say() also emits statusMessage, so a connected window can keep showing this after accept()
    // has closed the dialog and its own status label.
    say(tr("De backup van %1 staat in de editor; er is nog niets opgeslagen.").arg(file.path));
    accept();
}

void BackupsDialog::removeOlderThanSelected() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const File& file = m_files[m_currentFile];
    const BackupInfo selected = m_model->backups()[row];
    // The store decides by time which backups may go. That can be fewer than the rows below the
    // selected one, or none, even though the button was enabled.
    const QList<BackupInfo> removable = m_store->removableOlderThan(file.path, selected.time);
    if (removable.isEmpty()) {
        say(tr("Er is niets ouder dat weg kan: de backups die er zijn, zijn de enige kopie van een eerdere tekst."));
        return;
    }
    const QString when = QLocale().toString(selected.time, QLocale::LongFormat);
    const QString size = QLocale().formattedDataSize(BackupStore::totals(removable).bytes);
    QMessageBox question(QMessageBox::Question, tr("Oudere backups verwijderen"),
                         tr("%n backup(s) van %1 ouder dan %2 verwijderen (%3)? Backups die de enige kopie van een "
                            "eerdere tekst zijn, blijven staan.",
                            nullptr, int(removable.size()))
                             .arg(file.path, when, size),
                         QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("removeOlderBackupsQuestion"));
    QPushButton* remove = question.addButton(tr("Verwijderen"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("removeOlderBackupsButton"));
    question.setDefaultButton(QMessageBox::Cancel);
    question.exec();
    if (question.clickedButton() != remove)
        return;

    // Removes exactly the list that was counted in the question, not one worked out again after
    // the answer.
    const BackupStore::Removal removal = m_store->remove(removable);
    // Refreshed before reporting, because refresh() may write to the status label itself and would
    // then overwrite the result.
    refresh();
    // A failure does not hide what did succeed: the message gives the number removed along with
    // the first error.
    if (!removal.failed.isEmpty())
        say(tr("%n backup(s) verwijderd; niet alles kon weg: %1", nullptr, int(removal.removed.size()))
                .arg(removal.firstError));
    else
        say(tr("%n backup(s) verwijderd.", nullptr, int(removal.removed.size())));
}

void BackupsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void BackupsDialog::retranslateUi() {
    setWindowTitle(tr("Backups"));
    m_fileLabel->setText(tr("&Bestand:"));
    m_table->setAccessibleName(tr("Backups, nieuwste eerst"));
    m_previewButton->setText(tr("&Wijzigingen bekijken…"));
    m_restoreButton->setText(tr("&Terugzetten"));
    m_removeOlderButton->setText(tr("&Oudere verwijderen…"));
    // The model drops its cached summaries first; updateButtons() then inspects the selected row
    // again and sets its tooltip in the new language. During construction the list is still empty,
    // so no backup is read.
    m_model->retranslate();
    updateButtons();
    updateTotals();
}
