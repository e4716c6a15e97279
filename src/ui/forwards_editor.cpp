// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "forwards_editor.h"

#include "ssh_config_syntax.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Shows and edits the port forwards of one host as a table, with a choice for two related ssh
// options under it. Lines or parsed forwards are loaded into rows of cell texts; an edit changes a
// cell, has its row read again and then has conflicts worked out over all rows, since one row's
// change can clash with another. A row that cannot be read stays in the table with its error and
// is written out as text. The widget turns keys and buttons into model calls and passes on the
// model's edit signal, which loading does not send.
constexpr ForwardKind kKinds[] = {ForwardKind::Local, ForwardKind::Remote, ForwardKind::Dynamic};

// The kind column is picked from a list, so the keyboard can change it with the arrow keys.
class KindDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the kind column gets the combo box; the other columns fall back to Qt's default text
    // editor. The two methods below tell the cases apart by the editor's type, so no other column
    // may use a QComboBox here without changing them too.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != ForwardsTableModel::KindColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("forwardKindEditor"));
        // Each item carries its kind as an int, which is what the model gives and takes under
        // Qt::UserRole; the translated name is for display only.
        for (const ForwardKind kind : kKinds)
            box->addItem(ForwardsTableModel::kindName(kind), int(kind));
        return box;
    }
    // The box is set by the kind's number and not by its text, so the choice does not depend on
    // the language in use.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentIndex(box->findData(index.data(Qt::UserRole)));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // The model refuses any role but Qt::UserRole for the kind column, so the default
    // implementation, which writes Qt::EditRole, would have no effect there.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentData(), Qt::UserRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// Gives the text of the destination cell: the socket path if there is one, nothing for a forward
// without a destination host, else host and port.
QString destinationCell(const SSHForward& forward) {
    if (!forward.destinationSocket.isEmpty())
        return forward.destinationSocket;
    if (forward.destinationHost.isEmpty())
        return {};
    // A host with colons, such as an IPv6 address, gets brackets so that the port can be told from
    // it: ::1 with port 80 becomes [::1]:80, while db with port 5432 stays db:5432.
    const QString host =
        forward.destinationHost.contains(u':') ? u'[' + forward.destinationHost + u']' : forward.destinationHost;
    return host + u':' + QString::number(forward.destinationPort);
}

} // namespace

ForwardsTableModel::ForwardsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

QString ForwardsTableModel::kindName(ForwardKind kind) {
    switch (kind) {
    case ForwardKind::Local:
        return tr("Lokaal");
    case ForwardKind::Remote:
        return tr("Op afstand");
    case ForwardKind::Dynamic:
        return tr("Dynamisch (SOCKS)");
    }
    // Reached only for a value outside the three cases; the switch has no default.
    return {};
}

// Builds a valid row, with no error or conflict set. The parsed forward is kept beside the cell
// texts, because lines() writes from it and revalidate() compares later edits with it.
ForwardsTableModel::Row ForwardsTableModel::rowFor(const SSHForward& forward) {
    Row row;
    row.kind = forward.kind;
    row.forward = forward;
    // An absent bind address and an empty one are different things, so they must look different:
    // absent gives an empty cell, empty gives "*".
    row.bind =
        forward.bindAddress ? (forward.bindAddress->isEmpty() ? QStringLiteral("*") : *forward.bindAddress) : QString();
    row.listen = forward.listensOnSocket() ? forward.listenSocket : QString::number(forward.listenPort);
    row.destination = destinationCell(forward);
    return row;
}

// Replaces all rows. Conflicts are worked out before the reset ends, so views that read the model
// again find them in place. forwardsEdited() is not sent, as loading is not an edit by the user.
void ForwardsTableModel::setForwards(const QList<SSHForward>& forwards) {
    beginResetModel();
    m_rows.clear();
    for (const SSHForward& forward : forwards)
        m_rows.append(rowFor(forward));
    recomputeConflicts();
    endResetModel();
}

void ForwardsTableModel::setLines(const QList<ForwardLine>& lines) {
    beginResetModel();
    m_rows.clear();
    for (const ForwardLine& line : lines) {
        const auto words = openssh::splitArguments(line.value);
        // Words that cannot be split count as an unreadable forward, so both kinds of failure take
        // the same path below.
        const auto forward = words
                                 ? parseForward(line.kind, *words, line.value)
                                 : Result<SSHForward, ForwardError>(ForwardError{ForwardError::Kind::Unreadable});
        if (forward) {
            m_rows.append(rowFor(forward.value()));
            continue;
        }
        Row row;
        row.kind = line.kind;
        // A refused line is spread over the cells as well as it can be: "8080 db 5432" gives
        // "8080" as the listen cell and "db 5432" as the destination. A line that could not be
        // split goes whole into the listen cell. The bind cell stays empty, so an address written
        // before the port remains part of the listen text.
        const QStringList parts = words.value_or(QStringList{line.value});
        row.listen = parts.value(0);
        row.destination = parts.mid(1).join(u' ');
        row.error = forward.error();
        // As long as this is set, lines() returns the original text and not one joined from the
        // cells, which would lose quotes and spacing.
        row.refusedValue = line.value;
        m_rows.append(row);
    }
    recomputeConflicts();
    endResetModel();
}

QList<ForwardLine> ForwardsTableModel::lines() const {
    QList<ForwardLine> lines;
    for (const Row& row : m_rows) {
        if (!row.error) {
            lines.append({row.kind, formatForward(row.forward)});
        } else if (!row.refusedValue.isEmpty()) {
            lines.append({row.kind, row.refusedValue});
        } else {
            // An edited row that is still invalid is put together from its cells: bind
            // "localhost", listen "80x" and destination "db:5432" give "localhost:80x db:5432".
            // Trimming removes the space left over when the destination is empty.
            const QString listen = row.bind.isEmpty() ? row.listen : row.bind + u':' + row.listen;
            lines.append({row.kind, QString(listen + u' ' + row.destination).trimmed()});
        }
    }
    return lines;
}

QList<SSHForward> ForwardsTableModel::forwards() const {
    QList<SSHForward> forwards;
    for (const Row& row : m_rows)
        if (!row.error)
            forwards.append(row.forward);
    return forwards;
}

// Looks at errors only; a row with a conflict still counts as valid and is still written.
bool ForwardsTableModel::hasInvalidRows() const {
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row& row) { return row.error.has_value(); });
}

void ForwardsTableModel::setOtherHosts(const QList<HostForwards>& otherHosts, int firstUnprivilegedPort) {
    m_otherHosts = otherHosts;
    m_firstUnprivilegedPort = firstUnprivilegedPort;
    recomputeConflicts();
    // The texts are unchanged, but colour, icon and tooltip follow the conflicts, so every cell is
    // announced. An empty table has no valid corner indexes to pass.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

void ForwardsTableModel::setGatewayPorts(bool on) {
    m_gatewayPorts = on;
    recomputeConflicts();
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

// Reads the cell texts again and updates error and forward. On failure the forward keeps its last
// valid reading, so typing "80x" over "8080" and then "8080" again still finds the earlier
// spelling to restore. Conflicts are left to the caller, who must run recomputeConflicts()
// afterwards.
void ForwardsTableModel::revalidate(Row& row) {
    const auto result = forwardFromFields(row.kind, row.bind, row.listen, row.destination);
    if (!result) {
        row.error = result.error();
        return;
    }
    row.error.reset();
    // A row edited back to what the file says keeps the file's spelling.
    SSHForward forward = result.value();
    if (forward.sameMeaning(row.forward)) {
        forward.written = row.forward.written;
        forward.writtenArguments = row.forward.writtenArguments;
    }
    row.forward = forward;
}

// Works out the conflict of every row afresh. It has to run after any change to the rows, the
// other hosts, the port limit or GatewayPorts, because the results are stored in the rows and not
// computed when data() asks.
void ForwardsTableModel::recomputeConflicts() {
    // This host's rows come last, so that a clash with another host is flagged here.
    QList<HostForwards> hosts = m_otherHosts;
    HostForwards own{QString(), {}, m_gatewayPorts};
    // Invalid rows are not passed on, so positions in own.forwards differ from row numbers. With
    // rows 0 and 2 valid and row 1 invalid, this holds 0 and 2, and a conflict on forward 1 lands
    // on row 2.
    QList<int> rowOfForward;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].conflict.reset();
        if (!m_rows[i].error) {
            own.forwards.append(m_rows[i].forward);
            rowOfForward.append(i);
        }
    }
    hosts.append(own);
    for (const ForwardConflict& conflict : forwardConflicts(hosts, m_firstUnprivilegedPort))
        if (conflict.host == hosts.size() - 1)
            m_rows[rowOfForward[conflict.forward]].conflict = conflict.kind;
}

void ForwardsTableModel::insertForward(int row, ForwardKind kind) {
    // A position outside the table is moved to the nearest end and not refused; row equal to the
    // size appends.
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows({}, row, row);
    Row added;
    added.kind = kind;
    // The new row is read at once with its empty cells, so that its error state matches them from
    // the start.
    revalidate(added);
    m_rows.insert(row, added);
    endInsertRows();
    recomputeConflicts();
    Q_EMIT forwardsEdited();
}

void ForwardsTableModel::removeForward(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    recomputeConflicts();
    // The remaining rows may have lost a conflict with the removed one, so they are all redrawn.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    Q_EMIT forwardsEdited();
}

// Here `to` is the row's final position. Positions outside the table and a move onto itself are
// ignored, and no signal is sent for them.
void ForwardsTableModel::moveForward(int from, int to) {
    if (from < 0 || from >= m_rows.size() || to < 0 || to >= m_rows.size() || from == to)
        return;
    // Qt wants the row before which the moved one goes, counted before the move, while
    // QList::move() takes the final position. Moving row 1 to 2 therefore passes 3 here; moving
    // row 2 to 1 passes 1.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_rows.move(from, to);
    endMoveRows();
    // Which of two clashing rows is flagged follows the order.
    recomputeConflicts();
    Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    Q_EMIT forwardsEdited();
}

int ForwardsTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ForwardsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ForwardsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case KindColumn:
            return kindName(row.kind);
        case BindColumn:
            return row.bind;
        case ListenColumn:
            return row.listen;
        case DestinationColumn:
            // The placeholder is given for display only; the edit role returns the real empty
            // text, so the editor does not open with a word that would then be stored as the
            // destination.
            if (role == Qt::DisplayRole && row.destination.isEmpty() && row.kind != ForwardKind::Local)
                return row.kind == ForwardKind::Dynamic || row.kind == ForwardKind::Remote ? tr("SOCKS-proxy")
                                                                                           : QString();
            return row.destination;
        }
        break;
    case Qt::UserRole:
        // The kind as a number, for KindDelegate.
        return index.column() == KindColumn ? QVariant(int(row.kind)) : QVariant();
    case Qt::ToolTipRole:
        // An error comes before a conflict. recomputeConflicts() clears the conflict of an invalid
        // row, so the two are not shown together.
        if (row.error)
            return row.error->description();
        if (row.conflict == ForwardConflict::Kind::SameListener)
            return tr("Een andere forward luistert al op deze poort en dit adres.");
        if (row.conflict == ForwardConflict::Kind::PrivilegedPort)
            return tr("Poorten onder %1 vragen beheerdersrechten.").arg(m_firstUnprivilegedPort);
        break;
    case Qt::ForegroundRole:
        if (row.error || row.conflict)
            return QColor(Qt::red);
        break;
    case Qt::DecorationRole:
        if (index.column() == KindColumn && (row.error || row.conflict))
            return QApplication::style()->standardIcon(row.error ? QStyle::SP_MessageBoxCritical
                                                                 : QStyle::SP_MessageBoxWarning);
        break;
    case Qt::AccessibleDescriptionRole:
        if (row.error)
            return row.error->description();
        break;
    }
    return {};
}

// Takes one cell's new value. False means that nothing changed: a cell that cannot be edited, the
// wrong role, a kind out of range or the same value again. In those cases no signal is sent and a
// refused line keeps its original text.
bool ForwardsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Row& row = m_rows[index.row()];
    if (index.column() == KindColumn) {
        if (role != Qt::UserRole)
            return false;
        const int kind = value.toInt();
        if (kind < int(ForwardKind::Local) || kind > int(ForwardKind::Dynamic) || ForwardKind(kind) == row.kind)
            return false;
        row.kind = ForwardKind(kind);
    } else {
        if (role != Qt::EditRole)
            return false;
        QString* cell = index.column() == BindColumn     ? &row.bind
                        : index.column() == ListenColumn ? &row.listen
                                                         : &row.destination;
        // Compared after trimming, so " 8080 " over "8080" is no edit.
        const QString text = value.toString().trimmed();
        if (*cell == text)
            return false;
        *cell = text;
    }
    // From here on the typed cells count, and lines() no longer returns the text from the file.
    // This must stay behind the checks above, or opening and closing an editor would already drop
    // that text.
    row.refusedValue.clear();
    revalidate(row);
    recomputeConflicts();
    // All rows are announced, as this edit can cause or clear a conflict in another one. `this->`
    // is needed because the parameter hides index().
    Q_EMIT dataChanged(this->index(0, 0), this->index(int(m_rows.size()) - 1, ColumnCount - 1));
    Q_EMIT forwardsEdited();
    return true;
}

Qt::ItemFlags ForwardsTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A DynamicForward has no destination to type.
    if (!(index.column() == DestinationColumn && m_rows[index.row()].kind == ForwardKind::Dynamic))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ForwardsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case KindColumn:
        return tr("Soort");
    case BindColumn:
        return tr("Bindadres");
    case ListenColumn:
        return tr("Poort of socket");
    case DestinationColumn:
        return tr("Bestemming");
    }
    return {};
}

ForwardsEditor::ForwardsEditor(QWidget* parent)
    : QWidget(parent), m_model(new ForwardsTableModel(this)), m_table(new QTableView(this)) {
    setObjectName(QStringLiteral("forwardsEditor"));
    m_table->setObjectName(QStringLiteral("forwardsTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new KindDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setTabKeyNavigation(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setAccessibleName(tr("Doorgestuurde poorten"));

    // Makes an action that works from the table's keys and from a button. It is added to the table
    // with a shortcut limited to that widget and its children, so that Insert and Delete do not
    // act while the focus is elsewhere in the window.
    auto makeAction = [this](const QString& name, const QString& text, const QKeySequence& key,
                             QStyle::StandardPixmap icon, std::function<void()> slot) {
        auto* action = new QAction(style()->standardIcon(icon), text, this);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, std::move(slot));
        m_table->addAction(action);
        return action;
    };
    QAction* add = makeAction(QStringLiteral("addForwardAction"), tr("Forward toevoegen"), QKeySequence(Qt::Key_Insert),
                              QStyle::SP_FileDialogNewFolder, [this] { addRow(); });
    QAction* remove = makeAction(QStringLiteral("removeForwardAction"), tr("Forward verwijderen"),
                                 QKeySequence(Qt::Key_Delete), QStyle::SP_TrashIcon, [this] { removeCurrentRow(); });
    QAction* up = makeAction(QStringLiteral("moveForwardUpAction"), tr("Forward omhoog"),
                             QKeySequence(Qt::ALT | Qt::Key_Up), QStyle::SP_ArrowUp, [this] { moveCurrentRow(-1); });
    QAction* down =
        makeAction(QStringLiteral("moveForwardDownAction"), tr("Forward omlaag"), QKeySequence(Qt::ALT | Qt::Key_Down),
                   QStyle::SP_ArrowDown, [this] { moveCurrentRow(1); });

    auto* buttons = new QHBoxLayout;
    for (QAction* action : {add, remove, up, down}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        button->setFocusPolicy(Qt::NoFocus); // the table's keys do the same
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* flags = new QFormLayout;
    m_gatewayPorts = makeFlagBox(QStringLiteral("gatewayPortsBox"), QStringLiteral("GatewayPorts"));
    m_exitOnFailure = makeFlagBox(QStringLiteral("exitOnForwardFailureBox"), QStringLiteral("ExitOnForwardFailure"));
    flags->addRow(tr("Andere machines laten verbinden (GatewayPorts):"), m_gatewayPorts);
    flags->addRow(tr("Stoppen als een forward mislukt (ExitOnForwardFailure):"), m_exitOnFailure);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    layout->addLayout(flags);

    // Passed on as it is; changes to the two option boxes go out through optionEdited() instead.
    connect(m_model, &ForwardsTableModel::forwardsEdited, this, &ForwardsEditor::forwardsEdited);
}

// Makes a box whose item data is the value to write, with an empty string for "not set". `key` is
// the option name sent with optionEdited().
QComboBox* ForwardsEditor::makeFlagBox(const QString& objectName, const QString& key) {
    auto* box = new QComboBox(this);
    box->setObjectName(objectName);
    box->addItem(tr("Niet ingesteld (no)"), QString());
    box->addItem(tr("ja"), QStringLiteral("yes"));
    box->addItem(tr("nee"), QStringLiteral("no"));
    // activated() is sent for a choice by the user and not for setCurrentIndex(), so filling the
    // box from the configuration does not come back as an edit.
    connect(box, &QComboBox::activated, this, [this, box, key] {
        // The member is read when the user chooses, by which time the constructor has assigned it.
        // The model has to know the new value as it changes which listeners clash.
        if (box == m_gatewayPorts)
            m_model->setGatewayPorts(box->currentData().toString() == u"yes");
        Q_EMIT optionEdited(key, box->currentData().toString());
    });
    return box;
}

namespace {

// Selects the item for a written value, whatever its case: "True" selects yes, "off" selects no,
// and an empty value selects "not set".
void showFlag(QComboBox* box, const QString& value) {
    const QString lower = value.trimmed().toLower();
    const QString canonical = lower == u"yes" || lower == u"true"                      ? QStringLiteral("yes")
                              : lower == u"no" || lower == u"false" || lower == u"off" ? QStringLiteral("no")
                                                                                       : QString();
    int index = box->findData(canonical);
    // Something ssh takes but the list lacks: shown as written, so nothing is hidden.
    if (canonical.isEmpty() && !lower.isEmpty()) {
        box->addItem(value, value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

void ForwardsEditor::setGatewayPorts(const QString& value) {
    showFlag(m_gatewayPorts, value);
    // Read back from the box and not from `value`, so that spellings such as "true" count as yes.
    // Any value the box does not turn into yes leaves the model's flag off.
    m_model->setGatewayPorts(m_gatewayPorts->currentData().toString() == u"yes");
}

void ForwardsEditor::setExitOnForwardFailure(const QString& value) {
    showFlag(m_exitOnFailure, value);
}

QString ForwardsEditor::gatewayPorts() const {
    return m_gatewayPorts->currentData().toString();
}

QString ForwardsEditor::exitOnForwardFailure() const {
    return m_exitOnFailure->currentData().toString();
}

void ForwardsEditor::addRow() {
    const QModelIndex current = m_table->currentIndex();
    // Below the current row, or at the end when no cell is current.
    const int row = current.isValid() ? current.row() + 1 : m_model->rowCount();
    m_model->insertForward(row, ForwardKind::Local);
    // The listen cell becomes current so that typing can start there at once.
    m_table->setCurrentIndex(m_model->index(row, ForwardsTableModel::ListenColumn));
}

void ForwardsEditor::removeCurrentRow() {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const int column = current.column();
    m_model->removeForward(current.row());
    // `current` is a plain copy and keeps its old row number after the removal. The row that moved
    // up is selected, or the new last one: after removing row 2 of 0 to 2, min(2, 1) gives row 1.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(std::min(current.row(), m_model->rowCount() - 1), column));
}

void ForwardsEditor::moveCurrentRow(int delta) {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const int to = current.row() + delta;
    // Checked here as well as in the model, because otherwise the last line would set an invalid
    // index and the table would lose its current cell.
    if (to < 0 || to >= m_model->rowCount())
        return;
    m_model->moveForward(current.row(), to);
    // Keeps the moved row current, so that pressing the key again moves the same row further.
    m_table->setCurrentIndex(m_model->index(to, current.column()));
}
