// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "preferences_view.h"

#include "backup_retention_editor.h"
#include "linux_terminals.h"
#include "ssh_config_view_model.h"
#include "ui_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Builds the preferences page and the dialog around it, and keeps both in step with the view model
// and the interface language. Building creates the widgets with little text in them,
// retranslateUi() then sets the fixed texts, and the refresh methods fill in values read from the
// view model. User choices go to the view model, whose change signals run the matching refresh
// again. A flag shared by the two pickers marks the moments when code, not the user, is changing
// them. A language change repeats the texts, and the values that have translated words around
// them.
void setSecondary(QLabel* label) {
    // The label's present font is passed along, so a caller that wants the caption font sets it on
    // the label before calling this.
    ui::styleSecondaryLabel(label, label->font());
}

// The text starts empty and is set by a refresh method. It can be selected and copied, and it
// wraps, because the page has no horizontal scroll bar to reach the end of a long path.
QLabel* makeValue(const QString& objectName, QWidget* parent) {
    QLabel* label = ui::makeLabel(objectName, QString(), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Returns rich text, so it needs a label that renders HTML. The other terminals, which it doesn't
// list, get the command through the clipboard.
QString PreferencesView::explanationText() {
#if defined(Q_OS_MACOS)
    return tr("Voor Terminal, iTerm2 en Warp start de app direct <code>ssh</code>. Voor andere terminals "
              "opent de app en zet hij het ssh-commando op je klembord.");
#else
    // Named from the launcher's own table, so the list cannot leave out a terminal it starts; the
    // program it runs is what has to be on PATH.
    QStringList names;
    for (const LinuxTerminalCandidate& candidate : linuxTerminalCandidates()) {
        // A fallbackName equal to the program is shown once. The comparison is case-sensitive:
        // "Foo" with program "foo" gives "Foo (foo)", while "foo" with "foo" gives just "foo". The
        // two-argument arg() fills both places in one pass, so a percent sign in a name is not
        // taken for a place marker.
        const QString name = candidate.fallbackName == candidate.program
                                 ? candidate.program
                                 : QStringLiteral("%1 (%2)").arg(candidate.fallbackName, candidate.program);
        // Names are escaped because they end up inside HTML. Two candidates with the same name and
        // program give one entry, and the order of the table is kept.
        if (!names.contains(name.toHtmlEscaped()))
            names.append(name.toHtmlEscaped());
    }
    return tr("Voor deze terminals start de app direct <code>ssh</code>: %1. Voor andere terminals opent de "
              "app en zet hij het ssh-commando op je klembord.")
        .arg(names.join(QStringLiteral(", ")));
#endif
}

// Holds the page's state and the widgets that are touched again after building. The widgets belong
// to their Qt parents; these pointers just refer to them.
struct PreferencesView::Private {
    PreferencesView* q = nullptr;
    SSHConfigViewModel* viewModel = nullptr;

    QGroupBox* languageSection = nullptr;
    QComboBox* languagePicker = nullptr;
    QGroupBox* terminalSection = nullptr;
    QLabel* noTerminalsLabel = nullptr;
    QLabel* pickerLabel = nullptr;
    QLabel* explanationLabel = nullptr;
    QWidget* pickerRow = nullptr;
    QComboBox* terminalPicker = nullptr;
    QLabel* selectedTerminalLabel = nullptr;
    QPushButton* reloadButton = nullptr;
    QGroupBox* filesSection = nullptr;
    // The captions are kept as members because their texts are set again on a language change,
    // separately from the values beside them.
    QLabel* configPathCaption = nullptr;
    QLabel* knownHostsPathCaption = nullptr;
    QLabel* entryCountCaption = nullptr;
    QLabel* configPathLabel = nullptr;
    QLabel* knownHostsPathLabel = nullptr;
    QLabel* entryCountLabel = nullptr;
    QGroupBox* backupSection = nullptr;
    QLabel* backupPathLabel = nullptr;
    QLabel* backupTimeLabel = nullptr;
    QGroupBox* savingSection = nullptr;
    QCheckBox* keepLayoutBox = nullptr;
    QLabel* keepLayoutNote = nullptr;
    QCheckBox* previewBox = nullptr;

    // True while a refresh method changes a picker. The handlers languageChosen() and
    // terminalChosen() return at once then, so filling a picker can't be mistaken for a choice by
    // the user.
    bool syncing = false;

    void build();
    void retranslateUi();
    void refreshLanguage();
    void languageChosen(int index);
    void refreshTerminals();
    void refreshFiles();
    void refreshEntryCount();
    void refreshBackup();
    void terminalChosen(int index);
};

PreferencesView::PreferencesView(SSHConfigViewModel* viewModel, QWidget* parent) : QWidget(parent), d(new Private) {
    // Both pointers must be set before build(): it hangs the layout on q and takes the settings
    // for the backup editor from viewModel.
    d->q = this;
    d->viewModel = viewModel;
    setObjectName(QStringLiteral("preferencesView"));
    d->build();
    d->retranslateUi();

    connect(viewModel, &SSHConfigViewModel::languageChanged, this, [this] { d->refreshLanguage(); });
    // QComboBox::activated is sent when the user picks an item, even the current one, and not when
    // code sets the index.
    connect(d->languagePicker, &QComboBox::activated, this, [this](int index) { d->languageChosen(index); });
    connect(viewModel, &SSHConfigViewModel::availableTerminalAppsChanged, this, [this] { d->refreshTerminals(); });
    connect(viewModel, &SSHConfigViewModel::selectedTerminalAppIdChanged, this, [this] { d->refreshTerminals(); });
    connect(viewModel, &SSHConfigViewModel::knownHostsEntryCountChanged, this, [this] { d->refreshEntryCount(); });
    connect(viewModel, &SSHConfigViewModel::lastBackupPathChanged, this, [this] { d->refreshBackup(); });
    connect(d->terminalPicker, &QComboBox::activated, this, [this](int index) { d->terminalChosen(index); });
    // The button just asks for a new search; the picker is refilled when
    // availableTerminalAppsChanged arrives.
    connect(d->reloadButton, &QPushButton::clicked, viewModel, &SSHConfigViewModel::refreshTerminalApps);
    // The stored value is set before toggled is connected, so opening the page does not write the
    // setting back. The same order holds for the preview box below.
    d->keepLayoutBox->setChecked(viewModel->keepsConfigLayout());
    connect(d->keepLayoutBox, &QCheckBox::toggled, viewModel, &SSHConfigViewModel::setKeepsConfigLayout);
    d->previewBox->setChecked(viewModel->showsChangesBeforeSaving());
    connect(d->previewBox, &QCheckBox::toggled, viewModel, &SSHConfigViewModel::setShowsChangesBeforeSaving);

    // The signals above report later changes only, so the first values are fetched here, once the
    // widgets exist.
    d->refreshLanguage();
    d->refreshTerminals();
    d->refreshFiles();
    d->refreshEntryCount();
    d->refreshBackup();
}

// Defined here, after Private, because an owning smart pointer can only destroy a complete type.
PreferencesView::~PreferencesView() = default;

void PreferencesView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The fixed texts come first. The selected-terminal line and the backup time are put
        // together from translated text and a value, so their refresh methods have to run again as
        // well.
        d->retranslateUi();
        d->refreshTerminals();
        d->refreshBackup();
    }
    QWidget::changeEvent(event);
}

// Creates the widgets and their layouts, section by section from top to bottom. Apart from the
// language section, the titles and captions stay empty until retranslateUi() runs.
void PreferencesView::Private::build() {
    auto* outer = new QVBoxLayout(q);
    outer->setContentsMargins(0, 0, 0, 0);
    // Long home paths must not push the window wider than its fixed size.
    auto* scroll = new QScrollArea(q);
    scroll->setObjectName(QStringLiteral("preferencesScrollArea"));
    // The content takes the width of the scroll area instead of its own preferred width. With the
    // horizontal bar off, the long labels wrap and the page scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area itself out of the Tab order, so Tab goes from control to control.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    // Made without a parent; the scroll area takes ownership in setWidget() at the end of this
    // method.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("preferencesContent"));
    auto* layout = new QVBoxLayout(content);
    const QFont caption = ui::captionFont(q->font());

    // The section and the names of the languages read the same in every language: whoever cannot
    // read the current one still finds the way back.
    languageSection = new QGroupBox(QStringLiteral("Taal / Language"), content);
    languageSection->setObjectName(QStringLiteral("preferencesLanguageSection"));
    auto* languageLayout = new QVBoxLayout(languageSection);
    languagePicker = new QComboBox(languageSection);
    languagePicker->setObjectName(QStringLiteral("preferencesLanguagePicker"));
    languagePicker->setAccessibleName(QStringLiteral("Taal / Language"));
    languagePicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Each item carries its language as data. Reading and selecting go through that data, so the
    // items can change order without touching the other methods.
    languagePicker->addItem(QStringLiteral("Origineel"), QVariant::fromValue(LanguageChoice::Language::original));
    languagePicker->addItem(QStringLiteral("English"), QVariant::fromValue(LanguageChoice::Language::english));
    languagePicker->addItem(QStringLiteral("System"), QVariant::fromValue(LanguageChoice::Language::system));
    languageLayout->addWidget(languagePicker, 0, Qt::AlignLeft);
    layout->addWidget(languageSection);

    terminalSection = new QGroupBox(content);
    terminalSection->setObjectName(QStringLiteral("preferencesTerminalSection"));
    auto* terminalLayout = new QVBoxLayout(terminalSection);

    noTerminalsLabel = ui::makeLabel(QStringLiteral("preferencesNoTerminalsLabel"), QString(), terminalSection);
    setSecondary(noTerminalsLabel);
    terminalLayout->addWidget(noTerminalsLabel);

    // The picker and its label share one widget, so refreshTerminals() can hide both together when
    // there are no terminals.
    pickerRow = new QWidget(terminalSection);
    pickerRow->setObjectName(QStringLiteral("preferencesTerminalPickerRow"));
    auto* pickerLayout = new QFormLayout(pickerRow);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    terminalPicker = new QComboBox(pickerRow);
    terminalPicker->setObjectName(QStringLiteral("preferencesTerminalPicker"));
    terminalPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pickerLabel = ui::makeLabel(QStringLiteral("preferencesTerminalPickerLabel"), QString(), pickerRow);
    // The mnemonic in the label's text moves the focus to its buddy, the picker.
    pickerLabel->setBuddy(terminalPicker);
    pickerLayout->addRow(pickerLabel, terminalPicker);
    terminalLayout->addWidget(pickerRow);

    selectedTerminalLabel =
        ui::makeLabel(QStringLiteral("preferencesSelectedTerminalLabel"), QString(), terminalSection);
    selectedTerminalLabel->setFont(caption);
    setSecondary(selectedTerminalLabel);
    terminalLayout->addWidget(selectedTerminalLabel);

    reloadButton = new QPushButton(terminalSection);
    reloadButton->setObjectName(QStringLiteral("preferencesReloadTerminalsButton"));
    // Push buttons in a dialog are auto-default, which would let Enter start a reload from
    // elsewhere in the dialog.
    reloadButton->setAutoDefault(false);
    terminalLayout->addWidget(reloadButton, 0, Qt::AlignLeft);

    // Rich text is asked for because explanationText() contains HTML tags.
    explanationLabel =
        ui::makeLabel(QStringLiteral("preferencesExplanationLabel"), QString(), terminalSection, Qt::RichText);
    explanationLabel->setFont(caption);
    explanationLabel->setWordWrap(true);
    setSecondary(explanationLabel);
    terminalLayout->addWidget(explanationLabel);
    layout->addWidget(terminalSection);

    filesSection = new QGroupBox(content);
    filesSection->setObjectName(QStringLiteral("preferencesFilesSection"));
    auto* filesLayout = new QFormLayout(filesSection);
    configPathLabel = makeValue(QStringLiteral("preferencesConfigPathLabel"), filesSection);
    knownHostsPathLabel = makeValue(QStringLiteral("preferencesKnownHostsPathLabel"), filesSection);
    entryCountLabel = makeValue(QStringLiteral("preferencesKnownHostsEntryCountLabel"), filesSection);
    configPathCaption = ui::makeLabel(QStringLiteral("preferencesConfigPathCaption"), QString(), filesSection);
    knownHostsPathCaption = ui::makeLabel(QStringLiteral("preferencesKnownHostsPathCaption"), QString(), filesSection);
    entryCountCaption =
        ui::makeLabel(QStringLiteral("preferencesKnownHostsEntryCountCaption"), QString(), filesSection);
    filesLayout->addRow(configPathCaption, configPathLabel);
    filesLayout->addRow(knownHostsPathCaption, knownHostsPathLabel);
    filesLayout->addRow(entryCountCaption, entryCountLabel);
    layout->addWidget(filesSection);

    savingSection = new QGroupBox(content);
    savingSection->setObjectName(QStringLiteral("preferencesSavingSection"));
    auto* savingLayout = new QVBoxLayout(savingSection);
    keepLayoutBox = new QCheckBox(savingSection);
    keepLayoutBox->setObjectName(QStringLiteral("preferencesKeepLayoutCheckBox"));
    savingLayout->addWidget(keepLayoutBox);
    keepLayoutNote = ui::makeLabel(QStringLiteral("preferencesKeepLayoutNote"), QString(), savingSection);
    keepLayoutNote->setFont(caption);
    keepLayoutNote->setWordWrap(true);
    setSecondary(keepLayoutNote);
    savingLayout->addWidget(keepLayoutNote);
    previewBox = new QCheckBox(savingSection);
    previewBox->setObjectName(QStringLiteral("preferencesPreviewBeforeSaveCheckBox"));
    savingLayout->addWidget(previewBox);
    layout->addWidget(savingSection);

    backupSection = new QGroupBox(content);
    backupSection->setObjectName(QStringLiteral("preferencesBackupSection"));
    auto* backupLayout = new QVBoxLayout(backupSection);
    backupPathLabel = makeValue(QStringLiteral("preferencesLastBackupLabel"), backupSection);
    backupPathLabel->setFont(caption);
    setSecondary(backupPathLabel);
    backupLayout->addWidget(backupPathLabel);
    backupTimeLabel = makeValue(QStringLiteral("preferencesLastBackupTimeLabel"), backupSection);
    backupTimeLabel->setFont(caption);
    setSecondary(backupTimeLabel);
    backupLayout->addWidget(backupTimeLabel);
    backupLayout->addWidget(new BackupRetentionEditor(viewModel->userDefaults(), backupSection));
    layout->addWidget(backupSection);

    // Takes up the spare height, so the sections stay together at the top.
    layout->addStretch(1);
    // Called after the content has its layout, which QScrollArea needs to size and show it
    // properly.
    scroll->setWidget(content);
}

// Sets the texts that do not depend on a value. It can run any number of times after build(). The
// language section is left out because its texts are the same in every language.
void PreferencesView::Private::retranslateUi() {
    terminalSection->setTitle(PreferencesView::tr("Terminal app"));
    noTerminalsLabel->setText(PreferencesView::tr("Geen ondersteunde terminal apps gevonden."));
    terminalPicker->setAccessibleDescription(PreferencesView::tr("Terminal app that Connect opens"));
    pickerLabel->setText(PreferencesView::tr("Gebruik voor &connect"));
    reloadButton->setText(PreferencesView::tr("&Herlaad terminal lijst"));
    explanationLabel->setText(explanationText());
    filesSection->setTitle(PreferencesView::tr("Bestanden"));
    configPathCaption->setText(PreferencesView::tr("SSH config"));
    knownHostsPathCaption->setText(PreferencesView::tr("Known hosts"));
    entryCountCaption->setText(PreferencesView::tr("Known hosts entries"));
    savingSection->setTitle(PreferencesView::tr("Opslaan"));
    keepLayoutBox->setText(PreferencesView::tr("Opmaak &behouden bij opslaan"));
    keepLayoutNote->setText(PreferencesView::tr("Alleen gewijzigde blokken krijgen de standaardopmaak. Uit: elke "
                                                "save herschrijft het hele bestand, zoals File → Normaliseer "
                                                "opmaak."));
    previewBox->setText(PreferencesView::tr("&Toon wijzigingen voor opslaan"));
    backupSection->setTitle(PreferencesView::tr("Laatste backup"));
}

void PreferencesView::Private::refreshLanguage() {
    const QScopedValueRollback guard(syncing, true);
    // findData() returns -1 for a language that has no item, and the picker then shows no
    // selection.
    languagePicker->setCurrentIndex(
        languagePicker->findData(QVariant::fromValue(viewModel->languageChoice().language())));
}

void PreferencesView::Private::languageChosen(int index) {
    if (syncing || index < 0)
        return;
    viewModel->languageChoice().select(languagePicker->itemData(index).value<LanguageChoice::Language>());
}

// Rebuilds the terminal section from the view model: either the note that none were found, or the
// picker with the current choice.
void PreferencesView::Private::refreshTerminals() {
    const QList<TerminalApp>& apps = viewModel->availableTerminalApps();
    noTerminalsLabel->setVisible(apps.isEmpty());
    pickerRow->setVisible(!apps.isEmpty());
    {
        // The guard covers clearing, filling and selecting, and ends with this block.
        const QScopedValueRollback guard(syncing, true);
        terminalPicker->clear();
        for (const TerminalApp& app : apps)
            terminalPicker->addItem(app.displayName, app.appId);
        // Selection goes by app id and not by position, so it survives a list in another order. An
        // id that is not in the list gives -1, which leaves the picker without a selection.
        terminalPicker->setCurrentIndex(terminalPicker->findData(viewModel->selectedTerminalAppId()));
    }
    const std::optional<TerminalApp> selected = viewModel->selectedTerminalApp();
    // Without a selected app the line is hidden and its text cleared, so no earlier name stays
    // behind.
    selectedTerminalLabel->setVisible(!apps.isEmpty() && selected.has_value());
    selectedTerminalLabel->setText(selected ? PreferencesView::tr("Geselecteerd: %1").arg(selected->displayName)
                                            : QString());
}

void PreferencesView::Private::terminalChosen(int index) {
    if (syncing || index < 0)
        return;
    // The id is copied out of the item first, since a change signal may refill the picker during
    // this call. If the view model keeps the app at index 0 after the user picks index 2, the
    // refresh below puts the picker back on 0.
    viewModel->selectTerminal(terminalPicker->itemData(index).toString());
    // The editor state decides whether the choice is taken; show what it holds now.
    refreshTerminals();
}

// Called from the constructor alone, so the paths shown are those in use when the page was made.
void PreferencesView::Private::refreshFiles() {
    configPathLabel->setText(viewModel->fileService().configPath());
    knownHostsPathLabel->setText(viewModel->fileService().knownHostsPath());
}

void PreferencesView::Private::refreshEntryCount() {
    // The default QLocale groups the digits: 1234 reads as "1,234" in US English.
    entryCountLabel->setText(QLocale().toString(viewModel->knownHostsEntryCount()));
}

// An empty path hides the section. If the path is set but the file is gone, lastModified() is
// invalid: the path stays visible and the time line is hidden.
void PreferencesView::Private::refreshBackup() {
    const QString& path = viewModel->lastBackupPath();
    backupPathLabel->setText(path);
    // When the backup was made, in the words and the format of the chosen language.
    const QDateTime made = path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
    backupTimeLabel->setText(
        made.isValid() ? PreferencesView::tr("Gemaakt op %1").arg(QLocale().toString(made, QLocale::LongFormat))
                       : QString());
    backupTimeLabel->setVisible(made.isValid());
    backupSection->setVisible(!path.isEmpty());
}

PreferencesDialog::PreferencesDialog(SSHConfigViewModel* viewModel, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("preferencesDialog"));
    // The main window stays usable while the preferences are open.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // The content has a fixed size; the dialog adds only the style's own margins around it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* view = new PreferencesView(viewModel, this);
    view->setFixedSize(contentSize);
    layout->addWidget(view);
    // Not every window manager draws a close box on a dialog; Escape closes it too (QDialog::reject).
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("preferencesButtons"));
    // The button belongs to the button box; the pointer is kept so that retranslateUi() can rename
    // it. It must be set before the call at the end of this constructor.
    m_closeButton = buttons->button(QDialogButtonBox::Close);
    m_closeButton->setObjectName(QStringLiteral("preferencesCloseButton"));
    // Close has the reject role in a QDialogButtonBox, so a click arrives as rejected and takes
    // the same path as Escape.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    retranslateUi();
}

// Covers the dialog's own texts; the page inside receives the language change itself and updates
// its own.
void PreferencesDialog::retranslateUi() {
    setWindowTitle(tr("Preferences"));
    m_closeButton->setAccessibleName(tr("Close preferences"));
}

void PreferencesDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    // The base class still gets the event, whatever its type, for its own handling.
    QDialog::changeEvent(event);
}
