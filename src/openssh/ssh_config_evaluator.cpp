// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_config_evaluator.h"

#include "host_rules.h"
#include "file_manager.h"
#include "ssh_config_syntax.h"
#include "ssh_keywords.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <future>
#include <mutex>
#include <vector>

namespace {

// Option, Repeatable and LastWins are what the shared keyword table says a second line does; the
// entries below only say which keywords are commands, blocks, includes or ignored.
enum class Kind { Option, Repeatable, LastWins, Command, Host, Match, Include, Ignored };

// One row of kKeywords. The row's position is the number a Directive stores for its keyword, so
// rows can be moved or added, but an index has no meaning outside the running program.
struct KeywordSpec {
    const char* name;
    const char* key; // nullptr: the name itself
    Kind kind;
};

// OpenSSH 9.2's readconf.c keywords. Aliases share their key, so the first of either wins.
constexpr KeywordSpec kKeywords[] = {
    {"host", nullptr, Kind::Host},
    {"match", nullptr, Kind::Match},
    {"include", nullptr, Kind::Include},
    {"identityfile", nullptr, Kind::Option},
    {"identityfile2", "identityfile", Kind::Option},
    {"certificatefile", nullptr, Kind::Option},
    {"localforward", nullptr, Kind::Option},
    {"remoteforward", nullptr, Kind::Option},
    {"dynamicforward", nullptr, Kind::Option},
    {"sendenv", nullptr, Kind::Option},
    {"proxycommand", nullptr, Kind::Command},
    {"localcommand", nullptr, Kind::Command},
    {"remotecommand", nullptr, Kind::Command},
    {"knownhostscommand", nullptr, Kind::Command},
    {"protocol", nullptr, Kind::Ignored},
    {"cipher", nullptr, Kind::Ignored},
    {"fallbacktorsh", nullptr, Kind::Ignored},
    {"globalknownhostsfile2", nullptr, Kind::Ignored},
    {"rhostsauthentication", nullptr, Kind::Ignored},
    {"userknownhostsfile2", nullptr, Kind::Ignored},
    {"useroaming", nullptr, Kind::Ignored},
    {"usersh", nullptr, Kind::Ignored},
    {"useprivilegedport", nullptr, Kind::Ignored},
    {"afstokenpassing", nullptr, Kind::Ignored},
    {"kerberosauthentication", nullptr, Kind::Ignored},
    {"kerberostgtpassing", nullptr, Kind::Ignored},
    {"rsaauthentication", nullptr, Kind::Ignored},
    {"rhostsrsaauthentication", nullptr, Kind::Ignored},
    {"compressionlevel", nullptr, Kind::Ignored},
    {"challengeresponseauthentication", "kbdinteractiveauthentication", Kind::Option},
    {"skeyauthentication", "kbdinteractiveauthentication", Kind::Option},
    {"tisauthentication", "kbdinteractiveauthentication", Kind::Option},
    {"dsaauthentication", "pubkeyauthentication", Kind::Option},
    {"keepalive", "tcpkeepalive", Kind::Option},
    {"hostbasedkeytypes", "hostbasedacceptedalgorithms", Kind::Option},
    {"pubkeyacceptedkeytypes", "pubkeyacceptedalgorithms", Kind::Option},
    {"smartcarddevice", "pkcs11provider", Kind::Option},
    {"proxyjump", nullptr, Kind::Option},
    {"addkeystoagent", nullptr, Kind::Option},
    {"addressfamily", nullptr, Kind::Option},
    {"batchmode", nullptr, Kind::Option},
    {"bindaddress", nullptr, Kind::Option},
    {"bindinterface", nullptr, Kind::Option},
    {"canonicaldomains", nullptr, Kind::Option},
    {"canonicalizefallbacklocal", nullptr, Kind::Option},
    {"canonicalizehostname", nullptr, Kind::Option},
    {"canonicalizemaxdots", nullptr, Kind::Option},
    {"canonicalizepermittedcnames", nullptr, Kind::Option},
    {"casignaturealgorithms", nullptr, Kind::Option},
    {"checkhostip", nullptr, Kind::Option},
    {"ciphers", nullptr, Kind::Option},
    {"clearallforwardings", nullptr, Kind::Option},
    {"compression", nullptr, Kind::Option},
    {"connectionattempts", nullptr, Kind::Option},
    {"connecttimeout", nullptr, Kind::Option},
    {"controlmaster", nullptr, Kind::Option},
    {"controlpath", nullptr, Kind::Option},
    {"controlpersist", nullptr, Kind::Option},
    {"enableescapecommandline", nullptr, Kind::Option},
    {"enablesshkeysign", nullptr, Kind::Option},
    {"escapechar", nullptr, Kind::Option},
    {"exitonforwardfailure", nullptr, Kind::Option},
    {"fingerprinthash", nullptr, Kind::Option},
    {"forkafterauthentication", nullptr, Kind::Option},
    {"forwardagent", nullptr, Kind::Option},
    {"forwardx11", nullptr, Kind::Option},
    {"forwardx11timeout", nullptr, Kind::Option},
    {"forwardx11trusted", nullptr, Kind::Option},
    {"gatewayports", nullptr, Kind::Option},
    {"globalknownhostsfile", nullptr, Kind::Option},
    {"gssapiauthentication", nullptr, Kind::Option},
    {"gssapiclientidentity", nullptr, Kind::Option},
    {"gssapidelegatecredentials", nullptr, Kind::Option},
    {"gssapikeyexchange", nullptr, Kind::Option},
    {"gssapikexalgorithms", nullptr, Kind::Option},
    {"gssapirenewalforcesrekey", nullptr, Kind::Option},
    {"gssapiserveridentity", nullptr, Kind::Option},
    {"gssapitrustdns", nullptr, Kind::Option},
    {"hashknownhosts", nullptr, Kind::Option},
    {"hostbasedacceptedalgorithms", nullptr, Kind::Option},
    {"hostbasedauthentication", nullptr, Kind::Option},
    {"hostkeyalgorithms", nullptr, Kind::Option},
    {"hostkeyalias", nullptr, Kind::Option},
    {"hostname", nullptr, Kind::Option},
    {"identitiesonly", nullptr, Kind::Option},
    {"identityagent", nullptr, Kind::Option},
    {"ignoreunknown", nullptr, Kind::Option},
    {"ipqos", nullptr, Kind::Option},
    {"kbdinteractiveauthentication", nullptr, Kind::Option},
    {"kbdinteractivedevices", nullptr, Kind::Option},
    {"kexalgorithms", nullptr, Kind::Option},
    {"loglevel", nullptr, Kind::Option},
    {"logverbose", nullptr, Kind::Option},
    {"macs", nullptr, Kind::Option},
    {"nohostauthenticationforlocalhost", nullptr, Kind::Option},
    {"numberofpasswordprompts", nullptr, Kind::Option},
    {"passwordauthentication", nullptr, Kind::Option},
    {"permitlocalcommand", nullptr, Kind::Option},
    {"permitremoteopen", nullptr, Kind::Option},
    {"pkcs11provider", nullptr, Kind::Option},
    {"port", nullptr, Kind::Option},
    {"preferredauthentications", nullptr, Kind::Option},
    {"proxyusefdpass", nullptr, Kind::Option},
    {"pubkeyacceptedalgorithms", nullptr, Kind::Option},
    {"pubkeyauthentication", nullptr, Kind::Option},
    {"rekeylimit", nullptr, Kind::Option},
    {"requestty", nullptr, Kind::Option},
    {"requiredrsasize", nullptr, Kind::Option},
    {"revokedhostkeys", nullptr, Kind::Option},
    {"securitykeyprovider", nullptr, Kind::Option},
    {"serveralivecountmax", nullptr, Kind::Option},
    {"serveraliveinterval", nullptr, Kind::Option},
    {"sessiontype", nullptr, Kind::Option},
    {"setenv", nullptr, Kind::Option}, // the first line wins as a whole
    {"stdinnull", nullptr, Kind::Option},
    {"streamlocalbindmask", nullptr, Kind::Option},
    {"streamlocalbindunlink", nullptr, Kind::Option},
    {"stricthostkeychecking", nullptr, Kind::Option},
    {"syslogfacility", nullptr, Kind::Option},
    {"tag", nullptr, Kind::Option}, // OpenSSH 9.4

    {"tcpkeepalive", nullptr, Kind::Option},
    {"tunnel", nullptr, Kind::Option},
    {"tunneldevice", nullptr, Kind::Option},
    {"updatehostkeys", nullptr, Kind::Option},
    {"user", nullptr, Kind::Option},
    {"userknownhostsfile", nullptr, Kind::Option},
    {"verifyhostkeydns", nullptr, Kind::Option},
    {"visualhostkey", nullptr, Kind::Option},
    {"xauthlocation", nullptr, Kind::Option},
};

// Lookup tables derived once from kKeywords. Two numberings are in play: the keyword index, one
// per row, and the slot, shared by keywords that compete for one value. "identityfile" and
// "identityfile2" have two indices, one key and one slot; "proxyjump" and "proxycommand" have two
// keys but still one slot.
struct KeywordTable {
    QHash<QString, int> byName; // keyword → index in kKeywords
    std::vector<QString> keys;  // per keyword
    std::vector<Kind> kinds;    // per keyword, with what a second line does from SSHKeywords
    std::vector<int> slots;     // per keyword: the first-value-wins slot
    // The key each slot was opened with. For the slot ProxyJump shares this is "proxycommand"
    // whichever of the two was set, so the name of a winning line must come from `keys` by its
    // keyword, not from here.
    std::vector<QString> slotKeys;
    int slotCount = 0;
    int hostnameSlot = -1, userSlot = -1, canonicalizeSlot = -1, clearForwardsSlot = -1;
    int tagSlot = -1, sessionTypeSlot = -1, remoteCommandSlot = -1;
    // The slots evaluate() leaves out of the result when ClearAllForwardings is on.
    QList<int> forwardSlots;

    static Kind kindOf(const KeywordSpec& entry, const QString& key);

    KeywordTable() {
        QHash<QString, int> slotOfKey;
        for (int i = 0; i < int(std::size(kKeywords)); ++i) {
            const QString name = QString::fromLatin1(kKeywords[i].name);
            const QString key = kKeywords[i].key ? QString::fromLatin1(kKeywords[i].key) : name;
            // ProxyJump is not taken once ProxyCommand is set, and the other way round.
            const QString slotKey = key == u"proxyjump" ? u"proxycommand"_qs : key;
            byName.insert(name, i);
            keys.push_back(key);
            kinds.push_back(kindOf(kKeywords[i], key));
            // The first keyword with a given slot key opens the slot and later ones join it. Host,
            // Match, Include and ignored keywords get slots too, though they hold no value:
            // `slots` has to stay parallel to kKeywords.
            auto it = slotOfKey.find(slotKey);
            if (it == slotOfKey.end()) {
                it = slotOfKey.insert(slotKey, slotCount++);
                slotKeys.push_back(slotKey);
            }
            slots.push_back(*it);
        }
        // QHash::value() gives 0 for a missing name, and slot 0 belongs to "host". Each name
        // looked up here must therefore remain a key in kKeywords, or its rules would silently act
        // on the wrong slot.
        hostnameSlot = slotOfKey.value(u"hostname"_qs);
        userSlot = slotOfKey.value(u"user"_qs);
        tagSlot = slotOfKey.value(u"tag"_qs);
        sessionTypeSlot = slotOfKey.value(u"sessiontype"_qs);
        remoteCommandSlot = slotOfKey.value(u"remotecommand"_qs);
        canonicalizeSlot = slotOfKey.value(u"canonicalizehostname"_qs);
        clearForwardsSlot = slotOfKey.value(u"clearallforwardings"_qs);
        forwardSlots = {slotOfKey.value(u"localforward"_qs), slotOfKey.value(u"remoteforward"_qs),
                        slotOfKey.value(u"dynamicforward"_qs)};
    }
};

// Settles what a second line of the keyword does. The lookup goes by the shared key, so an alias
// behaves like the keyword it stands for. Kinds other than Option are taken from the row as they
// are, and a keyword that SSHKeywords does not know falls back to first value wins.
Kind KeywordTable::kindOf(const KeywordSpec& entry, const QString& key) {
    if (entry.kind != Kind::Option)
        return entry.kind;
    const SSHKeyword* keyword = SSHKeywords::find(key);
    if (keyword == nullptr)
        return Kind::Option;
    switch (keyword->repeat) {
    case SSHKeywordRepeat::Accumulates:
        return Kind::Repeatable;
    case SSHKeywordRepeat::LastWins:
        return Kind::LastWins;
    case SSHKeywordRepeat::FirstWins:
        break;
    }
    return Kind::Option;
}

// A function-local static is built once even when several threads arrive together, which matters
// because evaluators are also made on worker threads.
const KeywordTable& keywordTable() {
    static const KeywordTable table;
    return table;
}

// readconf.c's READCONF_MAX_DEPTH.
constexpr int kMaxIncludeDepth = 16;

// Decides how a Host pattern is handled: one without "*" and "?" can be found by exact lookup and
// evaluated as a name, one with them has to be matched or compared as a pattern.
bool hasWildcard(QStringView pattern) {
    return pattern.contains(u'*') || pattern.contains(u'?');
}

// Lowers A to Z only, independent of locale and Unicode rules: "WEB-Ä" becomes "web-Ä". In ASCII a
// small letter stands 32 after its capital, 'A' being 65 and 'a' 97.
QString asciiLower(QString s) {
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

// percent_expand(hostname, "h", alias): only %h and %% are known there.
QString expandHostName(const QString& hostName, const QString& alias) {
    if (!hostName.contains(u'%'))
        return hostName;
    QString out;
    for (qsizetype i = 0; i < hostName.size(); ++i) {
        // Both characters are consumed together, so "%%h" gives "%h" and is not expanded a second
        // time. With the alias "web", "%h.lan" gives "web.lan". An unknown pair such as "%p" stays
        // as written, and a lone "%" at the end fails the size test and is copied below.
        if (hostName[i] == u'%' && i + 1 < hostName.size()) {
            const QChar next = hostName[++i];
            if (next == u'h')
                out += alias;
            else if (next == u'%')
                out += u'%';
            else
                out += u'%' + QString(next);
        } else {
            out += hostName[i];
        }
    }
    return out;
}

// Does every name `inner` matches also match `outer`? Sound, not complete: "no" where unsure. On the
// UTF-8 bytes, as patterns match: "?" covers one byte, not every character.
bool patternCovers(QByteArrayView outer, QByteArrayView inner) {
    // With the outer pattern used up, only an inner pattern that is used up as well can be
    // covered.
    if (outer.isEmpty())
        return inner.isEmpty();
    // The star either stands for nothing, or takes one byte of `inner` and stays. That byte may
    // itself be a wildcard: "*.lan" covers "web*.lan" because the outer star swallows "web*" and
    // ".lan" then matches byte by byte.
    if (outer[0] == '*')
        return patternCovers(outer.sliced(1), inner) || (!inner.isEmpty() && patternCovers(outer, inner.sliced(1)));
    // An inner star can stand for any length, which no single outer byte or "?" can follow. This
    // is also where an answer can be "no" although the names agree: "?*" and "*?" both mean one
    // byte or more, yet the first is not found to cover the second.
    if (inner.isEmpty() || inner[0] == '*')
        return false;
    // An outer "?" covers one literal byte or an inner "?". An outer literal needs the same
    // literal: "a" does not cover "?", which also matches "b".
    if (outer[0] == '?' || (inner[0] != '?' && outer[0] == inner[0]))
        return patternCovers(outer.sliced(1), inner.sliced(1));
    return false;
}

} // namespace

// Everything read from the configuration. load() fills `files` and the diagnostics, then
// collectOrder() derives `globalOrder`, `blocks` and `included` from them. After the constructor
// the data is only read, so each Run can work on it with state of its own. Files, sections and
// directives refer to each other by index, which stays valid when the containers grow.
struct SSHConfigEvaluator::Data {
    // An option line, by its place in its file's text: an evaluation reads the words of a few lines
    // only, and an evaluator kept for the shown host would otherwise hold a list of strings per line
    // of the file, several times the size of the text.
    struct Directive {
        int line = 0;
        // load() drops lines with an unknown keyword before they are stored, and textOf() and
        // apply() rely on that: they index their tables with this number without checking it.
        int keyword = -1; // index in kKeywords; -1 unknown
        // Offset and length within the text of the File that holds the directive; they mean
        // nothing for another text.
        qsizetype start = 0;
        qsizetype length = 0;
    };
    // A stretch of a file from one Host or Match line up to the next. Section 0 of each file is
    // the Start section, the lines before its first block; it exists even when there are none, and
    // its `line` stays 0.
    struct Section {
        enum Kind { Start, Host, Match } kind = Start;
        int line = 0;
        QString header;
        // The patterns of a Host line; the negated ones are stored without their "!".
        QStringList positives, negatives;
        openssh::MatchCriteria criteria;
        // Its option lines: the directives from `firstDirective`, in the order of the file.
        int firstDirective = 0;
        int directiveCount = 0;
        // One past the last directive, so an empty section gives an empty range.
        int endDirective() const { return firstDirective + directiveCount; }
    };
    // One file, parsed once however often it is included. `sectionsByName` and `alwaysVisit` hold
    // section numbers in ascending order, and walk() depends on this when it merges them back into
    // the order of the file.
    struct File {
        QString path;
        QString text; // as read (the main text is the caller's, shared)
        // Include depth at which the file was first read; the main file has 0.
        int depth = 0;
        QList<Directive> directives;
        QHash<int, QList<int>> includes; // of an Include directive: the file indices, in reading order
        QList<Section> sections;
        QHash<QString, QList<int>> sectionsByName; // Host sections without wildcards, by positive pattern
        QList<int> alwaysVisit;                    // every other section that can apply

        // Splits the line into words again on each call, so a caller that needs both the words and
        // the text should keep the result and pass it to textOf().
        openssh::ConfigLine lineOf(const Directive& directive) const {
            return openssh::tokenizeLine(QStringView(text).mid(directive.start, directive.length), directive.line);
        }
        QStringList argumentsOf(const Directive& directive) const { return lineOf(directive).arguments; }
        // `line`: lineOf(directive), when the caller has it already.
        static QString textOf(const Directive& directive, const openssh::ConfigLine& line);
        QString textOf(const Directive& directive) const { return textOf(directive, lineOf(directive)); }
    };
    // A section read in every context: the main file and files included from the part before a block.
    struct GlobalSection {
        int file;
        int section;
    };

    QString home;
    QString localUser;
    std::vector<File> files;
    // Path to index in `files`. A second Include of the same path finds its index here instead of
    // reading the file again.
    QHash<QString, int> fileIndex;
    QList<ConfigDiagnostic> diagnostics;
    std::vector<GlobalSection> globalOrder;
    // The blocks in reading order, told as ConfigBlock only when asked for.
    struct BlockRef {
        int file;
        int section;
        int depth;
    };
    std::vector<BlockRef> blocks;
    QStringList included;
    // Set when a Match line in any of the files names "final", negated or not; Run::evaluate()
    // then reads the files a second time.
    bool wantsFinal = false;
    QSet<QString> loading; // the files being read, outermost first: an Include of one of them is a loop

    int load(const QString& path, const QString& text, int depth);
    void collectOrder(int file, int depth, bool global, QSet<int>& seen);
};

// As the values show it: the words joined by a space; for commands the rest of the line.
QString SSHConfigEvaluator::Data::File::textOf(const Directive& directive, const openssh::ConfigLine& line) {
    // A command keeps its quotes and inner spacing, since joining the split words would change it.
    // Only blanks and "=" in front are skipped: "= ssh -W %h:%p jump" gives "ssh -W %h:%p jump".
    if (kKeywords[directive.keyword].kind == Kind::Command) {
        qsizetype skip = 0;
        while (skip < line.rest.size() && QStringView(u" \t\r\n=").contains(line.rest[skip]))
            ++skip;
        return line.rest.mid(skip);
    }
    return line.arguments.size() == 1 ? line.arguments.constFirst() : line.arguments.join(u' ');
}

// Parses one file, and the files it includes depth first, and returns its index in `files`. The
// path must not be in `loading` already; the Include branch below sees to that before it recurses.
int SSHConfigEvaluator::Data::load(const QString& path, const QString& text, int depth) {
    const KeywordTable& table = keywordTable();
    const int index = int(files.size());
    fileIndex.insert(path, index);
    loading.insert(path);
    // Takes the index before any included file is read, so the main file is number 0. The content
    // is built in the local `file` and moved in at the end: a nested load() also grows the vector,
    // which could leave a reference into it dangling.
    files.push_back(File{});
    File file;
    file.path = path;
    file.text = text;
    file.depth = depth;
    // The Start section has to be there first, because option lines are counted to the last
    // section.
    file.sections.append(Section{});

    openssh::ConfigLineReader lines(text);
    openssh::ConfigLine line;
    while (lines.next(line)) {
        if (!line.isDirective())
            continue;
        const ConfigSource source{path, line.number};
        // A line with a missing argument or broken quotes is reported and then left out, so it can
        // neither win a value nor open a block.
        if (line.missingArgument || line.invalidQuotes) {
            diagnostics.append(
                {line.missingArgument ? ConfigDiagnostic::Kind::MissingArgument : ConfigDiagnostic::Kind::InvalidQuotes,
                 source, line.keyword});
            continue;
        }
        const int keyword = table.byName.value(line.keyword, -1);
        if (keyword < 0) {
            diagnostics.append({ConfigDiagnostic::Kind::UnknownKeyword, source, line.keyword});
            continue;
        }
        const Kind kind = table.kinds[keyword];
        if (kind == Kind::Host || kind == Kind::Match) {
            Section section;
            section.kind = kind == Kind::Host ? Section::Host : Section::Match;
            section.line = line.number;
            section.header = line.rest;
            if (kind == Kind::Host) {
                // "Host *.lan !nas.lan" gives the positives "*.lan" and the negatives "nas.lan".
                for (const QString& pattern : line.arguments)
                    (pattern.startsWith(u'!') ? section.negatives : section.positives)
                        .append(pattern.startsWith(u'!') ? pattern.mid(1) : pattern);
            } else {
                section.criteria = openssh::parseMatchCriteria(line.rest);
                // A Match line that cannot be parsed still becomes a section. Otherwise its option
                // lines would be counted to the block before it; this way they stay together, and
                // matchResult() keeps them from applying.
                if (!section.criteria.ok)
                    diagnostics.append({ConfigDiagnostic::Kind::BadMatch, source, line.rest});
                for (const openssh::MatchCriterion& criterion : std::as_const(section.criteria.criteria))
                    wantsFinal |= criterion.attribute == u"final";
            }
            // Host and Match lines are not directives themselves, so the section starts with the
            // next one to be stored.
            section.firstDirective = int(file.directives.size());
            file.sections.append(section);
            continue;
        }
        Directive directive;
        directive.line = line.number;
        directive.keyword = keyword;
        directive.start = lines.lineStart();
        directive.length = lines.lineLength();
        if (kind == Kind::Include) {
            // The key is the index this Include line gets when it is appended below. The reference
            // survives the nested load(), which fills a File of its own and leaves this hash
            // alone.
            QList<int>& includes = file.includes[int(file.directives.size())];
            // The main file has depth 0, so files down to depth 16 are read and an Include inside
            // one of those is reported instead of followed.
            if (depth >= kMaxIncludeDepth) {
                diagnostics.append({ConfigDiagnostic::Kind::IncludeTooDeep, source, line.rest});
            } else {
                for (const QString& argument : line.arguments) {
                    const openssh::ResolvedInclude resolved = openssh::resolveIncludeWithin(argument, home);
                    if (resolved.tooMany)
                        diagnostics.append({ConfigDiagnostic::Kind::UnreadableInclude, source,
                                            openssh::anchoredIncludePath(argument, home)});
                    for (const QString& includedPath : resolved.files) {
                        if (loading.contains(includedPath)) {
                            // ssh follows the loop until its depth limit and then refuses the whole
                            // configuration; following it here would only multiply the work.
                            diagnostics.append({ConfigDiagnostic::Kind::IncludeTooDeep, source, includedPath});
                            continue;
                        }
                        // A file that was read completely before is reused, and its diagnostics
                        // are not repeated. Files still being read were sorted out above, so the
                        // includes form no cycle.
                        int includedIndex = fileIndex.value(includedPath, -1);
                        if (includedIndex < 0) {
                            const auto included = readRegularFile(includedPath, includeReadLimits);
                            // A file that cannot be read is not entered in `fileIndex`: each
                            // Include that names it tries again and reports it at its own line.
                            if (!included.ok()) {
                                diagnostics.append({ConfigDiagnostic::Kind::UnreadableInclude, source, includedPath});
                                continue;
                            }
                            includedIndex = load(includedPath, QString::fromUtf8(included.value().bytes), depth + 1);
                        }
                        includes.append(includedIndex);
                    }
                }
            }
        }
        // Include lines count as well. They need their place among the options, because the values
        // of an included file compete at exactly that point.
        file.sections.last().directiveCount++;
        file.directives.append(directive);
    }

    for (int s = 0; s < file.sections.size(); ++s) {
        const Section& section = file.sections[s];
        // A Host section without wildcards can only apply to names it spells out, so it is filed
        // under each of them. One wildcard among the positives moves the whole section to
        // `alwaysVisit`. A line with nothing but negations lands in neither list, as it can match
        // no name. Negations are not looked at here; hostMatches() still checks them.
        if (section.kind == Section::Host && !std::any_of(section.positives.begin(), section.positives.end(),
                                                          [](const QString& p) { return hasWildcard(p); })) {
            for (const QString& pattern : section.positives) {
                QList<int>& list = file.sectionsByName[pattern];
                // "Host web web" must not enter the section twice, or walk() would apply it twice.
                if (list.isEmpty() || list.last() != s)
                    list.append(s);
            }
        } else {
            file.alwaysVisit.append(s);
        }
    }
    // The evaluator may be kept as long as its text is shown: no room for lines that will never come.
    file.directives.squeeze();
    file.sections.squeeze();
    files[index] = std::move(file);
    // From here on another Include of this path is a repetition, not a loop.
    loading.remove(path);
    return index;
}

// Records the order in which the files are read, starting at the main file. `global` says that
// this visit happens for every name, and `seen` holds the files met so far. A file's path and
// blocks are recorded at the first visit, while its sections enter `globalOrder` at each global
// one.
void SSHConfigEvaluator::Data::collectOrder(int fileIdx, int depth, bool global, QSet<int>& seen) {
    if (depth > kMaxIncludeDepth)
        return;
    const bool first = !seen.contains(fileIdx);
    seen.insert(fileIdx);
    // File 0 is the main file, which nothing included.
    if (first && fileIdx != 0)
        included.append(files[fileIdx].path);
    const File& file = files[fileIdx];
    for (int s = 0; s < file.sections.size(); ++s) {
        const Section& section = file.sections[s];
        if (global)
            globalOrder.push_back({fileIdx, s});
        if (first && section.kind != Section::Start)
            blocks.push_back({fileIdx, s, depth});
        // An Include in a Start section passes `global` on; one inside a Host or Match block does
        // not, as it is read only when that block applies. A file met again outside the global
        // order is not followed further.
        for (int d = section.firstDirective; d < section.endDirective(); ++d)
            for (int included : file.includes.value(d))
                if (first || global)
                    collectOrder(included, depth + 1, global && section.kind == Section::Start, seen);
    }
}

namespace {

// Points to an option line by its indices in Data, with -1 meaning none. The section is kept along
// with the directive so that the block of a winning line can be named without searching for it.
struct Hit {
    int file = -1;
    int directive = -1;
    int section = -1;
    bool isSet() const { return directive >= 0; }
};

struct RepeatValue {
    QString word; // what duplicates and SendEnv removal compare
    QStringList arguments;
    Hit hit;
};

// One evaluation of the files for a name.
class Run {
public:
    using Data = SSHConfigEvaluator::Data;

    // Keeps a reference to the data, which must outlive the run. Both value tables have one entry
    // per slot, so a slot number indexes them directly.
    Run(const Data& data, const QString& alias)
        : m_data(data), m_alias(alias), m_winners(keywordTable().slotCount), m_repeated(keywordTable().slotCount) {}

    // Walks the files once with the alias and, if a "final" criterion or CanonicalizeHostname asks
    // for it, once more with the resulting host name. The second walk keeps the winners of the
    // first: for first-wins options it can only fill slots that are still empty.
    void evaluate() {
        const KeywordTable& table = keywordTable();
        m_hostForHostLines = m_alias;
        bool active = true;
        walk(0, 0, active);
        const Hit canonicalize = m_winners[table.canonicalizeSlot];
        bool canonicalizes = false;
        if (canonicalize.isSet()) {
            const QString value = asciiLower(argumentsOf(canonicalize).value(0));
            canonicalizes = value == u"yes" || value == u"true" || value == u"always";
        }
        if (m_data.wantsFinal || canonicalizes) {
            // No name is looked up here, so the result may differ from what ssh gets after
            // canonicalizing; the caller is told so with the line that asked for it.
            if (canonicalizes)
                m_notEvaluated.append({sourceOf(canonicalize), u"canonical"_qs});
            m_finalPass = true;
            // ssh takes the HostName into use, lowers it and reads the files again with it: Host lines now
            // match that name, and a later HostName line no longer counts.
            QString host = currentHost();
            // "WEB.lan" goes on as "web.lan", while a name with a colon keeps its case.
            if (!host.contains(u':'))
                host = asciiLower(host);
            m_hostForHostLines = host;
            m_finalHost = host;
            // Holds even when the first pass found no HostName line: one that would apply only now
            // comes too late.
            m_hostNameFixed = true;
            bool again = true;
            walk(0, 0, again);
        }
    }

    // The hit must be set, here and in the three helpers that use this one; an unset one would
    // index with -1.
    const Data::Directive& directive(const Hit& hit) const { return m_data.files[hit.file].directives[hit.directive]; }
    QStringList argumentsOf(const Hit& hit) const { return m_data.files[hit.file].argumentsOf(directive(hit)); }
    QString textOf(const Hit& hit) const { return m_data.files[hit.file].textOf(directive(hit)); }
    ConfigSource sourceOf(const Hit& hit) const { return {m_data.files[hit.file].path, directive(hit).line}; }

    const Data& m_data;
    QString m_alias;
    QString m_hostForHostLines;
    QString m_finalHost;
    bool m_finalPass = false;
    bool m_hostNameFixed = false;
    // By slot: the line whose value counts, for options that take a single value. Values that add
    // up are in `m_repeated` instead.
    std::vector<Hit> m_winners;
    std::vector<QList<RepeatValue>> m_repeated;
    std::vector<int> m_order;               // slots in the order they were first set
    QList<std::pair<int, int>> m_applied;   // (file, section) of applied blocks
    QList<std::pair<int, int>> m_undecided; // Match sections treated as not matching
    QList<UnevaluatedCriterion> m_notEvaluated;

private:
    // The HostName as far as it is known at this moment. During a walk this makes "Match host" see
    // the HostName lines read before it and not the ones that follow.
    QString currentHost() const {
        const Hit hostName = m_winners[keywordTable().hostnameSlot];
        return hostName.isSet() ? expandHostName(argumentsOf(hostName).value(0), m_alias) : m_alias;
    }

    // Applies the sections of one file that hold for the name, in file order. `active` comes in as
    // the state for the Start section, and each Host or Match line then sets it anew. It is a flag
    // of this one file, so a block opened in an included file does not go on in the file that
    // includes it.
    void walk(int fileIdx, int depth, bool& active) {
        if (depth > kMaxIncludeDepth)
            return;
        const Data::File& file = m_data.files[fileIdx];
        const QList<int>& always = file.alwaysVisit;
        // One hash lookup stands in for testing each plain Host line, which counts when a
        // configuration has thousands of them. The name used here changes for the final pass, so
        // the lookup cannot be kept from one pass to the next.
        const auto named = file.sectionsByName.constFind(m_hostForHostLines);
        static const QList<int> none;
        const QList<int>& byName = named == file.sectionsByName.cend() ? none : *named;
        qsizetype a = 0, b = 0;
        while (a < always.size() || b < byName.size()) {
            int s;
            // Merges two ascending lists. With 0 and 3 to be visited always and 2 found by name,
            // the order is 0, 2, 3. Any other order would let a later line win over an earlier
            // one.
            if (b >= byName.size() || (a < always.size() && always[a] < byName[b]))
                s = always[a++];
            else if (a >= always.size() || byName[b] < always[a])
                s = byName[b++];
            else {
                s = always[a++];
                ++b;
            }
            const Data::Section& section = file.sections[s];
            if (section.kind == Data::Section::Host) {
                // Sections found by name are tested as well, because a negation on the same line
                // can still exclude the name.
                active = hostMatches(section);
            } else if (section.kind == Data::Section::Match) {
                const int result = matchResult(file, section);
                // An undecided Match counts as not matching, but it is remembered so that
                // evaluate() can mark the options it might have changed.
                active = result == 1;
                if (result < 0)
                    m_undecided.append({fileIdx, s});
            }
            if (!active)
                continue;
            if (section.kind != Data::Section::Start)
                m_applied.append({fileIdx, s});
            for (int d = section.firstDirective; d < section.endDirective(); ++d)
                apply(fileIdx, s, d, depth);
        }
    }

    // Host lines compare bytes as they stand: the name is lowered only for the final pass, as ssh does.
    bool hostMatches(const Data::Section& section) const {
        // Both sides are compared as UTF-8 bytes, so "?" stands for one byte here just as it does
        // in patternCovers().
        return rules::withUtf8(m_hostForHostLines, [&](QByteArrayView host) {
            const auto matches = [&](const QString& pattern) {
                return rules::withUtf8(
                    pattern, [&](QByteArrayView bytes) { return rules::globMatches(host, bytes, Qt::CaseSensitive); });
            };
            // One matching negation rejects the line whatever else it says: "Host *.lan !nas.lan"
            // does not apply to "nas.lan". Without a matching positive the line does not apply
            // either.
            return std::none_of(section.negatives.begin(), section.negatives.end(), matches) &&
                   std::any_of(section.positives.begin(), section.positives.end(), matches);
        });
    }

    // Only a plain match counts; every other outcome of matchPatternList() is reported as false.
    static bool listMatches(const QString& text, const QString& patternList, Qt::CaseSensitivity cs) {
        return rules::withUtf8(text, [&](QByteArrayView bytes) {
            return rules::withUtf8(patternList, [&](QByteArrayView list) {
                return rules::matchPatternList(bytes, list, cs) == rules::PatternListMatch::matched;
            });
        });
    }

    // 1 matches, 0 does not, -1 depends on a criterion we do not evaluate.
    int matchResult(const Data::File& file, const Data::Section& section) {
        if (!section.criteria.ok)
            return 0;
        // `result` says that no criterion has failed so far, `undecided` that at least one could
        // not be judged. They are kept apart because a failure settles the section even when
        // another criterion stays open.
        bool result = true;
        bool undecided = false;
        for (const openssh::MatchCriterion& c : section.criteria.criteria) {
            bool matched = false;
            const QString argument = c.argument.value_or(QString());
            if (c.attribute == u"all") {
                // Ends the test at once: what stands before "all" decides, and a negated "all"
                // matches nothing.
                return result && !c.negated ? (undecided ? -1 : 1) : 0;
            } else if (c.attribute == u"canonical" || c.attribute == u"final") {
                // Both hold in the second pass and fail in the first, so "Match !final" applies in
                // the first pass only.
                matched = m_finalPass;
            } else if (c.attribute == u"host") {
                // The final pass compares the name fixed at its start; before that, the HostName
                // read so far is used.
                const QString host = m_finalPass ? m_finalHost : currentHost();
                matched = listMatches(host, argument, Qt::CaseInsensitive);
            } else if (c.attribute == u"originalhost") {
                // The name as it was asked for, also in the final pass.
                matched = listMatches(m_alias, argument, Qt::CaseInsensitive);
            } else if (c.attribute == u"user") {
                // A User line counts only if it was read before this Match line. Until then the
                // local user name stands in, as it does for a connection without a User.
                const Hit user = m_winners[keywordTable().userSlot];
                const QString remoteUser = user.isSet() ? argumentsOf(user).value(0) : m_data.localUser;
                matched = listMatches(remoteUser, argument, Qt::CaseSensitive);
            } else if (c.attribute == u"localuser") {
                matched = listMatches(m_data.localUser, argument, Qt::CaseSensitive);
            } else if (c.attribute == u"tagged") {
                const Hit tag = m_winners[keywordTable().tagSlot];
                matched = listMatches(tag.isSet() ? argumentsOf(tag).value(0) : QString(), argument, Qt::CaseSensitive);
            } else if ((c.attribute == u"sessiontype" || c.attribute == u"command") &&
                       !m_winners[keywordTable().remoteCommandSlot].isSet()) {
                // Connect opens a shell with no command, unless a SessionType line says otherwise.
                const Hit type = m_winners[keywordTable().sessionTypeSlot];
                // Only a SessionType line read before this one counts. Its "default" means the
                // same as having no such line, hence "shell" in both cases.
                QString session = type.isSet() ? asciiLower(argumentsOf(type).value(0)) : u"shell"_qs;
                if (session == u"default")
                    session = u"shell"_qs;
                matched = listMatches(c.attribute == u"command" ? QString() : session, argument, Qt::CaseSensitive);
            } else {
                // exec, localnetwork: a command or the network decides; version: the ssh that runs;
                // command and sessiontype after a RemoteCommand: what it holds.
                if (result) {
                    // Noted only while the criteria before it hold. For the name "web", "Match
                    // host db exec ..." has failed at "host" already, so what the command would
                    // say makes no difference.
                    undecided = true;
                    m_notEvaluated.append({{file.path, section.line}, c.attribute});
                }
                // Skips the comparison below: without an answer there is nothing a negation could
                // turn round.
                continue;
            }
            // A criterion fails when it matches and is negated, or does neither: "!user root"
            // fails for root and holds for anyone else.
            if (matched == c.negated)
                result = false;
        }
        // A failed criterion outweighs an undecided one, in whatever order they stand: "Match exec
        // ... host db" is a plain no for "web".
        if (!result)
            return 0;
        return undecided ? -1 : 1;
    }

    // Takes one option line of an active section into the result. The keyword's kind decides
    // whether the line may set its slot, replace what is there or add to it; an Include walks its
    // files right here, before the next line is looked at.
    void apply(int fileIdx, int sectionIdx, int directiveIdx, int depth) {
        const KeywordTable& table = keywordTable();
        const Data::Directive& d = m_data.files[fileIdx].directives[directiveIdx];
        const Kind kind = table.kinds[d.keyword];
        const Hit hit{fileIdx, directiveIdx, sectionIdx};
        const int slot = table.slots[d.keyword];
        switch (kind) {
        case Kind::Include:
            for (int included : m_data.files[fileIdx].includes.value(directiveIdx)) {
                // Each included file starts active, since this line is reached only inside a
                // section that applies.
                bool active = true;
                walk(included, depth + 1, active);
            }
            return;
        case Kind::Option:
        case Kind::Command:
            // The first value stays. As ProxyJump and ProxyCommand share a slot, whichever comes
            // first also shuts out the other. The second test keeps HostName lines out of the
            // final pass, even if the slot is still empty.
            if (m_winners[slot].isSet() || (slot == table.hostnameSlot && m_hostNameFixed))
                return;
            m_winners[slot] = hit;
            m_order.push_back(slot);
            return;
        case Kind::LastWins:
            // The slot enters the order when it is first set; later lines replace the value but
            // not its place.
            if (!m_winners[slot].isSet())
                m_order.push_back(slot);
            m_winners[slot] = hit;
            return;
        case Kind::Repeatable: {
            QList<RepeatValue>& values = m_repeated[slot];
            const bool firstValue = values.isEmpty();
            const Data::File& file = m_data.files[fileIdx];
            if (table.keys[d.keyword] == u"sendenv") {
                for (const QString& name : file.argumentsOf(d)) {
                    // "-pattern" takes away names collected up to this point and has no effect on
                    // those that follow: "SendEnv LANG LC_ALL" and then "SendEnv -LC_*" leaves
                    // LANG.
                    if (name.startsWith(u'-')) {
                        const QString pattern = name.mid(1);
                        values.removeIf([&](const RepeatValue& v) {
                            return rules::globMatches(v.word.toUtf8(), pattern.toUtf8(), Qt::CaseSensitive);
                        });
                    } else {
                        values.append({name, {name}, hit});
                    }
                }
            } else {
                openssh::ConfigLine line = file.lineOf(d);
                // Taken before the append below moves the words out of `line`, as the text is made
                // from them.
                const QString text = Data::File::textOf(d, line);
                // A value that is already there is not added again. Among other things this keeps
                // the final pass, which reads the same lines once more, from doubling the list.
                if (std::none_of(values.begin(), values.end(), [&](const RepeatValue& v) { return v.word == text; }))
                    values.append({text, std::move(line.arguments), hit});
            }
            if (firstValue && !values.isEmpty())
                m_order.push_back(slot);
            return;
        }
        // Host and Match lines are stored as sections and do not arrive here as directives.
        // Ignored keywords are known, so load() reports nothing for them, but they set nothing
        // either.
        case Kind::Host:
        case Kind::Match:
        case Kind::Ignored:
            return;
        }
    }
};

} // namespace

// Expects the key as the keyword table spells it, in lower case and with aliases resolved;
// keyForKeyword() gives that form. The pointer leads into `options` and is valid as long as that
// list is not changed.
const EffectiveOption* EffectiveConfig::option(QStringView key) const {
    for (const EffectiveOption& o : options)
        if (o.key == key)
            return &o;
    return nullptr;
}

SSHConfigEvaluator::SSHConfigEvaluator(const QString& text, const QString& configPath, const QString& homeDirectory,
                                       const QString& localUser)
    : d(std::make_unique<Data>()) {
    // Has to be set before load(), which resolves Include paths against it.
    d->home = homeDirectory;
    d->localUser = localUser;
    // The main file is loaded first and so gets index 0, where collectOrder() and each walk begin.
    d->load(configPath, text, 0);
    QSet<int> seen;
    d->collectOrder(0, 0, true, seen);
}

// Defined here because Data is complete only in this file, and the unique_ptr needs the full type
// to delete it.
SSHConfigEvaluator::~SSHConfigEvaluator() = default;

namespace {

// The evaluators shared() handed out, held weakly: each lives as long as its users do.
struct SharedEvaluators {
    // An entry has two states. While the evaluator is being made, `making` is valid and `text`
    // tells what it is made from; afterwards `making` is empty and `made` leads to it for as long
    // as someone uses it. The mutex guards the change from one to the other.
    struct Entry {
        QString path, home, user;
        std::chrono::steady_clock::time_point readAt; // when it began to read the files
        std::weak_ptr<const SSHConfigEvaluator> made;
        // While it is being made: its text (afterwards the evaluator's own) and the wait for it.
        QString text;
        std::shared_future<std::shared_ptr<const SSHConfigEvaluator>> making;
    };
    std::mutex mutex;
    // Held by shared_ptr because the maker goes on using its entry without the lock, while other
    // threads may add or erase entries and so move the vector's elements.
    std::vector<std::shared_ptr<Entry>> entries;
};

SharedEvaluators& sharedEvaluators() {
    static SharedEvaluators evaluators;
    return evaluators;
}

} // namespace

// Returns an evaluator for exactly these inputs, taking one that is in use or just being made if
// it began reading at or after `readSince`. A caller that finds it being made blocks until it is
// ready. If making it fails, the exception reaches the maker and those who wait.
std::shared_ptr<const SSHConfigEvaluator> SSHConfigEvaluator::shared(const QString& text, const QString& configPath,
                                                                     const QString& homeDirectory,
                                                                     const QString& localUser,
                                                                     std::chrono::steady_clock::time_point readSince) {
    using Entry = SharedEvaluators::Entry;
    SharedEvaluators& all = sharedEvaluators();
    std::promise<std::shared_ptr<const SSHConfigEvaluator>> promise;
    std::shared_ptr<Entry> entry;
    {
        std::unique_lock lock(all.mutex);
        // Drops entries whose evaluator is gone. One still being made has an empty `made` too, so
        // `making` has to be checked along with it.
        std::erase_if(all.entries,
                      [](const std::shared_ptr<Entry>& e) { return !e->making.valid() && e->made.expired(); });
        for (const std::shared_ptr<Entry>& e : all.entries) {
            if (e->readAt < readSince || e->path != configPath || e->home != homeDirectory || e->user != localUser)
                continue;
            if (e->making.valid()) {
                if (e->text != text)
                    continue;
                // Copied while the lock is held, because the maker empties the entry's own future
                // when it is done. The wait must happen without the lock: the maker needs it to
                // finish, and both would hang otherwise.
                const auto making = e->making;
                lock.unlock();
                return making.get();
            }
            // The weak pointer can run out at any time, so it is locked first and the text
            // compared through the result. The text is that of the main file, which is the first
            // one.
            if (std::shared_ptr<const SSHConfigEvaluator> made = e->made.lock();
                made && made->d->files.front().text == text)
                return made;
        }
        entry = std::make_shared<Entry>();
        entry->path = configPath;
        entry->home = homeDirectory;
        entry->user = localUser;
        // Taken before the files are read: if a caller asks for a reread while this one is being
        // made, it counts as too old and is not handed out.
        entry->readAt = std::chrono::steady_clock::now();
        entry->text = text;
        entry->making = promise.get_future().share();
        all.entries.push_back(entry);
    }
    std::shared_ptr<const SSHConfigEvaluator> made;
    // Reading the files can take long and happens without the lock, so requests for other texts
    // are not held up.
    try {
        made = std::make_shared<const SSHConfigEvaluator>(text, configPath, homeDirectory, localUser);
    } catch (...) {
        {
            const std::lock_guard lock(all.mutex);
            // The entry goes before the waiting threads are told, so a later call starts afresh
            // instead of meeting the failed attempt.
            std::erase(all.entries, entry);
        }
        promise.set_exception(std::current_exception());
        throw;
    }
    {
        const std::lock_guard lock(all.mutex);
        // Both fields change under one lock. Were `making` emptied first and the lock released,
        // another thread would take the entry for a dead one and erase it.
        entry->made = made;
        entry->making = {};
        entry->text.clear();
    }
    // Comes after the entry is settled and without the lock. The waiting threads hold their own
    // copy of the future, so emptying the one in the entry did not affect them.
    promise.set_value(made);
    return made;
}

// Evaluates the files for one name and turns the run's line references into values the caller can
// keep. Options come in the order in which they were first set.
EffectiveConfig SSHConfigEvaluator::evaluate(const QString& alias) const {
    const KeywordTable& table = keywordTable();
    Run run(*d, alias);
    run.evaluate();

    EffectiveConfig config;
    config.alias = alias;
    config.finalPass = run.m_finalPass;
    config.notEvaluated = run.m_notEvaluated;
    for (const auto& [file, section] : std::as_const(run.m_applied))
        config.appliedBlocks.append({d->files[file].path, d->files[file].sections[section].line});

    const Hit clear = run.m_winners[table.clearForwardsSlot];
    const bool clearsForwards =
        clear.isSet() && QStringList{u"yes"_qs, u"true"_qs}.contains(asciiLower(run.textOf(clear)));

    for (int slot : run.m_order) {
        // The forwardings were collected like any other option and are left out only now, so it
        // does not matter whether ClearAllForwardings stands before or after them.
        if (clearsForwards && table.forwardSlots.contains(slot))
            continue;
        EffectiveOption option;
        // A slot has its value in one of two places: single values in `m_winners`, values that add
        // up in `m_repeated`.
        if (run.m_winners[slot].isSet()) {
            const Hit hit = run.m_winners[slot];
            const Data::Directive& directive = run.directive(hit);
            openssh::ConfigLine line = d->files[hit.file].lineOf(directive);
            // The text is needed before the words are moved into the result two lines below.
            const QString text = Data::File::textOf(directive, line);
            // Taken from the winning line's keyword, so that the shared proxy slot is shown as
            // "proxyjump" or "proxycommand", whichever was set.
            option.key = table.keys[directive.keyword];
            option.values.append({std::move(line.arguments), text, run.sourceOf(hit)});
        } else {
            const QList<RepeatValue>& values = run.m_repeated[slot];
            if (values.isEmpty())
                continue; // all removed again (SendEnv -pattern)
            option.key = table.slotKeys[slot];
            option.repeatable = true;
            for (const RepeatValue& value : values)
                option.values.append({value.arguments, value.arguments.join(u' '), run.sourceOf(value.hit)});
        }
        for (const auto& [file, section] : std::as_const(run.m_undecided)) {
            const Data::File& f = d->files[file];
            for (int directive = f.sections[section].firstDirective; directive < f.sections[section].endDirective();
                 ++directive) {
                const int keyword = f.directives[directive].keyword;
                // A line for the same slot in an undecided Match is enough to mark the option,
                // whether or not it would have won. The section is named once, however many such
                // lines it has.
                if (table.slots[keyword] == slot) {
                    option.undecidedBy.append({f.path, f.sections[section].line});
                    break;
                }
            }
        }
        config.options.append(option);
    }
    return config;
}

// Reports option lines of Host blocks whose value is used for none of the names the block applies
// to. A concrete name is evaluated in full and its winner compared with the line. A wildcard
// stands for names that cannot be listed, so there an earlier section must be shown to match all
// of them; when that cannot be shown, the line is not reported.
QList<ShadowedOption> SSHConfigEvaluator::shadowedOptions() const {
    const KeywordTable& table = keywordTable();
    QList<ShadowedOption> shadowed;
    // Position of each globally read section, for "an earlier block that matches every name".
    QHash<std::pair<int, int>, int> globalPosition;
    for (int i = 0; i < int(d->globalOrder.size()); ++i)
        globalPosition.insert({d->globalOrder[i].file, d->globalOrder[i].section}, i);

    auto sourceOfSection = [&](int file, int section) {
        return ConfigSource{d->files[file].path, d->files[file].sections[section].line};
    };
    auto headerOf = [&](int file, int section) {
        const Data::Section& s = d->files[file].sections[section];
        if (s.kind == Data::Section::Start)
            return QString();
        return QString((s.kind == Data::Section::Host ? u"Host "_qs : u"Match "_qs) + s.header);
    };

    for (int fileIdx = 0; fileIdx < int(d->files.size()); ++fileIdx) {
        const Data::File& file = d->files[fileIdx];
        for (int s = 0; s < file.sections.size(); ++s) {
            const Data::Section& section = file.sections[s];
            // Match blocks are not checked, as they list no names to evaluate.
            if (section.kind != Data::Section::Host || section.positives.isEmpty())
                continue;
            const auto position = globalPosition.constFind({fileIdx, s});
            // One evaluation per concrete name of the block, kept only while the block is looked at: a
            // name rarely stands in two blocks, and keeping every run would hold megabytes for large files.
            std::vector<std::unique_ptr<Run>> runs;
            for (const QString& pattern : section.positives) {
                if (hasWildcard(pattern)) {
                    // Keeps `runs` parallel to the positives; the null entry sends this pattern to
                    // the comparison with earlier sections.
                    runs.push_back(nullptr);
                    continue;
                }
                runs.push_back(std::make_unique<Run>(*d, pattern));
                runs.back()->evaluate();
            }
            for (int directiveIdx = section.firstDirective; directiveIdx < section.endDirective(); ++directiveIdx) {
                const Data::Directive& directive = file.directives[directiveIdx];
                const Kind kind = kKeywords[directive.keyword].kind;
                // Include lines and ignored keywords hold no value that another line could
                // override.
                if (kind != Kind::Option && kind != Kind::Command)
                    continue;
                const int slot = table.slots[directive.keyword];
                // `anyName` turns true once the block applies to at least one of its patterns,
                // `allOverridden` turns false at the first pattern that may still use the line.
                // Both are needed for a report.
                bool anyName = false;
                bool allOverridden = true;
                Hit firstOverrider;
                for (int p = 0; p < section.positives.size(); ++p) {
                    const QString& pattern = section.positives[p];
                    Hit overrider;
                    if (runs[p]) {
                        const Run& run = *runs[p];
                        if (!run.m_applied.contains(std::pair{fileIdx, s}))
                            continue; // the block's own negation excludes this name
                        anyName = true;
                        const Hit winner = run.m_winners[slot];
                        // Another line of the same block counts too: with "User a" and then "User
                        // b" under "Host web", the second is reported as overridden by the first.
                        if (winner.isSet() && (winner.file != fileIdx || winner.directive != directiveIdx))
                            overrider = winner;
                    } else {
                        anyName = true;
                        // The block stands in a file that is included from inside another block,
                        // so there is no fixed set of sections read before it and nothing can be
                        // shown for the wildcard.
                        if (position == globalPosition.cend()) {
                            allOverridden = false;
                            break;
                        }
                        for (int g = 0; g < *position && !overrider.isSet(); ++g) {
                            const auto [otherFile, otherSection] = d->globalOrder[g];
                            const Data::Section& other = d->files[otherFile].sections[otherSection];
                            // Lines before the first block apply to every name. A Host line covers
                            // the pattern if one of its own does and it has no negation, which
                            // might exclude some of the names. A Match line covers it only when it
                            // consists of a single "all" that is not negated; other criteria
                            // depend on the connection.
                            bool covers = false;
                            if (other.kind == Data::Section::Start)
                                covers = true;
                            else if (other.kind == Data::Section::Host)
                                covers =
                                    other.negatives.isEmpty() &&
                                    std::any_of(other.positives.begin(), other.positives.end(), [&](const QString& q) {
                                        return patternCovers(q.toUtf8(), pattern.toUtf8());
                                    });
                            else
                                covers = other.criteria.ok && other.criteria.criteria.size() == 1 &&
                                         other.criteria.criteria[0].attribute == u"all" &&
                                         !other.criteria.criteria[0].negated;
                            if (!covers)
                                continue;
                            for (int od = other.firstDirective; od < other.endDirective(); ++od) {
                                const int keyword = d->files[otherFile].directives[od].keyword;
                                // Compares slots instead of keywords, so an alias, or ProxyCommand
                                // for a ProxyJump line, is recognised as setting the same value.
                                if (table.slots[keyword] == slot && (kKeywords[keyword].kind == Kind::Option ||
                                                                     kKeywords[keyword].kind == Kind::Command)) {
                                    overrider = {otherFile, od, otherSection};
                                    break;
                                }
                            }
                        }
                    }
                    // One pattern that may still use the line settles it, and the others need not
                    // be looked at.
                    if (!overrider.isSet()) {
                        allOverridden = false;
                        break;
                    }
                    if (!firstOverrider.isSet())
                        firstOverrider = overrider;
                }
                // `anyName` is false when the block's own negations exclude all its names; such a
                // line is unused, but no other line overrides it.
                if (!anyName || !allOverridden || !firstOverrider.isSet())
                    continue;
                const Data::File& overridingFile = d->files[firstOverrider.file];
                const Data::Section& overridingSection = overridingFile.sections[firstOverrider.section];
                ShadowedOption entry;
                entry.option = {file.path, directive.line};
                entry.key = table.keys[directive.keyword];
                entry.block = sourceOfSection(fileIdx, s);
                entry.overriddenBy = {overridingFile.path, overridingFile.directives[firstOverrider.directive].line};
                // An overriding line above the first block belongs to no block, so this field
                // keeps its default and the header stays empty.
                if (overridingSection.kind != Data::Section::Start)
                    entry.overridingBlock = sourceOfSection(firstOverrider.file, firstOverrider.section);
                entry.overridingBlockHeader = headerOf(firstOverrider.file, firstOverrider.section);
                shadowed.append(entry);
            }
        }
    }
    return shadowed;
}

// Lists the Host and Match blocks in reading order, those of an included file where it is first
// included. A file that is included again does not repeat its blocks.
QList<ConfigBlock> SSHConfigEvaluator::blocks() const {
    QList<ConfigBlock> blocks;
    blocks.reserve(qsizetype(d->blocks.size()));
    for (const Data::BlockRef& block : d->blocks) {
        const Data::File& file = d->files[block.file];
        const Data::Section& section = file.sections[block.section];
        // Without negations the block's patterns are its positives, shared rather than copied.
        QStringList patterns;
        if (section.kind == Data::Section::Host) {
            patterns = section.positives;
            // The negations follow the positives whatever their order on the line; the header
            // still has them as written.
            for (const QString& p : section.negatives)
                patterns.append(u'!' + p);
        }
        blocks.append(
            {{file.path, section.line}, section.kind == Data::Section::Match, section.header, patterns, block.depth});
    }
    return blocks;
}

// In the order they were first met, each path once and without the main file.
QStringList SSHConfigEvaluator::includedFiles() const {
    return d->included;
}

// In the order load() met them, so those of an included file stand where it was first included,
// between the ones of the file around it.
QList<ConfigDiagnostic> SSHConfigEvaluator::diagnostics() const {
    return d->diagnostics;
}

// Takes any spelling of the keyword and resolves aliases: "DSAAuthentication" gives
// "pubkeyauthentication". An unknown keyword gives an empty string.
QString SSHConfigEvaluator::keyForKeyword(QStringView keyword) {
    const KeywordTable& table = keywordTable();
    const int index = table.byName.value(asciiLower(keyword.toString()), -1);
    return index < 0 ? QString() : table.keys[index];
}

// Unlike keyForKeyword() this does not lower its argument, so "IdentityFile" is not found and
// gives false; pass a key that function returned. The answer comes from the table's refined kinds,
// not from the rows of kKeywords, where such keywords are plain options.
bool SSHConfigEvaluator::isRepeatableKey(QStringView key) {
    const KeywordTable& table = keywordTable();
    const int index = table.byName.value(key.toString(), -1);
    return index >= 0 && table.kinds[index] == Kind::Repeatable;
}
