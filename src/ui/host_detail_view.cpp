#include "host_detail_view.h"

#include "host_rules.h"
#include "ssh_config_view_model.h"
#include "text.h"
#include "ui_style.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

const QStringList HostDetailView::commonOptionKeys = {QStringLiteral("HostName"), QStringLiteral("User"),
                                                      QStringLiteral("Port"), QStringLiteral("IdentityFile")};

namespace {

struct CommonRow {
    const char* objectName;
    const char* placeholder;
    const char* caption; // the key with its access key; the sidebar holds G and N, the menu bar F, H, V, E
};

// Same order as commonOptionKeys.
constexpr CommonRow commonRows[] = {
    {"hostNameField", "example.com", "HostNa&me"},
    {"userField", "deploy", "&User"},
    {"portField", "22", "P&ort"},
    {"identityFileField", "~/.ssh/id_ed25519", "&IdentityFile"},
};

bool isCommonKey(QStringView key) {
    for (const QString& common : HostDetailView::commonOptionKeys) {
        if (text::equalsIgnoringCase(key, common))
            return true;
    }
    return false;
}

QGroupBox* makeGroupBox(const QString& title, const char* objectName, QVBoxLayout*& content, int spacing) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QLatin1String(objectName));
    content = new QVBoxLayout(box);
    content->setSpacing(spacing);
    content->setContentsMargins(8, 8, 8, 8);
    return box;
}

QLabel* makeFieldTitle(const QString& title, QWidget* buddy) {
    auto* label = new QLabel(title);
    label->setBuddy(buddy);
    return label;
}

} // namespace

HostDetailView::HostDetailView(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("hostFormScrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Not a keyboard stop of its own: Tab goes straight to the fields.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("hostFormContent"));
    auto* column = new QVBoxLayout(content);
    column->setSpacing(16);
    scroll->setWidget(content);

    // Host
    QVBoxLayout* hostLayout = nullptr;
    m_hostBox = makeGroupBox(QStringLiteral("Host"), "hostGroupBox", hostLayout, 12);
    column->addWidget(m_hostBox);
    m_patternsField = new QLineEdit;
    m_patternsField->setObjectName(QStringLiteral("hostPatternsField"));
    m_patternsField->setPlaceholderText(QStringLiteral("Host patterns (spatie-gescheiden)"));
    auto* patternsBlock = new QVBoxLayout;
    patternsBlock->setSpacing(4);
    m_patternsTitle = makeFieldTitle(QStringLiteral("Host &patterns (spatie-gescheiden)"), m_patternsField);
    m_patternsTitle->setObjectName(QStringLiteral("hostPatternsTitle"));
    patternsBlock->addWidget(m_patternsTitle);
    patternsBlock->addWidget(m_patternsField);
    hostLayout->addLayout(patternsBlock);

    m_groupsField = new QLineEdit;
    m_groupsField->setObjectName(QStringLiteral("hostGroupsField"));
    m_groupsField->setPlaceholderText(QStringLiteral("Groepen (komma-gescheiden)"));
    auto* groupsBlock = new QVBoxLayout;
    groupsBlock->setSpacing(4);
    groupsBlock->addWidget(makeFieldTitle(QStringLiteral("G&roepen (komma-gescheiden)"), m_groupsField));
    groupsBlock->addWidget(m_groupsField);
    hostLayout->addLayout(groupsBlock);

    m_enabledToggle = new QCheckBox(QStringLiteral("Host &actief"));
    m_enabledToggle->setObjectName(QStringLiteral("hostEnabledToggle"));
    hostLayout->addWidget(m_enabledToggle);
    buildKnownHostKeyLine(hostLayout);

    // Veelgebruikte opties
    QVBoxLayout* commonLayout = nullptr;
    column->addWidget(makeGroupBox(QStringLiteral("Veelgebruikte opties"), "commonOptionsGroupBox", commonLayout, 10));
    for (qsizetype i = 0; i < commonOptionKeys.size(); ++i) {
        const QString& key = commonOptionKeys.at(i);
        auto* field = new QLineEdit;
        field->setObjectName(QLatin1String(commonRows[i].objectName));
        field->setPlaceholderText(QString::fromUtf8(commonRows[i].placeholder));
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
        connect(field, &QLineEdit::textEdited, this,
                [this, field, key](const QString& value) { setOption(field, key, value); });
    }

    // Extra opties
    QVBoxLayout* extraLayout = nullptr;
    column->addWidget(makeGroupBox(QStringLiteral("Extra opties"), "extraOptionsGroupBox", extraLayout, 8));
    m_noExtraOptionsLabel = new QLabel(QStringLiteral("Nog geen extra opties."));
    m_noExtraOptionsLabel->setObjectName(QStringLiteral("noExtraOptionsLabel"));
    ui::styleSecondaryLabel(m_noExtraOptionsLabel, QApplication::font());
    extraLayout->addWidget(m_noExtraOptionsLabel);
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
    m_newOptionKeyField->setPlaceholderText(QStringLiteral("Option"));
    m_newOptionKeyField->setAccessibleName(QStringLiteral("New option name"));
    m_newOptionValueField = new QLineEdit;
    m_newOptionValueField->setObjectName(QStringLiteral("newOptionValueField"));
    m_newOptionValueField->setPlaceholderText(QStringLiteral("Value"));
    m_newOptionValueField->setAccessibleName(QStringLiteral("New option value"));
    m_addOptionButton = new QPushButton(QStringLiteral("A&dd / Update"));
    m_addOptionButton->setObjectName(QStringLiteral("addOptionButton"));
    m_addOptionButton->setAccessibleDescription(QStringLiteral("Sets the new option on the host"));
    addRow->addWidget(m_newOptionKeyField, 1);
    addRow->addWidget(m_newOptionValueField, 2);
    addRow->addWidget(m_addOptionButton);
    extraLayout->addLayout(addRow);

    column->addStretch(1);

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
    connect(m_enabledToggle, &QCheckBox::toggled, this,
            [this](bool on) { edit(nullptr, [&](SSHHost& host) { host.isEnabled = on; }); });
    connect(m_newOptionKeyField, &QLineEdit::textChanged, this, &HostDetailView::updateAddButton);
    connect(m_addOptionButton, &QPushButton::clicked, this, &HostDetailView::addOrUpdateOption);
    connect(m_newOptionKeyField, &QLineEdit::returnPressed, this, &HostDetailView::addOrUpdateOption);
    connect(m_newOptionValueField, &QLineEdit::returnPressed, this, &HostDetailView::addOrUpdateOption);

    updateAddButton();
    showExtraOptions({});
}

HostDetailView::~HostDetailView() = default;

void HostDetailView::setBinding(HostBinding binding, std::function<void()> onChanged) {
    m_binding = std::move(binding);
    m_onChanged = std::move(onChanged);
    // Another host: every field is set anew, which also forgets its undo steps, so that nothing typed
    // for the previous host can be replayed into this one where both hosts read the same.
    showHost(true);
}

void HostDetailView::reload() {
    showHost(false);
}

void HostDetailView::showHost(bool rebound) {
    if (!m_binding.read)
        return;
    const SSHHost host = m_binding.read();
    if (rebound) {
        for (QLineEdit* field : findChildren<QLineEdit*>())
            markRefused(field, QString());
    }
    showKind(host.kind);

    // A refused field keeps what was typed, so that it can be corrected.
    if (rebound || !isRefused(m_patternsField)) {
        if (host.kind == SSHBlockKind::match) {
            if (rebound || text::trimmedWordSeparators(m_patternsField->text()) != host.criteria)
                m_patternsField->setText(host.criteria);
        } else if (rebound || patternsFromText(m_patternsField->text()) != host.patterns) {
            m_patternsField->setText(host.patterns.join(u' '));
        }
    }
    if (rebound || groupsFromText(m_groupsField->text()) != host.groups)
        m_groupsField->setText(host.groups.join(u", "));
    if (m_enabledToggle->isChecked() != host.isEnabled) {
        const QSignalBlocker blocker(m_enabledToggle);
        m_enabledToggle->setChecked(host.isEnabled);
    }
    for (qsizetype i = 0; i < commonOptionKeys.size(); ++i) {
        QLineEdit* field = m_commonFields.at(i);
        const QString value = optionValue(host, commonOptionKeys.at(i));
        if (rebound || (!isRefused(field) && text::trimmed(field->text()) != value))
            field->setText(value);
    }
    showExtraOptions(extraOptions(host));
}

void HostDetailView::showKind(SSHBlockKind kind) {
    if (kind == m_shownKind)
        return;
    m_shownKind = kind;
    // A Match block has criteria where a Host block has patterns; the same field edits them.
    if (kind == SSHBlockKind::match) {
        m_hostBox->setTitle(QStringLiteral("Match"));
        m_patternsTitle->setText(QStringLiteral("Match &criteria"));
        m_patternsField->setPlaceholderText(QStringLiteral("host *.example.com user deploy"));
        m_enabledToggle->setText(QStringLiteral("Blok &actief"));
    } else {
        m_hostBox->setTitle(QStringLiteral("Host"));
        m_patternsTitle->setText(QStringLiteral("Host &patterns (spatie-gescheiden)"));
        m_patternsField->setPlaceholderText(QStringLiteral("Host patterns (spatie-gescheiden)"));
        m_enabledToggle->setText(QStringLiteral("Host &actief"));
    }
}

bool HostDetailView::edit(QLineEdit* field, const std::function<void(SSHHost&)>& change) {
    if (!m_binding.read || !m_binding.write)
        return false;
    const SSHHost before = m_binding.read();
    SSHHost host = before;
    change(host);
    if (!m_binding.write(host)) {
        if (field) {
            const std::optional<rules::EditRefusal> refusal = rules::refusedEdit(before, host);
            markRefused(field, refusal ? SSHConfigViewModel::editRefusalMessage(*refusal)
                                       : QStringLiteral("Deze waarde is niet overgenomen."));
        }
        return false;
    }
    if (field)
        markRefused(field, QString());
    if (m_onChanged)
        m_onChanged();
    return true;
}

bool HostDetailView::isRefused(const QLineEdit* field) {
    return field->property("refused").toBool();
}

void HostDetailView::markRefused(QLineEdit* field, const QString& reason) {
    const bool refused = !reason.isEmpty();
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

QString HostDetailView::optionValue(const QString& key) const {
    return m_binding.read ? optionValue(m_binding.read(), key) : QString();
}

void HostDetailView::setOption(const QString& key, const QString& value) {
    setOption(nullptr, key, value);
}

bool HostDetailView::setOption(QLineEdit* field, const QString& key, const QString& value) {
    if (!m_binding.read)
        return false;
    SSHHost host = m_binding.read();
    if (!setOption(host, key, value)) {
        if (field)
            markRefused(field, QString());
        return true;
    }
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

QStringList HostDetailView::patternsFromText(QStringView value) {
    QStringList patterns;
    for (QStringView word : text::splitAtWordSeparators(value))
        patterns.append(word.toString());
    return patterns;
}

QStringList HostDetailView::groupsFromText(QStringView value) {
    return rules::groupLabels(value);
}

QList<SSHOption> HostDetailView::extraOptions(const SSHHost& host) {
    QList<SSHOption> options;
    for (const SSHHostItem& item : host.items) {
        if (const auto* option = std::get_if<SSHOption>(&item); option && !isCommonKey(option->key))
            options.append(*option);
    }
    return options;
}

void HostDetailView::showExtraOptions(const QList<SSHOption>& options) {
    m_noExtraOptionsLabel->setVisible(options.isEmpty());
    m_extraOptionsList->setVisible(!options.isEmpty());
    if (options == m_shownExtraOptions && m_extraOptionsLayout->count() == options.size())
        return;
    m_shownExtraOptions = options;

    while (QLayoutItem* item = m_extraOptionsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QFont keyFont = QApplication::font();
    keyFont.setWeight(QFont::DemiBold);
    const QFont valueFont = ui::monospacedFont();
    // Box layouts know no baseline alignment: both labels sit at the top, and the one with the
    // smaller ascent is lowered so that their first lines share a baseline.
    const int ascentDifference = QFontMetrics(keyFont).ascent() - QFontMetrics(valueFont).ascent();
    for (const SSHOption& option : options) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("extraOptionRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        // Keys and values come from the file: never let them be read as markup.
        auto* key = new QLabel(option.key);
        key->setObjectName(QStringLiteral("extraOptionKey"));
        key->setTextFormat(Qt::PlainText);
        key->setFont(keyFont);
        key->setTextInteractionFlags(Qt::TextSelectableByMouse);
        key->setContentsMargins(0, std::max(0, -ascentDifference), 0, 0);
        auto* value = new QLabel(option.value);
        value->setObjectName(QStringLiteral("extraOptionValue"));
        value->setTextFormat(Qt::PlainText);
        value->setFont(valueFont);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        value->setWordWrap(true);
        value->setContentsMargins(0, std::max(0, ascentDifference), 0, 0);
        // The value takes the width the key leaves, so it wraps only when it really is that long.
        QSizePolicy valuePolicy = value->sizePolicy(); // keeps the word wrap's height-for-width
        valuePolicy.setHorizontalPolicy(QSizePolicy::Expanding);
        value->setSizePolicy(valuePolicy);
        layout->addWidget(key, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(value, 1, Qt::AlignTop);
        m_extraOptionsLayout->addWidget(row);
    }
    applyShadowMarks(); // the rows are new
}

void HostDetailView::updateAddButton() {
    m_addOptionButton->setEnabled(!text::trimmed(m_newOptionKeyField->text()).isEmpty());
}

void HostDetailView::addOrUpdateOption() {
    const QString key = text::trimmedString(m_newOptionKeyField->text());
    if (key.isEmpty())
        return;
    if (!setOption(m_newOptionValueField, key, m_newOptionValueField->text()))
        return; // both fields keep what was typed, to be corrected
    m_newOptionKeyField->clear();
    m_newOptionValueField->clear();
}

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
        auto* open = new QPushButton(QStringLiteral("Openen in raw editor"));
        open->setObjectName(QStringLiteral("openIncludedFileButton"));
        row->addWidget(open);
        connect(open, &QPushButton::clicked, this, [this] {
            // The file is shown as it was read, in a window of its own: the raw tab edits the main file.
            auto* dialog = new QDialog(this);
            dialog->setObjectName(QStringLiteral("includedFileDialog"));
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
            connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
            column->addWidget(buttons);
            dialog->resize(640, 480);
            dialog->open();
        });
        // Inside the scrolled content, whose layout gives the wrapped text the height it needs.
        auto* content = findChild<QWidget*>(QStringLiteral("hostFormContent"));
        static_cast<QVBoxLayout*>(content->layout())->insertWidget(0, m_readOnlyBanner);
    }
    if (m_readOnlyBanner) {
        m_readOnlyBanner->setVisible(readOnly);
        m_readOnlyLabel->setText(readOnly ? SSHConfigViewModel::readOnlyHostMessage(path) : QString());
    }
    // Every part of the form but the banner takes no edits.
    if (auto* content = findChild<QWidget*>(QStringLiteral("hostFormContent")))
        for (QWidget* part : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (part != m_readOnlyBanner)
                part->setEnabled(!readOnly);
}

// ---------------------------------------------------------------------------------------------------
// Options ssh does not use

namespace {

// The box layout below `root` that holds `widget` itself.
QBoxLayout* boxHolding(QLayout* root, QWidget* widget) {
    if (!root)
        return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(root); box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < root->count(); ++i)
        if (QBoxLayout* found = boxHolding(root->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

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
    if (fields == m_shadowed)
        return;
    m_shadowed = std::move(fields);
    applyShadowMarks();
}

void HostDetailView::applyShadowMarks() {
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
            box->insertWidget(box->indexOf(edit) + 1, note);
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
            auto* key = row ? row->findChild<QLabel*>(QStringLiteral("extraOptionKey")) : nullptr;
            auto* layout = row ? qobject_cast<QBoxLayout*>(row->layout()) : nullptr;
            if (!key || !layout || !text::equalsIgnoringCase(key->text(), field.key))
                continue;
            QLabel* note = makeShadowNote(field);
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
    m_showKnownHostEntryButton = new QPushButton(QStringLiteral("Toon entry"));
    m_showKnownHostEntryButton->setObjectName(QStringLiteral("showKnownHostEntryButton"));
    m_showKnownHostEntryButton->setAccessibleDescription(
        QStringLiteral("Shows this host's entry on the Known Hosts tab"));
    m_showKnownHostEntryButton->setAutoDefault(false);
    row->addWidget(m_knownHostKeyLabel, 1);
    row->addWidget(m_showKnownHostEntryButton, 0, Qt::AlignTop);
    layout->addWidget(m_knownHostKeyLine);
    connect(m_showKnownHostEntryButton, &QPushButton::clicked, this, &HostDetailView::knownHostEntryRequested);
    m_knownHostKeyLine->setVisible(false);
}

void HostDetailView::setKnownHostKey(KnownHostKey key) {
    if (key == m_knownHostKey)
        return;
    m_knownHostKey = std::move(key);
    const KnownHostKey& shown = m_knownHostKey;
    m_knownHostKeyLine->setVisible(shown.state != KnownHostKey::State::hidden);
    m_showKnownHostEntryButton->setVisible(shown.state == KnownHostKey::State::known);
    QString text;
    if (shown.state == KnownHostKey::State::pending) {
        text = QStringLiteral("known_hosts: wordt opgezocht…");
    } else if (shown.state == KnownHostKey::State::none) {
        text = QStringLiteral("known_hosts: nog geen sleutel (ssh vraagt bij de eerste verbinding)");
    } else if (shown.state == KnownHostKey::State::known) {
        // A revoked key or a certificate authority is not a key ssh accepts for the host itself.
        if (shown.marker == QLatin1String("@revoked"))
            text = QStringLiteral("known_hosts: sleutel ingetrokken (@revoked)");
        else if (shown.marker == QLatin1String("@cert-authority"))
            text = QStringLiteral("known_hosts: certificaatautoriteit bekend (@cert-authority)");
        else
            text = QStringLiteral("known_hosts: sleutel bekend");
        text += shown.fingerprint.isEmpty() ? QStringLiteral(" — geen geldige sleutel")
                                            : QStringLiteral(" — ") + shown.displayType + u' ' + shown.fingerprint;
        if (shown.otherEntries > 0)
            text += QStringLiteral(" (en ") + QString::number(shown.otherEntries) +
                    (shown.otherEntries == 1 ? QStringLiteral(" andere entry)") : QStringLiteral(" andere entries)"));
    }
    m_knownHostKeyLabel->setText(text);
    const QString lookedUp =
        shown.lookupName.isEmpty() ? QString() : QStringLiteral("Opgezocht als ") + shown.lookupName;
    m_knownHostKeyLabel->setToolTip(lookedUp);
    m_knownHostKeyLabel->setAccessibleDescription(lookedUp);
}
