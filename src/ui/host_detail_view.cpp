#include "host_detail_view.h"

#include "host_rules.h"
#include "ssh_config_view_model.h"
#include "text.h"
#include "ui_style.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
