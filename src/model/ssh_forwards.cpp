// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "ssh_forwards.h"

#include <QCoreApplication>
#include <QFile>

#include <netdb.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The limits ssh checks lengths against: NI_MAXHOST for names, the size of sun_path for sockets.
constexpr qsizetype kMaxHostLength = NI_MAXHOST - 1;
// One byte is held back for the terminating NUL, so with the 108-byte sun_path of Linux the
// longest path accepted is 107 bytes.
constexpr qsizetype kMaxSocketLength = sizeof(sockaddr_un::sun_path) - 1;

// One piece between colons, with its brackets and escapes already removed. isPath has to be kept
// beside the text because it depends on how the piece was written: an escaped slash does not set
// it.
struct Field {
    QString text;
    bool isPath = false;
};

// Cuts "a:[b:c]:d" into its fields; nullopt where ssh would reject the text.
std::optional<QList<Field>> splitFields(QStringView text) {
    QList<Field> fields;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // Blank text gives an empty list, not nullopt; parseForward turns both into Unreadable.
    if (i == text.size())
        return fields;
    while (true) {
        Field field;
        // Brackets count only at the start of a field. Up to the closing one, colons and
        // backslashes are plain text, so "[::1]:80" becomes "::1" and "80".
        if (i < text.size() && text[i] == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            if (close < 0)
                return std::nullopt;
            field.text = text.mid(i + 1, close - i - 1).toString();
            field.isPath = field.text.contains(u'/');
            i = close + 1;
            if (i < text.size() && text[i] != u':')
                return std::nullopt; // text after the closing bracket
        } else {
            // Reached after a trailing colon. An empty field elsewhere is kept: ":8080" gives ""
            // and "8080", which is how an empty bind address gets through.
            if (i == text.size())
                return std::nullopt; // an empty last field: "8080:"
            for (; i < text.size() && text[i] != u':'; ++i) {
                // The backslash is dropped and the next character is taken without looking at it,
                // so "a\:b" stays one field, "a:b". A backslash with nothing after it rejects the
                // text.
                if (text[i] == u'\\') {
                    if (++i == text.size())
                        return std::nullopt;
                } else if (text[i] == u'/') {
                    field.isPath = true;
                }
                field.text.append(text[i]);
            }
        }
        fields.append(field);
        if (i == text.size())
            return fields;
        ++i; // the colon
        // A colon after the fourth field would start a fifth, and no forward has more than bind
        // address, port, host and port.
        if (fields.size() == 4)
            return std::nullopt;
    }
}

// A port as ssh reads one: a number 0–65535 or a TCP service name; -1 otherwise.
int portNumber(const QString& text) {
    bool ok = false;
    const uint number = text.toUInt(&ok);
    // A number that is too large ends here, so "70000" gives -1 without being looked up as a
    // service name.
    if (ok)
        return number <= 65535 ? int(number) : -1;
    if (text.isEmpty() || text.startsWith(u'+') || text.startsWith(u'-'))
        return -1;
    const QByteArray name = text.toLocal8Bit();
    const servent* service = getservbyname(name.constData(), "tcp");
    // The entry holds the port in network byte order and lies in storage a later lookup may
    // overwrite, so just the converted number leaves this function.
    return service ? int(ntohs(service->s_port)) : -1;
}

// Puts the words into the one-line form splitFields cuts: "8080" and "localhost:80" become
// "8080:localhost:80", three fields.
QString joinedArguments(const QStringList& arguments) {
    return arguments.join(u':');
}

// Without the brackets the colons of an IPv6 address or socket path would be read back as field
// separators: "::1" is written "[::1]".
QString bracketed(const QString& text) {
    return text.contains(u':') ? u'[' + text + u']' : text;
}

// A word for the file: quoted when it holds a space, tab or quote.
QString quotedWord(const QString& word) {
    if (!word.isEmpty() && !word.contains(u' ') && !word.contains(u'\t') && !word.contains(u'"') &&
        !word.contains(u'\''))
        return word;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == u'"' || c == u'\\')
            quoted.append(u'\\');
        quoted.append(c);
    }
    return quoted + u'"';
}

// A missing bind address and an empty one must stay apart: the first gives "8080", the second
// ":8080", which parseForward reads back as an empty address.
QString listenText(const SSHForward& forward) {
    if (forward.listensOnSocket())
        return bracketed(forward.listenSocket);
    const QString port = QString::number(forward.listenPort);
    if (!forward.bindAddress)
        return port;
    return bracketed(*forward.bindAddress) + u':' + port;
}

// The caller checks hasDestination() first; a forward without a destination would come out as
// ":0".
QString destinationText(const SSHForward& forward) {
    if (!forward.destinationSocket.isEmpty())
        return bracketed(forward.destinationSocket);
    return bracketed(forward.destinationHost) + u':' + QString::number(forward.destinationPort);
}

} // namespace

// Leaves out written and writtenArguments, which the defaulted operator== does compare. Addresses
// are compared as text, so no address, "" and "*" count as three different meanings here.
bool SSHForward::sameMeaning(const SSHForward& other) const {
    return kind == other.kind && bindAddress == other.bindAddress && listenPort == other.listenPort &&
           listenSocket == other.listenSocket && destinationHost == other.destinationHost &&
           destinationPort == other.destinationPort && destinationSocket == other.destinationSocket;
}

// The source strings are looked up under the context "SSHForwards", which has to match the one in
// the translation catalogues.
QString ForwardError::description() const {
    switch (kind) {
    case Kind::Empty:
        return QCoreApplication::translate("SSHForwards", "De forward heeft geen waarde.");
    case Kind::MissingDestination:
        return QCoreApplication::translate("SSHForwards", "De forward heeft geen bestemming (host:poort of socket).");
    case Kind::ExtraArguments:
        return QCoreApplication::translate("SSHForwards", "De forward heeft meer argumenten dan ssh aanneemt.");
    case Kind::Unreadable:
        return QCoreApplication::translate("SSHForwards", "ssh kan deze forward niet lezen.");
    case Kind::BadListenPort:
        return QCoreApplication::translate("SSHForwards",
                                           "De luisterpoort moet een getal van 1 tot en met 65535 zijn.");
    case Kind::BadDestinationPort:
        return QCoreApplication::translate("SSHForwards",
                                           "De bestemmingspoort moet een getal van 1 tot en met 65535 zijn.");
    case Kind::TooLong:
        return QCoreApplication::translate("SSHForwards", "Een hostnaam of socketpad van de forward is te lang.");
    }
    return {};
}

QString forwardKeyword(ForwardKind kind) {
    switch (kind) {
    case ForwardKind::Local:
        return QStringLiteral("LocalForward");
    case ForwardKind::Remote:
        return QStringLiteral("RemoteForward");
    case ForwardKind::Dynamic:
        return QStringLiteral("DynamicForward");
    }
    return {};
}

// Compares against forwardKeyword(), so the spelling of the keywords is kept in one place.
std::optional<ForwardKind> forwardKindOfKey(QStringView key) {
    for (const ForwardKind kind : {ForwardKind::Local, ForwardKind::Remote, ForwardKind::Dynamic})
        if (key.compare(forwardKeyword(kind), Qt::CaseInsensitive) == 0)
            return kind;
    return std::nullopt;
}

// Works in stages that rely on each other: check the number of words, join and cut them into
// fields, give each field its role, then check ports and lengths. Ports stay text until the roles
// are known, since the same position can hold a port, an address or a path.
Result<SSHForward, ForwardError> parseForward(ForwardKind kind, const QStringList& arguments, const QString& written) {
    using K = ForwardError::Kind;
    if (arguments.isEmpty() || arguments.first().isEmpty())
        return ForwardError{K::Empty};
    // A second word is the destination; an empty one counts as missing, as it does for ssh.
    const bool hasSecond = arguments.size() > 1 && !arguments[1].isEmpty();
    // The count includes empty words, so a DynamicForward with an empty second word is refused
    // here, while a RemoteForward with one passes and is read as having no destination.
    if (kind == ForwardKind::Dynamic ? arguments.size() > 1 : arguments.size() > 2)
        return ForwardError{K::ExtraArguments};
    if (kind == ForwardKind::Local && !hasSecond)
        return ForwardError{K::MissingDestination};
    // True when no destination is expected. Only the first word is then cut, because joining an
    // empty second word would leave a trailing colon that splitFields rejects.
    const bool socks = kind == ForwardKind::Dynamic || !hasSecond;

    const auto fields = splitFields(socks ? arguments.first() : joinedArguments(arguments.mid(0, 2)));
    if (!fields || fields->isEmpty())
        return ForwardError{K::Unreadable};
    const QList<Field>& f = *fields;

    SSHForward forward;
    forward.kind = kind;
    forward.written = written;
    // The words are kept only together with the written text, because formatForward() reads them
    // again to decide whether that text still holds.
    if (!written.isEmpty())
        forward.writtenArguments = arguments;
    QString listenPort, destinationPort;
    // Which field is what follows from how many there are and which of them are paths.
    switch (f.size()) {
    case 1:
        // Two words can still make one field when a bracket opens in the first and closes in the
        // second: "[a" and "b]" join to "[a:b]".
        if (!socks)
            return ForwardError{K::Unreadable};
        if (f[0].isPath)
            forward.listenSocket = f[0].text;
        else
            listenPort = f[0].text;
        break;
    case 2:
        // A path in last place is a destination socket. Two plain fields are bind address and
        // port, which fits only a forward without a destination; "8080 localhost" lacks the
        // destination port and is unreadable.
        if (f[0].isPath && f[1].isPath) {
            forward.listenSocket = f[0].text;
            forward.destinationSocket = f[1].text;
        } else if (f[1].isPath) {
            listenPort = f[0].text;
            forward.destinationSocket = f[1].text;
        } else if (socks) {
            forward.bindAddress = f[0].text;
            listenPort = f[1].text;
        } else {
            return ForwardError{K::Unreadable};
        }
        break;
    case 3:
        if (f[0].isPath) {
            forward.listenSocket = f[0].text;
            forward.destinationHost = f[1].text;
            destinationPort = f[2].text;
        } else if (f[2].isPath) {
            forward.bindAddress = f[0].text;
            listenPort = f[1].text;
            forward.destinationSocket = f[2].text;
        } else {
            listenPort = f[0].text;
            forward.destinationHost = f[1].text;
            destinationPort = f[2].text;
        }
        break;
    default:
        // Four fields remain, as splitFields returns no more and an empty list was turned away
        // above. Their order is fixed, so path marks are not looked at.
        forward.bindAddress = f[0].text;
        listenPort = f[1].text;
        forward.destinationHost = f[2].text;
        destinationPort = f[3].text;
        break;
    }
    // The roles must agree with the number of words. A RemoteForward with the single word
    // "8080:db:80" has a destination where none was expected and is unreadable; "8080" with ":80"
    // has an empty host and so misses its destination.
    if (socks ? forward.hasDestination() : !forward.hasDestination())
        return ForwardError{socks ? K::Unreadable : K::MissingDestination};

    if (!forward.listensOnSocket()) {
        forward.listenPort = portNumber(listenPort);
        if (forward.listenPort < 0 || (forward.listenPort == 0 && kind != ForwardKind::Remote))
            return ForwardError{K::BadListenPort};
    }
    // For a destination socket or a SOCKS forward the destination port keeps its default of 0.
    if (!forward.destinationHost.isEmpty()) {
        forward.destinationPort = portNumber(destinationPort);
        if (forward.destinationPort <= 0)
            return ForwardError{K::BadDestinationPort};
    }
    // The limits are in bytes, so the encoded text is measured: "é" takes two bytes in UTF-8.
    if (forward.bindAddress.value_or(QString()).toUtf8().size() > kMaxHostLength ||
        forward.destinationHost.toUtf8().size() > kMaxHostLength ||
        forward.listenSocket.toLocal8Bit().size() > kMaxSocketLength ||
        forward.destinationSocket.toLocal8Bit().size() > kMaxSocketLength)
        return ForwardError{K::TooLong};
    return forward;
}

// Builds the words of a line and lets parseForward() judge them, so table cells and file lines
// obey the same rules. Bind "::1" with listen "8080" becomes "[::1]:8080". No written text is
// passed on, so formatForward() will use the plain spelling.
Result<SSHForward, ForwardError> forwardFromFields(ForwardKind kind, const QString& bindAddress, const QString& listen,
                                                   const QString& destination) {
    const QString bind = bindAddress.trimmed();
    const QString where = listen.trimmed();
    // Only a path is put in brackets here; any other text with a colon is still cut into fields.
    QString first = where.contains(u'/') ? bracketed(where) : where;
    if (!bind.isEmpty())
        first = bracketed(bind) + u':' + first;
    QStringList arguments{first};
    if (!destination.trimmed().isEmpty())
        arguments.append(destination.trimmed());
    return parseForward(kind, arguments);
}

QString formatForward(const SSHForward& forward) {
    if (!forward.written.isEmpty()) {
        // The file's spelling survives as long as it still means this forward.
        const auto again = parseForward(forward.kind, forward.writtenArguments);
        if (again && again.value().sameMeaning(forward))
            return forward.written;
    }
    // Each side is quoted by itself, so a space in a socket path cannot split it into two words.
    QString text = quotedWord(listenText(forward));
    if (forward.hasDestination())
        text += u' ' + quotedWord(destinationText(forward));
    return text;
}

// Unlike listenText(), this puts brackets around any bind address or destination host, with or
// without a colon, and does no quoting.
QString effectiveForwardText(const SSHForward& forward) {
    QString text;
    if (forward.listensOnSocket())
        text = forward.listenSocket;
    else if (!forward.bindAddress)
        text = QString::number(forward.listenPort);
    else
        text = u'[' + *forward.bindAddress + u"]:" + QString::number(forward.listenPort);
    if (forward.kind == ForwardKind::Dynamic)
        return text;
    if (!forward.destinationSocket.isEmpty())
        return text + u' ' + forward.destinationSocket;
    if (forward.isReverseSocks())
        return text + QStringLiteral(" [socks]:0");
    return text + QStringLiteral(" [") + forward.destinationHost + u"]:" + QString::number(forward.destinationPort);
}

namespace {

enum class BindScope { Loopback, Everywhere, Address };

BindScope scopeOf(const SSHForward& forward, bool gatewayPorts, QString* address) {
    if (!forward.bindAddress)
        return gatewayPorts ? BindScope::Everywhere : BindScope::Loopback;
    const QString bind = forward.bindAddress->toLower();
    if (bind.isEmpty() || bind == u"*" || bind == u"0.0.0.0" || bind == u"::")
        return BindScope::Everywhere;
    if (bind == u"localhost" || bind == u"127.0.0.1" || bind == u"::1")
        return BindScope::Loopback;
    *address = bind;
    return BindScope::Address;
}

struct Listener {
    qsizetype host, forward;
    BindScope scope;
    QString address;
    int port;
    QString socket;
};

bool overlaps(const Listener& a, const Listener& b) {
    if (!a.socket.isEmpty() || !b.socket.isEmpty())
        return a.socket == b.socket;
    if (a.port != b.port)
        return false;
    if (a.scope == BindScope::Everywhere || b.scope == BindScope::Everywhere)
        return true;
    return a.scope == b.scope && a.address == b.address;
}

} // namespace

// Compares each listener with those before it, in the order of the hosts and their forwards. The
// results hold positions in `hosts`, so they are valid only while those lists stay unchanged.
QList<ForwardConflict> forwardConflicts(const QList<HostForwards>& hosts, int firstUnprivilegedPort) {
    QList<ForwardConflict> conflicts;
    QList<Listener> listeners;
    for (qsizetype h = 0; h < hosts.size(); ++h) {
        const HostForwards& host = hosts[h];
        for (qsizetype i = 0; i < host.forwards.size(); ++i) {
            const SSHForward& forward = host.forwards[i];
            if (forward.kind == ForwardKind::Remote)
                continue; // listens on the server
            Listener listener{h, i, BindScope::Loopback, {}, forward.listenPort, forward.listenSocket};
            if (forward.listensOnSocket())
                listener.scope = BindScope::Address;
            else
                listener.scope = scopeOf(forward, host.gatewayPorts, &listener.address);
            // Independent of the overlap check: one forward can be reported for both reasons.
            if (!forward.listensOnSocket() && forward.listenPort < firstUnprivilegedPort)
                conflicts.append({ForwardConflict::Kind::PrivilegedPort, h, i});
            for (const Listener& earlier : std::as_const(listeners)) {
                // ssh drops a repeated forward of one host; it does not fail on it.
                if (earlier.host == h && host.forwards[earlier.forward].sameMeaning(forward))
                    continue;
                if (overlaps(earlier, listener)) {
                    conflicts.append({ForwardConflict::Kind::SameListener, h, i, earlier.host, earlier.forward});
                    // One report per forward is enough, and it names the earliest overlap. If
                    // three hosts listen on 8080, the second and third both point to the first.
                    break;
                }
            }
            // Added even after a conflict, so that later forwards are compared with this one too.
            listeners.append(listener);
        }
    }
    return conflicts;
}

int firstUnprivilegedPort() {
    if (geteuid() == 0)
        return 0;
    QFile setting(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
    if (setting.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int port = setting.readAll().trimmed().toInt(&ok);
        // A setting of 0 is passed on as it is and means that no port is privileged. When the file
        // cannot be opened or holds no number, the usual 1024 applies.
        if (ok)
            return port;
    }
    return 1024;
}
