// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_detail_view.h"

#include "host_rules.h"
#include "ssh_config_view_model.h"
#include "ssh_keywords.h"
#include "text.h"
#include "ui_style.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Shows one host block as a form and writes edits back through the read and write callbacks of a
// binding. An edit reads a fresh copy of the host, changes it and offers the whole copy to write;
// when that is refused, the typed text stays and the field is marked with the reason. In the other
// direction showHost brings the widgets in line with the host, rewriting a field only when its
// meaning differs or another host was bound. Extra options are rows tied to an option id, rebuilt
// when the set or order of lines changes, after which the shadow notes are placed anew.
const QStringList HostDetailView::commonOptionKeys = {QStringLiteral("HostName"), QStringLiteral("User"),
                                                      QStringLiteral("Port"), QStringLiteral("IdentityFile")};

namespace {

// The texts are plain literals so that the table can be constexpr. QT_TRANSLATE_NOOP merely marks
// a placeholder for translation; retranslateUi looks it up with tr() and can do so again after a
// change of language.
struct CommonRow {
    const char* objectName;
    // What ssh uses while the option is not set, so that an empty field is not read as a value.
    const char* placeholder;
    // The key with its access key; the sidebar holds G and N, the menu bar F, H, V, E. A keyword of
    // OpenSSH, the same in every language.
    const char* caption;
};

// Same order as commonOptionKeys.
constexpr CommonRow commonRows[] = {
    {"hostNameField", QT_TRANSLATE_NOOP("HostDetailView", "standaard: de alias zelf"), "HostNa&me"},
    {"userField", QT_TRANSLATE_NOOP("HostDetailView", "standaard: je lokale gebruikersnaam"), "&User"},
    {"portField", QT_TRANSLATE_NOOP("HostDetailView", "standaard: 22"), "P&ort"},
    {"identityFileField", QT_TRANSLATE_NOOP("HostDetailView", "standaard: ~/.ssh/id_* sleutels"), "&IdentityFile"},
};

// Compares without regard to case, because ssh does the same with keywords: "hostname" in a file
// is the common key HostName.
bool isCommonKey(QStringView key) {
    for (const QString& common : HostDetailView::commonOptionKeys) {
        if (text::equalsIgnoringCase(key, common))
            return true;
    }
    return false;
}

// Returns a box without a parent; the layout the caller adds it to gives it one. content is an
// output and belongs to the box.
QGroupBox* makeGroupBox(const QString& title, const char* objectName, QVBoxLayout*& content, int spacing) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QLatin1String(objectName));
    content = new QVBoxLayout(box);
    content->setSpacing(spacing);
    content->setContentsMargins(8, 8, 8, 8);
    return box;
}

// The buddy makes the access key in the label's text, set later by retranslateUi, move the focus
// to the field.
QLabel* makeFieldTitle(QWidget* buddy) {
    auto* label = new QLabel;
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Builds the widgets mostly without texts, from top to bottom, then connects them. The translated
// texts come from retranslateUi at the end, so the same code serves the first display and a change
// of language.
HostDetailView::HostDetailView(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("hostFormScrollArea"));
    // Lets the content follow the width of the view, which matters because the horizontal scroll
    // bar is switched off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Not a keyboard stop of its own: Tab goes straight to the fields.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    // setReadOnlySource finds this widget by its object name, so the two strings must stay equal.
    content->setObjectName(QStringLiteral("hostFormContent"));
    // Must remain a QVBoxLayout: setReadOnlySource casts the content's layout to that type to put
    // its banner on top.
    auto* column = new QVBoxLayout(content);
    column->setSpacing(16);
    scroll->setWidget(content);

    // Host
    QVBoxLayout* hostLayout = nullptr;
    m_hostBox = makeGroupBox(QString(), "hostGroupBox", hostLayout, 12);
    column->addWidget(m_hostBox);
    m_patternsField = new QLineEdit;
    m_patternsField->setObjectName(QStringLiteral("hostPatternsField"));
    auto* patternsBlock = new QVBoxLayout;
    patternsBlock->setSpacing(4);
    m_patternsTitle = makeFieldTitle(m_patternsField);
    m_patternsTitle->setObjectName(QStringLiteral("hostPatternsTitle"));
    patternsBlock->addWidget(m_patternsTitle);
    patternsBlock->addWidget(m_patternsField);
    hostLayout->addLayout(patternsBlock);

    m_groupsField = new QLineEdit;
    m_groupsField->setObjectName(QStringLiteral("hostGroupsField"));
    auto* groupsBlock = new QVBoxLayout;
    groupsBlock->setSpacing(4);
    m_groupsTitle = makeFieldTitle(m_groupsField);
    m_groupsTitle->setObjectName(QStringLiteral("hostGroupsTitle"));
    groupsBlock->addWidget(m_groupsTitle);
    groupsBlock->addWidget(m_groupsField);
    hostLayout->addLayout(groupsBlock);

    m_enabledToggle = new QCheckBox;
    m_enabledToggle->setObjectName(QStringLiteral("hostEnabledToggle"));
    hostLayout->addWidget(m_enabledToggle);
    // Has to run before retranslateUi, which sets the text of the button made there.
    buildKnownHostKeyLine(hostLayout);

    // Veelgebruikte opties
    QVBoxLayout* commonLayout = nullptr;
    m_commonBox = makeGroupBox(QString(), "commonOptionsGroupBox", commonLayout, 10);
    column->addWidget(m_commonBox);
    // The index links commonOptionKeys, commonRows and m_commonFields. A key added to the first
    // needs a row at the same place in the second, or this loop reads past the end of the table.
    for (qsizetype i = 0; i < commonOptionKeys.size(); ++i) {
        const QString& key = commonOptionKeys.at(i);
        auto* field = new QLineEdit;
        field->setObjectName(QLatin1String(commonRows[i].objectName));
        field->setAccessibleName(key);
        auto* caption = new QLabel(QString::fromUtf8(commonRows[i].caption));
        caption->setObjectName(field->objectName() + QStringLiteral("Caption"));
        caption->setBuddy(field);
        caption->setContentsMargins(10, 0, 0, 0);
        ui::styleSecondaryLabel(caption, ui::captionFont());
        auto* row = new QVBoxLayout;
        row->setSpacing(2);
        row->setContentsMargins(0, 10, 0, 0);
        row->addWidget(caption);
        row->addWidget(field);
        commonLayout->addLayout(row);
        m_commonFields.append(field);
        // textEdited reports typing but not setText, so filling the field from the host does not
        // write the value straight back. The key is captured by copy, as the lambda outlives the
        // loop.
        connect(field, &QLineEdit::textEdited, this,
                [this, field, key](const QString& value) { setOption(field, key, value); });
    }

    // Extra opties
    QVBoxLayout* extraLayout = nullptr;
    m_extraBox = makeGroupBox(QString(), "extraOptionsGroupBox", extraLayout, 8);
    column->addWidget(m_extraBox);
    m_noExtraOptionsLabel = new QLabel;
    m_noExtraOptionsLabel->setObjectName(QStringLiteral("noExtraOptionsLabel"));
    ui::styleSecondaryLabel(m_noExtraOptionsLabel, QApplication::font());
    extraLayout->addWidget(m_noExtraOptionsLabel);
    // The rows live in a widget of their own, so they can be hidden together and cleared without
    // touching the divider and the add row below.
    m_extraOptionsList = new QWidget;
    m_extraOptionsList->setObjectName(QStringLiteral("extraOptionsList"));
    m_extraOptionsLayout = new QVBoxLayout(m_extraOptionsList);
    m_extraOptionsLayout->setContentsMargins(0, 0, 0, 0);
    m_extraOptionsLayout->setSpacing(8);
    extraLayout->addWidget(m_extraOptionsList);
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("extraOptionsDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    extraLayout->addWidget(divider);

    auto* addRow = new QHBoxLayout;
    m_newOptionKeyField = new QLineEdit;
    m_newOptionKeyField->setObjectName(QStringLiteral("newOptionKeyField"));
    m_newOptionValueField = new QLineEdit;
    m_newOptionValueField->setObjectName(QStringLiteral("newOptionValueField"));
    // Completion from the keyword table: the spelling OpenSSH's manual uses, found in any case.
    auto* completer = new QCompleter(SSHKeywords::names(), m_newOptionKeyField);
    completer->setObjectName(QStringLiteral("newOptionKeyCompleter"));
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    m_newOptionKeyField->setCompleter(completer);
    m_addOptionButton = new QPushButton;
    m_addOptionButton->setObjectName(QStringLiteral("addOptionButton"));
    addRow->addWidget(m_newOptionKeyField, 1);
    addRow->addWidget(m_newOptionValueField, 2);
    addRow->addWidget(m_addOptionButton);
    extraLayout->addLayout(addRow);

    // Takes up the spare height, so the boxes keep their own size at the top of a tall window.
    column->addStretch(1);

    // For a Match block the whole text is kept as one string, with only the outer separators
    // trimmed. For a Host block it is split into words, so "web1 db*" becomes two patterns.
    connect(m_patternsField, &QLineEdit::textEdited, this, [this](const QString& value) {
        edit(m_patternsField, [&](SSHHost& host) {
            if (host.kind == SSHBlockKind::match)
                host.criteria = text::trimmedWordSeparators(value).toString();
            else
                host.patterns = patternsFromText(value);
        });
    });
    connect(m_groupsField, &QLineEdit::textEdited, this, [this](const QString& value) {
        edit(m_groupsField, [&](SSHHost& host) { host.groups = groupsFromText(value); });
    });
    // toggled also fires when code changes the box, which is why showHost blocks signals around
    // setChecked. There is no field to pass, so a refused write is not marked on the form.
    connect(m_enabledToggle, &QCheckBox::toggled, this,
            [this](bool on) { edit(nullptr, [&](SSHHost& host) { host.isEnabled = on; }); });
    // textChanged and not textEdited, because clearing the fields from code after an option was
    // added must disable the button too.
    connect(m_newOptionKeyField, &QLineEdit::textChanged, this, &HostDetailView::updateAddButton);
    connect(m_newOptionValueField, &QLineEdit::textChanged, this, &HostDetailView::updateAddButton);
    connect(m_addOptionButton, &QPushButton::clicked, this, &HostDetailView::addOrUpdateOption);
    connect(m_newOptionKeyField, &QLineEdit::returnPressed, this, &HostDetailView::addOrUpdateOption);
    connect(m_newOptionValueField, &QLineEdit::returnPressed, this, &HostDetailView::addOrUpdateOption);

    // These three calls set the state of an empty form. retranslateUi goes last, as it needs every
    // widget it names.
    updateAddButton();
    showExtraOptions({});
    retranslateUi();
}

HostDetailView::~HostDetailView() = default;

void HostDetailView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// Sets all texts that depend on the language. It must be able to run at any time after
// construction, so it covers rows that already exist and touches the read-only banner only once
// that has been made.
void HostDetailView::retranslateUi() {
    m_groupsTitle->setText(tr("G&roepen (komma-gescheiden)"));
    m_groupsField->setPlaceholderText(tr("Groepen (komma-gescheiden)"));
    showKindTexts();
    m_commonBox->setTitle(tr("Veelgebruikte opties"));
    for (qsizetype i = 0; i < m_commonFields.size(); ++i)
        m_commonFields.at(i)->setPlaceholderText(tr(commonRows[i].placeholder));
    m_extraBox->setTitle(tr("Extra opties"));
    m_noExtraOptionsLabel->setText(tr("Nog geen extra opties."));
    // Only the words around a row's name are translated; the name itself comes from the option's
    // key.
    for (const ExtraOptionRow& row : std::as_const(m_extraRows))
        showExtraRowTexts(row);
    m_newOptionKeyField->setPlaceholderText(tr("Option"));
    m_newOptionKeyField->setAccessibleName(tr("New option name"));
    m_newOptionValueField->setPlaceholderText(tr("Value"));
    m_newOptionValueField->setAccessibleName(tr("New option value"));
    m_addOptionButton->setText(tr("A&dd / Update"));
    m_addOptionButton->setAccessibleDescription(tr("Sets the new option on the host"));
    m_showKnownHostEntryButton->setText(tr("Toon entry"));
    m_showKnownHostEntryButton->setAccessibleDescription(tr("Shows this host's entry on the Known Hosts tab"));
    showKnownHostKey();
    if (m_readOnlyBanner) {
        m_readOnlyOpenButton->setText(tr("Openen in raw editor"));
        showReadOnlyMessage();
    }
    // A refused field says why in the language now chosen.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        if (isRefused(field))
            markRefused(field, refusalMessage(field->property("refusal").toInt()));
}

// Replaces both callbacks together, so that onChanged for the previous host is not called for an
// edit of the new one. onChanged may be empty; edit checks for that.
void HostDetailView::setBinding(HostBinding binding, std::function<void()> onChanged) {
    m_binding = std::move(binding);
    m_onChanged = std::move(onChanged);
    // Another host: every field is set anew, which also forgets its undo steps, so that nothing typed
    // for the previous host can be replayed into this one where both hosts read the same.
    showHost(true);
}

// For changes to the host already shown. Fields that still mean the same are left untouched, which
// keeps their cursor, undo steps and half-typed spacing.
void HostDetailView::reload() {
    showHost(false);
}

// Compares what a field means with the host, not its exact text. If the user has typed "web1 " and
// the host holds the pattern "web1", both read as the same list and the trailing space stays, so a
// second pattern can follow. With rebound set the comparison is skipped and the fields are
// overwritten.
void HostDetailView::showHost(bool rebound) {
    if (!m_binding.read)
        return;
    const SSHHost host = m_binding.read();
    // The marks belong to values refused for the previous host. The search also reaches the extra
    // rows and the two fields for a new option.
    if (rebound) {
        for (QLineEdit* field : findChildren<QLineEdit*>())
            markRefused(field, QString());
    }
    showKind(host.kind);

    // A refused field keeps what was typed, so that it can be corrected.
    if (rebound || !isRefused(m_patternsField)) {
        // A Match block is compared as one trimmed string and a Host block as a list of words, the
        // same two readings the field's edit handler uses.
        if (host.kind == SSHBlockKind::match) {
            if (rebound || text::trimmedWordSeparators(m_patternsField->text()) != host.criteria)
                m_patternsField->setText(host.criteria);
        } else if (rebound || patternsFromText(m_patternsField->text()) != host.patterns) {
            m_patternsField->setText(host.patterns.join(u' '));
        }
    }
    // The parsed labels are compared, so differences in spacing that give the same list do not
    // cause a rewrite.
    if (rebound || groupsFromText(m_groupsField->text()) != host.groups)
        m_groupsField->setText(host.groups.join(u", "));
    // Without the blocker, setChecked would emit toggled and the form would write the host while
    // it is only showing it.
    if (m_enabledToggle->isChecked() != host.isEnabled) {
        const QSignalBlocker blocker(m_enabledToggle);
        m_enabledToggle->setChecked(host.isEnabled);
    }
    for (qsizetype i = 0; i < commonOptionKeys.size(); ++i) {
        QLineEdit* field = m_commonFields.at(i);
        // An option that is not set gives an empty string, which empties the field and lets the
        // placeholder show ssh's default.
        const QString value = optionValue(host, commonOptionKeys.at(i));
        if (rebound || (!isRefused(field) && text::trimmed(field->text()) != value))
            field->setText(value);
    }
    // Passing rebound on forces new rows for another host even where the option ids happen to
    // match, so their undo steps go too.
    showExtraOptions(extraOptions(host), rebound);
}

// Returns early for an unchanged kind, so a reload while typing does not set the same titles
// again.
void HostDetailView::showKind(SSHBlockKind kind) {
    if (kind == m_shownKind)
        return;
    m_shownKind = kind;
    showKindTexts();
}

void HostDetailView::showKindTexts() {
    // A Match block has criteria where a Host block has patterns; the same field edits them. The
    // block's keyword and the example criteria are OpenSSH's, the same in every language.
    if (m_shownKind == SSHBlockKind::match) {
        m_hostBox->setTitle(QStringLiteral("Match"));
        m_patternsTitle->setText(tr("Match &criteria"));
        m_patternsField->setPlaceholderText(QStringLiteral("host *.example.com user deploy"));
        m_enabledToggle->setText(tr("Blok &actief"));
    } else {
        m_hostBox->setTitle(QStringLiteral("Host"));
        m_patternsTitle->setText(tr("Host &patterns (spatie-gescheiden)"));
        m_patternsField->setPlaceholderText(tr("Host patterns (spatie-gescheiden)"));
        m_enabledToggle->setText(tr("Host &actief"));
    }
}

// The one path by which the form writes a host. It returns true only when the write was accepted.
// A null field means that there is nowhere to show a refusal, so the caller learns of it from the
// result alone.
bool HostDetailView::edit(QLineEdit* field, const std::function<void(SSHHost&)>& change) {
    if (!m_binding.read || !m_binding.write)
        return false;
    // The unchanged copy is kept because the reason for a refusal is worked out from the
    // difference between the two.
    const SSHHost before = m_binding.read();
    SSHHost host = before;
    change(host);
    if (!m_binding.write(host)) {
        if (field) {
            // write says no more than yes or no, so the reason is looked up afterwards. When no
            // rule explains it, -1 is stored and the general message appears. The property holds
            // the number and not the text, so that retranslateUi can phrase the reason in another
            // language.
            const std::optional<rules::EditRefusal> refusal = rules::refusedEdit(before, host);
            const int kind = refusal ? int(*refusal) : -1;
            field->setProperty("refusal", kind);
            markRefused(field, refusalMessage(kind));
        }
        return false;
    }
    // The mark goes before the callback runs, so a reload started from there treats the field as
    // an ordinary one again.
    if (field)
        markRefused(field, QString());
    if (m_onChanged)
        m_onChanged();
    return true;
}

// Turns the stored number back into words; a negative one gives the general message. The result
// should not be empty, because markRefused reads an empty reason as "not refused".
QString HostDetailView::refusalMessage(int refusal) {
    return refusal >= 0 ? SSHConfigViewModel::editRefusalMessage(rules::EditRefusal(refusal))
                        : tr("Deze waarde is niet overgenomen.");
}

// A field that was never marked has no such property, and an invalid QVariant converts to false.
bool HostDetailView::isRefused(const QLineEdit* field) {
    return field->property("refused").toBool();
}

// The reason doubles as the switch: text sets the mark, an empty string removes it. The reason
// goes into the tooltip and the accessible description, so the colour is not the sole sign.
void HostDetailView::markRefused(QLineEdit* field, const QString& reason) {
    const bool refused = !reason.isEmpty();
    // Clearing a field that carries no mark is the usual case and leaves its palette and tooltip
    // alone.
    if (!refused && !isRefused(field))
        return;
    field->setProperty("refused", refused);
    field->setToolTip(reason);
    field->setAccessibleDescription(reason);
    if (refused) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, ui::errorColor(palette, QPalette::Base));
        field->setPalette(palette);
    } else {
        field->setPalette(QPalette()); // back to the inherited palette
    }
}

// Does not distinguish an option that is missing from a view without a binding: both give an empty
// string.
QString HostDetailView::optionValue(const QString& key) const {
    return m_binding.read ? optionValue(m_binding.read(), key) : QString();
}

// Sets an option without a field to mark, so a refusal leaves no trace on the form.
void HostDetailView::setOption(const QString& key, const QString& value) {
    setOption(nullptr, key, value);
}

// Returns false without a binding or when the write was refused, and true otherwise, including
// when nothing had to change.
bool HostDetailView::setOption(QLineEdit* field, const QString& key, const QString& value) {
    if (!m_binding.read)
        return false;
    SSHHost host = m_binding.read();
    // The typed value already matches the host, for instance after a refused value was corrected
    // back to the old one. Nothing is written, but the mark has to go.
    if (!setOption(host, key, value)) {
        if (field)
            markRefused(field, QString());
        return true;
    }
    // edit reads the host afresh, and this lambda replaces that copy with the one already changed
    // above.
    if (!edit(field, [&](SSHHost& edited) { edited = host; }))
        return false;
    // A common row's own edit needs no redraw, but an option added from the extra row does.
    showExtraOptions(extraOptions(host));
    return true;
}

QString HostDetailView::optionValue(const SSHHost& host, QStringView key) {
    return rules::optionValue(host, key).value_or(QString());
}

bool HostDetailView::setOption(SSHHost& host, const QString& key, const QString& value) {
    return rules::setOption(host, key, value);
}

// The pieces are views into value, so they are copied into strings that can outlive it.
QStringList HostDetailView::patternsFromText(QStringView value) {
    QStringList patterns;
    for (QStringView word : text::splitAtWordSeparators(value))
        patterns.append(word.toString());
    return patterns;
}

QStringList HostDetailView::groupsFromText(QStringView value) {
    return rules::groupLabels(value);
}

// Picks the options that get a row, in file order. Given HostName a, HostName b, IdentityFile x,
// IdentityFile y and ForwardAgent yes, the rows are IdentityFile y and ForwardAgent yes: a and x
// are edited in the common fields, and b stays hidden.
QList<SSHOption> HostDetailView::extraOptions(const SSHHost& host) {
    // A common field edits the first line of its key. Further lines of a key ssh reads every line of
    // (a second IdentityFile) are rows of their own; further lines of the others are never read by
    // ssh and stay out of sight, as in ssh.
    QList<SSHOption> options;
    QStringList commonSeen;
    for (const SSHHostItem& item : host.items) {
        const auto* option = std::get_if<SSHOption>(&item);
        if (!option)
            continue;
        if (isCommonKey(option->key)) {
            // Folded so that "hostname" followed by "HostName" counts as a first and a second line
            // of one key.
            const QString folded = option->key.toCaseFolded();
            const bool first = !commonSeen.contains(folded);
            commonSeen.append(folded);
            if (first || !SSHKeywords::accumulates(option->key))
                continue;
        }
        options.append(*option);
    }
    return options;
}

// Has two ways to go. When the ids are the same and in the same order, only texts are updated;
// otherwise, or when rebuild is set, all rows are made anew.
void HostDetailView::showExtraOptions(const QList<SSHOption>& options, bool rebuild) {
    m_noExtraOptionsLabel->setVisible(options.isEmpty());
    m_extraOptionsList->setVisible(!options.isEmpty());
    // The sizes are compared first, which keeps the index into m_extraRows in range in the loop
    // that follows.
    bool sameLines = !rebuild && options.size() == m_extraRows.size();
    for (qsizetype i = 0; sameLines && i < options.size(); ++i)
        sameLines = options.at(i).id == m_extraRows.at(i).id;
    if (!sameLines) {
        rebuildExtraOptionRows(options);
        return;
    }
    // The same lines: only texts change, so the row being typed in keeps its cursor.
    for (qsizetype i = 0; i < options.size(); ++i) {
        const ExtraOptionRow& row = m_extraRows.at(i);
        const SSHOption& option = options.at(i);
        if (row.key->text() != option.key)
            row.key->setText(option.key);
        // An emptied field that still has the focus is being retyped: the line keeps its value meanwhile.
        const bool retyping = window()->focusWidget() == row.value && text::trimmed(row.value->text()).isEmpty();
        // Rewrites the value only when it means something else. A refused text stays for
        // correction, and a space just typed at the end does not count as a difference.
        if (!retyping && !isRefused(row.value) && text::trimmed(row.value->text()) != option.value)
            row.value->setText(option.value);
    }
}

// Replaces all rows by new ones and puts the focus back by option id, since the old widget
// pointers are of no use afterwards.
void HostDetailView::rebuildExtraOptionRows(const QList<SSHOption>& options) {
    // Remember which control of which line had the focus, to give it back after the rebuild.
    // The window's focus widget, not hasFocus(): the focus stays put while the window is inactive.
    const QWidget* focused = window()->focusWidget();
    QUuid focusID;
    int focusPart = -1;
    for (const ExtraOptionRow& row : m_extraRows) {
        // The positions 0 to 3 stand for value, up, down and remove. The array near the end of
        // this method must use the same order, because the position is what is remembered.
        const QWidget* parts[] = {row.value, row.up, row.down, row.remove};
        for (int part = 0; part < 4; ++part)
            if (parts[part] == focused) {
                focusID = row.id;
                focusPart = part;
            }
    }
    // Emptied before the widgets go, so m_extraRows holds no pointers to rows that are being taken
    // down.
    m_extraRows.clear();
    while (QLayoutItem* item = m_extraOptionsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A row may go while one of its own buttons is reporting the click that removes it.
            widget->setParent(nullptr);
            // The deletion waits for the event loop, but the row already left the form when it
            // lost its parent, so findChildren no longer reaches its field.
            widget->deleteLater();
        }
        // takeAt hands over the layout item, and deleting that does not delete the widget it held.
        delete item;
    }
    QFont keyFont = QApplication::font();
    keyFont.setWeight(QFont::DemiBold);
    const QFont valueFont = ui::monospacedFont();
    const auto makeButton = [](const QString& iconName, QStyle::StandardPixmap fallback, const QString& name) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setIcon(ui::themedIcon(iconName, fallback));
        button->setAutoRaise(true);
        // A tool button takes the focus by Tab alone unless told otherwise. With a click it must
        // take it too, because keeping the focus on a moved or removed row depends on finding it
        // on the button.
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    // A key on more than one row is named with its place among them, so that a screen reader tells
    // the rows apart: "LocalForward 2".
    const auto rowName = [&](qsizetype at) {
        // Counts the rows with this key and how many of them come up to this one. For
        // LocalForward, ProxyJump, localforward the third row has count 2 and place 2 and is named
        // "localforward 2", while ProxyJump has count 1 and keeps its plain name.
        const QString& key = options.at(at).key;
        qsizetype count = 0;
        qsizetype place = 0;
        for (qsizetype i = 0; i < options.size(); ++i) {
            if (text::equalsIgnoringCase(options.at(i).key, key)) {
                ++count;
                if (i <= at)
                    ++place;
            }
        }
        return count > 1 ? key + u' ' + QString::number(place) : key;
    };
    for (qsizetype i = 0; i < options.size(); ++i) {
        const SSHOption& option = options.at(i);
        const QString name = rowName(i);
        auto* rowWidget = new QWidget;
        rowWidget->setObjectName(QStringLiteral("extraOptionRow"));
        auto* layout = new QHBoxLayout(rowWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        ExtraOptionRow row;
        row.id = option.id;
        row.name = name;
        // Keys and values come from the file: never let them be read as markup.
        row.key = new QLabel(option.key);
        row.key->setObjectName(QStringLiteral("extraOptionKey"));
        row.key->setTextFormat(Qt::PlainText);
        row.key->setFont(keyFont);
        row.key->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row.value = new QLineEdit(option.value);
        row.value->setObjectName(QStringLiteral("extraOptionValue"));
        row.value->setFont(valueFont);
        row.key->setBuddy(row.value);
        row.up = makeButton(QStringLiteral("go-up"), QStyle::SP_ArrowUp, QStringLiteral("extraOptionUpButton"));
        row.down = makeButton(QStringLiteral("go-down"), QStyle::SP_ArrowDown, QStringLiteral("extraOptionDownButton"));
        row.remove = makeButton(QStringLiteral("list-remove"), QStyle::SP_DialogDiscardButton,
                                QStringLiteral("extraOptionRemoveButton"));
        showExtraRowTexts(row);
        // The first row cannot go up and the last cannot go down; a single row has both buttons
        // disabled.
        row.up->setEnabled(i > 0);
        row.down->setEnabled(i + 1 < options.size());
        layout->addWidget(row.key);
        layout->addWidget(row.value, 1);
        layout->addWidget(row.up);
        layout->addWidget(row.down);
        layout->addWidget(row.remove);
        m_extraOptionsLayout->addWidget(rowWidget);

        // The handlers capture the id and not the index, so they refer to the same option wherever
        // it ends up in the block.
        const QUuid id = option.id;
        QLineEdit* field = row.value;
        connect(field, &QLineEdit::textEdited, this,
                [this, field, id](const QString& value) { setExtraOptionValue(field, id, value); });
        connect(row.up, &QToolButton::clicked, this, [this, id] { moveExtraOption(id, -1); });
        connect(row.down, &QToolButton::clicked, this, [this, id] { moveExtraOption(id, +1); });
        connect(row.remove, &QToolButton::clicked, this, [this, id] { removeExtraOption(id); });
        m_extraRows.append(row);
    }
    applyShadowMarks(); // the rows are new

    // The focus was not in a row, so it is left where it is.
    if (focusPart < 0)
        return;
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_extraRows.size(); ++i)
        if (m_extraRows.at(i).id == focusID)
            at = i;
    if (at >= 0) {
        const ExtraOptionRow& row = m_extraRows.at(at);
        // In the choice below, 1 is the up button and 2 the down button. Moving the second row to
        // the top disables its up button, so the focus goes to down in the same row.
        QWidget* parts[] = {row.value, row.up, row.down, row.remove};
        QWidget* target = parts[focusPart];
        // A move to the first or last place disables the button that made it; the other one takes over.
        if (!target->isEnabled())
            target = focusPart == 1 ? parts[2] : focusPart == 2 ? parts[1] : parts[0];
        target->setFocus();
    } else if (!m_extraRows.isEmpty()) {
        // The row that had the focus is gone. This is a fallback; removeExtraOption picks a closer
        // row once the rebuild is done.
        m_extraRows.last().remove->setFocus();
    } else {
        m_newOptionKeyField->setFocus();
    }
}

// Separate from the building of the row, so that retranslateUi can call it for rows that already
// exist.
void HostDetailView::showExtraRowTexts(const ExtraOptionRow& row) {
    row.value->setAccessibleName(tr("%1 value").arg(row.name));
    const std::pair<QToolButton*, QString> buttons[] = {
        {row.up, tr("Move %1 up").arg(row.name)},
        {row.down, tr("Move %1 down").arg(row.name)},
        {row.remove, tr("Remove %1").arg(row.name)},
    };
    // The buttons show only an icon, so the same words serve as the tooltip and as the name a
    // screen reader speaks.
    for (const auto& [button, text] : buttons) {
        button->setAccessibleName(text);
        button->setToolTip(text);
    }
}

// The shared path for the rows' edits: change works on a copy and returns false when there is
// nothing to write. The result is false for that case as well as for a refusal, and in both the
// rows are not redrawn.
bool HostDetailView::editOptions(QLineEdit* field, const std::function<bool(SSHHost&)>& change) {
    if (!m_binding.read)
        return false;
    SSHHost host = m_binding.read();
    if (!change(host))
        return false;
    if (!edit(field, [&](SSHHost& edited) { edited = host; }))
        return false;
    showExtraOptions(extraOptions(host));
    return true;
}

void HostDetailView::setExtraOptionValue(QLineEdit* field, const QUuid& id, const QString& value) {
    // An emptied field changes nothing: the line goes only by its remove button.
    if (!editOptions(field, [&](SSHHost& host) { return rules::setOptionValue(host, id, value); }))
        return;
}

// The place and the focus are noted before the edit, because the edit rebuilds m_extraRows.
void HostDetailView::removeExtraOption(const QUuid& id) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_extraRows.size(); ++i)
        if (m_extraRows.at(i).id == id)
            at = i;
    const bool hadFocus = at >= 0 && window()->focusWidget() == m_extraRows.at(at).remove;
    if (!editOptions(nullptr, [&](SSHHost& host) { return rules::removeOption(host, id); }))
        return;
    // m_extraRows is the new list by now, so the old index names the next row. From A, B, C,
    // removing B (1) focuses C, now at 1; removing C (2) is past the end of A, B, so B gets the
    // focus.
    if (hadFocus) {
        // The focus moves to the line that took the removed one's place, else the one before it.
        if (at < m_extraRows.size())
            m_extraRows.at(at).remove->setFocus();
        else if (!m_extraRows.isEmpty())
            m_extraRows.last().remove->setFocus();
        else
            m_newOptionKeyField->setFocus();
    }
}

void HostDetailView::moveExtraOption(const QUuid& id, int step) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_extraRows.size(); ++i)
        if (m_extraRows.at(i).id == id)
            at = i;
    const qsizetype other = at + step;
    // Both ends need checking. The first row moved up gives other = -1, but an unknown id moved
    // down gives at = -1 and other = 0, which only the test on at catches.
    if (at < 0 || other < 0 || other >= m_extraRows.size())
        return;
    // The neighbour is the next row on screen. In the block, lines that have no row may lie
    // between the two, so the swap is asked for by id and not by position.
    const QUuid otherID = m_extraRows.at(other).id;
    editOptions(nullptr, [&](SSHHost& host) { return rules::swapOptions(host, id, otherID); });
}

void HostDetailView::updateAddButton() {
    // Both are needed: a key without a value never removes an option.
    m_addOptionButton->setEnabled(!text::trimmed(m_newOptionKeyField->text()).isEmpty() &&
                                  !text::trimmed(m_newOptionValueField->text()).isEmpty());
}

// Runs for the button and for Enter in either field. Enter bypasses the disabled button, so the
// checks for an empty key and an empty value are made here again.
void HostDetailView::addOrUpdateOption() {
    const QString key = text::trimmedString(m_newOptionKeyField->text());
    if (key.isEmpty())
        return;
    if (text::trimmed(m_newOptionValueField->text()).isEmpty()) {
        // Enter after the key goes on to the value.
        m_newOptionValueField->setFocus();
        return;
    }
    if (!m_binding.read)
        return;
    SSHHost host = m_binding.read();
    // A false result means that the host did not change. Nothing is written then, but a mark left
    // by an earlier refusal is removed, and the fields are cleared as after a successful edit.
    if (rules::addOrUpdateOption(host, key, m_newOptionValueField->text())) {
        if (!edit(m_newOptionValueField, [&](SSHHost& edited) { edited = host; }))
            return; // both fields keep what was typed, to be corrected
        showExtraOptions(extraOptions(host));
    } else {
        markRefused(m_newOptionValueField, QString());
    }
    // Clearing emits textChanged, so updateAddButton disables the button again.
    m_newOptionKeyField->clear();
    m_newOptionValueField->clear();
}

// An empty path makes the form editable again. The banner is built the first time it is needed and
// afterwards just shown or hidden. The parts are enabled and disabled at the top level only: their
// children follow, yet keep their own state, so the up button of the first row is still disabled
// when the form becomes editable.
void HostDetailView::setReadOnlySource(const QString& path, const QString& text) {
    m_readOnlyPath = path;
    m_readOnlyText = text;
    const bool readOnly = !path.isEmpty();
    if (readOnly && !m_readOnlyBanner) {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::StyledPanel);
        m_readOnlyBanner = frame;
        m_readOnlyBanner->setObjectName(QStringLiteral("readOnlyHostBanner"));
        auto* row = new QHBoxLayout(m_readOnlyBanner);
        row->setContentsMargins(10, 8, 10, 8);
        m_readOnlyLabel = ui::makeLabel(QStringLiteral("readOnlyHostLabel"), QString());
        m_readOnlyLabel->setWordWrap(true);
        m_readOnlyLabel->setTextFormat(Qt::PlainText);
        row->addWidget(m_readOnlyLabel, 1);
        m_readOnlyOpenButton = new QPushButton(tr("Openen in raw editor"));
        m_readOnlyOpenButton->setObjectName(QStringLiteral("openIncludedFileButton"));
        row->addWidget(m_readOnlyOpenButton);
        // Path and text are read from the members at the time of the click, so one connection
        // serves every file shown later.
        connect(m_readOnlyOpenButton, &QPushButton::clicked, this, [this] {
            // The file is shown as it was read, in a window of its own: the raw tab edits the main file.
            auto* dialog = new QDialog(this);
            dialog->setObjectName(QStringLiteral("includedFileDialog"));
            // A new dialog is made for each click, so it has to delete itself; as a child of the
            // view it would otherwise stay until the view goes.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setWindowTitle(m_readOnlyPath);
            auto* column = new QVBoxLayout(dialog);
            auto* editor = new QPlainTextEdit;
            editor->setObjectName(QStringLiteral("includedFileText"));
            editor->setReadOnly(true);
            editor->setLineWrapMode(QPlainTextEdit::NoWrap);
            editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            editor->setAccessibleName(m_readOnlyPath);
            editor->setPlainText(m_readOnlyText);
            column->addWidget(editor);
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
            buttons->setObjectName(QStringLiteral("includedFileDialogButtons"));
            // The Close button has the reject role, so its click arrives as rejected.
            connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
            column->addWidget(buttons);
            dialog->resize(640, 480);
            // Returns at once and keeps the dialog modal to its window, without a nested event
            // loop.
            dialog->open();
        });
        // Inside the scrolled content, whose layout gives the wrapped text the height it needs.
        auto* content = findChild<QWidget*>(QStringLiteral("hostFormContent"));
        // Position 0 is above the Host box. Inserting the banner also makes it a child of the
        // content widget.
        static_cast<QVBoxLayout*>(content->layout())->insertWidget(0, m_readOnlyBanner);
    }
    if (m_readOnlyBanner) {
        m_readOnlyBanner->setVisible(readOnly);
        showReadOnlyMessage();
    }
    // Every part of the form but the banner takes no edits.
    if (auto* content = findChild<QWidget*>(QStringLiteral("hostFormContent")))
        for (QWidget* part : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (part != m_readOnlyBanner)
                part->setEnabled(!readOnly);
}

// Needs the label, so callers first check that the banner exists.
void HostDetailView::showReadOnlyMessage() {
    m_readOnlyLabel->setText(m_readOnlyPath.isEmpty() ? QString()
                                                      : SSHConfigViewModel::readOnlyHostMessage(m_readOnlyPath));
}

// ---------------------------------------------------------------------------------------------------
// Options ssh does not use

namespace {

// The box layout below `root` that holds `widget` itself.
QBoxLayout* boxHolding(QLayout* root, QWidget* widget) {
    // Ends the recursion: a layout item that holds a widget or a spacer has no layout, and neither
    // does a missing parent.
    if (!root)
        return nullptr;
    // indexOf sees only the layout's direct items. A common field sits in a row layout inside the
    // box's own layout, hence the search further down.
    if (auto* box = qobject_cast<QBoxLayout*>(root); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < root->count(); ++i)
        if (QBoxLayout* found = boxHolding(root->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// Returns a label without a parent; inserting it into a layout gives it one. The accessible name
// starts with the key, because the text alone does not tell a screen reader which option is meant.
QLabel* makeShadowNote(const HostDetailView::ShadowedField& field) {
    auto* note = new QLabel(field.text);
    note->setObjectName(QStringLiteral("shadowedOptionNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setToolTip(field.toolTip);
    note->setAccessibleName(field.key + QStringLiteral(": ") + field.text);
    note->setAccessibleDescription(field.toolTip);
    ui::styleLabel(note, ui::captionFont(), ui::warningOnWindow);
    return note;
}

} // namespace

void HostDetailView::setShadowedOptions(QList<ShadowedField> fields) {
    // An equal list would delete the notes and make the same ones again.
    if (fields == m_shadowed)
        return;
    m_shadowed = std::move(fields);
    applyShadowMarks();
}

// Removes the present marks and places new ones. Each field goes to the common row with its key,
// if there is one, and otherwise to the first extra row with that key; when neither exists it is
// not shown.
void HostDetailView::applyShadowMarks() {
    // The pointers are guarded because a note dies with its row when the rows are rebuilt. Such an
    // entry is then null, and deleting null does nothing.
    for (const QPointer<QObject>& mark : std::as_const(m_shadowMarks))
        delete mark.data();
    m_shadowMarks.clear();
    for (const ShadowedField& field : std::as_const(m_shadowed)) {
        bool shown = false;
        for (qsizetype i = 0; i < commonOptionKeys.size() && !shown; ++i) {
            if (!text::equalsIgnoringCase(commonOptionKeys.at(i), field.key))
                continue;
            QLineEdit* edit = m_commonFields.at(i);
            QBoxLayout* box = boxHolding(edit->parentWidget() ? edit->parentWidget()->layout() : nullptr, edit);
            if (!box)
                break;
            QLabel* note = makeShadowNote(field);
            note->setContentsMargins(10, 0, 0, 0);
            // boxHolding has already found the field in this box, so indexOf is not -1 and the
            // note lands directly below the field.
            box->insertWidget(box->indexOf(edit) + 1, note);
            // The action belongs to the field. Deleting it through m_shadowMarks also takes the
            // icon out of the field.
            QAction* icon =
                edit->addAction(ui::themedIcon(QStringLiteral("dialog-warning"), QStyle::SP_MessageBoxWarning),
                                QLineEdit::TrailingPosition);
            icon->setObjectName(QStringLiteral("shadowedOptionIcon"));
            icon->setToolTip(field.toolTip);
            m_shadowMarks.append(note);
            m_shadowMarks.append(icon);
            shown = true;
        }
        if (shown)
            continue;
        for (int i = 0; i < m_extraOptionsLayout->count(); ++i) {
            QWidget* row = m_extraOptionsLayout->itemAt(i)->widget();
            // The row's key label is found by the object name that rebuildExtraOptionRows gives
            // it, so the two must stay the same.
            auto* key = row ? row->findChild<QLabel*>(QStringLiteral("extraOptionKey")) : nullptr;
            auto* layout = row ? qobject_cast<QBoxLayout*>(row->layout()) : nullptr;
            if (!key || !layout || !text::equalsIgnoringCase(key->text(), field.key))
                continue;
            QLabel* note = makeShadowNote(field);
            // The note stands between key and value in a horizontal row, so it is kept on one line
            // there, unlike the note under a common field.
            note->setWordWrap(false);
            layout->insertWidget(layout->indexOf(key) + 1, note, 0, Qt::AlignLeft | Qt::AlignTop);
            m_shadowMarks.append(note);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The known_hosts key of the host

void HostDetailView::buildKnownHostKeyLine(QVBoxLayout* layout) {
    // The line starts hidden and gets its contents from showKnownHostKey. Its button's text is set
    // by retranslateUi.
    m_knownHostKeyLine = new QWidget;
    m_knownHostKeyLine->setObjectName(QStringLiteral("knownHostKeyLine"));
    auto* row = new QHBoxLayout(m_knownHostKeyLine);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_knownHostKeyLabel = ui::makeLabel(QStringLiteral("knownHostKeyLabel"), QString());
    // Host names and fingerprints come from the files: never markup.
    m_knownHostKeyLabel->setTextFormat(Qt::PlainText);
    m_knownHostKeyLabel->setWordWrap(true);
    m_knownHostKeyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui::styleSecondaryLabel(m_knownHostKeyLabel, ui::captionFont());
    m_showKnownHostEntryButton = new QPushButton;
    m_showKnownHostEntryButton->setObjectName(QStringLiteral("showKnownHostEntryButton"));
    // Inside a dialog an auto-default button could be pressed by Enter in one of the fields.
    m_showKnownHostEntryButton->setAutoDefault(false);
    row->addWidget(m_knownHostKeyLabel, 1);
    row->addWidget(m_showKnownHostEntryButton, 0, Qt::AlignTop);
    layout->addWidget(m_knownHostKeyLine);
    // Passed on as a signal, because the view itself does not know the Known Hosts tab.
    connect(m_showKnownHostEntryButton, &QPushButton::clicked, this, &HostDetailView::knownHostEntryRequested);
    m_knownHostKeyLine->setVisible(false);
}

void HostDetailView::setKnownHostKey(KnownHostKey key) {
    // An unchanged key leaves the label alone.
    if (key == m_knownHostKey)
        return;
    m_knownHostKey = std::move(key);
    showKnownHostKey();
}

// Builds the whole line from the stored key, so it can run again after a change of language. A
// hidden state leaves the text empty; the button appears only for a known entry.
void HostDetailView::showKnownHostKey() {
    const KnownHostKey& shown = m_knownHostKey;
    m_knownHostKeyLine->setVisible(shown.state != KnownHostKey::State::hidden);
    m_showKnownHostEntryButton->setVisible(shown.state == KnownHostKey::State::known);
    QString text;
    if (shown.state == KnownHostKey::State::pending) {
        text = tr("known_hosts: wordt opgezocht…");
    } else if (shown.state == KnownHostKey::State::none) {
        text = tr("known_hosts: nog geen sleutel (ssh vraagt bij de eerste verbinding)");
    } else if (shown.state == KnownHostKey::State::known) {
        // A revoked key or a certificate authority is not a key ssh accepts for the host itself.
        if (shown.marker == QLatin1String("@revoked"))
            text = tr("known_hosts: sleutel ingetrokken (@revoked)");
        else if (shown.marker == QLatin1String("@cert-authority"))
            text = tr("known_hosts: certificaatautoriteit bekend (@cert-authority)");
        else
            text = tr("known_hosts: sleutel bekend");
        // Added to whichever of the three known texts was chosen. An ED25519 key with fingerprint
        // SHA256:abc and no marker reads "known_hosts: sleutel bekend — ED25519 SHA256:abc", and
        // with two other entries " (en 2 andere entries)" follows.
        text += shown.fingerprint.isEmpty() ? tr(" — geen geldige sleutel")
                                            : QStringLiteral(" — ") + shown.displayType + u' ' + shown.fingerprint;
        if (shown.otherEntries > 0) {
            // %Ln picks the plural form for the number and writes it in the style of the user's
            // locale.
            text += tr(" (en %Ln andere entries)", "", shown.otherEntries);
        }
    }
    m_knownHostKeyLabel->setText(text);
    // Without a lookup name both the tooltip and the description are emptied, so nothing from the
    // previous host stays behind.
    const QString lookedUp = shown.lookupName.isEmpty() ? QString() : tr("Opgezocht als %1").arg(shown.lookupName);
    m_knownHostKeyLabel->setToolTip(lookedUp);
    m_knownHostKeyLabel->setAccessibleDescription(lookedUp);
}
