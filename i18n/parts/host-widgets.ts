<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FileStateBar</name>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Zoeken</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Vorige</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Sluiten (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>Vervangen door</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>Vervang</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Alles vervangen</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>Niet gevonden</source>
        <translation>Not found</translation>
    </message>
    <message numerus="yes">
        <source>%n vervangen</source>
        <translation>
            <numerusform>%n replaced</numerusform>
            <numerusform>%n replaced</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GroupSheet</name>
    <message>
        <source>Nieuwe groep</source>
        <translation>New Group</translation>
    </message>
    <message>
        <source>Voeg een groepsnaam toe. De groep wordt gekoppeld aan de geselecteerde host.</source>
        <translation>Add a group name. The group is linked to the selected host.</translation>
    </message>
    <message>
        <source>Bijv. TRUE SERVERS</source>
        <translation>E.g. TRUE SERVERS</translation>
    </message>
    <message>
        <source>Groepsnaam</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Add Group</source>
        <translation>&amp;Add Group</translation>
    </message>
</context>
<context>
    <name>HostDetailView</name>
    <message>
        <source>standaard: de alias zelf</source>
        <translation>default: the alias itself</translation>
    </message>
    <message>
        <source>standaard: je lokale gebruikersnaam</source>
        <translation>default: your local user name</translation>
    </message>
    <message>
        <source>standaard: 22</source>
        <translation>default: 22</translation>
    </message>
    <message>
        <source>standaard: ~/.ssh/id_* sleutels</source>
        <translation>default: ~/.ssh/id_* keys</translation>
    </message>
    <message>
        <source>G&amp;roepen (komma-gescheiden)</source>
        <translation>G&amp;roups (comma-separated)</translation>
    </message>
    <message>
        <source>Groepen (komma-gescheiden)</source>
        <translation>Groups (comma-separated)</translation>
    </message>
    <message>
        <source>Veelgebruikte opties</source>
        <translation>Common Options</translation>
    </message>
    <message>
        <source>Extra opties</source>
        <translation>Extra Options</translation>
    </message>
    <message>
        <source>Nog geen extra opties.</source>
        <translation>No extra options yet.</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>New option name</source>
        <translation>New option name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>New option value</source>
        <translation>New option value</translation>
    </message>
    <message>
        <source>A&amp;dd / Update</source>
        <translation>A&amp;dd / Update</translation>
    </message>
    <message>
        <source>Sets the new option on the host</source>
        <translation>Sets the new option on the host</translation>
    </message>
    <message>
        <source>Toon entry</source>
        <translation>Show Entry</translation>
    </message>
    <message>
        <source>Shows this host&apos;s entry on the Known Hosts tab</source>
        <translation>Shows this host&apos;s entry on the Known Hosts tab</translation>
    </message>
    <message>
        <source>Openen in raw editor</source>
        <translation>Open in Raw Editor</translation>
    </message>
    <message>
        <source>Match &amp;criteria</source>
        <translation>Match &amp;criteria</translation>
    </message>
    <message>
        <source>Blok &amp;actief</source>
        <translation>Block &amp;active</translation>
    </message>
    <message>
        <source>Host &amp;patterns (spatie-gescheiden)</source>
        <translation>Host &amp;patterns (space-separated)</translation>
    </message>
    <message>
        <source>Host patterns (spatie-gescheiden)</source>
        <translation>Host patterns (space-separated)</translation>
    </message>
    <message>
        <source>Host &amp;actief</source>
        <translation>Host &amp;active</translation>
    </message>
    <message>
        <source>Deze waarde is niet overgenomen.</source>
        <translation>This value was not accepted.</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>%1 value</translation>
    </message>
    <message>
        <source>Move %1 up</source>
        <translation>Move %1 up</translation>
    </message>
    <message>
        <source>Move %1 down</source>
        <translation>Move %1 down</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Remove %1</translation>
    </message>
    <message>
        <source>known_hosts: wordt opgezocht…</source>
        <translation>known_hosts: looking up…</translation>
    </message>
    <message>
        <source>known_hosts: nog geen sleutel (ssh vraagt bij de eerste verbinding)</source>
        <translation>known_hosts: no key yet (ssh asks on the first connection)</translation>
    </message>
    <message>
        <source>known_hosts: sleutel ingetrokken (@revoked)</source>
        <translation>known_hosts: key revoked (@revoked)</translation>
    </message>
    <message>
        <source>known_hosts: certificaatautoriteit bekend (@cert-authority)</source>
        <translation>known_hosts: certificate authority known (@cert-authority)</translation>
    </message>
    <message>
        <source>known_hosts: sleutel bekend</source>
        <translation>known_hosts: key known</translation>
    </message>
    <message>
        <source> — geen geldige sleutel</source>
        <translation> — not a valid key</translation>
    </message>
    <message>
        <source> (en %1 andere entry)</source>
        <translation> (and %1 other entry)</translation>
    </message>
    <message>
        <source> (en %1 andere entries)</source>
        <translation> (and %1 other entries)</translation>
    </message>
    <message>
        <source>Opgezocht als %1</source>
        <translation>Looked up as %1</translation>
    </message>
</context>
<context>
    <name>HostListModel</name>
    <message>
        <source>uit %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>, Match block</source>
        <translation>, Match block</translation>
    </message>
    <message>
        <source>, disabled</source>
        <translation>, disabled</translation>
    </message>
    <message>
        <source>, groups: %1</source>
        <translation>, groups: %1</translation>
    </message>
    <message>
        <source>, 1 overridden option</source>
        <extracomment>Joined to the row&apos;s text for a screen reader; the tool tip shows it without the leading &quot;, &quot;.</extracomment>
        <translation>, 1 overridden option</translation>
    </message>
    <message>
        <source>, %1 overridden options</source>
        <translation>, %1 overridden options</translation>
    </message>
    <message>
        <source>%1, read-only, %2</source>
        <translation>%1, read-only, %2</translation>
    </message>
</context>
<context>
    <name>RawEditorView</name>
    <message>
        <source>• Start hostblokken met: Host &lt;alias of patroon&gt;</source>
        <translation>• Start host blocks with: Host &lt;alias or pattern&gt;</translation>
    </message>
    <message>
        <source>• Veelgebruikte opties: HostName, User, Port, IdentityFile</source>
        <translation>• Common options: HostName, User, Port, IdentityFile</translation>
    </message>
    <message>
        <source>• Forwarding opties: LocalForward, RemoteForward, DynamicForward</source>
        <translation>• Forwarding options: LocalForward, RemoteForward, DynamicForward</translation>
    </message>
    <message>
        <source>• Groepen label je met: # Group: werk, klanten</source>
        <translation>• Label groups with: # Group: work, clients</translation>
    </message>
    <message>
        <source>• Disabled host: # Host old-server</source>
        <translation>• Disabled host: # Host old-server</translation>
    </message>
    <message>
        <source>&amp;Parse</source>
        <translation>&amp;Parse</translation>
    </message>
    <message>
        <source>Parse raw text</source>
        <translation>Parse raw text</translation>
    </message>
    <message>
        <source>&amp;Save Raw</source>
        <translation>&amp;Save Raw</translation>
    </message>
    <message>
        <source>Save raw text</source>
        <translation>Save raw text</translation>
    </message>
    <message>
        <source>Save Raw</source>
        <translation>Save Raw</translation>
    </message>
    <message>
        <source>Save Raw (%1)</source>
        <translation>Save Raw (%1)</translation>
    </message>
    <message>
        <source>SSH syntax hulp</source>
        <translation>SSH Syntax Help</translation>
    </message>
    <message>
        <source>Raw SSH config</source>
        <translation>Raw SSH config</translation>
    </message>
    <message>
        <source>The text of ~/.ssh/config</source>
        <translation>The text of ~/.ssh/config</translation>
    </message>
    <message>
        <source>Zoeken…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Zoeken en vervangen…</source>
        <translation>Find and Replace…</translation>
    </message>
    <message>
        <source>Validatie</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>Klik op een fout om naar de regel te gaan</source>
        <translation>Click an error to go to its line</translation>
    </message>
    <message>
        <source>Regel %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
</context>
</TS>
