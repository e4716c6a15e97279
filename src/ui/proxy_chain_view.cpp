// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "proxy_chain_view.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

// Shows a chain of hops as a summary line above a list. setChain() rebuilds both: hopText() and
// hopNotes() turn each hop into the text of one item, which also carries the hop's alias as data.
// A click or activation reads that alias back and emits it through hopActivated, so the view keeps
// no copy of the chain.
ProxyChainView::ProxyChainView(QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_summary(new QLabel(this)) {
    setObjectName(QStringLiteral("proxyChainView"));
    m_list->setObjectName(QStringLiteral("proxyChainList"));
    m_list->setAccessibleName(tr("Verbindingsweg"));
    m_summary->setObjectName(QStringLiteral("proxyChainSummary"));
    m_summary->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
    const auto activate = [this](QListWidgetItem* item) { Q_EMIT hopActivated(item->data(Qt::UserRole).toString()); };
    connect(m_list, &QListWidget::itemClicked, this, activate);
    connect(m_list, &QListWidget::itemActivated, this, activate);
}

QString ProxyChainView::hopText(const ProxyHop& hop) {
    // A host name with a colon is an IPv6 address and gets brackets, to keep its colons apart from
    // the port: ::1 with port 22 becomes [::1]:22.
    QString address = hop.hostName.contains(u':') ? u'[' + hop.hostName + u']' : hop.hostName;
    if (!hop.user.isEmpty())
        address = hop.user + u'@' + address;
    if (!hop.port.isEmpty())
        address += u':' + hop.port;
    // Both values go into one arg() call, so a %1 or %2 inside the alias is not replaced by the
    // address.
    return tr("%1 — %2").arg(hop.alias, address);
}

QStringList ProxyChainView::hopNotes(const ProxyHop& hop) {
    QStringList notes;
    if (hop.isLoop)
        notes.append(tr("Lus: deze host ligt al op de weg, dus ssh komt nooit aan."));
    // At most one of these three applies, in order of precedence: a command beats any jump, and a
    // jump taken from a list beats the hop's own. The loop and unknown-host notes stand apart and
    // can join it.
    if (!hop.proxyCommand.isEmpty())
        notes.append(tr("Bereikt via het commando %1; geen ProxyJump geldt.").arg(hop.proxyCommand));
    else if (hop.jumpFromList)
        notes.append(
            tr("Bereikt via %1, de eerdere hops van de lijst; de eigen ProxyJump geldt niet.").arg(hop.proxyJump));
    else if (!hop.proxyJump.isEmpty())
        notes.append(tr("Bereikt via %1.").arg(hop.proxyJump));
    if (!hop.isConfigHost)
        notes.append(tr("Geen host van deze configuratie."));
    return notes;
}

void ProxyChainView::setChain(const ProxyChain& chain) {
    m_list->clear();
    for (const ProxyHop& hop : chain.hops) {
        const QStringList notes = hopNotes(hop);
        auto* item =
            new QListWidgetItem(notes.isEmpty() ? hopText(hop) : hopText(hop) + u'\n' + notes.join(u'\n'), m_list);
        // The alias is stored separately because the visible text also holds the address and
        // notes; the activation handler reads this role.
        item->setData(Qt::UserRole, hop.alias);
        item->setToolTip(notes.join(u'\n'));
        if (hop.isLoop)
            item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    // The order matters: a disabled jump and a loop are reported before the hops are counted. The
    // last hop is the host itself, so three hops read as going through 2 hosts, while one or none
    // means no jump.
    if (chain.jumpDisabled)
        m_summary->setText(tr("ProxyJump none: ssh verbindt rechtstreeks."));
    else if (chain.hasLoop())
        m_summary->setText(tr("De sprongen vormen een lus; ssh bereikt deze host niet."));
    else if (chain.hops.size() <= 1)
        m_summary->setText(chain.hops.isEmpty() || chain.hops.first().proxyCommand.isEmpty()
                               ? tr("ssh verbindt rechtstreeks.")
                               : tr("ssh verbindt via een commando."));
    else
        m_summary->setText(tr("ssh gaat eerst via %n host(s).", nullptr, int(chain.hops.size() - 1)));
}
