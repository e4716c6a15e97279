// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_keywords.h"
#include "text.h"

#include <QCoreApplication>
#include <QHash>

#include <initializer_list>

namespace {

// The help line is marked in each entry itself, where lupdate finds it.
#define KW(name, repeat, startsBlock, since, description)                                                              \
    SSHKeyword {                                                                                                       \
        name, repeat, startsBlock, since, description                                                                  \
    }

// An old name gets fixed columns: FirstWins, no block, no release and the shared description. The
// target lands in aliasOf, which KW leaves at nullptr. The entry does not take over its target's
// repeat. That fits the targets used here, which are all FirstWins options, but an old name for an
// option that accumulates could not be written with this macro, because accumulates() reads the
// entry it finds and does not follow aliasOf.
#define ALIAS(name, target)                                                                                            \
    SSHKeyword {                                                                                                       \
        name, once, false, 0, kAliasDescription, target                                                                \
    }

// One text for every old name; description() puts in the current name.
constexpr const char* kAliasDescription = QT_TRANSLATE_NOOP("SSHKeywords", "Oude naam van %1.");

// The short names keep the columns of the table readable. ALIAS uses this one in its body, which
// works because the macro is expanded in the table, after this declaration.
constexpr SSHKeywordRepeat once = SSHKeywordRepeat::FirstWins;
// The one value for which accumulates() answers true. The table gives it to CertificateFile,
// DynamicForward, IdentityFile, Include, LocalForward, RemoteForward and SendEnv.
constexpr SSHKeywordRepeat every = SSHKeywordRepeat::Accumulates;
// accumulates() answers false for this value as it does for once, yet the two differ in which line
// is in force: of "StreamLocalBindMask 0177" and then "StreamLocalBindMask 0111" the second
// counts, of "Port 22" and then "Port 2222" the first.
constexpr SSHKeywordRepeat last = SSHKeywordRepeat::LastWins;
// Fills the startsBlock column of a row that sets a value, where a bare false beside the release
// number would be easy to misread.
constexpr bool option = false;
// Fills the same column for Host and Match. Their rows also say once, but that must not be read as
// "a second Host line is ignored": each such line opens a block of its own, so code that weighs
// repeats has to look at startsBlock first.
constexpr bool block = true;

// What a second occurrence does was checked against ssh -G: each LocalForward, RemoteForward and
// DynamicForward adds a forward; IdentityFile and CertificateFile add a file to try; SendEnv adds
// variables; every Include reads its files. SetEnv does not accumulate: only its first line counts, so
// all variables belong on that line. StreamLocalBindMask is the one option where the last line wins.
const SSHKeyword kKeywords[] = {
    KW("AddKeysToAgent", once, option, 0,
       QT_TRANSLATE_NOOP(
           "SSHKeywords",
           "Voegt gebruikte sleutels automatisch toe aan de ssh-agent (yes, no, ask, confirm of een tijd).")),
    KW("AddressFamily", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Welke adressen ssh gebruikt: any, inet (alleen IPv4) of inet6 (alleen IPv6).")),
    KW("BatchMode", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Vraagt nooit om een wachtwoord of bevestiging; handig voor scripts.")),
    KW("BindAddress", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Het lokale adres waarvan de verbinding vertrekt.")),
    KW("BindInterface", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De lokale netwerkinterface waarvan de verbinding vertrekt.")),
    KW("CanonicalDomains", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Domeinen die ssh achter een korte hostnaam probeert bij canonicalisatie.")),
    KW("CanonicalizeFallbackLocal", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Valt terug op de gewone opzoeking als canonicalisatie niets vindt.")),
    KW("CanonicalizeHostname", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Maakt van een korte hostnaam een volledige naam (no, yes of always).")),
    KW("CanonicalizeMaxDots", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoeveel punten een hostnaam mag hebben om nog gecanonicaliseerd te worden.")),
    KW("CanonicalizePermittedCNAMEs", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Welke CNAME-verwijzingen canonicalisatie mag volgen.")),
    KW("CASignatureAlgorithms", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Algoritmen die een certificaatautoriteit mag gebruiken om te ondertekenen.")),
    KW("CertificateFile", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een certificaat bij je sleutel; mag vaker voorkomen.")),
    ALIAS("ChallengeResponseAuthentication", "KbdInteractiveAuthentication"),
    KW("ChannelTimeout", once, option, 96,
       QT_TRANSLATE_NOOP("SSHKeywords", "Sluit kanalen die zo lang niets doen (bijvoorbeeld session=5m).")),
    KW("CheckHostIP", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Controleert ook het IP-adres van de server in known_hosts.")),
    KW("Ciphers", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Versleutelingen die ssh mag gebruiken, in volgorde van voorkeur.")),
    KW("ClearAllForwardings", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Negeert alle forwards uit de config en de opdrachtregel.")),
    KW("Compression", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Comprimeert het verkeer; helpt op trage verbindingen.")),
    KW("ConnectionAttempts", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoe vaak ssh probeert te verbinden voordat het opgeeft (één per seconde).")),
    KW("ConnectTimeout", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoeveel seconden ssh wacht op de server voordat het opgeeft.")),
    KW("ControlMaster", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Deelt één verbinding met volgende sessies (yes, no, ask, auto, autoask).")),
    KW("ControlPath", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De socket voor een gedeelde verbinding, bijvoorbeeld ~/.ssh/cm-%r@%h:%p.")),
    KW("ControlPersist", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Houdt een gedeelde verbinding open na de laatste sessie (yes, no of een tijd).")),
    ALIAS("DSAAuthentication", "PubkeyAuthentication"),
    KW("DynamicForward", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Start een SOCKS-proxy op deze lokale poort; mag vaker voorkomen.")),
    KW("EnableEscapeCommandline", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Staat de opdrachtregel achter ~C toe tijdens een sessie.")),
    KW("EnableSSHKeysign", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Gebruikt ssh-keysign voor host-based authenticatie.")),
    KW("EscapeChar", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Het escape-teken tijdens een sessie (standaard ~, of none).")),
    KW("ExitOnForwardFailure", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Stopt de verbinding als een forward niet kan worden opgezet.")),
    KW("FingerprintHash", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hash waarmee vingerafdrukken van sleutels worden getoond (sha256 of md5).")),
    KW("ForkAfterAuthentication", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Gaat na het inloggen op de achtergrond verder (zoals ssh -f).")),
    KW("ForwardAgent", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Geeft je ssh-agent door aan de server; alleen voor servers die je vertrouwt.")),
    KW("ForwardX11", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Stuurt X11-vensters van de server door naar je scherm.")),
    KW("ForwardX11Timeout", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoe lang onvertrouwde X11-forwarding geldig blijft.")),
    KW("ForwardX11Trusted", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Geeft X11-programma's op de server volledige toegang tot je scherm.")),
    KW("GatewayPorts", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Laat andere computers verbinden met je lokale forwards.")),
    KW("GlobalKnownHostsFile", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De systeembrede known_hosts-bestanden.")),
    KW("GSSAPIAuthentication", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Logt in met GSSAPI, bijvoorbeeld Kerberos.")),
    KW("GSSAPIDelegateCredentials", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Geeft je Kerberos-gegevens door aan de server.")),
    KW("HashKnownHosts", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Slaat nieuwe hostnamen in known_hosts onleesbaar (gehasht) op.")),
    KW("Host", once, block, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Begint een hostblok; de opties eronder gelden voor deze aliassen of patronen.")),
    KW("HostbasedAcceptedAlgorithms", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Sleuteltypen voor host-based authenticatie.")),
    KW("HostbasedAuthentication", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Logt in op basis van de sleutel van deze computer.")),
    ALIAS("HostbasedKeyTypes", "HostbasedAcceptedAlgorithms"),
    KW("HostKeyAlgorithms", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Sleuteltypen die de server mag gebruiken om zich te identificeren.")),
    KW("HostKeyAlias", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De naam waaronder de serversleutel in known_hosts staat.")),
    KW("HostName", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Het echte adres of de echte naam van de server.")),
    KW("IdentitiesOnly", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Gebruikt alleen de hier genoemde sleutels, niet alles uit de ssh-agent.")),
    KW("IdentityAgent", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De socket van de ssh-agent die ssh gebruikt (of none).")),
    KW("IdentityFile", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een privésleutel om mee in te loggen; mag vaker voorkomen.")),
    KW("IgnoreUnknown", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Onbekende opties met deze namen geven geen fout.")),
    KW("Include", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Leest andere configbestanden in op deze plek; mag vaker voorkomen.")),
    KW("IPQoS", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De QoS-klasse van de verbinding (bijvoorbeeld lowdelay throughput).")),
    KW("KbdInteractiveAuthentication", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Logt in met vragen van de server, zoals een wachtwoord of een code.")),
    KW("KbdInteractiveDevices", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Welke methoden voor keyboard-interactive inloggen ssh probeert.")),
    ALIAS("KeepAlive", "TCPKeepAlive"),
    KW("KexAlgorithms", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Algoritmen voor de sleuteluitwisseling, in volgorde van voorkeur.")),
    KW("KnownHostsCommand", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een opdracht die extra known_hosts-regels levert.")),
    KW("LocalCommand", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een opdracht die lokaal draait na het verbinden (met PermitLocalCommand).")),
    KW("LocalForward", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Stuurt een lokale poort door naar een adres achter de server; mag vaker voorkomen.")),
    KW("LogLevel", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoeveel ssh meldt: QUIET, FATAL, ERROR, INFO, VERBOSE of DEBUG.")),
    KW("LogVerbose", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Extra uitgebreide meldingen voor bepaalde delen van ssh.")),
    KW("MACs", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Algoritmen die de berichten beveiligen, in volgorde van voorkeur.")),
    KW("Match", once, block, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Begint een blok dat geldt als aan de voorwaarden is voldaan (host, user, exec…).")),
    KW("NoHostAuthenticationForLocalhost", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Slaat de controle van de serversleutel over voor localhost.")),
    KW("NumberOfPasswordPrompts", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoe vaak ssh om een wachtwoord vraagt voordat het opgeeft.")),
    KW("ObscureKeystrokeTiming", once, option, 95,
       QT_TRANSLATE_NOOP("SSHKeywords", "Verbergt het ritme van je toetsaanslagen voor meekijkers op het netwerk.")),
    KW("PasswordAuthentication", once, option, 0, QT_TRANSLATE_NOOP("SSHKeywords", "Logt in met een wachtwoord.")),
    KW("PermitLocalCommand", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Staat LocalCommand en !-opdrachten toe.")),
    KW("PermitRemoteOpen", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Welke adressen de server via een RemoteForward-proxy mag openen.")),
    KW("PKCS11Provider", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Bibliotheek voor sleutels op een smartcard of token.")),
    KW("Port", once, option, 0, QT_TRANSLATE_NOOP("SSHKeywords", "De poort van de server (standaard 22).")),
    KW("PreferredAuthentications", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De volgorde waarin ssh inlogmethoden probeert.")),
    KW("ProxyCommand", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een opdracht die de verbinding naar de server maakt.")),
    KW("ProxyJump", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Verbindt via een of meer tussenservers (jump hosts).")),
    KW("ProxyUseFdpass", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "ProxyCommand geeft een kant-en-klare verbinding terug.")),
    KW("PubkeyAcceptedAlgorithms", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Sleuteltypen die ssh mag gebruiken om in te loggen.")),
    ALIAS("PubkeyAcceptedKeyTypes", "PubkeyAcceptedAlgorithms"),
    KW("PubkeyAuthentication", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Logt in met een sleutel (yes, no, unbound of host-bound).")),
    KW("RefuseConnection", once, option, 101,
       QT_TRANSLATE_NOOP("SSHKeywords", "Weigert de verbinding met een foutmelding, bijvoorbeeld voor een oude host.")),
    KW("RekeyLimit", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Na hoeveel data of tijd de sessiesleutel wordt vernieuwd.")),
    KW("RemoteCommand", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een opdracht die op de server draait in plaats van een shell.")),
    KW("RemoteForward", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Stuurt een poort op de server door naar een adres hier; mag vaker voorkomen.")),
    KW("RequestTTY", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Vraagt een terminal aan op de server (yes, no, force, auto).")),
    KW("RequiredRSASize", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De kleinste RSA-sleutel in bits die ssh accepteert.")),
    KW("RevokedHostKeys", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Een bestand met ingetrokken serversleutels.")),
    KW("SecurityKeyProvider", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Bibliotheek voor FIDO-beveiligingssleutels.")),
    KW("SendEnv", every, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Geeft lokale omgevingsvariabelen door aan de server; mag vaker voorkomen.")),
    KW("ServerAliveCountMax", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Hoeveel keer de server niet antwoordt voordat ssh de verbinding sluit.")),
    KW("ServerAliveInterval", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Om de hoeveel seconden ssh controleert of de server er nog is.")),
    KW("SessionType", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Wat er na het inloggen start: default, none (zoals ssh -N) of subsystem.")),
    KW("SetEnv", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Zet omgevingsvariabelen op de server (NAAM=waarde …); alleen de eerste SetEnv-regel telt.")),
    ALIAS("SkeyAuthentication", "KbdInteractiveAuthentication"),
    ALIAS("SmartcardDevice", "PKCS11Provider"),
    KW("StdinNull", once, option, 0, QT_TRANSLATE_NOOP("SSHKeywords", "Leest niets van de invoer (zoals ssh -n).")),
    KW("StreamLocalBindMask", last, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De rechten van sockets die een forward aanmaakt.")),
    KW("StreamLocalBindUnlink", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Verwijdert een oude socket voordat een forward hem opnieuw aanmaakt.")),
    KW("StrictHostKeyChecking", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Wat ssh doet met een onbekende of gewijzigde serversleutel (yes, accept-new, no, ask).")),
    KW("SyslogFacility", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "De syslog-categorie voor meldingen van ssh.")),
    KW("Tag", once, option, 94, QT_TRANSLATE_NOOP("SSHKeywords", "Een label waarop Match tagged kan selecteren.")),
    KW("TCPKeepAlive", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Laat het systeem controleren of de verbinding nog leeft.")),
    ALIAS("TISAuthentication", "KbdInteractiveAuthentication"),
    KW("Tunnel", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords",
                         "Maakt een tun-netwerkapparaat over de verbinding (yes, point-to-point, ethernet, no).")),
    KW("TunnelDevice", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Welke tun-apparaten een Tunnel gebruikt (lokaal:server).")),
    KW("UpdateHostKeys", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Neemt nieuwe sleutels van de server over in known_hosts.")),
    KW("User", once, option, 0, QT_TRANSLATE_NOOP("SSHKeywords", "De gebruikersnaam op de server.")),
    KW("UserKnownHostsFile", once, option, 0, QT_TRANSLATE_NOOP("SSHKeywords", "Je eigen known_hosts-bestanden.")),
    KW("VerifyHostKeyDNS", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Controleert de serversleutel ook met SSHFP-records in DNS.")),
    KW("VersionAddendum", once, option, 100,
       QT_TRANSLATE_NOOP("SSHKeywords", "Tekst die ssh achter zijn versie aan de server meldt.")),
    KW("VisualHostKey", once, option, 0,
       QT_TRANSLATE_NOOP("SSHKeywords", "Toont de serversleutel ook als ASCII-plaatje.")),
    KW("WarnWeakCrypto", once, option, 101,
       QT_TRANSLATE_NOOP("SSHKeywords", "Waarschuwt voor zwakke versleuteling die de server aanbiedt.")),
    KW("XAuthLocation", once, option, 0, QT_TRANSLATE_NOOP("SSHKeywords", "Het pad naar het programma xauth.")),
};

#undef KW
#undef ALIAS

// Built on the first call and kept for the rest of the run; C++ guarantees that a local static is
// initialised once, even when several threads arrive together. The values are pointers into
// kKeywords, which has static storage, so they do not go stale. The old names are in the hash too,
// which is how find() recognises them.
const QHash<QString, const SSHKeyword*>& byLowerName() {
    static const QHash<QString, const SSHKeyword*> table = [] {
        QHash<QString, const SSHKeyword*> hash;
        // The loop variable has to be a reference: its address is stored, and the address of a
        // copy would dangle after each round. Keys are lower case, so "AddKeysToAgent" is filed
        // under "addkeystoagent". Two rows whose names differ only in case would share a key, and
        // the later row would replace the earlier one.
        for (const SSHKeyword& keyword : kKeywords)
            hash.insert(QString::fromLatin1(keyword.name).toLower(), &keyword);
        // From here on the hash is const, so later calls only read it, which several threads may
        // do at the same time without a lock.
        return hash;
    }();
    return table;
}

} // namespace

namespace SSHKeywords {

std::span<const SSHKeyword> all() {
    // The span is a view of the array itself: nothing is copied, its length follows the table when
    // a row is added, and it stays valid as long as the program runs. Unlike names(), it includes
    // the old names, so a caller that does not want them has to test aliasOf.
    return kKeywords;
}

// An old name yields its own entry, not the one it stands for: "keepalive" gives the KeepAlive
// row, whose aliasOf says "TCPKeepAlive", and a caller that wants the current keyword has to look
// that up in a second call. The name must come without surrounding white space, as nothing is
// trimmed here. An empty name passes the loop and is then simply not found.
const SSHKeyword* find(QStringView name) {
    // Keywords are ASCII; a name with anything else is no keyword, so plain lower-casing is enough.
    for (QChar c : name)
        if (c.unicode() >= 0x80)
            return nullptr;
    // The check above has to come first, because lower-casing can turn a character outside ASCII
    // into one inside it: the Kelvin sign U+212A becomes a plain "k", and "KeepAlive" written with
    // it would be found as if it were spelled correctly.
    return byLowerName().value(name.toString().toLower(), nullptr);
}

// Goes through find(), so the name may be in any case: "localforward" gives true, "Port" gives
// false. An old name is judged by the repeat in its own row.
bool accumulates(QStringView name) {
    const SSHKeyword* keyword = find(name);
    // The pointer is tested first because find() returns nullptr for an unknown name; the && then
    // yields false without reading repeat.
    return keyword && keyword->repeat == SSHKeywordRepeat::Accumulates;
}

// Keywords are ASCII: an ASCII comparison ignoring case is what OpenSSH does, and it is cheap enough for
// the writer, which asks for every value that holds white space.
bool isOneOf(QStringView name, std::initializer_list<QStringView> lowerNames) {
    // Equal sizes turn the test for a common start into a test of the whole name. Without the size
    // check "UserKnownHostsFile" would pass for "user", and its list of files would be taken for a
    // single argument. The check also saves work: "Port" has four characters, so among the names
    // in takesOneArgument() only "user" is compared by its letters. The names in the list have to
    // be given in lower case, since only the other side may come in any case.
    for (QStringView lower : lowerNames)
        if (name.size() == lower.size() && text::startsWithLowerAscii(name, lower))
            return true;
    // Also the answer for an empty name, as the lists passed in hold no empty entry.
    return false;
}

// Works on the spelling alone and does not look in kKeywords, so a new option whose value is a
// whole command has to be added here as well as to the table. Matching ignores case:
// "PROXYCOMMAND" gives true.
bool takesRestOfLine(QStringView name) {
    // None of these may also stand in takesOneArgument(): there a value with white space is
    // written in quotes, while here quotes would become part of the command.
    return isOneOf(name, {u"proxycommand", u"localcommand", u"remotecommand", u"knownhostscommand"});
}

// Like takesRestOfLine(), this is a list of its own beside the table. A name that is missing from
// it gives false, which means that white space in its value separates arguments, so an option
// belongs here only when it can never take a second one.
bool takesOneArgument(QStringView name) {
    // UserKnownHostsFile and GlobalKnownHostsFile are left out although they hold paths: they
    // accept several files on one line, and quotes around the whole value would make one path of
    // them. ForwardAgent is in the list because, besides yes and no, it accepts the path of an
    // agent socket.
    return isOneOf(name, {u"identityfile", u"certificatefile", u"controlpath", u"identityagent", u"user",
                          u"hostkeyalias", u"xauthlocation", u"pkcs11provider", u"securitykeyprovider",
                          u"revokedhostkeys", u"forwardagent"});
}

// Builds a new list on each call, so a caller that needs it often does well to keep the result.
// Host and Match are in it as well, since only aliasOf decides what is left out.
QStringList names() {
    QStringList list;
    // An upper bound that avoids growing the list in steps; the old names are skipped below, so
    // the list ends up a little shorter than this.
    list.reserve(std::size(kKeywords));
    // The order of the table is the order of the result, so a row put in the wrong place shows up
    // in the wrong place in completion too.
    for (const SSHKeyword& keyword : kKeywords)
        if (!keyword.aliasOf)
            list.append(QString::fromLatin1(keyword.name));
    return list;
}

// Translates at the time of the call, so the text follows the translators installed at that
// moment. A caller that keeps the result has to ask again after a change of language.
QString description(const SSHKeyword& keyword) {
    // The context "SSHKeywords" has to be the same as in the QT_TRANSLATE_NOOP marks of the table.
    // With another one the lookup finds nothing, and translate() returns the Dutch source text. It
    // reads the source as UTF-8, which the accented letters in some rows need, while the names are
    // plain ASCII and can go through Latin-1.
    const QString text = QCoreApplication::translate("SSHKeywords", keyword.description);
    // Only the shared text for old names holds %1, so arg() is called for those alone; on a text
    // without a place marker it would log a warning. For KeepAlive the untranslated result is
    // "Oude naam van TCPKeepAlive."
    return keyword.aliasOf ? text.arg(QLatin1String(keyword.aliasOf)) : text;
}

// Expects the encoding of sinceVersion, major * 10 + minor, which leaves one digit for the minor
// number: 9.10 has no value of its own, as 9 * 10 + 10 would read as 10.0.
QString versionText(int version) {
    // 94 gives 94 / 10 = 9 and 94 % 10 = 4, so "9.4"; 100 gives 10 and 0, so "10.0". The number is
    // put together from integers, so the separator is a dot in every locale.
    return QString::number(version / 10) + u'.' + QString::number(version % 10);
}

// Old names get an empty text as well, because ALIAS sets their release to 0.
QString requirement(const SSHKeyword& keyword) {
    // An empty result means that there is nothing to tell the user, so callers should test for it
    // before they add the text to a label or message.
    if (keyword.sinceVersion <= 0)
        return QString();
    // The version is filled in after the translation, so translators see one text with %1 instead
    // of one for each release. ChannelTimeout, with 96, gives "vereist OpenSSH ≥ 9.6" when no
    // translation is installed.
    return QCoreApplication::translate("SSHKeywords", "vereist OpenSSH ≥ %1").arg(versionText(keyword.sinceVersion));
}

} // namespace SSHKeywords
