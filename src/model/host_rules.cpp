#include "host_rules.h"

#include "uuid.h"

#include <algorithm>

namespace rules {

namespace {

bool isDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isSkippedToken(QStringView trimmedToken) {
    return trimmedToken.isEmpty() || trimmedToken.startsWith(u"|1|") || trimmedToken.startsWith(u"|2|");
}

// Has the token an "@" after its first character? Only then is it read as user@host.
bool hasUserPart(QStringView trimmedToken) {
    return trimmedToken.indexOf(u'@', 1) >= 0;
}

QStringView afterFirstAt(QStringView trimmedToken) {
    return text::trimmed(trimmedToken.mid(trimmedToken.indexOf(u'@') + 1));
}

QStringView beforeFirstAt(QStringView trimmedToken) {
    return text::trimmed(trimmedToken.left(trimmedToken.indexOf(u'@')));
}

bool isUsableToken(QStringView token) {
    const QStringView t = text::trimmed(token);
    if (isSkippedToken(t))
        return false;
    if (parseBracketedHostPort(t))
        return true;
    if (hasUserPart(t)) {
        const QStringView rest = afterFirstAt(t);
        return parseBracketedHostPort(rest) || isConcreteHostToken(rest);
    }
    return isConcreteHostToken(t);
}

// The characters that a POSIX shell takes literally in a word: ^[A-Za-z0-9._@:/-]+$
bool isShellSafe(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' ||
           u == u'@' || u == u':' || u == u'/' || u == u'-';
}

bool startsWithDash(QStringView s) {
    return text::trimmed(s).startsWith(u'-');
}

} // namespace

std::optional<QStringView> groupListOfComment(QStringView comment) {
    QStringView t = text::trimmed(comment);
    if (!t.startsWith(u'#'))
        return std::nullopt;
    t = text::trimmed(t.mid(1));
    static constexpr QStringView keyword = u"group:";
    if (!text::startsWithLowerAscii(t, keyword))
        return std::nullopt;
    return t.mid(keyword.size());
}

QStringList groupLabels(QStringView list) {
    QStringList labels;
    forEachGroupLabel(list, [&](QStringView label) { labels.append(label.toString()); });
    return labels;
}

std::optional<QString> groupName(QStringView fromComment) {
    const std::optional<QStringView> list = groupListOfComment(fromComment);
    if (!list)
        return std::nullopt;
    const QStringView name = text::trimmed(*list);
    if (name.isEmpty())
        return std::nullopt;
    return name.toString();
}

bool isConcretePattern(QStringView pattern) {
    const QStringView t = text::trimmed(pattern);
    return !t.isEmpty() && !t.contains(u'*') && !t.contains(u'?') && !t.startsWith(u'!');
}

std::optional<QString> firstConcreteAlias(const SSHHost& host) {
    for (const QString& pattern : host.patterns)
        if (isConcretePattern(pattern))
            return pattern;
    return std::nullopt;
}

bool isConcreteHostToken(QStringView token) {
    return isConcretePattern(token);
}

std::optional<std::pair<QString, QString>> parseBracketedHostPort(QStringView token) {
    const QStringView t = text::trimmed(token);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0 || close + 1 >= t.size() || t.at(close + 1) != u':')
        return std::nullopt;
    const QStringView host = text::trimmed(t.mid(1, close - 1));
    const QStringView port = text::trimmed(t.mid(close + 2));
    if (host.isEmpty() || !isDigits(port))
        return std::nullopt;
    return std::pair{host.toString(), port.toString()};
}

std::optional<QString> knownHostToken(const KnownHostEntry& entry) {
    for (const QString& token : entry.hosts)
        if (isUsableToken(token))
            return token;
    return std::nullopt;
}

std::optional<KnownHostSeed> makeKnownHostSeed(const KnownHostEntry& entry) {
    const std::optional<QString> token = knownHostToken(entry);
    if (!token)
        return std::nullopt;
    const QStringView t = text::trimmed(*token);
    if (auto bracket = parseBracketedHostPort(t))
        return KnownHostSeed{bracket->first, bracket->first, std::nullopt, bracket->second};
    if (!hasUserPart(t))
        return KnownHostSeed{*token, *token, std::nullopt, std::nullopt};

    const QStringView userPart = beforeFirstAt(t);
    const QStringView rest = afterFirstAt(t);
    const std::optional<QString> user = userPart.isEmpty() ? std::nullopt : std::optional(userPart.toString());
    if (auto bracket = parseBracketedHostPort(rest))
        return KnownHostSeed{bracket->first, bracket->first, user, bracket->second};
    if (isConcreteHostToken(rest))
        return KnownHostSeed{rest.toString(), rest.toString(), user, std::nullopt};
    return std::nullopt;
}

std::optional<ConnectTarget> connectTarget(const KnownHostEntry& entry) {
    const std::optional<QString> token = knownHostToken(entry);
    if (!token)
        return std::nullopt;
    const QStringView t = text::trimmed(*token);
    if (auto bracket = parseBracketedHostPort(t))
        return ConnectTarget{bracket->first, bracket->second};
    const qsizetype at = t.indexOf(u'@');
    if (at < 0)
        return ConnectTarget{*token, std::nullopt};
    const QStringView rest = text::trimmed(t.mid(at + 1));
    if (auto bracket = parseBracketedHostPort(rest)) {
        // user@[host]:port: ssh takes the user with the host and the port through -p.
        const QStringView user = text::trimmed(t.left(at));
        const QString destination = user.isEmpty() ? bracket->first : QString(user.toString() + u'@' + bracket->first);
        return ConnectTarget{destination, bracket->second};
    }
    return ConnectTarget{*token, std::nullopt};
}

bool reachesSshAsOption(const ConnectTarget& target) {
    // The user part leads the destination; the host part after "@" is checked as well, because ssh
    // hands it on to ProxyCommand and friends as %h.
    const QStringView destination = target.destination;
    if (startsWithDash(destination))
        return true;
    const qsizetype at = destination.indexOf(u'@');
    if (at >= 0 && startsWithDash(destination.mid(at + 1)))
        return true;
    return target.port && startsWithDash(*target.port);
}

QString shellQuoted(const QString& word) {
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isShellSafe))
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

bool setOption(SSHHost& host, const QString& key, const QString& value) {
    const QString trimmedValue = text::trimmedString(value);
    for (qsizetype i = 0; i < host.items.size(); ++i) {
        auto* option = std::get_if<SSHOption>(&host.items[i]);
        if (!option || !text::equalsIgnoringCase(option->key, key))
            continue;
        if (trimmedValue.isEmpty()) {
            host.items.removeAt(i);
        } else {
            option->key = key;
            option->value = trimmedValue;
        }
        return true;
    }
    if (trimmedValue.isEmpty())
        return false;
    host.items.append(SSHOption{newUuid(), key, trimmedValue});
    return true;
}

} // namespace rules
