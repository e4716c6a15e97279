// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// How the form reaches the host it edits: every read and write goes to the owner's document. The
// owner's write returns false when it refuses the edit (its status line says why); its document
// then keeps what it held.
struct HostBinding {
    std::function<SSHHost()> read;
    std::function<bool(const SSHHost&)> write;
};

// The form of one block: patterns (a Match block's criteria), groups, the enabled switch, the four
// common options and the further options. It never keeps a copy of the host: each edit reads the
// host through the binding, changes it, writes it back and calls the change callback. A field whose
// edit the owner refused keeps the typed text and shows an error state until an edit of it is taken
// or another host is bound.
class HostDetailView : public QWidget {
    Q_OBJECT
public:
    explicit HostDetailView(QWidget* parent = nullptr);
    ~HostDetailView() override;

    // The keys that have a field of their own, in order.
    static const QStringList commonOptionKeys;

    // Binds the form to a host (or another host) and shows it.
    void setBinding(HostBinding binding, std::function<void()> onChanged);
    // Shows the bound host again after the owner changed it. Fields whose text already means what
    // the host holds are left alone, so the field being typed in keeps its cursor and its spaces.
    void reload();
    // A host of another file than the one edited here (an Include): a banner names `path` and offers
    // its `text` to read, and the form's fields take no edits. An empty path makes the form editable
    // again; call it after each setBinding().
    void setReadOnlySource(const QString& path, const QString& text);

    // The form's two option operations, through the binding.
    QString optionValue(const QString& key) const;
    void setOption(const QString& key, const QString& value);

    // The rules behind the fields, on a host value.
    static QString optionValue(const SSHHost& host, QStringView key);
    // Returns whether the host changed in a way the owner must hear about.
    static bool setOption(SSHHost& host, const QString& key, const QString& value);
    // The patterns of the field's text, split where ssh splits them (space and tab); empty for a text
    // without words.
    static QStringList patternsFromText(QStringView text);
    static QStringList groupsFromText(QStringView text);
    // The option lines the further-options list shows as rows, in file order.
    static QList<SSHOption> extraOptions(const SSHHost& host);

    // An option of the bound block that ssh uses for none of the block's names.
    struct ShadowedField {
        QString key;     // as the block writes it
        QString text;    // shown beside the option: "overridden by Host *, line 3"
        QString toolTip; // why
        bool operator==(const ShadowedField&) const = default;
    };
    // Marks these options until the next call; an empty list clears the marks. The owner works them out
    // off the keystroke path and calls again when they change or another host is bound.
    void setShadowedOptions(QList<ShadowedField> fields);

    // known_hosts: the key ssh would check for the bound host.
    struct KnownHostKey {
        enum class State {
            hidden,  // a Match block or a host without a concrete alias: ssh looks no single name up
            pending, // being looked up
            none,    // known_hosts holds nothing for the name yet
            known,   // the fields below describe the entry "Toon entry" shows
        };
        State state = State::hidden;
        QString lookupName;  // the name ssh looks the host up under
        QString displayType; // "ED25519"; empty when the entry's key does not read as a key
        QString fingerprint; // "SHA256:…"
        QString marker;      // "@cert-authority" or "@revoked" when the entry carries one
        qsizetype otherEntries = 0;
        bool operator==(const KnownHostKey&) const = default;
    };
    // Shows the line until the next call. The owner works it out for the bound host.
    void setKnownHostKey(KnownHostKey key);

Q_SIGNALS:
    // "Toon entry": the owner shows the entry of the last setKnownHostKey.
    void knownHostEntryRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The fixed texts, and those of the shown state, in the language now chosen.
    void retranslateUi();

    void buildKnownHostKeyLine(QVBoxLayout* layout);
    void showKnownHostKey();
    KnownHostKey m_knownHostKey;
    QWidget* m_knownHostKeyLine = nullptr;
    QLabel* m_knownHostKeyLabel = nullptr;
    QPushButton* m_showKnownHostEntryButton = nullptr;

private:
    void applyShadowMarks();
    QList<ShadowedField> m_shadowed;
    QList<QPointer<QObject>> m_shadowMarks; // the notes and icons added for m_shadowed

    void showHost(bool rebound);
    void showKind(SSHBlockKind kind);
    void showKindTexts();
    void showReadOnlyMessage();
    // Reads, changes and writes the host; `field` is the one typed in, marked when refused.
    bool edit(QLineEdit* field, const std::function<void(SSHHost&)>& change);
    bool setOption(QLineEdit* field, const QString& key, const QString& value);
    void markRefused(QLineEdit* field, const QString& reason);
    // Why an edit was refused: a rules::EditRefusal, or -1 when the owner gave no reason of the rules.
    static QString refusalMessage(int refusal);
    static bool isRefused(const QLineEdit* field);
    // Rows of the same option lines are kept and their texts updated; `rebuild` makes them anew.
    void showExtraOptions(const QList<SSHOption>& options, bool rebuild = false);
    void rebuildExtraOptionRows(const QList<SSHOption>& options);
    void addOrUpdateOption();
    void updateAddButton();
    // The actions of one row of the further options, by the option line's id.
    void setExtraOptionValue(QLineEdit* field, const QUuid& id, const QString& value);
    void removeExtraOption(const QUuid& id);
    void moveExtraOption(const QUuid& id, int step);
    // Reads, changes and writes the host for a row action; false when nothing changed or it was refused.
    bool editOptions(QLineEdit* field, const std::function<bool(SSHHost&)>& change);

    HostBinding m_binding;
    std::function<void()> m_onChanged;

    QGroupBox* m_hostBox = nullptr;
    QLabel* m_patternsTitle = nullptr;
    QLabel* m_groupsTitle = nullptr;
    QLineEdit* m_patternsField = nullptr;
    SSHBlockKind m_shownKind = SSHBlockKind::host;
    QLineEdit* m_groupsField = nullptr;
    QCheckBox* m_enabledToggle = nullptr;
    QGroupBox* m_commonBox = nullptr;
    QList<QLineEdit*> m_commonFields;
    QGroupBox* m_extraBox = nullptr;
    QLabel* m_noExtraOptionsLabel = nullptr;
    QWidget* m_extraOptionsList = nullptr;
    QVBoxLayout* m_extraOptionsLayout = nullptr;
    struct ExtraOptionRow {
        QUuid id;
        QString name; // what a screen reader calls the row: "LocalForward 2"
        QLabel* key = nullptr;
        QLineEdit* value = nullptr;
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
        QToolButton* remove = nullptr;
    };
    QList<ExtraOptionRow> m_extraRows;
    void showExtraRowTexts(const ExtraOptionRow& row);
    QLineEdit* m_newOptionKeyField = nullptr;
    QLineEdit* m_newOptionValueField = nullptr;
    QPushButton* m_addOptionButton = nullptr;

    // Made on the first read-only host.
    QWidget* m_readOnlyBanner = nullptr;
    QLabel* m_readOnlyLabel = nullptr;
    QPushButton* m_readOnlyOpenButton = nullptr;
    QString m_readOnlyPath;
    QString m_readOnlyText;
};
