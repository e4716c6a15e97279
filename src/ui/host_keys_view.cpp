// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "host_keys_view.h"

#include "health_check.h"
#include "key_commands.h"
#include "key_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order here fixes the order of the columns on screen, and the header labels set in
// retranslate() follow it by hand, so a new column needs a change in both places. ColumnCount has
// to stay last because it serves as the number of columns, and StatusColumn just before it because
// showReport() sizes the columns below it to their contents and leaves that one to stretch.
enum Column { FileColumn, KindColumn, FingerprintColumn, AgentColumn, ProtectionColumn, StatusColumn, ColumnCount };

// Shortens a path for display only; file operations keep the full path. The prefix ends in a slash
// so that a sibling directory does not match: with home "/home/an", "/home/an/.ssh/k" becomes
// "~/.ssh/k" while "/home/anna/k" stays whole. Without the test for an empty home the prefix would
// be "/" and match every absolute path.
QString shortPath(const QString& path, const QString& home) {
    const QString prefix = home.endsWith(u'/') ? home : home + u'/';
    return !home.isEmpty() && path.startsWith(prefix) ? u"~/"_qs + path.mid(prefix.size()) : path;
}

QString utcText(const QDateTime& time) {
    // The quotes inside the format keep UTC as literal text, and the conversion before it makes
    // that label true for a time given in another zone.
    return time.toUTC().toString(u"yyyy-MM-dd HH:mm 'UTC'"_qs);
}

// Returns the choices as typed, with only the path trimmed, or nullopt when the dialog is
// cancelled. Nothing is checked here: newKey() expands "~/" and lets keycommands::newKey() reject
// what cannot be used, so an answer from the askNewKey action passes the same checks.
std::optional<HostKeysView::NewKeyRequest> askNewKeyDialog(QWidget* parent,
                                                           const HostKeysView::NewKeyRequest& proposal) {
    QDialog dialog(parent);
    dialog.setObjectName(u"newKeyDialog"_qs);
    dialog.setWindowTitle(HostKeysView::tr("Nieuwe sleutel"));
    auto* type = new QComboBox(&dialog);
    type->setObjectName(u"newKeyType"_qs);
    type->addItems(keycommands::keyTypes());
    // The combo box is not editable, so a proposed type that is not in the list leaves the first
    // entry selected.
    type->setCurrentText(proposal.type);
    auto* path = new QLineEdit(proposal.path, &dialog);
    path->setObjectName(u"newKeyPath"_qs);
    auto* comment = new QLineEdit(proposal.comment, &dialog);
    comment->setObjectName(u"newKeyComment"_qs);
    auto* note =
        new QLabel(HostKeysView::tr("ssh-keygen draait in je terminal en vraagt daar zelf om de wachtwoordzin; "
                                    "Torvane ziet die nooit."),
                   &dialog);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(HostKeysView::tr("Type:"), type);
    form->addRow(HostKeysView::tr("Bestand:"), path);
    form->addRow(HostKeysView::tr("Commentaar:"), comment);
    form->addRow(note);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return HostKeysView::NewKeyRequest{type->currentText(), path->text().trimmed(), comment->text()};
}

// Offers `keys` plus files picked by hand, and returns the current row's text as the path. The
// rows therefore have to hold full paths, not shortened ones.
std::optional<HostKeysView::UseKeyRequest> askKeyDialog(QWidget* parent, const QStringList& keys,
                                                        const QString& sshDirectory) {
    QDialog dialog(parent);
    dialog.setObjectName(u"useKeyDialog"_qs);
    dialog.setWindowTitle(HostKeysView::tr("Sleutel voor deze host"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(u"useKeyList"_qs);
    list->addItems(keys);
    // With no keys there is no current row, and the dialog then yields nothing until a file is
    // picked through the other button.
    if (!keys.isEmpty())
        list->setCurrentRow(0);
    auto* other = new QPushButton(HostKeysView::tr("Ander bestand…"), &dialog);
    other->setObjectName(u"useKeyOtherButton"_qs);
    // Capturing the locals by reference works because exec() below blocks in this function, so
    // they outlive every click.
    QObject::connect(other, &QPushButton::clicked, &dialog, [&] {
        const QString chosen =
            QFileDialog::getOpenFileName(&dialog, HostKeysView::tr("Privésleutel kiezen"), sshDirectory);
        if (chosen.isEmpty())
            return;
        // The picked file joins the list and becomes the current row, so OK takes it without a
        // further click. An empty string means the file dialog was cancelled and the selection
        // stays as it was.
        list->addItem(chosen);
        list->setCurrentRow(list->count() - 1);
    });
    auto* only = new QCheckBox(HostKeysView::tr("Alleen deze sleutels aanbieden (IdentitiesOnly yes)"), &dialog);
    only->setObjectName(u"useKeyIdentitiesOnly"_qs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(other);
    layout->addWidget(only);
    layout->addWidget(buttons);
    // OK without a current row counts as a cancel, which also keeps the next line from
    // dereferencing null.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return HostKeysView::UseKeyRequest{list->currentItem()->text(), only->isChecked()};
}

} // namespace

// Builds the widgets without texts and connects them; retranslate() fills in the texts and so has
// to come after the last widget is made. Results come back through the service's two signals:
// finished carries a report to showReport(), addedToAgent leads to a new inspection.
HostKeysView::HostKeysView(HostKeysService* service, QString homeDirectory, Actions actions, QWidget* parent)
    : QWidget(parent), m_service(service), m_homeDirectory(std::move(homeDirectory)), m_actions(std::move(actions)) {
    setObjectName(u"hostKeysView"_qs);
    m_title = new QLabel(this);
    m_title->setObjectName(u"hostKeysTitle"_qs);
    m_agent = new QLabel(this);
    m_agent->setObjectName(u"hostKeysAgent"_qs);
    m_agent->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"hostKeysList"_qs);
    m_list->setColumnCount(ColumnCount);
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->header()->setStretchLastSection(true);
    auto button = [this](const char* name) {
        auto* made = new QPushButton(this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    m_copy = button("copyPublicKeyButton");
    m_add = button("addToAgentButton");
    m_install = button("installOnHostButton");
    m_new = button("newKeyButton");
    m_use = button("useKeyForHostButton");
    m_fix = button("fixKeyPermissionsButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {m_copy, m_add, m_install, m_new, m_use, m_fix})
        buttons->addWidget(each);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_agent);
    layout->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this, &HostKeysView::copyPublicKey);
    connect(m_add, &QPushButton::clicked, this, &HostKeysView::addToAgent);
    connect(m_install, &QPushButton::clicked, this, &HostKeysView::installOnHost);
    connect(m_new, &QPushButton::clicked, this, &HostKeysView::newKey);
    connect(m_use, &QPushButton::clicked, this, &HostKeysView::useForHost);
    connect(m_fix, &QPushButton::clicked, this, &HostKeysView::fixPermissions);
    // This also fires while showReport() fills the list, so updateButtons() has to cope with a
    // list that is only partly built or has no current row.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &HostKeysView::updateButtons);
    connect(m_service, &HostKeysService::finished, this, &HostKeysView::showReport);
    connect(m_service, &HostKeysService::addedToAgent, this,
            [this](const QString& path, bool ok, const QString& message) {
                if (m_actions.showStatus)
                    m_actions.showStatus(ok ? tr("%1 staat nu in de agent.").arg(shortPath(path, m_homeDirectory))
                                            : tr("ssh-add mislukt: %1").arg(message));
                // Inspects the same host again, after a failure as well, so the agent column shows
                // what the agent holds now and not what was asked of it.
                showHost(m_alias, m_configPath, m_text);
            });
    retranslate();
    updateButtons();
}

// A language change rebuilds the rows from the stored report without a new inspection. It goes
// through showReport(), so reportShown is emitted again as well. A request number of 0 means that
// no host is shown and there are no rows to redo.
void HostKeysView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        if (m_request != 0) // the rows hold translated texts too
            showReport(m_request, m_report);
    }
    QWidget::changeEvent(event);
}

// Sets every fixed text of the view. showHost() calls it too, because the title depends on the
// alias.
void HostKeysView::retranslate() {
    m_list->setHeaderLabels(
        {tr("Bestand"), tr("Soort"), tr("Vingerafdruk"), tr("In agent"), tr("Wachtwoordzin"), tr("Staat")});
    m_copy->setText(tr("Publieke sleutel kopiëren"));
    m_add->setText(tr("Aan agent toevoegen"));
    m_install->setText(tr("Op host installeren…"));
    m_new->setText(tr("Nieuwe sleutel…"));
    m_use->setText(tr("Gebruik voor deze host…"));
    m_fix->setText(tr("Rechten herstellen…"));
    m_title->setText(m_alias.isEmpty() ? tr("Geen host gekozen.") : tr("Sleutels van %1").arg(m_alias));
}

// Starts showing a host, or clears the view for an empty alias. The arguments are kept so that the
// view can refresh itself by passing its own members back in; assigning them to themselves changes
// nothing.
void HostKeysView::showHost(const QString& alias, const QString& configPath, const std::optional<QString>& text) {
    m_alias = alias;
    m_configPath = configPath;
    m_text = text;
    retranslate();
    if (alias.isEmpty()) {
        // With the number back at 0, a report still under way for an earlier host fails the
        // comparison in showReport() and cannot refill the cleared list.
        m_request = 0;
        m_report = HostKeysReport();
        m_list->clear();
        m_agent->clear();
        updateButtons();
        return;
    }
    // The rows stay as they are until the report arrives. Its number has to be stored before
    // finished is handled, or showReport() would drop the report.
    m_request = m_service->inspect(alias, configPath, false, text);
}

void HostKeysView::showReport(quint64 request, const HostKeysReport& report) {
    // Only the latest request counts. If host A is request 4 and host B request 5, a late report 4
    // is dropped instead of putting A's keys under B's title.
    if (request != m_request)
        return;
    m_report = report;
    const QString selectedPath = selectedKey() ? selectedKey()->path : QString();
    m_list->clear();
    // An error takes the place of the agent text. Otherwise the agent's status comes first,
    // followed by up to two lines on which keys ssh will offer.
    if (!report.error.isEmpty())
        m_agent->setText(report.error);
    else
        m_agent->setText(
            report.agent.statusText() +
            (report.usesDefaultKeys ? u"\n"_qs + tr("Geen IdentityFile: ssh probeert de standaardsleutels die bestaan.")
                                    : QString()) +
            (report.identitiesOnly ? u"\n"_qs + tr("IdentitiesOnly yes: ssh biedt alleen deze sleutels aan.")
                                   : QString()));
    // Taken once, so that all certificates in the report are judged against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (qsizetype i = 0; i < report.keys.size(); ++i) {
        const HostKey& key = report.keys[i];
        // Of the default keys only those that exist are worth a row.
        if (key.isDefault && !key.exists())
            continue;
        auto* item = new QTreeWidgetItem(m_list);
        // Stores the index into the report's keys, not the row number, since skipped default keys
        // make the two differ. If key 0 is a missing default and key 1 exists, row 0 holds index
        // 1, which selectedKey() uses to find the key.
        item->setData(FileColumn, Qt::UserRole, int(i));
        item->setText(FileColumn, shortPath(key.path, m_homeDirectory));
        item->setToolTip(FileColumn, key.path);
        // Stays empty for a key that is no certificate and has no fingerprint to read a type and
        // size from.
        QString kind;
        if (key.role == HostKey::Role::Certificate)
            kind = tr("Certificaat");
        else if (key.fingerprint)
            kind = tr("%1, %2 bits").arg(key.fingerprint->type).arg(key.fingerprint->bits);
        item->setText(KindColumn, kind);
        item->setText(FingerprintColumn, key.fingerprint ? key.fingerprint->fingerprint : QString());
        // Three states: blank when it is not known whether the agent holds the key, otherwise yes
        // or no.
        item->setText(AgentColumn, !key.inAgent ? QString() : *key.inAgent ? tr("ja") : tr("nee"));
        // Only a private key file that exists can have a passphrase, so other rows leave the cell
        // blank. An encryption state that is neither of the two known ones is shown as unknown,
        // not as unprotected.
        if (key.role == HostKey::Role::Identity && key.exists())
            item->setText(ProtectionColumn, key.encryption == keyfiles::Encryption::Encrypted ? tr("ja")
                                            : key.encryption == keyfiles::Encryption::None    ? tr("nee")
                                                                                              : tr("onbekend"));
        QStringList status;
        for (const KeyProblem problem : key.problems)
            status.append(key.problemText(problem));
        if (key.certificate) {
            const keyfiles::Certificate& certificate = *key.certificate;
            // An open end is written as "altijd", and with both ends open a single phrase replaces
            // the range. The checks below then override the range, so a certificate outside its
            // period shows only that it has expired or is not valid yet.
            QString validity =
                !certificate.validTo.isValid() && !certificate.validFrom.isValid()
                    ? tr("altijd geldig")
                    : tr("geldig van %1 tot %2")
                          .arg(certificate.validFrom.isValid() ? utcText(certificate.validFrom) : tr("altijd"),
                               certificate.validTo.isValid() ? utcText(certificate.validTo) : tr("altijd"));
            if (certificate.expired(now))
                validity = tr("verlopen");
            else if (certificate.notYetValid(now))
                validity = tr("nog niet geldig");
            status.append(validity);
            status.append(certificate.principals.isEmpty() ? tr("voor elke gebruiker")
                                                           : tr("voor %1").arg(certificate.principals.join(u", "_qs)));
        }
        // Reached only by a key without problems and without a certificate, because a certificate
        // has added its validity and its principals above.
        if (status.isEmpty())
            status.append(tr("in orde"));
        item->setText(StatusColumn, status.join(u" · "_qs));
        item->setToolTip(StatusColumn, status.join(u'\n'));
        if (key.path == selectedPath)
            m_list->setCurrentItem(item);
    }
    // Falls back to the first row, so that a list with rows has a current key for the buttons to
    // act on.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    for (int column = 0; column < StatusColumn; ++column)
        m_list->resizeColumnToContents(column);
    // Needed besides the signal: when the new list is empty or the current row did not change, the
    // buttons still have to follow the new report and agent state.
    updateButtons();
    Q_EMIT reportShown();
}

// Returns null without a current row or when its index falls outside the report. The pointer goes
// into m_report and holds only until the next report replaces it, which can happen while a dialog
// runs its event loop. Callers copy what they need after a dialog before they open it.
const HostKey* HostKeysView::selectedKey() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return nullptr;
    const int index = item->data(FileColumn, Qt::UserRole).toInt();
    return index >= 0 && index < m_report.keys.size() ? &m_report.keys[index] : nullptr;
}

// Derives each button's state from the selected key, the agent and the alias. The handlers repeat
// only part of these conditions, so a change here may need one there.
void HostKeysView::updateButtons() {
    const HostKey* key = selectedKey();
    const bool identity = key && key->role == HostKey::Role::Identity;
    const bool privateHere = identity && key->fileKind == keyfiles::FileState::Kind::Regular;
    // A certificate is public itself and is copied from its own path, so it needs no separate
    // public file, only to exist.
    m_copy->setEnabled(key &&
                       (!key->publicPath.isEmpty() || (key->role == HostKey::Role::Certificate && key->exists())));
    // Compares with an optional holding true, so a key whose agent state is unknown can still be
    // added; only one known to be in the agent is excluded.
    m_add->setEnabled(privateHere && key->modeAccepted && key->inAgent != std::optional<bool>(true) &&
                      m_report.agent.state == AgentStatus::State::Ready);
    m_install->setEnabled(identity && !key->publicPath.isEmpty() && !m_alias.isEmpty());
    m_new->setEnabled(!m_alias.isEmpty());
    m_use->setEnabled(!m_alias.isEmpty() && static_cast<bool>(m_actions.useForHost));
    m_fix->setEnabled(key && key->problems.contains(KeyProblem::Unprotected));
}

// The confirm action, when set, replaces the message box and decides alone. In the box Cancel is
// the default button, so pressing Enter straight away, or closing the box, does not count as
// consent.
bool HostKeysView::confirm(const QString& question) {
    if (m_actions.confirm)
        return m_actions.confirm(question);
    QMessageBox box(QMessageBox::Question, tr("Torvane"), question, QMessageBox::Yes | QMessageBox::Cancel, this);
    box.setObjectName(u"hostKeysConfirmation"_qs);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}

// Reads the file again at the click instead of relying on the report, and copies it only when the
// content itself is a public key. A private key stored under the public path is refused, whatever
// its file name.
void HostKeysView::copyPublicKey() {
    const HostKey* key = selectedKey();
    if (!key)
        return;
    const QString path = key->role == HostKey::Role::Certificate ? key->path : key->publicPath;
    const keyfiles::FileState state = keyfiles::inspectFile(path);
    const keyfiles::KeyFormat format = keyfiles::detectKeyFormat(state.content);
    if (state.kind != keyfiles::FileState::Kind::Regular || format.kind != keyfiles::KeyFormat::Kind::Public) {
        if (m_actions.showStatus)
            m_actions.showStatus(
                tr("%1 is geen publieke sleutel die gekopieerd kan worden.").arg(shortPath(path, m_homeDirectory)));
        return;
    }
    // Trimming drops the newline that ends a public key file, so pasting gives just the key line.
    if (m_actions.copyToClipboard)
        m_actions.copyToClipboard(QString::fromUtf8(state.content).trimmed());
    if (m_actions.showStatus)
        m_actions.showStatus(tr("Publieke sleutel %1 staat op het klembord.").arg(shortPath(path, m_homeDirectory)));
}

void HostKeysView::addToAgent() {
    const HostKey* key = selectedKey();
    if (!key || m_report.agent.socket.isEmpty())
        return;
    // A key without a passphrase needs no prompt, so the service adds it in the background and
    // reports through addedToAgent. Encrypted keys and those of unknown state go to the terminal,
    // where ssh-add can ask.
    if (key->encryption == keyfiles::Encryption::None) {
        m_service->addToAgent(key->path, m_report.agent.socket);
        return;
    }
    // ssh-add asks for the passphrase in the terminal, where only the user sees it.
    if (m_actions.runInTerminal)
        m_actions.runInTerminal(keycommands::addToAgent(key->path, m_report.agent.socket));
}

void HostKeysView::installOnHost() {
    const HostKey* key = selectedKey();
    if (!key)
        return;
    // The command is built before the question, so the user is not asked to confirm an install
    // that cannot be expressed. It is also a value of its own, independent of `key` once the
    // confirmation has run.
    const std::optional<QString> command = keycommands::installOnHost(key->publicPath, m_alias);
    if (!command) {
        if (m_actions.showStatus)
            m_actions.showStatus(tr("Deze host-alias wordt niet als ssh-bestemming gebruikt."));
        return;
    }
    if (!confirm(tr("%1 op %2 installeren? ssh-copy-id logt daarvoor in je terminal in op de host.")
                     .arg(shortPath(key->publicPath, m_homeDirectory), m_alias)))
        return;
    if (m_actions.runInTerminal)
        m_actions.runInTerminal(*command);
}

// Proposes a name and comment, asks for the final choice, then has ssh-keygen run in the terminal.
// The view does not create the file itself.
void HostKeysView::newKey() {
    QString name = m_alias;
    // Turns the alias into a single file name: letters, digits, "-", "_" and "." stay and the rest
    // becomes "_", so "db/prod*" gives "id_ed25519_db_prod_". Without this a slash would point
    // into another directory. The loop works on a copy, so m_alias keeps its text.
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    const QString sshDirectory = QDir(m_homeDirectory).filePath(u".ssh"_qs);
    const NewKeyRequest proposal{keycommands::keyTypes().first(), QDir(sshDirectory).filePath(u"id_ed25519_"_qs + name),
                                 m_service->inspector().setup().localUser + u'@' + QSysInfo::machineHostName()};
    const std::optional<NewKeyRequest> request =
        m_actions.askNewKey ? m_actions.askNewKey(proposal) : askNewKeyDialog(this, proposal);
    if (!request)
        return;
    // Only a shell expands "~", so the existence check below would look for a directory of that
    // name. Dropping two characters turns "~/.ssh/k" into ".ssh/k", which is then joined to the
    // home directory.
    const QString path =
        request->path.startsWith(u"~/") ? QDir(m_homeDirectory).filePath(request->path.mid(2)) : request->path;
    const std::optional<QString> command = keycommands::newKey(request->type, path, request->comment);
    if (!command) {
        if (m_actions.showStatus)
            m_actions.showStatus(
                tr("Kies een type, een bestandsnaam zonder stuurtekens en een commentaar zonder stuurtekens."));
        return;
    }
    // Asks beforehand because ssh-keygen's own overwrite question appears later, in the terminal.
    // A path that does not exist yet goes ahead without a question.
    if (QFileInfo::exists(path) &&
        !confirm(tr("%1 bestaat al. ssh-keygen vraagt in de terminal of het overschreven mag worden; doorgaan?")
                     .arg(shortPath(path, m_homeDirectory))))
        return;
    if (m_actions.runInTerminal)
        m_actions.runInTerminal(*command);
}

// Finds private keys by content, not by name, so a key called "work" is listed while public keys
// and unrecognised files are left out. Hidden files are included, the order is by name, and a
// missing directory gives an empty list.
QStringList HostKeysView::privateKeysInSshDirectory() const {
    QStringList keys;
    const QDir directory(QDir(m_homeDirectory).filePath(u".ssh"_qs));
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString path = directory.filePath(name);
        const keyfiles::FileState state = keyfiles::inspectFile(path, 64 * 1024);
        const keyfiles::KeyFormat::Kind kind = keyfiles::detectKeyFormat(state.content).kind;
        if (state.kind == keyfiles::FileState::Kind::Regular && kind != keyfiles::KeyFormat::Kind::Unknown &&
            kind != keyfiles::KeyFormat::Kind::Public)
            keys.append(path);
    }
    return keys;
}

void HostKeysView::useForHost() {
    const QStringList keys = privateKeysInSshDirectory();
    const std::optional<UseKeyRequest> request =
        m_actions.askKeyToUse ? m_actions.askKeyToUse(keys)
                              : askKeyDialog(this, keys, QDir(m_homeDirectory).filePath(u".ssh"_qs));
    // The action is checked as well because calling an empty std::function throws.
    if (!request || request->path.isEmpty() || !m_actions.useForHost)
        return;
    m_actions.useForHost(request->path, request->identitiesOnly);
}

// Asks, sets the mode, reports the outcome and inspects the host again. The problem is checked
// here too, so that a key not reported as unprotected never has its mode changed.
void HostKeysView::fixPermissions() {
    const HostKey* key = selectedKey();
    if (!key || !key->problems.contains(KeyProblem::Unprotected))
        return;
    // Copied before confirm(), whose message box runs an event loop: a report arriving meanwhile
    // would replace the keys that `key` points into.
    const QString path = key->path;
    if (!confirm(tr("De rechten van %1 op 0600 zetten, zodat alleen jij de sleutel kunt lezen?").arg(path)))
        return;
    // The leading zero makes the mode octal: 0600 is read and write for the owner and nothing for
    // group and others. Written as 600 it would set quite different bits.
    const VoidResult<PlatformError> fixed = applyHealthFix(HealthFix{HealthFix::Kind::SetMode, path, 0600});
    if (m_actions.showStatus)
        m_actions.showStatus(fixed ? tr("Rechten van %1 hersteld.").arg(shortPath(path, m_homeDirectory))
                                   : tr("Rechten herstellen mislukt: %1").arg(fixed.error().description()));
    // Runs after a failure too, so the row and the buttons show the file's actual state.
    showHost(m_alias, m_configPath, m_text);
}
