// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "ssh_warning_dialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Reads a pasted ssh host key warning and offers to show the known_hosts entry it complains about.
// Each change of the text runs textChanged(), which parses it into m_warning, rewrites the summary
// and decides whether the button is on. The button passes the line number to the callback given
// here, whose answer decides whether the dialog closes. The closing textChanged() call puts the
// summary and button in their state for an empty text.
SshWarningDialog::SshWarningDialog(QString knownHostsPath, std::function<bool(qint64)> showEntry, QWidget* parent)
    : QDialog(parent), m_knownHostsPath(std::move(knownHostsPath)), m_showEntry(std::move(showEntry)) {
    setObjectName(QStringLiteral("sshWarningDialog"));
    setWindowTitle(tr("Paste ssh Warning"));
    setWindowModality(Qt::WindowModal);
    resize(640, 420);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("sshWarningText"));
    m_text->setPlaceholderText(tr("Paste the whole message ssh printed here."));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("sshWarningSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_showButton = new QPushButton(tr("Show Entry"), this);
    m_showButton->setObjectName(QStringLiteral("sshWarningShowEntry"));
    m_showButton->setEnabled(false);
    m_showButton->setDefault(true);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("sshWarningClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_showButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);

    connect(m_text, &QPlainTextEdit::textChanged, this, &SshWarningDialog::textChanged);
    connect(m_showButton, &QPushButton::clicked, this, &SshWarningDialog::showEntry);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    textChanged();
}

// Setting the text emits textChanged, so the summary and the button follow without a further call.
void SshWarningDialog::setText(const QString& text) {
    m_text->setPlainText(text);
}

void SshWarningDialog::textChanged() {
    // A paste of a whole terminal scroll-back is still read, but only so much of it.
    m_warning = parseSshHostKeyWarning(QStringView(m_text->toPlainText()).left(1 << 20));
    // Off until the checks below turn it on, so no early return or failed check leaves it on from
    // an earlier text.
    m_showButton->setEnabled(false);
    if (!m_warning) {
        m_summary->setText(m_text->document()->isEmpty()
                               ? QString()
                               : tr("This text holds no host key warning of ssh (no \"Offending … key in\" line "
                                    "and no fingerprint)."));
        return;
    }
    QStringList lines;
    if (!m_warning->hostName.isEmpty())
        lines.append(tr("Host: %1").arg(m_warning->hostName));
    if (!m_warning->offeredFingerprint.isEmpty())
        lines.append(tr("Key the host offered: %1 %2").arg(m_warning->offeredKeyType, m_warning->offeredFingerprint));
    // A warning may carry only a fingerprint; without a line number there is no stored key to name
    // or show.
    if (m_warning->offendingLine > 0) {
        lines.append(tr("Stored key ssh rejects: %1 in %2, line %3")
                         .arg(m_warning->offendingKeyType, m_warning->offendingFile)
                         .arg(m_warning->offendingLine));
        // Both paths are made absolute before they are compared, so a relative one counts from the
        // current directory. Symbolic links are not resolved: a link and its target count as
        // different files.
        const bool here =
            QFileInfo(m_warning->offendingFile).absoluteFilePath() == QFileInfo(m_knownHostsPath).absoluteFilePath();
        // Without a callback the button stays off even for the right file.
        if (here)
            m_showButton->setEnabled(bool(m_showEntry));
        else
            lines.append(tr("That is not the known_hosts file open here (%1).").arg(m_knownHostsPath));
    }
    m_summary->setText(lines.join(u'\n'));
}

void SshWarningDialog::showEntry() {
    if (!m_warning || !m_showEntry)
        return;
    // True means the entry was shown, and the dialog closes. On false it stays open and adds the
    // reason below the summary, which lasts until the text changes again.
    if (m_showEntry(m_warning->offendingLine)) {
        accept();
        return;
    }
    m_summary->setText(m_summary->text() + u'\n' +
                       tr("Line %1 of the file open here is no host key entry: the file has changed since ssh "
                          "read it, or it was not saved yet.")
                           .arg(m_warning->offendingLine));
}
