// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_rules.h"

#include "ssh_config_parser.h"

#include "ssh_keywords.h"
#include "uuid.h"

#include <algorithm>

namespace rules {

namespace {

// Only ASCII digits count; QChar::isDigit() would also take digits of other scripts. An empty text
// is not a number, which is what makes parseBracketedHostPort refuse "[host]:".
bool isDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Expects trimmed text. The two prefixes mark hashed names, from which no host name can be read
// back, so such a token gives nothing to connect to.
bool isSkippedToken(QStringView trimmedToken) {
    return trimmedToken.isEmpty() || trimmedToken.startsWith(u"|1|") || trimmedToken.startsWith(u"|2|");
}

// Has the token an "@" after its first character? Only then is it read as user@host.
bool hasUserPart(QStringView trimmedToken) {
    // The search starts at index 1, so "@host" has no user part and is taken whole as a name.
    return trimmedToken.indexOf(u'@', 1) >= 0;
}

// Precondition for this and beforeFirstAt: hasUserPart() holds. Both cut at the first "@", so
// "git@a@b" splits into "git" and "a@b".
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

// Trims first, so leading white space does not hide the dash: " -v" counts too.
bool startsWithDash(QStringView s) {
    return text::trimmed(s).startsWith(u'-');
}

} // namespace

// The result is a view into the caller's text and is valid only as long as that text is. "  #
// GROUP: web, db" gives " web, db".
std::optional<QStringView> groupListOfComment(QStringView comment) {
    QStringView t = text::trimmed(comment);
    if (!t.startsWith(u'#'))
        return std::nullopt;
    t = text::trimmed(t.mid(1));
    static constexpr QStringView keyword = u"group:";
    if (!text::startsWithLowerAscii(t, keyword))
        return std::nullopt;
    // "# Group:" gives an empty list here, not none: the comment does declare groups, just without
    // labels. groupName turns that case into none.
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

// A wildcard counts anywhere in the pattern, "!" only at its start, where it negates; "a!b" is
// therefore concrete.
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

// Brackets keep the colons of an IPv6 address apart from the one before the port. For "[::1]:2222"
// the "]" is at 4, so the host is the 3 characters from 1, "::1", and the port starts at 6. The
// port is checked for digits, not for its range.
std::optional<std::pair<QString, QString>> parseBracketedHostPort(QStringView token) {
    const QStringView t = text::trimmed(token);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    // The size check must come before at(close + 1), because "[host]" has nothing after the
    // bracket.
    if (close < 0 || close + 1 >= t.size() || t.at(close + 1) != u':')
        return std::nullopt;
    const QStringView host = text::trimmed(t.mid(1, close - 1));
    const QStringView port = text::trimmed(t.mid(close + 2));
    if (host.isEmpty() || !isDigits(port))
        return std::nullopt;
    return std::pair{host.toString(), port.toString()};
}

// Trimming is used for the test alone. The token comes back with the white space it has in the
// entry, so callers trim again before they take it apart.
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
    // The user part is empty when the token starts with "@" and has a second one, as "@a@b" does.
    // The seed then has no user rather than an empty one.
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
    // Covers a dash behind a harmless user part: in "git@-v" the destination starts with "g", but
    // the host part is "-v".
    const qsizetype at = destination.indexOf(u'@');
    if (at >= 0 && startsWithDash(destination.mid(at + 1)))
        return true;
    return target.port && startsWithDash(*target.port);
}

bool isControlCharacter(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool containsControlCharacter(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isControlCharacter(c.unicode()); });
}

std::optional<TargetRefusal> refusedTarget(const ConnectTarget& target) {
    if (reachesSshAsOption(target))
        return TargetRefusal::startsWithDash;
    if (containsControlCharacter(target.destination) || (target.port && containsControlCharacter(*target.port)))
        return TargetRefusal::controlCharacter;
    return std::nullopt;
}

bool globMatches(QByteArrayView text, QByteArrayView pattern, Qt::CaseSensitivity cs) {
    const bool fold = cs == Qt::CaseInsensitive;
    const auto same = [fold](char a, char b) {
        if (fold) {
            // Bytes of a multi-byte UTF-8 character lie outside A–Z whether char is signed or not,
            // so they are compared unchanged.
            a = a >= 'A' && a <= 'Z' ? char(a + 32) : a;
            b = b >= 'A' && b <= 'Z' ? char(b + 32) : b;
        }
        return a == b;
    };
    // Only the last "*" is ever returned to: whatever an earlier one took, the later one can take
    // the same text back, so one resume point keeps the match linear in practice.
    const qsizetype n = text.size();
    const qsizetype m = pattern.size();
    // star is the index of the last "*" met, or -1 before any. resume is the text position where
    // the run taken by that "*" currently ends.
    qsizetype t = 0, p = 0, star = -1, resume = 0;
    while (t < n) {
        // Tested before the literal comparison, so that a "*" in the pattern stays a wildcard even
        // where the text has a "*" too. It first takes an empty run.
        if (p < m && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < m && (pattern[p] == '?' || same(pattern[p], text[t]))) {
            ++t;
            ++p;
        } else if (star >= 0) {
            // Mismatch after a "*": let it take one more byte and retry the rest of the pattern.
            // Text "abcbd" with "a*bd" first tries "bd" at 1, fails at "c", and moves on to 2 and
            // then 3, where it fits. resume only grows, so the loop ends.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // The text is used up, so what remains of the pattern must match nothing, which only "*" can.
    // "web*" matches "web", "web?" does not. An empty text skips the loop above and is decided
    // here.
    while (p < m && pattern[p] == '*')
        ++p;
    return p == m;
}

// A plain match is only noted and the scan goes on, because a later negated pattern overrules it.
// For "bad.example.org" the list "*.example.org,!bad.example.org" sets matched first and then
// returns negated. An empty list, or one with only negated patterns that do not match, gives none.
PatternListMatch matchPatternList(QByteArrayView text, QByteArrayView patternList, Qt::CaseSensitivity cs) {
    bool matched = false;
    qsizetype start = 0;
    while (start < patternList.size()) {
        qsizetype end = patternList.indexOf(',', start);
        if (end < 0)
            end = patternList.size();
        // Patterns are not trimmed, so a space next to a comma belongs to the pattern. "a,,b"
        // yields an empty pattern, which matches only an empty text.
        QByteArrayView pattern = patternList.sliced(start, end - start);
        start = end + 1;
        const bool negated = pattern.startsWith('!');
        if (negated)
            pattern = pattern.sliced(1);
        // The length is taken without the "!". The result is none even when an earlier pattern has
        // matched.
        if (pattern.size() >= 1023)
            return PatternListMatch::none;
        if (globMatches(text, pattern, cs)) {
            if (negated)
                return PatternListMatch::negated;
            matched = true;
        }
    }
    return matched ? PatternListMatch::matched : PatternListMatch::none;
}

bool isCatchAll(const SSHHost& block) {
    if (!block.isEnabled)
        return false;
    if (block.kind == SSHBlockKind::host)
        return block.patterns.contains(QStringLiteral("*"));
    // "all" has to appear, and every other word must be a criterion without an argument. "final
    // all" passes; "canonical" by itself does not. In "host all" the word "host" fails first, so
    // an argument that happens to be "all" is not taken for the criterion.
    bool all = false;
    for (QStringView word : text::splitAtWordSeparators(block.criteria)) {
        if (text::equalsIgnoringCase(word, u"all"))
            all = true;
        else if (!isArgumentlessMatchCriterion(word))
            return false;
    }
    return all;
}

bool isArgumentlessMatchCriterion(QStringView criterion) {
    // OpenSSH compares criteria with strcasecmp(), which folds ASCII letters only.
    const auto sameWord = [&](QStringView lower) {
        // Besides ruling out other words, equal sizes keep criterion[i] in range below.
        if (criterion.size() != lower.size())
            return false;
        for (qsizetype i = 0; i < lower.size(); ++i) {
            const char16_t c = criterion[i].unicode();
            if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != lower[i].unicode())
                return false;
        }
        return true;
    };
    return sameWord(u"all") || sameWord(u"canonical") || sameWord(u"final");
}

// Walks back from the end to the first enabled block that is not a catch-all. For a host, "Host *"
// and a disabled block, the disabled one is passed over, "Host *" sets the position to 1, and the
// host stops the walk. Disabled blocks at the end move nothing by themselves, and a catch-all
// above an ordinary enabled block is not reached.
qsizetype newHostPosition(const QList<SSHHost>& hosts) {
    qsizetype position = hosts.size();
    for (qsizetype i = hosts.size() - 1; i >= 0; --i) {
        const SSHHost& block = hosts.at(i);
        if (isCatchAll(block))
            position = i;
        else if (block.isEnabled)
            break;
    }
    return position;
}

std::optional<QString> optionValue(const SSHHost& host, QStringView key) {
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item); option && text::equalsIgnoringCase(option->key, key))
            return option->value;
    return std::nullopt;
}

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isPortValue(QStringView value) {
    if (value.size() == 2 && value[0] == u'%' && isAsciiLetter(value[1]))
        return true;
    if (!isDigits(value))
        return false;
    qsizetype start = 0;
    // Leading zeros do not count towards the length: "000022" is judged as "22". The last digit is
    // kept, so "0" stays and fails the range check.
    while (start + 1 < value.size() && value[start] == u'0')
        ++start;
    const QStringView digits = value.sliced(start);
    // At most five digits reach toInt(), so it cannot overflow; "70000" gets that far and is
    // refused by the range.
    if (digits.size() > 5)
        return false;
    const int port = digits.toInt();
    return port >= 1 && port <= 65535;
}

} // namespace

// Keys other than these three are accepted with any value.
std::optional<EditRefusal> refusedOptionValue(QStringView key, QStringView value) {
    const QStringView v = text::trimmed(value);
    if (v.isEmpty())
        return std::nullopt;
    if (text::equalsIgnoringCase(key, u"Port"))
        return isPortValue(v) ? std::nullopt : std::optional(EditRefusal::badPort);
    if (text::equalsIgnoringCase(key, u"HostName") && text::containsWhiteSpace(v))
        return EditRefusal::whiteSpaceInHostName;
    if (text::equalsIgnoringCase(key, u"User") && text::containsWhiteSpace(v))
        return EditRefusal::whiteSpaceInUser;
    return std::nullopt;
}

std::optional<EditRefusal> refusedEdit(const SSHHost& before, const SSHHost& after) {
    // A block of the same kind that already had no patterns may stay so; emptying the list, or
    // turning a Match block into a Host block without patterns, is refused. The criteria below
    // follow the same rule.
    if (after.kind == SSHBlockKind::host && after.patterns.isEmpty() &&
        (before.kind != after.kind || !before.patterns.isEmpty()))
        return EditRefusal::emptyPatterns;
    if (after.kind == SSHBlockKind::match && text::trimmedWordSeparators(after.criteria).isEmpty() &&
        (before.kind != after.kind || !text::trimmedWordSeparators(before.criteria).isEmpty()))
        return EditRefusal::emptyCriteria;
    for (QStringView key : {u"Port", u"HostName", u"User"}) {
        const std::optional<QString> value = optionValue(after, key);
        // A removed option has no value and passes. The comparison is exact and looks at the first
        // option of each name, so later lines with the same key are not judged here.
        if (!value || value == optionValue(before, key))
            continue;
        if (auto refusal = refusedOptionValue(key, *value))
            return refusal;
    }
    return std::nullopt;
}

// "it's" becomes 'it'\''s': the quote is closed, an escaped ' is added, and the quote is opened
// again. The inner quotes must be replaced before the outer ones are put on. An empty word becomes
// '', so that it still counts as an argument.
QString shellQuoted(const QString& word) {
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isShellSafe))
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// Later lines with the same key are left alone, so after a removal optionValue may find the next
// one. An update keeps the option's id, and it returns true even if the value was already the
// same.
bool setOption(SSHHost& host, const QString& key, const QString& value) {
    const QString trimmedValue = text::trimmedString(value);
    for (qsizetype i = 0; i < host.items.size(); ++i) {
        auto* option = std::get_if<SSHOption>(&host.items[i]);
        if (!option || !text::equalsIgnoringCase(option->key, key))
            continue;
        if (trimmedValue.isEmpty()) {
            // removeAt() leaves the option pointer and the index stale; the return right after the
            // branches keeps both from being used again.
            host.items.removeAt(i);
        } else {
            option->key = key;
            option->value = trimmedValue;
        }
        return true;
    }
    if (trimmedValue.isEmpty())
        return false;
    host.items.insert(SSHConfigParser::newOptionPosition(host), SSHOption{newUuid(), key, trimmedValue});
    return true;
}

namespace {

// The index counts all items, not just options, and holds until the list is next changed.
qsizetype optionPosition(const SSHHost& host, const QUuid& optionID) {
    for (qsizetype i = 0; i < host.items.size(); ++i)
        if (const auto* option = std::get_if<SSHOption>(&host.items.at(i)); option && option->id == optionID)
            return i;
    return -1;
}

} // namespace

std::optional<QUuid> addOrUpdateOption(SSHHost& host, const QString& key, const QString& value) {
    const QString trimmedValue = text::trimmedString(value);
    if (trimmedValue.isEmpty() || text::trimmed(key).isEmpty())
        return std::nullopt;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < host.items.size(); ++i) {
        if (const auto* option = std::get_if<SSHOption>(&host.items.at(i));
            option && text::equalsIgnoringCase(option->key, key)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A key that does not accumulate changes its first line, the one optionValue reads. The id
    // returned is that of the existing line.
    if (first >= 0 && !SSHKeywords::accumulates(key)) {
        auto& option = std::get<SSHOption>(host.items[first]);
        // The key is compared with its case, so a new spelling alone is still a change.
        if (option.key == key && option.value == trimmedValue)
            return std::nullopt;
        option.key = key;
        option.value = trimmedValue;
        return option.id;
    }
    // Beside its siblings, so that the forwards (or the keys to try) read as one list in the file.
    const QUuid id = newUuid();
    // With siblings at items 2 and 5 the new line goes in at 6. Without any, it goes where
    // setOption would put it.
    host.items.insert(last >= 0 ? last + 1 : SSHConfigParser::newOptionPosition(host),
                      SSHOption{id, key, trimmedValue});
    return id;
}

bool setOptionValue(SSHHost& host, const QUuid& optionID, const QString& value) {
    const qsizetype at = optionPosition(host, optionID);
    const QString trimmedValue = text::trimmedString(value);
    // An empty value does not remove the line, unlike in setOption; removeOption is the way to do
    // that.
    if (at < 0 || trimmedValue.isEmpty())
        return false;
    auto& option = std::get<SSHOption>(host.items[at]);
    if (option.value == trimmedValue)
        return false;
    option.value = trimmedValue;
    return true;
}

bool removeOption(SSHHost& host, const QUuid& optionID) {
    const qsizetype at = optionPosition(host, optionID);
    if (at < 0)
        return false;
    host.items.removeAt(at);
    return true;
}

bool swapOptions(SSHHost& host, const QUuid& first, const QUuid& second) {
    const qsizetype a = optionPosition(host, first);
    const qsizetype b = optionPosition(host, second);
    if (a < 0 || b < 0 || a == b)
        return false;
    // The ids move along with their lines, and whatever stands between the two keeps its place.
    host.items.swapItemsAt(a, b);
    return true;
}

bool hasGroup(const SSHHost& host, QStringView group) {
    return std::any_of(host.groups.cbegin(), host.groups.cend(),
                       [&](const QString& g) { return text::equalsIgnoringCase(g, group); });
}

} // namespace rules
