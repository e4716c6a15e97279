// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "preview_alias_comparison.h"

#include "change_preview_dialog.h"
#include "effective_change_scanner.h"

#include <QDir>
#include <QFileInfo>

// Connects a scanner to the dialog first and starts it last, so no signal goes unheard. Results
// then arrive per batch: each batch of effective changes is converted to the dialog's own row type
// and added, progress is passed straight on, and the end of the scan closes the section. If the
// start is refused, the function closes the section itself and sets a note with the reason.
void compareAliasesInPreview(ChangePreviewDialog& dialog, const QString& sshProgram, const QString& configPath,
                             const QString& diskText, const QString& newText) {
    // The home is the parent of the config's directory: /home/u/.ssh/config gives /home/u/.ssh,
    // and cdUp() makes that /home/u.
    QDir home = QFileInfo(configPath).absoluteDir();
    home.cdUp();
    // The dialog is the scanner's parent and deletes it, so nothing here frees it, even when the
    // start fails.
    auto* scanner = new EffectiveChangeScanner(sshProgram, home.absolutePath(), 200, std::chrono::seconds(10), &dialog);
    QObject::connect(scanner, &EffectiveChangeScanner::found, &dialog,
                     [&dialog](const QList<EffectiveAliasChange>& changes) {
                         QList<ChangePreviewDialog::AliasChange> shown;
                         for (const EffectiveAliasChange& change : changes) {
                             ChangePreviewDialog::AliasChange alias{change.alias, {}};
                             for (const EffectiveKeyChange& key : change.keys)
                                 alias.keys.append({key.key, key.oldValue, key.newValue});
                             shown.append(alias);
                         }
                         dialog.addAliasChanges(shown);
                     });
    QObject::connect(scanner, &EffectiveChangeScanner::progress, &dialog, &ChangePreviewDialog::setAliasProgress);
    QObject::connect(scanner, &EffectiveChangeScanner::done, &dialog, [&dialog, scanner](bool capped) {
        dialog.finishAliasComparison(capped);
        if (scanner->failedCount() > 0)
            dialog.setAliasNote(
                ChangePreviewDialog::tr("%n alias(sen) niet vergeleken: ssh -G gaf een fout of geen antwoord.", nullptr,
                                        scanner->failedCount()));
    });
    // A closed dialog may live on as an object, so closing has to cancel the scan rather than
    // leave that to the destructor.
    QObject::connect(&dialog, &QDialog::finished, scanner, &EffectiveChangeScanner::cancel);

    dialog.beginAliasComparison();
    const EffectiveChangeScanner::Start start = scanner->start(diskText, newText);
    if (start == EffectiveChangeScanner::Start::Started)
        return;
    // Not compared is not "nothing changes": the section says why instead.
    dialog.finishAliasComparison(false);
    switch (start) {
    case EffectiveChangeScanner::Start::MatchExec:
        dialog.setAliasNote(ChangePreviewDialog::tr(
            "Aliassen niet vergeleken: de configuratie bevat Match exec, dat ssh -G zou uitvoeren."));
        break;
    case EffectiveChangeScanner::Start::SshMissing:
        dialog.setAliasNote(ChangePreviewDialog::tr("Aliassen niet vergeleken: ssh is niet geïnstalleerd."));
        break;
    // Every remaining result lands here, so a value newly added to Start would also be reported as
    // a failed temporary copy.
    default:
        dialog.setAliasNote(
            ChangePreviewDialog::tr("Aliassen niet vergeleken: de tijdelijke kopie kon niet worden geschreven."));
        break;
    }
}
