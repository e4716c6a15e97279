// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "effective_forwards.h"

#include "ssh_config_evaluator.h"

// Reads the resolved options of one host name into a HostForwards, then turns such a value into
// the addresses that listen on this machine. Only text that parseForward accepts gets through.
// GatewayPorts travels along because localListeners needs it to choose the address of a forward
// that names none.
HostForwards effectiveForwards(const SSHConfigEvaluator& evaluator, const QString& alias) {
    const EffectiveConfig config = evaluator.evaluate(alias);
    HostForwards forwards;
    forwards.host = alias;
    if (const EffectiveOption* gateway = config.option(u"gatewayports"); gateway && !gateway->values.isEmpty()) {
        const QString value = gateway->values.first().text.toLower();
        forwards.gatewayPorts = value == u"yes" || value == u"true";
    }
    for (const ForwardKind kind : {ForwardKind::Local, ForwardKind::Remote, ForwardKind::Dynamic}) {
        const EffectiveOption* option = config.option(forwardKeyword(kind).toLower());
        if (!option)
            continue;
        for (const EffectiveValue& value : option->values)
            if (const auto forward = parseForward(kind, value.arguments, value.text))
                forwards.forwards.append(forward.value());
    }
    return forwards;
}

QStringList localListeners(const HostForwards& forwards) {
    QStringList listeners;
    for (const SSHForward& forward : forwards.forwards) {
        if (forward.kind == ForwardKind::Remote)
            continue;
        if (forward.listensOnSocket()) {
            listeners.append(forward.listenSocket);
            continue;
        }
        // An absent bind address follows GatewayPorts, while one that is present but empty means
        // every interface whatever that option says. An address with a colon gets brackets to keep
        // the port apart: "::1" with port 8080 becomes "[::1]:8080".
        QString bind =
            forward.bindAddress.value_or(forwards.gatewayPorts ? QStringLiteral("*") : QStringLiteral("localhost"));
        if (bind.isEmpty())
            bind = QStringLiteral("*");
        if (bind.contains(u':'))
            bind = u'[' + bind + u']';
        listeners.append(bind + u':' + QString::number(forward.listenPort));
    }
    return listeners;
}
