#include "preferences_view.h"

#include "ssh_config_view_model.h"
#include "ui_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

void setSecondary(QLabel* label) {
    ui::styleSecondaryLabel(label, label->font());
}

QLabel* makeValue(const QString& objectName, QWidget* parent) {
    QLabel* label = ui::makeLabel(objectName, QString(), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString PreferencesView::explanationText() {
#if defined(Q_OS_MACOS)
    return QStringLiteral("Voor Terminal, iTerm2 en Warp start de app direct <code>ssh</code>. Voor andere terminals "
                          "opent de app en zet hij het ssh-commando op je klembord.");
#else
    return QStringLiteral("Voor GNOME Terminal, Konsole, xfce4-terminal, xterm, kitty, Alacritty, WezTerm, foot, Tilix "
                          "en Terminator start de app direct <code>ssh</code>. Voor andere terminals opent de app en "
                          "zet hij het ssh-commando op je klembord.");
#endif
}

struct PreferencesView::Private {
    PreferencesView* q = nullptr;
    SSHConfigViewModel* viewModel = nullptr;

    QLabel* noTerminalsLabel = nullptr;
    QWidget* pickerRow = nullptr;
    QComboBox* terminalPicker = nullptr;
    QLabel* selectedTerminalLabel = nullptr;
    QPushButton* reloadButton = nullptr;
    QLabel* configPathLabel = nullptr;
    QLabel* knownHostsPathLabel = nullptr;
    QLabel* entryCountLabel = nullptr;
    QGroupBox* backupSection = nullptr;
    QLabel* backupPathLabel = nullptr;
    QCheckBox* keepLayoutBox = nullptr;
    QCheckBox* previewBox = nullptr;

    bool syncing = false;

    void build();
    void refreshTerminals();
    void refreshFiles();
    void refreshEntryCount();
    void refreshBackup();
    void terminalChosen(int index);
};

PreferencesView::PreferencesView(SSHConfigViewModel* viewModel, QWidget* parent) : QWidget(parent), d(new Private) {
    d->q = this;
    d->viewModel = viewModel;
    setObjectName(QStringLiteral("preferencesView"));
    d->build();

    connect(viewModel, &SSHConfigViewModel::availableTerminalAppsChanged, this, [this] { d->refreshTerminals(); });
    connect(viewModel, &SSHConfigViewModel::selectedTerminalAppIdChanged, this, [this] { d->refreshTerminals(); });
    connect(viewModel, &SSHConfigViewModel::knownHostsEntryCountChanged, this, [this] { d->refreshEntryCount(); });
    connect(viewModel, &SSHConfigViewModel::lastBackupPathChanged, this, [this] { d->refreshBackup(); });
    connect(d->terminalPicker, &QComboBox::activated, this, [this](int index) { d->terminalChosen(index); });
    connect(d->reloadButton, &QPushButton::clicked, viewModel, &SSHConfigViewModel::refreshTerminalApps);
    d->keepLayoutBox->setChecked(viewModel->keepsConfigLayout());
    connect(d->keepLayoutBox, &QCheckBox::toggled, viewModel, &SSHConfigViewModel::setKeepsConfigLayout);
    d->previewBox->setChecked(viewModel->showsChangesBeforeSaving());
    connect(d->previewBox, &QCheckBox::toggled, viewModel, &SSHConfigViewModel::setShowsChangesBeforeSaving);

    d->refreshTerminals();
    d->refreshFiles();
    d->refreshEntryCount();
    d->refreshBackup();
}

PreferencesView::~PreferencesView() = default;

void PreferencesView::Private::build() {
    auto* outer = new QVBoxLayout(q);
    outer->setContentsMargins(0, 0, 0, 0);
    // Long home paths must not push the window wider than its fixed size.
    auto* scroll = new QScrollArea(q);
    scroll->setObjectName(QStringLiteral("preferencesScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("preferencesContent"));
    auto* layout = new QVBoxLayout(content);
    const QFont caption = ui::captionFont(q->font());

    auto* terminalSection = new QGroupBox(QStringLiteral("Terminal app"), content);
    terminalSection->setObjectName(QStringLiteral("preferencesTerminalSection"));
    auto* terminalLayout = new QVBoxLayout(terminalSection);

    noTerminalsLabel = ui::makeLabel(QStringLiteral("preferencesNoTerminalsLabel"),
                                     QStringLiteral("Geen ondersteunde terminal apps gevonden."), terminalSection);
    setSecondary(noTerminalsLabel);
    terminalLayout->addWidget(noTerminalsLabel);

    pickerRow = new QWidget(terminalSection);
    pickerRow->setObjectName(QStringLiteral("preferencesTerminalPickerRow"));
    auto* pickerLayout = new QFormLayout(pickerRow);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    terminalPicker = new QComboBox(pickerRow);
    terminalPicker->setObjectName(QStringLiteral("preferencesTerminalPicker"));
    terminalPicker->setAccessibleDescription(QStringLiteral("Terminal app that Connect opens"));
    terminalPicker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* pickerLabel = ui::makeLabel(QStringLiteral("preferencesTerminalPickerLabel"),
                                      QStringLiteral("Gebruik voor &connect"), pickerRow);
    pickerLabel->setBuddy(terminalPicker);
    pickerLayout->addRow(pickerLabel, terminalPicker);
    terminalLayout->addWidget(pickerRow);

    selectedTerminalLabel =
        ui::makeLabel(QStringLiteral("preferencesSelectedTerminalLabel"), QString(), terminalSection);
    selectedTerminalLabel->setFont(caption);
    setSecondary(selectedTerminalLabel);
    terminalLayout->addWidget(selectedTerminalLabel);

    reloadButton = new QPushButton(QStringLiteral("&Herlaad terminal lijst"), terminalSection);
    reloadButton->setObjectName(QStringLiteral("preferencesReloadTerminalsButton"));
    reloadButton->setAutoDefault(false);
    terminalLayout->addWidget(reloadButton, 0, Qt::AlignLeft);

    auto* explanation =
        ui::makeLabel(QStringLiteral("preferencesExplanationLabel"), explanationText(), terminalSection, Qt::RichText);
    explanation->setFont(caption);
    explanation->setWordWrap(true);
    setSecondary(explanation);
    terminalLayout->addWidget(explanation);
    layout->addWidget(terminalSection);

    auto* filesSection = new QGroupBox(QStringLiteral("Bestanden"), content);
    filesSection->setObjectName(QStringLiteral("preferencesFilesSection"));
    auto* filesLayout = new QFormLayout(filesSection);
    configPathLabel = makeValue(QStringLiteral("preferencesConfigPathLabel"), filesSection);
    knownHostsPathLabel = makeValue(QStringLiteral("preferencesKnownHostsPathLabel"), filesSection);
    entryCountLabel = makeValue(QStringLiteral("preferencesKnownHostsEntryCountLabel"), filesSection);
    filesLayout->addRow(QStringLiteral("SSH config"), configPathLabel);
    filesLayout->addRow(QStringLiteral("Known hosts"), knownHostsPathLabel);
    filesLayout->addRow(QStringLiteral("Known hosts entries"), entryCountLabel);
    layout->addWidget(filesSection);

    auto* savingSection = new QGroupBox(QStringLiteral("Opslaan"), content);
    savingSection->setObjectName(QStringLiteral("preferencesSavingSection"));
    auto* savingLayout = new QVBoxLayout(savingSection);
    keepLayoutBox = new QCheckBox(QStringLiteral("Opmaak &behouden bij opslaan"), savingSection);
    keepLayoutBox->setObjectName(QStringLiteral("preferencesKeepLayoutCheckBox"));
    savingLayout->addWidget(keepLayoutBox);
    auto* keepLayoutNote =
        ui::makeLabel(QStringLiteral("preferencesKeepLayoutNote"),
                      QStringLiteral("Alleen gewijzigde blokken krijgen de standaardopmaak. Uit: elke "
                                     "save herschrijft het hele bestand, zoals File → Normaliseer "
                                     "opmaak."),
                      savingSection);
    keepLayoutNote->setFont(caption);
    keepLayoutNote->setWordWrap(true);
    setSecondary(keepLayoutNote);
    savingLayout->addWidget(keepLayoutNote);
    previewBox = new QCheckBox(QStringLiteral("&Toon wijzigingen voor opslaan"), savingSection);
    previewBox->setObjectName(QStringLiteral("preferencesPreviewBeforeSaveCheckBox"));
    savingLayout->addWidget(previewBox);
    layout->addWidget(savingSection);

    backupSection = new QGroupBox(QStringLiteral("Laatste backup"), content);
    backupSection->setObjectName(QStringLiteral("preferencesBackupSection"));
    auto* backupLayout = new QVBoxLayout(backupSection);
    backupPathLabel = makeValue(QStringLiteral("preferencesLastBackupLabel"), backupSection);
    backupPathLabel->setFont(caption);
    setSecondary(backupPathLabel);
    backupLayout->addWidget(backupPathLabel);
    layout->addWidget(backupSection);

    layout->addStretch(1);
    scroll->setWidget(content);
}

void PreferencesView::Private::refreshTerminals() {
    const QList<TerminalApp>& apps = viewModel->availableTerminalApps();
    noTerminalsLabel->setVisible(apps.isEmpty());
    pickerRow->setVisible(!apps.isEmpty());
    {
        const QScopedValueRollback guard(syncing, true);
        terminalPicker->clear();
        for (const TerminalApp& app : apps)
            terminalPicker->addItem(app.displayName, app.appId);
        terminalPicker->setCurrentIndex(terminalPicker->findData(viewModel->selectedTerminalAppId()));
    }
    const std::optional<TerminalApp> selected = viewModel->selectedTerminalApp();
    selectedTerminalLabel->setVisible(!apps.isEmpty() && selected.has_value());
    selectedTerminalLabel->setText(selected ? QStringLiteral("Geselecteerd: ") + selected->displayName : QString());
}

void PreferencesView::Private::terminalChosen(int index) {
    if (syncing || index < 0)
        return;
    viewModel->selectTerminal(terminalPicker->itemData(index).toString());
    // The editor state decides whether the choice is taken; show what it holds now.
    refreshTerminals();
}

void PreferencesView::Private::refreshFiles() {
    configPathLabel->setText(viewModel->fileService().configPath());
    knownHostsPathLabel->setText(viewModel->fileService().knownHostsPath());
}

void PreferencesView::Private::refreshEntryCount() {
    entryCountLabel->setText(QString::number(viewModel->knownHostsEntryCount()));
}

void PreferencesView::Private::refreshBackup() {
    const QString& path = viewModel->lastBackupPath();
    backupPathLabel->setText(path);
    backupSection->setVisible(!path.isEmpty());
}

PreferencesDialog::PreferencesDialog(SSHConfigViewModel* viewModel, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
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
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("preferencesCloseButton"));
    close->setAccessibleName(QStringLiteral("Close preferences"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
