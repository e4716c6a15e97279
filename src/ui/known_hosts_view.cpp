// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_view.h"

#include "known_hosts_item_delegate.h"
#include "known_hosts_list_model.h"
#include "ssh_config_view_model.h"
#include "text.h"
#include "ui_style.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace {

void setSecondary(QLabel* label, const QFont& font) {
    ui::styleSecondaryLabel(label, font);
}

// The toggle's title from the editor state with an access key that the pane's other buttons, its
// Marker field and the menu bar (M, C, S, R; F, H, V, E) leave free: "C&omment Out", "&Uncomment".
QString withAccessKey(QString title) {
    // The a belongs to the button that removes all keys of a host ("&alle"). A further access key
    // in the pane has to be added here, or the toggle may claim the same letter.
    static const QString taken = QStringLiteral("mcsrfhvea");
    // In "Comment" the C is taken and the o is free; in "Uncomment" the U is free at once. A title
    // without a free letter comes back as it was, without an access key.
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i).isLetter() && !taken.contains(title.at(i).toLower())) {
            title.insert(i, u'&');
            break;
        }
    }
    return title;
}

// An icon and a text side by side, like a labelled symbol; the text label is `objectName` + "Text".
QWidget* makeIconLabel(const QString& objectName, const QIcon& icon, const QFont& font, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(objectName);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The icon is as high as a line of the text beside it, so the two grow together with the font.
    const int size = QFontMetrics(font).height();
    auto* iconLabel = new QLabel(box);
    iconLabel->setObjectName(objectName + QStringLiteral("Icon"));
    iconLabel->setPixmap(icon.pixmap(size, size));
    // Empty until retranslateUi() fills it; buildDetail() finds the label again by this name.
    auto* textLabel = ui::makeLabel(objectName + QStringLiteral("Text"), QString(), box);
    setSecondary(textLabel, font);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    return box;
}

} // namespace

// Holds the view's widgets and carries changes between them and the view model. What the user does
// is written to the view model; its change signals come back to the refresh methods, which read
// its state anew and put it in the widgets. Widgets also signal changes made by code, so writes to
// the search field, the selection and the marker picker run with `syncing` set, and their handlers
// check it. build() has to run first, because the other methods use the widget pointers unchecked.
struct KnownHostsView::Private {
    // Gives this plain struct a tr() in the translation context of KnownHostsView. The macro ends
    // in a private section, which is why `public:` follows.
    Q_DECLARE_TR_FUNCTIONS(KnownHostsView)

public:
    KnownHostsView* q = nullptr;
    // Dereferenced without a check in the methods below, so it has to outlive the view.
    SSHConfigViewModel* viewModel = nullptr;

    // The widgets are created by build() and owned by their Qt parents; nothing here deletes them.
    QLineEdit* searchField = nullptr;
    QLabel* countLabel = nullptr;
    QSplitter* splitter = nullptr;
    QListView* list = nullptr;
    KnownHostsListModel* model = nullptr;
    QLabel* emptyResultLabel = nullptr;
    QLabel* placeholderTitle = nullptr;
    QLabel* placeholderDescription = nullptr;

    QStackedWidget* detailStack = nullptr;
    QWidget* placeholder = nullptr;
    QScrollArea* detailScroll = nullptr;
    QLabel* hostsLabel = nullptr;
    QLabel* matchedNameLabel = nullptr;
    QLabel* keyTypeLabel = nullptr;
    QLabel* keySizeLabel = nullptr;
    QLabel* usedByLabel = nullptr;
    QLineEdit* fingerprintField = nullptr;
    QPushButton* copyFingerprintButton = nullptr;
    QLabel* hostsHeading = nullptr;
    QLabel* fingerprintHeading = nullptr;
    // For the hashed and commented labels the box is what gets shown or hidden, and the text label
    // inside it is what gets translated.
    QWidget* hashedLabel = nullptr;
    QLabel* hashedText = nullptr;
    QWidget* commentedLabel = nullptr;
    QLabel* commentedText = nullptr;
    QLabel* markerLabel = nullptr;
    QComboBox* markerPicker = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* commentButton = nullptr;
    QPushButton* findOrCreateButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* removeHostKeysButton = nullptr;
    QWidget* commentSection = nullptr;
    QLabel* commentHeading = nullptr;
    QLabel* commentLabel = nullptr;

    QWidget* errorSection = nullptr;
    QLabel* errorHeading = nullptr;
    QListView* errorList = nullptr;
    QStringListModel* errorModel = nullptr;

    // Sets the texts of the list's context menu in the current language.
    std::function<void()> retranslateMenu;

    // Set while the view writes back what the editor state told it, so that no signal of ours
    // turns into a write to the editor state.
    bool syncing = false;

    // The list model follows the editor state's record signals by itself. Connected once before the
    // model (on) and once after it (off), so that the selection changes its row changes cause are
    // not taken for the user's.
    void markListUpdates(bool on) {
        // Qt calls slots in the order they were connected: the flag goes up, the model changes its
        // rows, the flag comes down. These are the same five signals the model's constructor
        // connects to. If the model followed another one that is not listed here, a selection lost
        // with its row would be written to the view model as a user's choice.
        const auto set = [this, on] { syncing = on; };
        QObject::connect(viewModel, &SSHConfigViewModel::knownHostsRecordInserted, q, set);
        QObject::connect(viewModel, &SSHConfigViewModel::knownHostsRecordRemoved, q, set);
        QObject::connect(viewModel, &SSHConfigViewModel::knownHostsRecordChanged, q, set);
        QObject::connect(viewModel, &SSHConfigViewModel::knownHostsRecordsReset, q, set);
        QObject::connect(viewModel, &SSHConfigViewModel::knownHostsSearchTextChanged, q, set);
    }

    void build();
    QWidget* buildPlaceholder();
    QWidget* buildDetail();
    QWidget* buildErrorSection();
    void connectSignals();
    void retranslateUi();

    // The refresh methods take no arguments and read the view model anew, so a second call with
    // nothing changed gives the same result.
    void refreshSearchText();
    void refreshCount();
    void refreshList();
    void syncListSelection();
    void refreshDetail();
    void refreshParseErrors();

    // Handlers for what the user does; the first two return at once while `syncing` is set.
    void listSelectionChanged();
    void markerChosen(int index);
    void askToRemoveHostKeys();
};

namespace {
// Declared ahead because the constructor calls it and the definition stands at the end. The
// function it returns sets the menu's texts.
std::function<void()> installEntryListKeysAndMenu(KnownHostsView* view, SSHConfigViewModel* viewModel);
} // namespace

// The order of these calls matters. connectSignals() needs the widgets and the list's selection
// model, the menu finds the list and search field by object name, and its text function has to be
// stored before retranslateUi() calls it. refreshList() picks up an entry that was selected before
// this view existed.
KnownHostsView::KnownHostsView(SSHConfigViewModel* viewModel, QWidget* parent) : QWidget(parent), d(new Private) {
    d->q = this;
    d->viewModel = viewModel;
    setObjectName(QStringLiteral("knownHostsView"));
    d->build();
    d->connectSignals();
    d->retranslateMenu = installEntryListKeysAndMenu(this, viewModel);
    d->refreshSearchText();
    d->refreshList();
    d->retranslateUi(); // also fills the count, the detail pane and the rejected lines
}

KnownHostsView::~KnownHostsView() = default;

// Qt sends this event when a translator is installed or removed. The texts already in the widgets
// do not change by themselves.
void KnownHostsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        d->retranslateUi();
    QWidget::changeEvent(event);
}

// Serves as the first fill and for a switch of language: widgets are built with empty texts, so a
// new one that shows a fixed text needs a line here.
void KnownHostsView::Private::retranslateUi() {
    searchField->setPlaceholderText(tr("Search known_hosts"));
    searchField->setAccessibleName(tr("Search known_hosts"));
    searchField->setAccessibleDescription(
        tr("Filters the entries by host (hashed ones too), key type, marker, comment or a pasted SHA256 fingerprint"));
    list->setAccessibleName(tr("Known hosts entries"));
    model->retranslate();
    emptyResultLabel->setText(tr("Geen known_hosts entries gevonden voor deze zoekopdracht."));

    placeholderTitle->setText(tr("Geen known_hosts entry geselecteerd"));
    placeholderDescription->setText(tr("Selecteer links een known_hosts entry om acties uit te voeren."));

    hostsHeading->setText(tr("Host(s)"));
    hashedText->setText(tr("Hashed"));
    commentedText->setText(tr("Commented out"));
    fingerprintHeading->setText(tr("Fingerprint"));
    fingerprintField->setAccessibleName(tr("Fingerprint"));
    copyFingerprintButton->setText(tr("Kopieer"));
    copyFingerprintButton->setAccessibleName(tr("Copy fingerprint"));
    markerLabel->setText(tr("&Marker"));
    // Item 0 is the choice without a marker. The others are matched by the raw value they carry
    // and not by their place in the picker. Renaming items leaves the current index alone, so
    // markerChosen() is not called.
    markerPicker->setItemText(0, tr("None"));
    for (int at = 1; at < markerPicker->count(); ++at) {
        if (const std::optional<KnownHostMarker> marker =
                knownHostMarkerFromRawValue(markerPicker->itemData(at).toString()))
            markerPicker->setItemText(at, userLabel(*marker));
    }
    connectButton->setText(tr("&Connect"));
    connectButton->setAccessibleName(tr("Connect to entry"));
    findOrCreateButton->setText(tr("Find/Create &SSH Host"));
    findOrCreateButton->setAccessibleDescription(tr("Selects the SSH config host for this entry, or adds one"));
    removeButton->setText(tr("&Remove"));
    removeButton->setAccessibleName(tr("Remove entry"));
    removeButton->setAccessibleDescription(tr("Removes the entry from known_hosts"));
    removeHostKeysButton->setText(tr("Verwijder &alle sleutels van host…"));
    removeHostKeysButton->setAccessibleDescription(
        tr("Removes every key ssh would use for a host name, as ssh-keygen -R does"));
    commentHeading->setText(tr("Comment"));

    errorHeading->setText(tr("Known Hosts parsefouten"));
    errorList->setAccessibleName(tr("Known Hosts parsefouten"));

    // Empty when the menu could not be set up, and calling an empty std::function throws.
    if (retranslateMenu)
        retranslateMenu();
    // These texts are composed from counts, the selected entry and the rejected lines, so they
    // have to be put together again.
    refreshCount();
    refreshDetail();
    refreshParseErrors();
}

// Connects none of the widgets' own signals: connectSignals() runs later, so what the widgets emit
// while they are filled here reaches no handler.
void KnownHostsView::Private::build() {
    auto* layout = new QVBoxLayout(q);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    searchField = new QLineEdit(q);
    searchField->setObjectName(QStringLiteral("knownHostsSearchField"));
    searchField->setClearButtonEnabled(true);
    countLabel = ui::makeLabel(QStringLiteral("knownHostsCountLabel"), QString(), q);
    setSecondary(countLabel, ui::captionFont(q->font()));
    header->addWidget(searchField, 1);
    header->addWidget(countLabel, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    splitter = new QSplitter(Qt::Horizontal, q);
    splitter->setObjectName(QStringLiteral("knownHostsSplitter"));
    // Dragging the splitter stops at a pane's minimum size instead of hiding the pane.
    splitter->setChildrenCollapsible(false);

    list = new QListView(splitter);
    list->setObjectName(QStringLiteral("knownHostsList"));
    list->setMinimumSize(240, 200);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view measures one row and takes its height for the others. That holds because the
    // delegate's height depends on the font and not on the entry; a delegate with varying heights
    // would need this off.
    list->setUniformItemSizes(true);
    list->setLayoutMode(QListView::SinglePass);
    // The delegate elides texts to the row's width, so there is nothing to scroll to sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The model has to be created between the two calls, since its constructor makes the
    // connections that the flag must enclose.
    markListUpdates(true);
    model = new KnownHostsListModel(viewModel, list);
    markListUpdates(false);
    list->setModel(model);
    list->setItemDelegate(new KnownHostsItemDelegate(list));

    // The list and, when a search finds nothing, a line that says so in its place.
    auto* listPane = new QWidget(splitter);
    listPane->setObjectName(QStringLiteral("knownHostsListPane"));
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    emptyResultLabel = ui::makeLabel(QStringLiteral("knownHostsEmptyResultLabel"), QString(), listPane);
    emptyResultLabel->setWordWrap(true);
    setSecondary(emptyResultLabel, q->font());
    // refreshCount() decides when it shows.
    emptyResultLabel->setVisible(false);
    listLayout->addWidget(emptyResultLabel);
    // The list was created inside the splitter; moving it into the pane leaves the splitter with
    // two children, this pane and the detail stack.
    list->setParent(listPane);
    listLayout->addWidget(list, 1);

    detailStack = new QStackedWidget(splitter);
    detailStack->setObjectName(QStringLiteral("knownHostsDetailStack"));
    detailStack->setMinimumSize(280, 200);
    placeholder = buildPlaceholder();
    detailStack->addWidget(placeholder);
    detailStack->addWidget(buildDetail());

    // Both are children of the splitter already. Adding them moves them to the end in this order,
    // so in the stretch factors index 0 is the list pane and 1 the detail stack.
    splitter->addWidget(listPane);
    splitter->addWidget(detailStack);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    errorSection = buildErrorSection();
    layout->addWidget(errorSection);
}

// The page for when no entry is selected. The stretches above and below keep the icon and its
// texts in the vertical middle.
QWidget* KnownHostsView::Private::buildPlaceholder() {
    auto* page = new QWidget(detailStack);
    page->setObjectName(QStringLiteral("knownHostsPlaceholder"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);

    auto* icon = new QLabel(page);
    icon->setObjectName(QStringLiteral("knownHostsPlaceholderIcon"));
    icon->setPixmap(ui::themedIcon(QStringLiteral("dialog-password"), QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);

    auto* title = placeholderTitle = ui::makeLabel(QStringLiteral("knownHostsPlaceholderTitle"), QString(), page);
    QFont titleFont = ui::headlineFont(q->font());
    // pointSizeF() is -1 for a font sized in pixels, which cannot be scaled this way, so 14 points
    // are used then. A headline of 10 points also gives 14, one of 11 gives 15.4.
    titleFont.setPointSizeF(titleFont.pointSizeF() > 0 ? titleFont.pointSizeF() * 1.4 : 14);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);

    auto* description = placeholderDescription =
        ui::makeLabel(QStringLiteral("knownHostsPlaceholderDescription"), QString(), page);
    setSecondary(description, q->font());
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);

    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addStretch(1);
    return page;
}

QWidget* KnownHostsView::Private::buildDetail() {
    detailScroll = new QScrollArea(detailStack);
    detailScroll->setObjectName(QStringLiteral("knownHostsDetailScroll"));
    // The page takes the viewport's width, which is what makes the word-wrapped labels break their
    // lines.
    detailScroll->setWidgetResizable(true);
    detailScroll->setFrameShape(QFrame::NoFrame);
    // The pane grows downwards with a larger font, never sideways; the scroll area itself is no stop
    // for the keyboard (its buttons and picker are).
    detailScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailScroll->setFocusPolicy(Qt::NoFocus);

    // Has no parent until setWidget() at the end of the method, where the scroll area takes
    // ownership.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("knownHostsDetail"));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(10);

    const QFont caption = ui::captionFont(q->font());

    hostsHeading = ui::makeLabel(QStringLiteral("knownHostsHostsHeading"), QString(), page);
    hostsHeading->setFont(ui::headlineFont(q->font()));
    layout->addWidget(hostsHeading);

    hostsLabel = ui::makeLabel(QStringLiteral("knownHostsHostsLabel"), QString(), page);
    hostsLabel->setWordWrap(true);
    hostsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(hostsLabel);

    matchedNameLabel = ui::makeLabel(QStringLiteral("knownHostsMatchedNameLabel"), QString(), page);
    matchedNameLabel->setWordWrap(true);
    // Shown as written: left to itself, a QLabel renders text that looks like markup.
    matchedNameLabel->setTextFormat(Qt::PlainText);
    setSecondary(matchedNameLabel, caption);
    layout->addWidget(matchedNameLabel);

    auto* facts = new QHBoxLayout;
    facts->setSpacing(14);
    keyTypeLabel = ui::makeLabel(QStringLiteral("knownHostsKeyTypeLabel"), QString(), page);
    keyTypeLabel->setWordWrap(true);
    setSecondary(keyTypeLabel, caption);
    const QColor secondary = ui::secondaryTextColor(q->palette());
    hashedLabel = makeIconLabel(QStringLiteral("knownHostsHashedLabel"), KnownHostsItemDelegate::lockIcon(secondary),
                                caption, page);
    // Relies on makeIconLabel() appending "Text" to the name. With another suffix this would be
    // null, and retranslateUi() dereferences it.
    hashedText = hashedLabel->findChild<QLabel*>(QStringLiteral("knownHostsHashedLabelText"));
    commentedLabel = makeIconLabel(QStringLiteral("knownHostsCommentedLabel"),
                                   KnownHostsItemDelegate::numberIcon(secondary), caption, page);
    commentedText = commentedLabel->findChild<QLabel*>(QStringLiteral("knownHostsCommentedLabelText"));
    facts->addWidget(hashedLabel);
    facts->addWidget(commentedLabel);
    // Keeps the labels at the left, also when one of the two is hidden.
    facts->addStretch(1);
    // The key type on a line of its own, so that a long one wraps whole instead of squeezing the row.
    layout->addWidget(keyTypeLabel);
    layout->addLayout(facts);

    // The fingerprint as ssh-keygen -l and ssh's host key warnings print it, to compare by eye.
    fingerprintHeading = ui::makeLabel(QStringLiteral("knownHostsFingerprintHeading"), QString(), page);
    setSecondary(fingerprintHeading, caption);
    layout->addWidget(fingerprintHeading);
    auto* fingerprintRow = new QHBoxLayout;
    fingerprintField = new QLineEdit(page);
    fingerprintField->setObjectName(QStringLiteral("knownHostsFingerprintField"));
    // A read-only field instead of a label lets the user select a long fingerprint and scroll
    // through it in a narrow pane.
    fingerprintField->setReadOnly(true);
    fingerprintField->setFont(ui::monospacedFont());
    fingerprintField->setMinimumWidth(120);
    copyFingerprintButton =
        new QPushButton(ui::themedIcon(QStringLiteral("edit-copy"), QStyle::SP_DialogSaveButton), QString(), page);
    copyFingerprintButton->setObjectName(QStringLiteral("knownHostsCopyFingerprintButton"));
    // In a dialog a push button is otherwise a candidate for the Enter key.
    copyFingerprintButton->setAutoDefault(false);
    fingerprintRow->addWidget(fingerprintField, 1);
    fingerprintRow->addWidget(copyFingerprintButton);
    layout->addLayout(fingerprintRow);
    keySizeLabel = ui::makeLabel(QStringLiteral("knownHostsKeySizeLabel"), QString(), page);
    keySizeLabel->setWordWrap(true);
    setSecondary(keySizeLabel, caption);
    layout->addWidget(keySizeLabel);
    usedByLabel = ui::makeLabel(QStringLiteral("knownHostsUsedByLabel"), QString(), page);
    usedByLabel->setWordWrap(true);
    usedByLabel->setTextFormat(Qt::PlainText);
    setSecondary(usedByLabel, caption);
    layout->addWidget(usedByLabel);

    auto* markerRow = new QHBoxLayout;
    markerLabel = ui::makeLabel(QStringLiteral("knownHostsMarkerLabel"), QString(), page);
    markerPicker = new QComboBox(page);
    markerPicker->setObjectName(QStringLiteral("knownHostsMarkerPicker"));
    // Stands for no marker and carries an empty string. refreshDetail() selects it by index 0, so
    // it has to stay first. The items after it carry a marker's raw value, which findData() looks
    // for.
    markerPicker->addItem(QString(), QString());
    for (KnownHostMarker marker : allKnownHostMarkers())
        markerPicker->addItem(QString(), rawValue(marker));
    // Makes the access key in the label's text move the focus to the picker.
    markerLabel->setBuddy(markerPicker);
    markerRow->addWidget(markerLabel);
    markerRow->addWidget(markerPicker);
    markerRow->addStretch(1);
    layout->addLayout(markerRow);

    // Two buttons a row: at a large font or a narrow pane all four stay whole.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(10);
    buttons->setVerticalSpacing(8);
    connectButton =
        new QPushButton(ui::themedIcon(QStringLiteral("utilities-terminal"), QStyle::SP_ComputerIcon), QString(), page);
    connectButton->setObjectName(QStringLiteral("knownHostsConnectButton"));
    commentButton = new QPushButton(page);
    commentButton->setObjectName(QStringLiteral("knownHostsCommentToggleButton"));
    findOrCreateButton = new QPushButton(page);
    findOrCreateButton->setObjectName(QStringLiteral("knownHostsFindOrCreateHostButton"));
    removeButton = new QPushButton(page);
    removeButton->setObjectName(QStringLiteral("knownHostsRemoveButton"));
    removeHostKeysButton = new QPushButton(page);
    removeHostKeysButton->setObjectName(QStringLiteral("knownHostsRemoveHostKeysButton"));
    // The destructive action looks the part; it still acts at once, as the other buttons do.
    ui::followPalette(removeButton, QPalette::ButtonText,
                      [](const QPalette& palette) { return ui::errorColor(palette, QPalette::Button); });
    // `at` / 2 is the row and `at` % 2 the column: the first four buttons fill rows 0 and 1, and
    // the fifth, at 4, starts row 2 in column 0 and spans both columns. One more button before it
    // would move it to column 1, where its span reaches into the stretch column.
    int at = 0;
    for (QPushButton* button : {connectButton, commentButton, findOrCreateButton, removeButton, removeHostKeysButton}) {
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The long one gets a row of its own.
        buttons->addWidget(button, at / 2, at % 2, 1, button == removeHostKeysButton ? 2 : 1);
        ++at;
    }
    // The empty third column takes the spare width, so the buttons are not spread across the pane.
    buttons->setColumnStretch(2, 1);
    layout->addLayout(buttons);

    commentSection = new QWidget(page);
    commentSection->setObjectName(QStringLiteral("knownHostsCommentSection"));
    auto* commentLayout = new QVBoxLayout(commentSection);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->setSpacing(4);
    commentHeading = ui::makeLabel(QStringLiteral("knownHostsCommentHeading"), QString(), page);
    setSecondary(commentHeading, caption);
    commentLabel = ui::makeLabel(QStringLiteral("knownHostsCommentLabel"), QString(), commentSection);
    commentLabel->setFont(caption);
    commentLabel->setWordWrap(true);
    commentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The heading was created on the page; the layout moves it into the section, so hiding the
    // section hides heading and text together.
    commentLayout->addWidget(commentHeading);
    commentLayout->addWidget(commentLabel);
    layout->addWidget(commentSection);

    layout->addStretch(1);
    detailScroll->setWidget(page);
    return detailScroll;
}

QWidget* KnownHostsView::Private::buildErrorSection() {
    auto* section = new QWidget(q);
    section->setObjectName(QStringLiteral("knownHostsParseErrorSection"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* divider = new QFrame(section);
    divider->setObjectName(QStringLiteral("knownHostsParseErrorDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    errorHeading = ui::makeLabel(QStringLiteral("knownHostsParseErrorHeading"), QString(), section);
    errorHeading->setFont(ui::headlineFont(q->font()));
    layout->addWidget(errorHeading);

    // A file can reject thousands of lines; a list view shows them without a widget per line.
    errorList = new QListView(section);
    errorList->setObjectName(QStringLiteral("knownHostsParseErrorList"));
    // Lets the view, and the height sum in refreshParseErrors(), take the first row's height for
    // the others.
    errorList->setUniformItemSizes(true);
    errorList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    errorList->setSelectionMode(QAbstractItemView::NoSelection);
    errorList->setFrameShape(QFrame::NoFrame);
    errorList->setFont(ui::captionFont(q->font()));
    QPalette palette = errorList->palette();
    // The list paints no background of its own, so its lines stand on the window's colour.
    palette.setColor(QPalette::Base, Qt::transparent);
    errorList->setPalette(palette);
    ui::followPalette(errorList, QPalette::Text, ui::warningOnWindow);
    errorModel = new QStringListModel(errorList);
    errorList->setModel(errorModel);
    layout->addWidget(errorList);
    return section;
}

// Runs after build(), and so after the model has made its own connections: on a signal they share,
// the model has updated its rows before these handlers read them.
void KnownHostsView::Private::connectSignals() {
    // textChanged also fires for setText(). The flag holds back what refreshSearchText() writes,
    // and the comparison holds back a text the view model already has.
    QObject::connect(searchField, &QLineEdit::textChanged, q, [this](const QString& text) {
        if (!syncing && text != viewModel->knownHostsSearchText())
            viewModel->setKnownHostsSearchText(text);
    });
    // The selection model came with setModel() in build(). A later setModel() would give the list
    // a new one, and this connection would stay with the old.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, q,
                     [this] { listSelectionChanged(); });
    QObject::connect(markerPicker, &QComboBox::currentIndexChanged, q, [this](int index) { markerChosen(index); });
    // The buttons pass no row: the view model acts on its own selected entry, which the list keeps
    // up to date through listSelectionChanged().
    QObject::connect(connectButton, &QPushButton::clicked, viewModel,
                     &SSHConfigViewModel::connectSelectedKnownHostEntry);
    QObject::connect(commentButton, &QPushButton::clicked, viewModel,
                     &SSHConfigViewModel::toggleCommentOnSelectedEntry);
    QObject::connect(findOrCreateButton, &QPushButton::clicked, viewModel,
                     &SSHConfigViewModel::findOrCreateHostForSelectedEntry);
    QObject::connect(removeButton, &QPushButton::clicked, viewModel, &SSHConfigViewModel::deleteSelectedKnownHostEntry);
    QObject::connect(removeHostKeysButton, &QPushButton::clicked, q, [this] { askToRemoveHostKeys(); });
    // The view model hands the text to a callback, and the clipboard is touched here in the view.
    QObject::connect(copyFingerprintButton, &QPushButton::clicked, q, [this] {
        viewModel->copySelectedKnownHostFingerprint([](const QString& text) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        });
    });
    // The count shown is the model's row count, so it is read again when rows come or go; a data
    // change leaves it as it is.
    QObject::connect(model, &QAbstractItemModel::modelReset, q, [this] { refreshCount(); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, q, [this] { refreshCount(); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, q, [this] { refreshCount(); });

    // The model has reloaded by now, and a reset drops the list's selection. refreshList()
    // restores it from the selected id, provided the search still shows that entry.
    QObject::connect(viewModel, &SSHConfigViewModel::knownHostsSearchTextChanged, q, [this] {
        refreshSearchText();
        refreshList();
        refreshCount();
        refreshDetail(); // the name a hashed entry was found under
    });
    QObject::connect(viewModel, &SSHConfigViewModel::knownHostsDocumentChanged, q, [this] {
        refreshList();
        refreshDetail();
    });
    // Also comes back after a click in the list: syncListSelection() then finds the row selected
    // and leaves, and refreshDetail() fills the pane.
    QObject::connect(viewModel, &SSHConfigViewModel::selectedKnownHostEntryIDChanged, q, [this] {
        syncListSelection();
        refreshDetail();
    });
    QObject::connect(viewModel, &SSHConfigViewModel::knownHostsEntryCountChanged, q, [this] { refreshCount(); });
    QObject::connect(viewModel, &SSHConfigViewModel::knownHostsParseErrorsChanged, q, [this] { refreshParseErrors(); });
}

void KnownHostsView::Private::refreshSearchText() {
    // While the user types, the same text comes back from the view model. setText() would move the
    // cursor to the end and clear the undo history, so an equal text is left alone.
    if (searchField->text() == viewModel->knownHostsSearchText())
        return;
    const QScopedValueRollback guard(syncing, true);
    searchField->setText(viewModel->knownHostsSearchText());
}

void KnownHostsView::Private::refreshCount() {
    const int total = int(viewModel->knownHostsEntryCount());
    const bool filtering = !text::trimmed(viewModel->knownHostsSearchText()).isEmpty();
    const int shown = model->rowCount();
    // tr() puts the total in for %n and chooses the plural form by it, then arg() fills %1: 3 rows
    // of 120 read "3 van 120 entries" in the source text. A search of blanks counts as none and
    // gives the total alone.
    countLabel->setText(filtering ? tr("%1 van %n entries", "", total).arg(shown) : tr("%n entries", "", total));
    // An empty known_hosts without a search does not show this line; its count of 0 says enough.
    emptyResultLabel->setVisible(filtering && shown == 0);
}

// The model changes its rows by itself, so what remains is the selection.
void KnownHostsView::Private::refreshList() {
    syncListSelection();
}

void KnownHostsView::Private::syncListSelection() {
    // Puts the former value back at the end, so a call from inside another update does not lower
    // the flag too early.
    const QScopedValueRollback guard(syncing, true);
    QItemSelectionModel* selection = list->selectionModel();
    const std::optional<int> row = model->rowOf(viewModel->selectedKnownHostEntryID());
    // Either no entry is selected or the search hides it. clear() drops the current index with the
    // selection, and under the guard this is not written back: the selected id stays, so the row
    // can be found again once the search is cleared.
    if (!row) {
        selection->clear();
        return;
    }
    const QModelIndex index = model->index(*row, 0);
    // Leaving here also keeps scrollTo() from pulling back a list the user has scrolled elsewhere.
    if (selection->isSelected(index) && selection->currentIndex() == index)
        return;
    // The current index moves with the selection, so the arrow keys go on from this row.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(index);
}

void KnownHostsView::Private::listSelectionChanged() {
    if (syncing)
        return;
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    // A cleared selection is passed on as a null id.
    const QUuid id = rows.isEmpty() ? QUuid() : model->idAt(rows.first().row());
    if (id != viewModel->selectedKnownHostEntryID())
        viewModel->setSelectedKnownHostEntryID(id);
}

// Fills the whole pane from the selected entry. Without one the placeholder covers it, and the old
// texts stay in the hidden page until the next entry overwrites them.
void KnownHostsView::Private::refreshDetail() {
    const std::optional<KnownHostEntry> entry = viewModel->selectedKnownHostEntry();
    if (!entry) {
        detailStack->setCurrentWidget(placeholder);
        return;
    }
    hostsLabel->setText(entry->hosts.join(QStringLiteral(", ")));
    const std::optional<QString> matched = viewModel->knownHostMatchedName(*entry);
    matchedNameLabel->setVisible(matched.has_value());
    matchedNameLabel->setText(matched ? tr("Gevonden als: %1").arg(*matched) : QString());
    keyTypeLabel->setText(tr("Key type: %1").arg(entry->keyType));
    const SSHConfigViewModel::KnownHostKeyFacts key = viewModel->knownHostKeyFacts(*entry);
    // When there is no valid key the field says so in words, which are not for copying, so the
    // button goes off with it; the context menu reads the button's state.
    fingerprintField->setText(key.isKey ? key.fingerprint : tr("Geen geldige sleutel"));
    // setText() leaves the cursor at the end, which would show the tail of a long fingerprint in a
    // narrow field.
    fingerprintField->setCursorPosition(0);
    copyFingerprintButton->setEnabled(key.isKey);
    keySizeLabel->setVisible(key.isKey);
    const QStringList usedBy = viewModel->configHostsUsingKnownHostEntry(*entry);
    usedByLabel->setText(usedBy.isEmpty()
                             ? tr("Geen SSH-config host gebruikt deze entry.")
                             : tr("Gebruikt door SSH-config host: %1").arg(usedBy.join(QStringLiteral(", "))));
    // Both texts go in with one arg() call, so a percent sign with a digit in the first is not
    // taken for the place of the second.
    keySizeLabel->setText(key.isKey ? tr("%1, %2 bits").arg(key.displayType, QString::number(key.bits)) : QString());
    hashedLabel->setVisible(entry->isHashed);
    commentedLabel->setVisible(entry->isCommentedOut);
    {
        // setCurrentIndex() emits currentIndexChanged; without the guard, showing an entry would
        // make markerChosen() write its marker straight back.
        const QScopedValueRollback guard(syncing, true);
        // findData() gives -1 for a value that is not in the picker. The picker then shows no
        // choice, and markerChosen() ignores that index.
        markerPicker->setCurrentIndex(entry->marker ? markerPicker->findData(rawValue(*entry->marker)) : 0);
    }
    // The title depends on the selected entry, so it is set here; retranslateUi() gets it by
    // calling this method.
    commentButton->setText(withAccessKey(viewModel->commentToggleTitle()));
    // A comment of blanks counts as none and hides the section.
    const bool hasComment = !text::trimmed(entry->comment).isEmpty();
    commentSection->setVisible(hasComment);
    commentLabel->setText(hasComment ? entry->comment : QString());
    // Comes last, when the labels already hold the new entry's values.
    detailStack->setCurrentWidget(detailScroll);
}

void KnownHostsView::Private::markerChosen(int index) {
    if (syncing || index < 0)
        return;
    // Item 0 carries an empty string, which has to come out as no marker here for the choice
    // "None" to take a marker away.
    const std::optional<KnownHostMarker> marker = knownHostMarkerFromRawValue(markerPicker->itemData(index).toString());
    viewModel->setMarker(marker);
    // The editor state may refuse; the picker then shows what the entry really has.
    refreshDetail();
}

void KnownHostsView::Private::askToRemoveHostKeys() {
    KnownHostsView::askToRemoveHostKeys(viewModel, q, viewModel->hostNameForKeyRemoval());
}

// Static, so it can be opened with another parent and another name than the pane's. It returns
// while the dialog is still up; the removal happens later, in the connection to the OK button.
void KnownHostsView::askToRemoveHostKeys(SSHConfigViewModel* viewModel, QWidget* parent, const QString& prefill) {
    // Window-modal, so the list behind it stays visible while the user checks the name.
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("knownHostsRemoveHostKeysDialog"));
    dialog->setWindowTitle(tr("Verwijder alle sleutels van host"));
    dialog->setWindowModality(Qt::WindowModal);
    // No code waits for the dialog to finish, so it deletes itself when it closes, and its child
    // widgets go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* nameLabel = ui::makeLabel(QStringLiteral("knownHostsRemoveHostKeysNameLabel"), tr("&Host"), dialog);
    auto* name = new QLineEdit(prefill, dialog);
    name->setObjectName(QStringLiteral("knownHostsRemoveHostKeysName"));
    name->setPlaceholderText(tr("host.example.com of [host]:2222"));
    nameLabel->setBuddy(name);
    auto* summary = ui::makeLabel(QStringLiteral("knownHostsRemoveHostKeysSummary"), QString(), dialog);
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText);
    auto* lines = new QPlainTextEdit(dialog);
    lines->setObjectName(QStringLiteral("knownHostsRemoveHostKeysLines"));
    lines->setAccessibleName(tr("Entries to remove"));
    lines->setReadOnly(true);
    // One entry a line, however many hosts it lists; a wrapped entry would look like several.
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setFont(ui::monospacedFont());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("knownHostsRemoveHostKeysButtons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("knownHostsRemoveHostKeysConfirm"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("knownHostsRemoveHostKeysCancel"));
    layout->addWidget(nameLabel);
    layout->addWidget(name);
    layout->addWidget(summary);
    layout->addWidget(lines, 1);
    layout->addWidget(buttons);

    // The list is what the removal will take, recomputed as the name is typed.
    const auto update = [viewModel, name, summary, lines, ok] {
        const QList<KnownHostEntry> found = viewModel->knownHostKeysOfHost(name->text());
        // The name hides nothing that is needed below: in front of `::` C++ ignores variables, so
        // text::trimmed still finds the namespace.
        QStringList text;
        // Both strings go in with one arg() call, so a host name containing "%2" is shown as
        // written.
        for (const KnownHostEntry& entry : found)
            text.append(tr("Regel %1: %2")
                            .arg(QString::number(entry.lineNumber), entry.hosts.join(u',') + u' ' + entry.keyType));
        lines->setPlainText(text.join(u'\n'));
        // A blank name is tested first, to ask for a name instead of reporting that the host has
        // no keys.
        if (text::trimmed(name->text()).isEmpty())
            summary->setText(tr("Geef de naam van een host op."));
        else if (found.isEmpty())
            summary->setText(tr("Geen sleutels van deze host in known_hosts."));
        else
            summary->setText(
                tr("%n entries worden verwijderd (tot je opslaat kan Reload ze terughalen):", "", int(found.size())));
        ok->setText(tr("Verwijder %1").arg(found.size()));
        // With nothing found the button is off, so Enter in the name field cannot confirm an empty
        // removal.
        ok->setEnabled(!found.isEmpty());
    };
    // Run once by hand, because the prefilled name went in through the constructor, before
    // textChanged was connected.
    update();
    // The lambda holds pointers to the dialog's own widgets. With the dialog as the receiver, the
    // connection ends when they do.
    QObject::connect(name, &QLineEdit::textChanged, dialog, update);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The removal goes by the name in the field at this moment, for which the list was last
    // computed. accept() comes after it, since closing the dialog starts its deletion.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [viewModel, dialog, name] {
        viewModel->removeAllKeysOfHost(name->text());
        dialog->accept();
    });
    dialog->open();
}

void KnownHostsView::Private::refreshParseErrors() {
    const QList<KnownHostsParseError>& errors = viewModel->knownHostsParseErrors();
    QStringList lines;
    lines.reserve(errors.size());
    // Line number and message go in together, so a percent sign in the message stays as it is.
    for (const KnownHostsParseError& error : errors)
        lines.append(tr("Regel %1: %2").arg(QString::number(error.line), error.message));
    // Has to come before the height is worked out: sizeHintForRow(0) gives -1 while the model has
    // no rows.
    errorModel->setStringList(lines);
    errorSection->setVisible(!errors.isEmpty());
    if (!errors.isEmpty()) {
        // The font's height is the lower bound, should the row's own hint be smaller.
        const int rowHeight = std::max(errorList->sizeHintForRow(0), QFontMetrics(errorList->font()).height());
        // Up to six lines are shown at once and the rest are reached by scrolling. At 16 pixels a
        // row, 10 errors give 16 * 6 + 2 * 0 + 2 = 98, the frame width being 0 without a frame.
        errorList->setFixedHeight(rowHeight * int(std::min<qsizetype>(errors.size(), 6)) + 2 * errorList->frameWidth() +
                                  2);
    }
}

namespace {

// Delete in the list removes the entry, Escape in the search field clears it, and the list's context
// menu offers the detail pane's actions on the row it is opened on.
std::function<void()> installEntryListKeysAndMenu(KnownHostsView* view, SSHConfigViewModel* viewModel) {
    // Looked up by the object names build() sets. If one of them is renamed there, the function
    // returns here without keys or a menu, and no error tells of it.
    auto* list = view->findChild<QListView*>(QStringLiteral("knownHostsList"));
    auto* search = view->findChild<QLineEdit*>(QStringLiteral("knownHostsSearchField"));
    if (!list || !search)
        return {};

    auto* deleteKey = new QAction(view);
    deleteKey->setObjectName(QStringLiteral("knownHostsDeleteKeyAction"));
    deleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
    // Works while the list itself has the focus. With a wider context, Delete pressed in the
    // search field could take away the entry instead of a character.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(deleteKey, &QAction::triggered, viewModel, [viewModel] {
        // The key can be pressed while no row is selected.
        if (viewModel->selectedKnownHostEntry())
            viewModel->deleteSelectedKnownHostEntry();
    });
    // The view owns the action; adding it to the list is what makes the shortcut work there.
    list->addAction(deleteKey);

    auto* clearSearch = new QAction(view);
    clearSearch->setObjectName(QStringLiteral("clearKnownHostsSearchAction"));
    clearSearch->setShortcut(QKeySequence(Qt::Key_Escape));
    clearSearch->setShortcutContext(Qt::WidgetShortcut);
    // clear() emits textChanged, so the view model's search text is emptied by the same path as
    // typing.
    QObject::connect(clearSearch, &QAction::triggered, search, &QLineEdit::clear);
    search->addAction(clearSearch);

    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("knownHostsContextMenu"));
    // The view model is the receiver, so the connection ends with it. Callers pass an empty text,
    // which the function returned below fills in.
    const auto addAction = [&](QMenu* to, const QString& text, const char* name, auto&& slot) {
        QAction* action = to->addAction(text);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, viewModel, slot);
        return action;
    };
    QAction* connectAction = addAction(menu, QString(), "knownHostsConnectMenuAction",
                                       [viewModel] { viewModel->connectSelectedKnownHostEntry(); });
    QMenu* markers = menu->addMenu(QString());
    markers->setObjectName(QStringLiteral("knownHostsMarkerMenu"));
    // Exclusive by default: checking one marker unchecks the one before.
    auto* markerGroup = new QActionGroup(markers);
    // Copied into the two closures below, one of which sets the check marks and the other the
    // texts.
    QList<std::pair<QAction*, std::optional<KnownHostMarker>>> markerActions;
    const auto addMarker = [&](const QString& text, const char* name, std::optional<KnownHostMarker> marker) {
        QAction* action = addAction(markers, text, name, [viewModel, marker] { viewModel->setMarker(marker); });
        action->setCheckable(true);
        markerGroup->addAction(action);
        markerActions.append({action, marker});
    };
    addMarker(QString(), "knownHostsMarkerNoneAction", std::nullopt);
    // The object name is a choice between two: what is not certAuthority gets the revoked name, so
    // a further marker would need a branch of its own.
    for (KnownHostMarker marker : allKnownHostMarkers())
        addMarker(QString(),
                  marker == KnownHostMarker::certAuthority ? "knownHostsMarkerCertAuthorityAction"
                                                           : "knownHostsMarkerRevokedAction",
                  marker);
    QAction* comment = addAction(menu, QString(), "knownHostsCommentMenuAction",
                                 [viewModel] { viewModel->toggleCommentOnSelectedEntry(); });
    QAction* findOrCreate = addAction(menu, QString(), "knownHostsFindOrCreateMenuAction",
                                      [viewModel] { viewModel->findOrCreateHostForSelectedEntry(); });
    QAction* fingerprint = addAction(menu, QString(), "knownHostsCopyFingerprintMenuAction", [viewModel] {
        viewModel->copySelectedKnownHostFingerprint([](const QString& text) {
            if (QClipboard* clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        });
    });
    // The detail pane knows whether the entry's key can be read; the menu follows its copy button.
    auto* fingerprintButton = view->findChild<QAbstractButton*>(QStringLiteral("knownHostsCopyFingerprintButton"));
    menu->addSeparator();
    QAction* remove = addAction(menu, QString(), "knownHostsRemoveMenuAction",
                                [viewModel] { viewModel->deleteSelectedKnownHostEntry(); });

    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The closure keeps copies of the pointers and of `markerActions`, as this function has long
    // returned when a menu is opened.
    QObject::connect(list, &QWidget::customContextMenuRequested, view, [=](const QPoint& position) {
        // The menu acts on the row it was opened on: that row becomes the selection first.
        const QModelIndex index = list->indexAt(position);
        // A click below the last row opens no menu.
        if (!index.isValid())
            return;
        // This runs listSelectionChanged(), which writes the row's id to the view model, so
        // selectedKnownHostEntry() below is asked about the clicked row and not the one before.
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        const std::optional<KnownHostEntry> entry = viewModel->selectedKnownHostEntry();
        if (!entry)
            return;
        // setChecked() emits toggled and not triggered, so showing the present marker does not
        // write it. Two empty optionals compare equal, which checks "None" for an entry without a
        // marker.
        for (const auto& [action, marker] : markerActions)
            action->setChecked(entry->marker == marker);
        // Read when the menu opens, as it depends on the entry.
        comment->setText(viewModel->commentToggleTitle());
        fingerprint->setEnabled(!fingerprintButton || fingerprintButton->isEnabled());
        // The position is in the viewport's coordinates, as indexAt() expects too; mapping it from
        // the list would be off by the frame.
        menu->popup(list->viewport()->mapToGlobal(position));
    });

    // Called by retranslateUi(), first from the constructor and then after a switch of language,
    // so no text has to be set while the menu is built.
    return [=] {
        connectAction->setText(KnownHostsView::tr("&Connect"));
        markers->setTitle(KnownHostsView::tr("&Marker"));
        for (const auto& [action, marker] : markerActions)
            action->setText(marker ? userLabel(*marker) : KnownHostsView::tr("None"));
        // The toggle's title follows the row the menu is opened on; it has none before that.
        if (!comment->text().isEmpty())
            comment->setText(viewModel->commentToggleTitle());
        findOrCreate->setText(KnownHostsView::tr("Find/Create &SSH Host"));
        fingerprint->setText(KnownHostsView::tr("Copy &Fingerprint"));
        remove->setText(KnownHostsView::tr("&Remove"));
    };
}

} // namespace
