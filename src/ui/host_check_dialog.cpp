// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "host_check_dialog.h"

#include "home_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace known_hosts_rekey;

// Runs a connection check for one alias and, on request, compares the keys the host offers with
// the stored ones and turns the differences into a change to known_hosts. The constructor builds
// and wires the widgets and starts the first check; results come back through the finished signals
// of the checker and the fetcher. Both kinds of run share one busy flag that locks the two start
// buttons, so the user cannot start one while the other is going. A comparison leaves its result
// in m_plan, and accepting hands that plan to the context's apply callback and closes the dialog.
HostCheckDialog::HostCheckDialog(Context context, QWidget* parent) : QDialog(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("hostCheckDialog"));
    setWindowTitle(tr("Check Host %1").arg(m_context.alias));
    // Blocks input to the parent window while the dialog is open, so the document behind it is not
    // edited there between the comparison and the moment its plan is applied.
    setWindowModality(Qt::WindowModal);
    resize(760, 480);

    m_outcome = new QLabel(this);
    m_outcome->setObjectName(QStringLiteral("hostCheckOutcome"));
    m_outcome->setWordWrap(true);
    m_outcome->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_outcome->setTextFormat(Qt::PlainText);

    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("hostKeyComparison"));
    m_table->setHorizontalHeaderLabels(
        {tr("Key type"), tr("Offered fingerprint"), tr("Stored fingerprint"), tr("Stored in"), tr("Verdict")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("hostKeyNote"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);

    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("hostKeyChangePreview"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setPlaceholderText(tr("The lines that would change appear here after Compare Keys."));

    m_checkButton = new QPushButton(tr("Check Again"), this);
    m_checkButton->setObjectName(QStringLiteral("hostCheckAgain"));
    m_compareButton = new QPushButton(tr("Compare Keys"), this);
    m_compareButton->setObjectName(QStringLiteral("hostCheckCompare"));
    m_cancelButton = new QPushButton(tr("Cancel Check"), this);
    m_cancelButton->setObjectName(QStringLiteral("hostCheckCancel"));
    m_acceptButton = new QPushButton(tr("Accept New Key"), this);
    m_acceptButton->setObjectName(QStringLiteral("hostKeyAccept"));
    // There is no plan yet. keysFetched enables the button once a comparison has produced one.
    m_acceptButton->setEnabled(false);
    // Only an editor that can take the change as an undoable edit offers it.
    m_acceptButton->setVisible(bool(m_context.apply));
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("hostCheckClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_checkButton);
    buttons->addWidget(m_compareButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    buttons->addWidget(m_acceptButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_outcome);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_note);
    layout->addWidget(new QLabel(tr("Change to known_hosts:"), this));
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);

    m_checker = new HostChecker(m_context.setup, this);
    m_fetcher = new HostKeyFetcher(m_context.setup, this);
    connect(m_checker, &HostChecker::finished, this, &HostCheckDialog::checkFinished);
    connect(m_fetcher, &HostKeyFetcher::finished, this, &HostCheckDialog::keysFetched);
    connect(m_checkButton, &QPushButton::clicked, this, &HostCheckDialog::startCheck);
    connect(m_compareButton, &QPushButton::clicked, this, &HostCheckDialog::startCompare);
    connect(m_cancelButton, &QPushButton::clicked, this, &HostCheckDialog::cancelRunning);
    connect(m_acceptButton, &QPushButton::clicked, this, &HostCheckDialog::acceptKeys);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Closing by any route (accept, Close, Escape, the window's own button) ends in finished, so a
    // run still going is cancelled with the dialog.
    connect(this, &QDialog::finished, this, &HostCheckDialog::cancelRunning);

    // Comes last: it writes to the widgets, uses the checker and relies on the finished connection
    // made above.
    startCheck();
}

HostCheckDialog::~HostCheckDialog() = default;

// Fills in a path only when it differs from the standard one, and judges the two files separately.
// With ~/.ssh/config and /tmp/hosts, configPath stays unset and userKnownHostsFile becomes
// /tmp/hosts.
HostCheckSetup HostCheckDialog::setupFor(const QString& configPath, const QString& knownHostsPath,
                                         const QString& home) {
    HostCheckSetup setup;
    // ssh finds "~" in the user database, whatever HOME says.
    const QString sshDir = QDir(processHomeDirectory()).filePath(QStringLiteral(".ssh"));
    // -F would also drop /etc/ssh/ssh_config, which the user's own ssh reads.
    if (QFileInfo(configPath).absoluteFilePath() != QDir(sshDir).filePath(QStringLiteral("config")))
        setup.configPath = configPath;
    // The comparison is between absolute paths without resolving links, so a link elsewhere that
    // points to the standard file counts as another file and is passed on.
    if (QFileInfo(knownHostsPath).absoluteFilePath() != QDir(sshDir).filePath(QStringLiteral("known_hosts")))
        setup.userKnownHostsFile = knownHostsPath;
    setup.homeDirectory = home;
    return setup;
}

QString HostCheckDialog::verdictText(KeyVerdict verdict) {
    switch (verdict) {
    case KeyVerdict::same:
        return tr("Same");
    case KeyVerdict::changed:
        return tr("Changed");
    case KeyVerdict::newType:
        return tr("New key type");
    case KeyVerdict::storedNotOffered:
        return tr("Stored, no longer offered");
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // warn when a new verdict is not handled above.
    return {};
}

// Going busy takes Accept away, but going idle does not give it back: whether a plan may be
// accepted is decided by checkFinished and keysFetched.
void HostCheckDialog::setBusy(bool busy) {
    m_busy = busy;
    m_checkButton->setEnabled(!busy);
    m_compareButton->setEnabled(!busy);
    m_cancelButton->setEnabled(busy);
    if (busy)
        m_acceptButton->setEnabled(false);
}

// Leaves m_plan, the table and the preview alone, so an earlier comparison survives a new check
// and can be accepted again afterwards.
void HostCheckDialog::startCheck() {
    setBusy(true);
    m_outcome->setText(tr("Checking %1…").arg(m_context.alias));
    m_checkRequest = m_checker->check(m_context.alias);
}

void HostCheckDialog::checkFinished(const HostCheckResult& result) {
    // Results are matched by request number: if the latest check is 4, a late result for 3 is
    // dropped and neither its text nor the end of its run touches the dialog.
    if (result.request != m_checkRequest)
        return;
    setBusy(false);
    m_outcome->setText(result.outcome.statusText());
    // setBusy disabled Accept at the start of the check; a plan from an earlier comparison that
    // still changes something makes it available again.
    m_acceptButton->setEnabled(m_plan.has_value() && !m_plan->changes.isEmpty() && bool(m_context.apply));
}

// Throws away the earlier comparison before asking the host, so that a fetch that fails or is
// cancelled leaves no old plan behind to accept.
void HostCheckDialog::startCompare() {
    setBusy(true);
    m_plan.reset();
    m_table->setRowCount(0);
    m_preview->clear();
    m_note->clear();
    m_outcome->setText(tr("Asking %1 for the keys it offers…").arg(m_context.alias));
    m_fetcher->fetch(m_context.alias);
}

void HostCheckDialog::cancelRunning() {
    if (!m_busy)
        return;
    m_checker->cancelAll();
    // A fetch is closed off here, text and buttons included. For a check the busy state is left as
    // it is, and checkFinished clears it when the result for the current request arrives.
    if (m_fetcher->isRunning()) {
        m_fetcher->cancel();
        setBusy(false);
        m_outcome->setText(tr("Cancelled."));
    }
}

// Goes from offered keys to table rows, then to the accepted keys, the plan and its preview. Each
// early return explains itself in the outcome or the note and leaves m_plan empty, so Accept stays
// disabled.
void HostCheckDialog::keysFetched(const OfferedHostKeys& keys) {
    setBusy(false);
    if (keys.failure) {
        m_outcome->setText(tr("The host's keys could not be fetched. %1").arg(keys.failure->statusText()));
        return;
    }
    // The document is asked for now, not when the dialog opened. The comparison and the plan both
    // use this one copy, so their line numbers refer to the same text.
    const KnownHostsDocument document = m_context.document ? m_context.document() : KnownHostsDocument{};
    const QList<KeyComparison> rows =
        compareHostKeys({{m_context.knownHostsPath, document}}, keys.target.lookupName, keys.keys);
    m_outcome->setText(tr("%1 offers these keys (looked up as %2):").arg(m_context.alias, keys.target.lookupName));
    m_table->setRowCount(int(rows.size()));
    // The third member, the accepted keys, starts empty and is filled from the rows in the loop
    // below.
    RekeyRequest request{keys.target.lookupName, keys.keys, {}, keys.target.hashKnownHosts};
    for (int r = 0; r < rows.size(); ++r) {
        const KeyComparison& row = rows[r];
        const QString where = row.storedPath.isEmpty()
                                  ? QString()
                                  : tr("%1, line %2").arg(QFileInfo(row.storedPath).fileName()).arg(row.storedLine);
        const QStringList cells{QStringLiteral("%1 (%2)").arg(row.displayType).arg(row.bits), row.offeredFingerprint,
                                row.storedFingerprint, where, verdictText(row.verdict)};
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(cells[c]));
        if (row.verdict == KeyVerdict::changed || row.verdict == KeyVerdict::newType)
            for (const OfferedKey& key : keys.keys)
                if (key.keyType == row.keyType)
                    request.accepted.append(key);
    }
    m_table->resizeColumnsToContents();

    // The first file in the list is taken as the one ssh writes to. An empty list gives an empty
    // string, and the comparison of paths is then skipped.
    const QString writesTo = keys.target.userKnownHostsFiles.value(0);
    if (!writesTo.isEmpty() &&
        QFileInfo(writesTo).absoluteFilePath() != QFileInfo(m_context.knownHostsPath).absoluteFilePath()) {
        m_note->setText(
            tr("ssh keeps this host's keys in %1, not in the file open here: nothing is changed.").arg(writesTo));
        return;
    }
    // Rows that are the same, or stored but no longer offered, add nothing to the accepted keys. A
    // host that merely dropped a key type therefore ends here without a change.
    if (request.accepted.isEmpty()) {
        m_note->setText(tr("Every key the host offers is stored already."));
        return;
    }
    const auto plan = rekeyHost(document, request);
    if (!plan.ok()) {
        m_note->setText(plan.error().description());
        return;
    }
    // Kept for acceptKeys, and for checkFinished, which consults it after a later check.
    m_plan = plan.value();
    QStringList lines;
    for (const RekeyLineChange& change : m_plan->changes) {
        switch (change.kind) {
        case RekeyLineChange::Kind::removed:
            lines.append(tr("− line %1: %2").arg(change.lineNumber).arg(change.before));
            break;
        case RekeyLineChange::Kind::narrowed:
            lines.append(tr("− line %1: %2").arg(change.lineNumber).arg(change.before));
            lines.append(tr("+ line %1: %2").arg(change.lineNumber).arg(change.after));
            break;
        case RekeyLineChange::Kind::added:
            lines.append(tr("+ new line: %1").arg(change.after));
            break;
        }
    }
    m_preview->setPlainText(lines.join(u'\n'));
    if (!m_plan->keptPatternLines.isEmpty()) {
        QStringList numbers;
        for (const qint64 line : std::as_const(m_plan->keptPatternLines))
            numbers.append(QString::number(line));
        m_note->setText(tr("Kept: line %1 holds the old key for a pattern that covers other hosts too.")
                            .arg(numbers.join(QStringLiteral(", "))));
    } else {
        m_note->setText(tr("Compare the fingerprints with the ones the host's administrator gives before you "
                           "accept."));
    }
    m_acceptButton->setEnabled(bool(m_context.apply));
}

// Repeats the conditions behind the button's state, since dereferencing an empty plan or calling
// an empty function would fail.
void HostCheckDialog::acceptKeys() {
    if (!m_plan || !m_context.apply)
        return;
    m_context.apply(*m_plan);
    accept();
}
