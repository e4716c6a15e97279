// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "checks_view.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { SeverityColumn, LocationColumn, MessageColumn, ColumnCount };

} // namespace

// Results take a round trip: refresh() starts a run and keeps its number, the service's finished
// signal leads to showFindings(), and each row there keeps the index of its finding. Fixing and
// opening both go through selectedFinding(), and a fix ends in a new refresh().
ChecksView::ChecksView(HealthCheckService* service, Actions actions, QWidget* parent)
    : QWidget(parent), m_service(service), m_actions(std::move(actions)) {
    setObjectName(u"checksView"_qs);
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"checksSummary"_qs);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"checksList"_qs);
    m_list->setColumnCount(ColumnCount);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(true);
    m_list->header()->setStretchLastSection(true);
    m_refresh = new QPushButton(this);
    m_refresh->setObjectName(u"refreshChecksButton"_qs);
    m_fix = new QPushButton(this);
    m_fix->setObjectName(u"fixFindingButton"_qs);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(m_fix);
    buttons->addWidget(m_refresh);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);

    // Checks again with the path and text of the last refresh().
    connect(m_refresh, &QPushButton::clicked, this, [this] { refresh(m_configPath, m_text); });
    connect(m_fix, &QPushButton::clicked, this, &ChecksView::fixSelected);
    // The button follows the current row, as not every finding has a fix.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        const HealthFinding* finding = selectedFinding();
        m_fix->setEnabled(finding && finding->fix);
    });
    connect(m_list, &QTreeWidget::itemActivated, this, &ChecksView::openSelected);
    connect(m_service, &HealthCheckService::finished, this, &ChecksView::showFindings);
    retranslate();
    m_fix->setEnabled(false);
}

void ChecksView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ChecksView::retranslate() {
    m_list->setHeaderLabels({tr("Ernst"), tr("Plaats"), tr("Bevinding")});
    m_refresh->setText(tr("Opnieuw controleren"));
    m_fix->setText(tr("Herstellen…"));
    // A request number of 0 means that no check was started yet. While one runs, the counts of the
    // previous findings are left out.
    if (m_request != 0 && m_service->isBusy()) {
        m_summary->setText(tr("Bezig met controleren…"));
        return;
    }
    int errors = 0;
    int warnings = 0;
    for (const HealthFinding& finding : m_findings) {
        errors += finding.severity == HealthFinding::Severity::Error;
        warnings += finding.severity == HealthFinding::Severity::Warning;
    }
    // Empty before the first check, so that "nothing found" is not claimed for a check that has
    // not run. Notes are the remainder: 5 findings with 1 error and 2 warnings leave 2.
    m_summary->setText(m_request == 0         ? QString()
                       : m_findings.isEmpty() ? tr("Niets gevonden: ssh leest alles zoals bedoeld.")
                                              : tr("Fouten: %1 · Waarschuwingen: %2 · Opmerkingen: %3")
                                                    .arg(errors)
                                                    .arg(warnings)
                                                    .arg(m_findings.size() - errors - warnings));
}

void ChecksView::refresh(const QString& configPath, const std::optional<QString>& text) {
    m_configPath = configPath;
    m_text = text;
    // The number is stored when run() returns, and from then on answers to earlier requests no
    // longer match.
    m_request = m_service->run(configPath, text);
    retranslate();
}

void ChecksView::showFindings(quint64 request, const QList<HealthFinding>& findings) {
    // Drops an outdated answer: after requests 3 and 4, the findings of 3 are ignored even if they
    // arrive last.
    if (request != m_request)
        return;
    // The rows below hold indexes into this list, so the list and the tree have to be replaced
    // together.
    m_findings = findings;
    m_list->clear();
    const QStyle* style = this->style();
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const HealthFinding& finding = findings[i];
        auto* item = new QTreeWidgetItem(m_list);
        item->setData(SeverityColumn, Qt::UserRole, int(i));
        switch (finding.severity) {
        case HealthFinding::Severity::Error:
            item->setText(SeverityColumn, tr("fout"));
            item->setIcon(SeverityColumn, style->standardIcon(QStyle::SP_MessageBoxCritical));
            break;
        case HealthFinding::Severity::Warning:
            item->setText(SeverityColumn, tr("waarschuwing"));
            item->setIcon(SeverityColumn, style->standardIcon(QStyle::SP_MessageBoxWarning));
            break;
        case HealthFinding::Severity::Note:
            item->setText(SeverityColumn, tr("opmerking"));
            item->setIcon(SeverityColumn, style->standardIcon(QStyle::SP_MessageBoxInformation));
            break;
        }
        item->setText(LocationColumn,
                      finding.line > 0 ? finding.file + u':' + QString::number(finding.line) : finding.file);
        item->setText(MessageColumn, finding.fix
                                         ? finding.message + u'\n' + tr("Oplossing: %1").arg(finding.fix->description())
                                         : finding.message);
        // The same text as in the cell, fix included, for when the column is too narrow.
        item->setToolTip(MessageColumn, item->text(MessageColumn));
    }
    m_list->resizeColumnToContents(SeverityColumn);
    m_list->resizeColumnToContents(LocationColumn);
    // The rebuilt list starts without a chosen finding, so there is nothing to fix yet.
    m_fix->setEnabled(false);
    retranslate();
    Q_EMIT findingsShown();
}

// Null without a current row or with an index outside the list. The pointer refers into m_findings
// and holds until showFindings() next replaces that list.
const HealthFinding* ChecksView::selectedFinding() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(SeverityColumn, Qt::UserRole).toInt();
    return index >= 0 && index < m_findings.size() ? &m_findings[index] : nullptr;
}

void ChecksView::fixSelected() {
    const HealthFinding* finding = selectedFinding();
    if (!finding || !finding->fix)
        return;
    // A copy, because the question below can run an event loop in which new findings arrive;
    // showFindings() would then replace the list that finding points into.
    const HealthFix fix = *finding->fix;
    const QString question =
        tr("%1?\nDit verandert alleen de rechten van %2, niet de inhoud.").arg(fix.description(), fix.path);
    bool agreed = false;
    // A confirm callback takes the place of the message box, and its answer is used in the same
    // way.
    if (m_actions.confirm) {
        agreed = m_actions.confirm(question);
    } else {
        QMessageBox box(QMessageBox::Question, tr("Torvane"), question, QMessageBox::Yes | QMessageBox::Cancel, this);
        box.setObjectName(u"checksFixConfirmation"_qs);
        // Enter then cancels; changing the rights takes a deliberate Yes.
        box.setDefaultButton(QMessageBox::Cancel);
        agreed = box.exec() == QMessageBox::Yes;
    }
    if (!agreed)
        return;
    const VoidResult<PlatformError> applied = applyHealthFix(fix);
    if (m_actions.showStatus)
        m_actions.showStatus(applied ? tr("Rechten van %1 hersteld.").arg(fix.path)
                                     : tr("Rechten herstellen mislukt: %1").arg(applied.error().description()));
    // Checks again after a failure as well, so that the list shows the state after the attempt.
    // The answer comes back through showFindings().
    refresh(m_configPath, m_text);
}

void ChecksView::openSelected() {
    const HealthFinding* finding = selectedFinding();
    // The line is passed on unchanged, so the callback also gets the 0 or less of a finding
    // without a line.
    if (finding && m_actions.openLocation)
        m_actions.openLocation(finding->file, finding->line);
}
