<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ChangePreviewDialog</name>
    <message>
        <source>Oud</source>
        <translation>Old</translation>
    </message>
    <message>
        <source>Nieuw</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Regel</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>\ Geen regeleinde aan het einde van het bestand</source>
        <translation>\ No newline at end of file</translation>
    </message>
    <message>
        <source>Verwijderd, regel %1: %2</source>
        <translation>Removed, line %1: %2</translation>
    </message>
    <message>
        <source>Toegevoegd, regel %1: %2</source>
        <translation>Added, line %1: %2</translation>
    </message>
    <message>
        <source>Ongewijzigd, regel %1: %2</source>
        <translation>Unchanged, line %1: %2</translation>
    </message>
    <message>
        <source>Wijzigingen bekijken — %1</source>
        <translation>Review Changes — %1</translation>
    </message>
    <message>
        <source>Wijzigingen bekijken</source>
        <translation>Review Changes</translation>
    </message>
    <message>
        <source>Geen wijzigingen</source>
        <translation>No changes</translation>
    </message>
    <message>
        <source>%1 wijzigingen: %2 regels erbij, %3 eraf</source>
        <translation>Changes: %1, lines added: %2, lines removed: %3</translation>
    </message>
    <message>
        <source>Wijzigingen</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Het bestand op schijf tegen de tekst die opslaan schrijft</source>
        <translation>The file on disk compared with the text a save would write</translation>
    </message>
    <message>
        <source>Volgende wijziging</source>
        <translation>Next Change</translation>
    </message>
    <message>
        <source>Vorige wijziging</source>
        <translation>Previous Change</translation>
    </message>
    <message>
        <source>&amp;Vorige wijziging</source>
        <translation>&amp;Previous Change</translation>
    </message>
    <message>
        <source>Vorige wijziging (P, Alt+Omhoog)</source>
        <translation>Previous change (P, Alt+Up)</translation>
    </message>
    <message>
        <source>V&amp;olgende wijziging</source>
        <translation>&amp;Next Change</translation>
    </message>
    <message>
        <source>Volgende wijziging (N, Alt+Omlaag)</source>
        <translation>Next change (N, Alt+Down)</translation>
    </message>
    <message>
        <source>Aliassen waarvan de configuratie verandert (ssh -G)</source>
        <translation>Aliases whose configuration changes (ssh -G)</translation>
    </message>
    <message>
        <source>Voortgang van de aliasvergelijking</source>
        <translation>Progress of the alias comparison</translation>
    </message>
    <message>
        <source>Aliassen waarvan de configuratie verandert</source>
        <translation>Aliases whose configuration changes</translation>
    </message>
    <message>
        <source>Niet alle aliassen zijn vergeleken: de lijst is afgekapt.</source>
        <translation>Not every alias was compared: the list was cut short.</translation>
    </message>
    <message>
        <source>(niet gezet)</source>
        <translation>(not set)</translation>
    </message>
    <message>
        <source>%1: %2 %3 → %4</source>
        <translation>%1: %2 %3 → %4</translation>
    </message>
    <message>
        <source>Wijziging %1 van %2</source>
        <translation>Change %1 of %2</translation>
    </message>
    <message>
        <source>Vergelijken met ssh -G…</source>
        <translation>Comparing with ssh -G…</translation>
    </message>
    <message>
        <source>Geen alias krijgt een andere configuratie.</source>
        <translation>No alias gets a different configuration.</translation>
    </message>
    <message numerus="yes">
        <source>%n alias(sen) niet vergeleken: ssh -G gaf een fout of geen antwoord.</source>
        <translation>
            <numerusform>%n alias not compared: ssh -G failed or gave no answer.</numerusform>
            <numerusform>%n aliases not compared: ssh -G failed or gave no answer.</numerusform>
        </translation>
    </message>
    <message>
        <source>Aliassen niet vergeleken: de configuratie bevat Match exec, dat ssh -G zou uitvoeren.</source>
        <translation>Aliases not compared: the configuration contains Match exec, which ssh -G would run.</translation>
    </message>
    <message>
        <source>Aliassen niet vergeleken: ssh is niet geïnstalleerd.</source>
        <translation>Aliases not compared: ssh is not installed.</translation>
    </message>
    <message>
        <source>Aliassen niet vergeleken: de tijdelijke kopie kon niet worden geschreven.</source>
        <translation>Aliases not compared: the temporary copy could not be written.</translation>
    </message>
</context>
<context>
    <name>ConfigHistory</name>
    <message>
        <source>Add Host %1</source>
        <translation>Add Host %1</translation>
    </message>
    <message>
        <source>Delete Host %1</source>
        <translation>Delete Host %1</translation>
    </message>
    <message>
        <source>Enable Host %1</source>
        <translation>Enable Host %1</translation>
    </message>
    <message>
        <source>Disable Host %1</source>
        <translation>Disable Host %1</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Edit %1</translation>
    </message>
    <message>
        <source>Edit %1 of %2</source>
        <translation>Edit %1 of %2</translation>
    </message>
    <message>
        <source>Move Host %1</source>
        <translation>Move Host %1</translation>
    </message>
    <message>
        <source>Move Hosts</source>
        <translation>Move Hosts</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
</context>
<context>
    <name>EffectiveConfigModel</name>
    <message>
        <source>%1, afwijkend van de standaard</source>
        <translation>%1, differs from the default</translation>
    </message>
    <message>
        <source>Wijkt af van de standaard van OpenSSH</source>
        <translation>Differs from OpenSSH&apos;s default</translation>
    </message>
    <message>
        <source>niet geëvalueerd</source>
        <translation>not evaluated</translation>
    </message>
    <message>
        <source>geen bron</source>
        <translation>no source</translation>
    </message>
    <message>
        <source>standaard</source>
        <translation>default</translation>
    </message>
    <message>
        <source>%1, regel %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>%1, regel %2 (activeren om erheen te gaan)</source>
        <translation>%1, line %2 (activate to go there)</translation>
    </message>
    <message>
        <source>Een Match-blok dat niet geëvalueerd is (%1, regel %2) kan deze waarde ook zetten.</source>
        <translation>A Match block that was not evaluated (%1, line %2) may also set this value.</translation>
    </message>
    <message>
        <source>Optie</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Bron</source>
        <translation>Source</translation>
    </message>
</context>
<context>
    <name>EffectiveConfigRunner</name>
    <message>
        <source>Effectieve configuratie niet beschikbaar: ssh is niet geïnstalleerd.</source>
        <translation>Effective configuration unavailable: ssh is not installed.</translation>
    </message>
    <message>
        <source>Effectieve configuratie niet beschikbaar: ssh -G gaf geen antwoord binnen de tijd.</source>
        <translation>Effective configuration unavailable: ssh -G did not answer in time.</translation>
    </message>
    <message>
        <source>OpenSSH weigert de configuratie: %1</source>
        <translation>OpenSSH rejects the configuration: %1</translation>
    </message>
    <message>
        <source>Effectieve configuratie niet beschikbaar: %1</source>
        <translation>Effective configuration unavailable: %1</translation>
    </message>
    <message>
        <source>de niet-opgeslagen tekst</source>
        <translation>the unsaved text</translation>
    </message>
    <message>
        <source>ssh -G eindigde met code %1</source>
        <translation>ssh -G exited with code %1</translation>
    </message>
</context>
<context>
    <name>EffectiveConfigView</name>
    <message>
        <source>Effectieve configuratie</source>
        <translation>Effective Configuration</translation>
    </message>
    <message>
        <source>ssh -G wordt uitgevoerd</source>
        <translation>Running ssh -G</translation>
    </message>
    <message>
        <source>ssh -G wordt uitgevoerd…</source>
        <translation>Running ssh -G…</translation>
    </message>
    <message>
        <source>Zoek in de effectieve configuratie</source>
        <translation>Search the effective configuration</translation>
    </message>
    <message>
        <source>Zoek optie, waarde of bron</source>
        <translation>Search option, value or source</translation>
    </message>
    <message>
        <source>Effectieve configuratie wordt bijgewerkt</source>
        <translation>Updating the effective configuration</translation>
    </message>
    <message>
        <source>Opnieuw proberen</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>ssh -G opnieuw uitvoeren</source>
        <translation>Run ssh -G again</translation>
    </message>
    <message>
        <source>Deze configuratie bevat Match exec. Om de effectieve waarden te bepalen voert ssh -G die opdrachten uit; dat gebeurt alleen als je daarmee instemt.</source>
        <translation>This configuration contains Match exec. To work out the effective values, ssh -G runs those commands; that only happens if you agree.</translation>
    </message>
    <message>
        <source>Toch uitvoeren…</source>
        <translation>Run Anyway…</translation>
    </message>
    <message>
        <source>Match exec toch uitvoeren</source>
        <translation>Run Match exec anyway</translation>
    </message>
    <message>
        <source>Kies een host om te zien welke waarden ssh gebruikt.</source>
        <translation>Choose a host to see which values ssh uses.</translation>
    </message>
    <message>
        <source>Effectieve configuratie (niet opgeslagen wijzigingen meegenomen)</source>
        <translation>Effective configuration (unsaved changes included)</translation>
    </message>
    <message>
        <source>Effectieve configuratie (opgeslagen bestand)</source>
        <translation>Effective configuration (saved file)</translation>
    </message>
    <message>
        <source>Vet en met ● gemarkeerd: wijkt af van de standaard van OpenSSH. Activeer een bron om naar die regel te gaan.</source>
        <translation>Bold and marked with ●: differs from OpenSSH&apos;s default. Activate a source to go to that line.</translation>
    </message>
    <message>
        <source>De standaardwaarden van OpenSSH zijn niet bekend: niets is gemarkeerd.</source>
        <translation>OpenSSH&apos;s default values are not known: nothing is marked.</translation>
    </message>
</context>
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
        <source>Opgezocht als %1</source>
        <translation>Looked up as %1</translation>
    </message>
    <message numerus="yes">
        <source> (en %Ln andere entries)</source>
        <translation>
            <numerusform> (and %Ln other entry)</numerusform>
            <numerusform> (and %Ln other entries)</numerusform>
        </translation>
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
        <source>%1, read-only, %2</source>
        <translation>%1, read-only, %2</translation>
    </message>
    <message numerus="yes">
        <source>, %Ln overridden options</source>
        <extracomment>Joined to the row&apos;s text for a screen reader; the tool tip shows it without the leading &quot;, &quot;.</extracomment>
        <translation>
            <numerusform>, %Ln overridden option</numerusform>
            <numerusform>, %Ln overridden options</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>KnownHosts</name>
    <message>
        <source>Certification Authority</source>
        <translation>Certification Authority</translation>
    </message>
    <message>
        <source>Revoked</source>
        <translation>Revoked</translation>
    </message>
    <message>
        <source>Ongeldige known_hosts regel.</source>
        <translation>Invalid known_hosts line.</translation>
    </message>
</context>
<context>
    <name>KnownHostsHistory</name>
    <message>
        <source>Add entry %1</source>
        <translation>Add entry %1</translation>
    </message>
    <message>
        <source>Remove entry %1</source>
        <translation>Remove entry %1</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Edit entry %1</translation>
    </message>
    <message>
        <source>Mark entry %1 %2</source>
        <translation>Mark entry %1 %2</translation>
    </message>
    <message>
        <source>Remove marker of entry %1</source>
        <translation>Remove marker of entry %1</translation>
    </message>
    <message>
        <source>Comment Out entry %1</source>
        <translation>Comment Out entry %1</translation>
    </message>
    <message>
        <source>Uncomment entry %1</source>
        <translation>Uncomment entry %1</translation>
    </message>
</context>
<context>
    <name>KnownHostsItemDelegate</name>
    <message>
        <source>commented</source>
        <translation>commented</translation>
    </message>
    <message>
        <source>hashed</source>
        <translation>hashed</translation>
    </message>
</context>
<context>
    <name>KnownHostsListModel</name>
    <message>
        <source>commented out</source>
        <translation>commented out</translation>
    </message>
    <message>
        <source>hashed</source>
        <translation>hashed</translation>
    </message>
</context>
<context>
    <name>KnownHostsView</name>
    <message>
        <source>Search known_hosts</source>
        <translation>Search known_hosts</translation>
    </message>
    <message>
        <source>Filters the entries by host (hashed ones too), key type, marker, comment or a pasted SHA256 fingerprint</source>
        <translation>Filters the entries by host (hashed ones too), key type, marker, comment or a pasted SHA256 fingerprint</translation>
    </message>
    <message>
        <source>Known hosts entries</source>
        <translation>Known hosts entries</translation>
    </message>
    <message>
        <source>Geen known_hosts entries gevonden voor deze zoekopdracht.</source>
        <translation>No known_hosts entries found for this search.</translation>
    </message>
    <message>
        <source>Geen known_hosts entry geselecteerd</source>
        <translation>No known_hosts entry selected</translation>
    </message>
    <message>
        <source>Selecteer links een known_hosts entry om acties uit te voeren.</source>
        <translation>Select a known_hosts entry on the left to act on it.</translation>
    </message>
    <message>
        <source>Host(s)</source>
        <translation>Host(s)</translation>
    </message>
    <message>
        <source>Hashed</source>
        <translation>Hashed</translation>
    </message>
    <message>
        <source>Commented out</source>
        <translation>Commented out</translation>
    </message>
    <message>
        <source>Fingerprint</source>
        <translation>Fingerprint</translation>
    </message>
    <message>
        <source>Kopieer</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy fingerprint</source>
        <translation>Copy fingerprint</translation>
    </message>
    <message>
        <source>&amp;Marker</source>
        <translation>&amp;Marker</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>Connect to entry</source>
        <translation>Connect to entry</translation>
    </message>
    <message>
        <source>Find/Create &amp;SSH Host</source>
        <translation>Find/Create &amp;SSH Host</translation>
    </message>
    <message>
        <source>Selects the SSH config host for this entry, or adds one</source>
        <translation>Selects the SSH config host for this entry, or adds one</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Remove entry</source>
        <translation>Remove entry</translation>
    </message>
    <message>
        <source>Removes the entry from known_hosts</source>
        <translation>Removes the entry from known_hosts</translation>
    </message>
    <message>
        <source>Verwijder &amp;alle sleutels van host…</source>
        <translation>Remove &amp;All Keys of Host…</translation>
    </message>
    <message>
        <source>Removes every key ssh would use for a host name, as ssh-keygen -R does</source>
        <translation>Removes every key ssh would use for a host name, as ssh-keygen -R does</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Known Hosts parsefouten</source>
        <translation>Known Hosts Parse Errors</translation>
    </message>
    <message numerus="yes">
        <source>%1 van %n entries</source>
        <translation>
            <numerusform>%1 of %n entry</numerusform>
            <numerusform>%1 of %n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message>
        <source>Gevonden als: %1</source>
        <translation>Found as: %1</translation>
    </message>
    <message>
        <source>Key type: %1</source>
        <translation>Key type: %1</translation>
    </message>
    <message>
        <source>Geen geldige sleutel</source>
        <translation>No valid key</translation>
    </message>
    <message>
        <source>Geen SSH-config host gebruikt deze entry.</source>
        <translation>No SSH config host uses this entry.</translation>
    </message>
    <message>
        <source>Gebruikt door SSH-config host: %1</source>
        <translation>Used by SSH config host: %1</translation>
    </message>
    <message>
        <source>%1, %2 bits</source>
        <translation>%1, %2 bits</translation>
    </message>
    <message>
        <source>Verwijder alle sleutels van host</source>
        <translation>Remove All Keys of Host</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <translation>&amp;Host</translation>
    </message>
    <message>
        <source>host.example.com of [host]:2222</source>
        <translation>host.example.com or [host]:2222</translation>
    </message>
    <message>
        <source>Entries to remove</source>
        <translation>Entries to remove</translation>
    </message>
    <message>
        <source>Regel %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Geef de naam van een host op.</source>
        <translation>Enter the name of a host.</translation>
    </message>
    <message>
        <source>Geen sleutels van deze host in known_hosts.</source>
        <translation>No keys of this host in known_hosts.</translation>
    </message>
    <message>
        <source>Verwijder %1</source>
        <translation>Remove %1</translation>
    </message>
    <message>
        <source>Copy &amp;Fingerprint</source>
        <translation>Copy &amp;Fingerprint</translation>
    </message>
    <message numerus="yes">
        <source>%n entries worden verwijderd (tot je opslaat kan Reload ze terughalen):</source>
        <translation>
            <numerusform>%n entry will be removed (until you save, Reload can bring it back):</numerusform>
            <numerusform>%n entries will be removed (until you save, Reload can bring them back):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocalFileManager</name>
    <message>
        <source>%1 is een map, geen gewoon bestand.</source>
        <translation>%1 is a folder, not a regular file.</translation>
    </message>
    <message>
        <source>%1 is geen gewoon bestand.</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>Kan %1 niet %2: %3.</source>
        <extracomment>%2 is the verb of what failed: &quot;lezen&quot; or &quot;kopiëren&quot;; %3 is the system&apos;s reason.</extracomment>
        <translation>Cannot %2 %1: %3.</translation>
    </message>
    <message>
        <source>Kan map %1 niet aanmaken: %2.</source>
        <translation>Cannot create folder %1: %2.</translation>
    </message>
    <message>
        <source>Kan %1 niet kopiëren naar %2: %3.</source>
        <translation>Cannot copy %1 to %2: %3.</translation>
    </message>
    <message>
        <source>kopiëren</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>Kan %1 niet schrijven: %2.</source>
        <translation>Cannot write %1: %2.</translation>
    </message>
    <message>
        <source>%1 (doel van de link %2)</source>
        <translation>%1 (target of the link %2)</translation>
    </message>
    <message>
        <source>lezen</source>
        <translation>read</translation>
    </message>
    <message>
        <source>Kan %1 niet lezen: %2.</source>
        <translation>Cannot read %1: %2.</translation>
    </message>
    <message>
        <source>%1 is te groot om te lezen (meer dan %2 MiB); het is overgeslagen.</source>
        <translation>%1 is too large to read (more than %2 MiB); it was skipped.</translation>
    </message>
    <message>
        <source>Lezen van %1 duurde langer dan %2 s; het is overgeslagen.</source>
        <translation>Reading %1 took longer than %2 s; it was skipped.</translation>
    </message>
    <message>
        <source>%1 is te groot om te lezen: er is niet genoeg geheugen.</source>
        <translation>%1 is too large to read: there is not enough memory.</translation>
    </message>
    <message>
        <source>%1 is tijdens het opslaan door een ander programma gewijzigd; die versie staat in de backup.</source>
        <translation>%1 was changed by another program during the save; that version is in the backup.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Edi&amp;t</source>
        <translation>Edi&amp;t</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Result of the last action</source>
        <translation>Result of the last action</translation>
    </message>
    <message>
        <source>herladen</source>
        <extracomment>What waits for the answer, in &quot;Opslaan voor het %1, de wijzigingen verwerpen, of annuleren?&quot;</extracomment>
        <translation>reloading</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Add Host</source>
        <translation>Add Host</translation>
    </message>
    <message>
        <source>Delete Host</source>
        <translation>Delete Host</translation>
    </message>
    <message>
        <source>Buy me a coffee</source>
        <translation>Buy me a coffee</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Save &amp;Raw</source>
        <translation>Save &amp;Raw</translation>
    </message>
    <message>
        <source>&amp;Normaliseer opmaak</source>
        <translation>&amp;Normalize Formatting</translation>
    </message>
    <message>
        <source>Format file: the next save rewrites the whole config in the standard layout</source>
        <translation>Format file: the next save rewrites the whole config in the standard layout</translation>
    </message>
    <message>
        <source>&amp;Wijzigingen bekijken…</source>
        <translation>Review &amp;Changes…</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Host</source>
        <translation>&amp;Host</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>&amp;Nieuwe groep…</source>
        <translation>&amp;New Group…</translation>
    </message>
    <message>
        <source>Dupli&amp;cate Host</source>
        <translation>Dupli&amp;cate Host</translation>
    </message>
    <message>
        <source>Copy ssh Co&amp;mmand</source>
        <translation>Copy ssh Co&amp;mmand</translation>
    </message>
    <message>
        <source>Verwijder alle sleutels van host…</source>
        <translation>Remove All Keys of Host…</translation>
    </message>
    <message>
        <source>Removes every key ssh would use for a host name from known_hosts, as ssh-keygen -R does</source>
        <translation>Removes every key ssh would use for a host name from known_hosts, as ssh-keygen -R does</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Structured Editor</source>
        <translation>&amp;Structured Editor</translation>
    </message>
    <message>
        <source>&amp;Raw Editor</source>
        <translation>&amp;Raw Editor</translation>
    </message>
    <message>
        <source>&amp;Known Hosts</source>
        <translation>&amp;Known Hosts</translation>
    </message>
    <message>
        <source>&amp;Next Tab</source>
        <translation>&amp;Next Tab</translation>
    </message>
    <message>
        <source>&amp;Previous Tab</source>
        <translation>&amp;Previous Tab</translation>
    </message>
    <message>
        <source>&amp;Overschaduwde opties…</source>
        <translation>Shad&amp;owed Options…</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>H&amp;elp</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>&amp;About Torvane</source>
        <translation>&amp;About Torvane</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Hosts</source>
        <translation>Hosts</translation>
    </message>
    <message>
        <source>Search hosts / options / groups</source>
        <translation>Search hosts / options / groups</translation>
    </message>
    <message>
        <source>Search hosts</source>
        <translation>Search hosts</translation>
    </message>
    <message>
        <source>&amp;Groep</source>
        <translation>&amp;Group</translation>
    </message>
    <message>
        <source>&amp;Nieuwe groep</source>
        <translation>&amp;New Group</translation>
    </message>
    <message>
        <source>Adds a group to the selected host</source>
        <translation>Adds a group to the selected host</translation>
    </message>
    <message>
        <source>Host list</source>
        <translation>Host list</translation>
    </message>
    <message>
        <source>Alt+Up and Alt+Down move the selected host</source>
        <translation>Alt+Up and Alt+Down move the selected host</translation>
    </message>
    <message>
        <source>Known Hosts</source>
        <translation>Known Hosts</translation>
    </message>
    <message>
        <source>Gebruik de tab rechts om te zoeken, markeren, verbinden of een SSH-config entry aan te maken.</source>
        <translation>Use the tab on the right to search, mark, connect or create an SSH config entry.</translation>
    </message>
    <message>
        <source>Editors</source>
        <translation>Editors</translation>
    </message>
    <message>
        <source>Structured Editor</source>
        <translation>Structured Editor</translation>
    </message>
    <message>
        <source>Raw Editor</source>
        <translation>Raw Editor</translation>
    </message>
    <message>
        <source>Geen host geselecteerd</source>
        <translation>No host selected</translation>
    </message>
    <message>
        <source>Voeg een host toe of selecteer een host in de lijst.</source>
        <translation>Add a host or select one in the list.</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Unsaved changes</translation>
    </message>
    <message>
        <source>%1 kon niet worden geladen: %2 Het wordt niet opgeslagen tot het opnieuw geladen is.</source>
        <translation>%1 could not be loaded: %2 It is not saved until it has been reloaded.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd. Reload laadt die versie en verwerpt je niet-opgeslagen wijzigingen.</source>
        <translation>%1 was changed outside Torvane. Reload loads that version and discards your unsaved changes.</translation>
    </message>
    <message>
        <source>%1[*] — Torvane</source>
        <translation>%1[*] — Torvane</translation>
    </message>
    <message>
        <source>%1 en %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Niet-opgeslagen wijzigingen</source>
        <translation>Unsaved Changes</translation>
    </message>
    <message>
        <source>Er zijn niet-opgeslagen wijzigingen in %1.</source>
        <translation>There are unsaved changes in %1.</translation>
    </message>
    <message>
        <source>Opslaan voor het %1, de wijzigingen verwerpen, of annuleren?</source>
        <translation>Save before %1, discard the changes, or cancel?</translation>
    </message>
    <message>
        <source>afsluiten</source>
        <extracomment>What waits for the answer, in &quot;Opslaan voor het %1, de wijzigingen verwerpen, of annuleren?&quot;</extracomment>
        <translation>quitting</translation>
    </message>
    <message>
        <source>Buiten Torvane gewijzigd</source>
        <translation>Changed Outside Torvane</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd sinds het laden.</source>
        <translation>%1 was changed outside Torvane since it was loaded.</translation>
    </message>
    <message>
        <source>Reload laadt de versie op schijf en verwerpt je wijzigingen. Overschrijven bewaart jouw versie; de backup bevat die van buiten Torvane.</source>
        <translation>Reload loads the version on disk and discards your changes. Overwrite keeps your version; the backup holds the one from outside Torvane.</translation>
    </message>
    <message>
        <source>Overschrijven</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Bestand niet geladen</source>
        <translation>File Not Loaded</translation>
    </message>
    <message>
        <source>%1 kon niet worden geladen: %2</source>
        <translation>%1 could not be loaded: %2</translation>
    </message>
    <message>
        <source>%1 vervangen door de tekst in de Raw Editor? De huidige inhoud blijft in een backup.</source>
        <translation>Replace %1 with the text in the Raw Editor? The current contents are kept in a backup.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save Raw</source>
        <translation>Save Raw</translation>
    </message>
    <message>
        <source>Save Known Hosts</source>
        <translation>Save Known Hosts</translation>
    </message>
    <message>
        <source>Reload both files</source>
        <translation>Reload both files</translation>
    </message>
    <message>
        <source>Save the shown file</source>
        <translation>Save the shown file</translation>
    </message>
    <message>
        <source>Save the raw text</source>
        <translation>Save the raw text</translation>
    </message>
    <message>
        <source>Undo / redo the last change</source>
        <translation>Undo / redo the last change</translation>
    </message>
    <message>
        <source>Search the shown tab / clear the search</source>
        <translation>Search the shown tab / clear the search</translation>
    </message>
    <message>
        <source>Find and replace in the raw text</source>
        <translation>Find and replace in the raw text</translation>
    </message>
    <message>
        <source>Add a host</source>
        <translation>Add a host</translation>
    </message>
    <message>
        <source>Duplicate the selected host</source>
        <translation>Duplicate the selected host</translation>
    </message>
    <message>
        <source>Delete in the focused list</source>
        <translation>Delete in the focused list</translation>
    </message>
    <message>
        <source>Connect from the focused list</source>
        <translation>Connect from the focused list</translation>
    </message>
    <message>
        <source>Delete the selected host</source>
        <translation>Delete the selected host</translation>
    </message>
    <message>
        <source>Connect to the selection</source>
        <translation>Connect to the selection</translation>
    </message>
    <message>
        <source>Move the host up / down</source>
        <translation>Move the host up / down</translation>
    </message>
    <message>
        <source>New group for the host</source>
        <translation>New group for the host</translation>
    </message>
    <message>
        <source>Show tab 1, 2 or 3</source>
        <translation>Show tab 1, 2 or 3</translation>
    </message>
    <message>
        <source>Next / previous tab</source>
        <translation>Next / previous tab</translation>
    </message>
    <message>
        <source>Open the menu bar</source>
        <translation>Open the menu bar</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>This list</source>
        <translation>This list</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>About Torvane</source>
        <translation>About Torvane</translation>
    </message>
    <message>
        <source>Editor for ~/.ssh/config and ~/.ssh/known_hosts.</source>
        <translation>Editor for ~/.ssh/config and ~/.ssh/known_hosts.</translation>
    </message>
    <message>
        <source>License: %1</source>
        <translation>License: %1</translation>
    </message>
    <message>
        <source>Homepage %1</source>
        <translation>Homepage %1</translation>
    </message>
    <message>
        <source>Reorder is actief (geen filters).</source>
        <translation>Reordering is on (no filters).</translation>
    </message>
    <message>
        <source>Reorder uitgeschakeld door zoekfilter/groepfilter.</source>
        <translation>Reordering is off while a search or group filter is set.</translation>
    </message>
    <message>
        <source>Entries: %1</source>
        <translation>Entries: %1</translation>
    </message>
    <message>
        <source>Parsefouten: %1</source>
        <translation>Parse errors: %1</translation>
    </message>
    <message>
        <source>Een Match-blok hoort niet bij één naam. Kies een Host-blok om te zien welke waarden ssh gebruikt; de bron van elke waarde noemt ook de Match-blokken.</source>
        <translation>A Match block does not belong to a single name. Choose a Host block to see which values ssh uses; the source of each value names the Match blocks as well.</translation>
    </message>
    <message>
        <source>Deze host is uitgeschakeld: ssh leest het blok niet. Schakel het in om te zien welke waarden ssh gebruikt.</source>
        <translation>This host is disabled: ssh does not read the block. Enable it to see which values ssh uses.</translation>
    </message>
    <message>
        <source>Dit blok heeft alleen patronen met jokertekens of uitsluitingen, geen naam om ssh -G mee te vragen. Kies een host met een vaste naam om te zien wat dit blok bijdraagt.</source>
        <translation>This block has only patterns with wildcards or negations, no name to ask ssh -G about. Choose a host with a fixed name to see what this block contributes.</translation>
    </message>
    <message>
        <source>Ingesteld in %1, regel %2 (wordt niet door Torvane bewerkt)</source>
        <translation>Set in %1, line %2 (not edited by Torvane)</translation>
    </message>
    <message>
        <source>Match exec uitvoeren?</source>
        <translation>Run Match exec?</translation>
    </message>
    <message>
        <source>De configuratie bevat Match exec. Om de effectieve configuratie te tonen voert ssh -G die opdrachten uit, nu en bij elke volgende host. Toestaan? Het antwoord wordt onthouden.</source>
        <translation>The configuration contains Match exec. To show the effective configuration, ssh -G runs those commands, now and for every further host. Allow it? The answer is remembered.</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nee</source>
        <translation>No</translation>
    </message>
    <message>
        <source>the lines before the first block</source>
        <translation>the lines before the first block</translation>
    </message>
    <message>
        <source>regel %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>%1, regel %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>overridden by %1, line %2</source>
        <translation>overridden by %1, line %2</translation>
    </message>
    <message>
        <source>ssh gebruikt deze %1 voor geen enkele naam van dit blok: %2 komt eerder en zet de waarde al (%3).</source>
        <translation>ssh uses this %1 for none of this block&apos;s names: %2 comes earlier and already sets the value (%3).</translation>
    </message>
    <message>
        <source>Disa&amp;ble Host</source>
        <translation>Disa&amp;ble Host</translation>
    </message>
    <message>
        <source>Ena&amp;ble Host</source>
        <translation>Ena&amp;ble Host</translation>
    </message>
</context>
<context>
    <name>OpenSSHConfigCheck</name>
    <message>
        <source>OpenSSH accepteert de configuratie.</source>
        <translation>OpenSSH accepts the configuration.</translation>
    </message>
    <message>
        <source>OpenSSH weigert de configuratie: regel %1: %2</source>
        <translation>OpenSSH rejects the configuration: line %1: %2</translation>
    </message>
    <message>
        <source>OpenSSH weigert de configuratie: %1 regel %2: %3</source>
        <translation>OpenSSH rejects the configuration: %1 line %2: %3</translation>
    </message>
    <message>
        <source>OpenSSH weigert de configuratie: %1</source>
        <translation>OpenSSH rejects the configuration: %1</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: de configuratie bevat Match exec, dat ssh -G zou uitvoeren.</source>
        <translation>Check by OpenSSH skipped: the configuration contains Match exec, which ssh -G would run.</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd.</source>
        <translation>Check by OpenSSH skipped: ssh is not installed.</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: ssh -G gaf geen antwoord binnen de tijd.</source>
        <translation>Check by OpenSSH skipped: ssh -G did not answer in time.</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: %1</source>
        <translation>Check by OpenSSH skipped: %1</translation>
    </message>
    <message>
        <source>ssh -G eindigde met code %1</source>
        <translation>ssh -G exited with code %1</translation>
    </message>
</context>
<context>
    <name>PermissionFinding</name>
    <message>
        <source>Bad owner or permissions on %1: het is van uid %2, niet van jou of root; ssh weigert de configuratie. Maak het van jezelf (chown).</source>
        <translation>Bad owner or permissions on %1: it belongs to uid %2, not to you or root; ssh refuses the configuration. Make it yours (chown).</translation>
    </message>
    <message>
        <source>Bad owner or permissions on %1: modus %2 laat anderen schrijven; ssh weigert de configuratie. Haal het schrijfrecht van groep en anderen weg (chmod go-w).</source>
        <translation>Bad owner or permissions on %1: mode %2 lets others write; ssh refuses the configuration. Remove write access for group and others (chmod go-w).</translation>
    </message>
    <message>
        <source>%1 is van uid %2, niet van jou of root: die gebruiker kan wat ssh leest vervangen.</source>
        <translation>%1 belongs to uid %2, not to you or root: that user can replace what ssh reads.</translation>
    </message>
    <message>
        <source>%1 heeft modus %2: groep of anderen kunnen er bestanden vervangen. Haal dat schrijfrecht weg (chmod go-w).</source>
        <translation>%1 has mode %2: group or others can replace files in it. Remove that write access (chmod go-w).</translation>
    </message>
    <message>
        <source>ssh kan geen hostsleutels toevoegen aan %1 (van uid %2, modus %3).</source>
        <translation>ssh cannot add host keys to %1 (owned by uid %2, mode %3).</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Close preferences</source>
        <translation>Close preferences</translation>
    </message>
</context>
<context>
    <name>PreferencesView</name>
    <message>
        <source>Voor Terminal, iTerm2 en Warp start de app direct &lt;code&gt;ssh&lt;/code&gt;. Voor andere terminals opent de app en zet hij het ssh-commando op je klembord.</source>
        <translation>For Terminal, iTerm2 and Warp the app starts &lt;code&gt;ssh&lt;/code&gt; directly. For other terminals the app opens the terminal and puts the ssh command on your clipboard.</translation>
    </message>
    <message>
        <source>Voor GNOME Terminal, Konsole, xfce4-terminal, xterm, kitty, Alacritty, WezTerm, foot, Tilix en Terminator start de app direct &lt;code&gt;ssh&lt;/code&gt;. Voor andere terminals opent de app en zet hij het ssh-commando op je klembord.</source>
        <translation>For GNOME Terminal, Konsole, xfce4-terminal, xterm, kitty, Alacritty, WezTerm, foot, Tilix and Terminator the app starts &lt;code&gt;ssh&lt;/code&gt; directly. For other terminals the app opens the terminal and puts the ssh command on your clipboard.</translation>
    </message>
    <message>
        <source>Terminal app</source>
        <translation>Terminal App</translation>
    </message>
    <message>
        <source>Geen ondersteunde terminal apps gevonden.</source>
        <translation>No supported terminal apps found.</translation>
    </message>
    <message>
        <source>Terminal app that Connect opens</source>
        <translation>Terminal app that Connect opens</translation>
    </message>
    <message>
        <source>Gebruik voor &amp;connect</source>
        <translation>Use for &amp;Connect</translation>
    </message>
    <message>
        <source>&amp;Herlaad terminal lijst</source>
        <translation>&amp;Reload Terminal List</translation>
    </message>
    <message>
        <source>Bestanden</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>SSH config</source>
        <translation>SSH config</translation>
    </message>
    <message>
        <source>Known hosts</source>
        <translation>Known hosts</translation>
    </message>
    <message>
        <source>Known hosts entries</source>
        <translation>Known hosts entries</translation>
    </message>
    <message>
        <source>Opslaan</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>Opmaak &amp;behouden bij opslaan</source>
        <translation>&amp;Keep the layout when saving</translation>
    </message>
    <message>
        <source>Alleen gewijzigde blokken krijgen de standaardopmaak. Uit: elke save herschrijft het hele bestand, zoals File → Normaliseer opmaak.</source>
        <translation>Only changed blocks get the standard layout. Off: every save rewrites the whole file, like File → Normalize Layout.</translation>
    </message>
    <message>
        <source>&amp;Toon wijzigingen voor opslaan</source>
        <translation>&amp;Show changes before saving</translation>
    </message>
    <message>
        <source>Laatste backup</source>
        <translation>Last Backup</translation>
    </message>
    <message>
        <source>Geselecteerd: %1</source>
        <translation>Selected: %1</translation>
    </message>
    <message>
        <source>Gemaakt op %1</source>
        <translation>Made on %1</translation>
    </message>
</context>
<context>
    <name>RawEditorView</name>
    <message>
        <source>Zoeken…</source>
        <translation>Find…</translation>
    </message>
    <message>
        <source>Zoeken en vervangen…</source>
        <translation>Find and Replace…</translation>
    </message>
    <message>
        <source>Klik op een fout om naar de regel te gaan</source>
        <translation>Click an error to go to its line</translation>
    </message>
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
        <source>Validatie</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>Regel %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
</context>
<context>
    <name>SSHConfigParser</name>
    <message>
        <source>Ongeldige host-regel: %1</source>
        <translation>Invalid host line: %1</translation>
    </message>
    <message>
        <source>Ongeldige disabled host-regel: %1</source>
        <translation>Invalid disabled host line: %1</translation>
    </message>
</context>
<context>
    <name>SSHConfigViewModel</name>
    <message>
        <source>Selecteer eerst een host om te verbinden.</source>
        <translation>Select a host to connect to first.</translation>
    </message>
    <message>
        <source>Een Match-blok is geen host en kan niet verbinden. Kies een Host-blok.</source>
        <translation>A Match block is not a host and cannot connect. Choose a Host block.</translation>
    </message>
    <message>
        <source>Host is uitgeschakeld en kan niet direct verbinden.</source>
        <translation>The host is disabled and cannot connect directly.</translation>
    </message>
    <message>
        <source>Deze host heeft alleen wildcardpatronen. Kies een specifieke host-alias.</source>
        <translation>This host has only wildcard patterns. Choose a specific host alias.</translation>
    </message>
    <message>
        <source>Host-alias begint met &apos;-&apos; en wordt niet als ssh-bestemming gebruikt.</source>
        <translation>The host alias starts with &apos;-&apos; and is not used as an ssh destination.</translation>
    </message>
    <message>
        <source>Host-alias bevat een stuurteken en wordt niet als ssh-bestemming gebruikt.</source>
        <translation>The host alias contains a control character and is not used as an ssh destination.</translation>
    </message>
    <message>
        <source>Selecteer eerst een known_hosts entry.</source>
        <translation>Select a known_hosts entry first.</translation>
    </message>
    <message>
        <source>Deze known_hosts entry is uitgecommentarieerd.</source>
        <translation>This known_hosts entry is commented out.</translation>
    </message>
    <message>
        <source>Geen direct bruikbare host in deze known_hosts entry (mogelijk hashed of wildcard).</source>
        <translation>No directly usable host in this known_hosts entry (possibly hashed or a wildcard).</translation>
    </message>
    <message>
        <source>Bestemming in deze known_hosts entry begint met &apos;-&apos; en wordt niet als ssh-bestemming gebruikt.</source>
        <translation>The destination in this known_hosts entry starts with &apos;-&apos; and is not used as an ssh destination.</translation>
    </message>
    <message>
        <source>Bestemming in deze known_hosts entry bevat een stuurteken en wordt niet als ssh-bestemming gebruikt.</source>
        <translation>The destination in this known_hosts entry contains a control character and is not used as an ssh destination.</translation>
    </message>
    <message>
        <source>Geen terminal app beschikbaar. Kies er één in Preferences.</source>
        <translation>No terminal app available. Choose one in Preferences.</translation>
    </message>
    <message>
        <source>Connect mislukt: %1</source>
        <translation>Connect failed: %1</translation>
    </message>
    <message>
        <source>%1 geopend; ssh-commando staat op klembord. Plak met %2 en druk Enter.</source>
        <translation>%1 opened; the ssh command is on the clipboard. Paste it with %2 and press Enter.</translation>
    </message>
    <message>
        <source>Verbinding gestart in %1: %2</source>
        <translation>Connection started in %1: %2</translation>
    </message>
    <message>
        <source>Opmaak genormaliseerd; de getypte tekst in de Raw Editor blijft staan tot Parse.</source>
        <translation>Formatting normalized; the text typed in the Raw Editor stays until Parse.</translation>
    </message>
    <message>
        <source>Opmaak genormaliseerd; Save schrijft het hele bestand opnieuw.</source>
        <translation>Formatting normalized; Save rewrites the whole file.</translation>
    </message>
    <message>
        <source>De geselecteerde host is verborgen door het zoek- of groepfilter.</source>
        <translation>The selected host is hidden by the search or group filter.</translation>
    </message>
    <message>
        <source>Host gedupliceerd als %1.</source>
        <translation>Host duplicated as %1.</translation>
    </message>
    <message>
        <source>Deze host heeft geen alias die als ssh-bestemming kan dienen.</source>
        <translation>This host has no alias that can serve as an ssh destination.</translation>
    </message>
    <message>
        <source>ssh-commando gekopieerd: %1</source>
        <translation>ssh command copied: %1</translation>
    </message>
    <message>
        <source>Reorder kan alleen zonder actieve filters.</source>
        <translation>Reorder works only without active filters.</translation>
    </message>
    <message>
        <source>Geef een geldige groepsnaam op.</source>
        <translation>Enter a valid group name.</translation>
    </message>
    <message>
        <source>Groep bestaat al: %1</source>
        <translation>Group already exists: %1</translation>
    </message>
    <message>
        <source>Selecteer eerst een host om een nieuwe groep aan te koppelen.</source>
        <translation>Select a host to attach the new group to first.</translation>
    </message>
    <message>
        <source>Groep aangemaakt en gekoppeld: %1</source>
        <translation>Group created and attached: %1</translation>
    </message>
    <message>
        <source>Host patterns mogen niet leeg zijn: een lege Host-regel geldt voor elke host. De host houdt zijn patronen.</source>
        <translation>Host patterns must not be empty: an empty Host line applies to every host. The host keeps its patterns.</translation>
    </message>
    <message>
        <source>Match-criteria mogen niet leeg zijn. Het Match-blok houdt zijn criteria.</source>
        <translation>Match criteria must not be empty. The Match block keeps its criteria.</translation>
    </message>
    <message>
        <source>Port moet een getal van 1 tot 65535 of een %-token zijn; de vorige waarde blijft.</source>
        <translation>Port must be a number from 1 to 65535 or a %-token; the previous value stays.</translation>
    </message>
    <message>
        <source>HostName mag geen spaties bevatten; de vorige waarde blijft.</source>
        <translation>HostName must not contain spaces; the previous value stays.</translation>
    </message>
    <message>
        <source>User mag geen spaties bevatten; de vorige waarde blijft.</source>
        <translation>User must not contain spaces; the previous value stays.</translation>
    </message>
    <message>
        <source>Deze host staat in %1 en is hier alleen te lezen.</source>
        <translation>This host is in %1 and is read-only here.</translation>
    </message>
    <message>
        <source>Uncomment</source>
        <translation>Uncomment</translation>
    </message>
    <message>
        <source>Comment Out</source>
        <translation>Comment Out</translation>
    </message>
    <message>
        <source>Marker gezet op %1.</source>
        <translation>Marker set to %1.</translation>
    </message>
    <message>
        <source>Marker verwijderd.</source>
        <translation>Marker removed.</translation>
    </message>
    <message>
        <source>Entry is uitgecommentarieerd.</source>
        <translation>Entry commented out.</translation>
    </message>
    <message>
        <source>Entry is weer actief gemaakt.</source>
        <translation>Entry made active again.</translation>
    </message>
    <message>
        <source>known_hosts entry verwijderd.</source>
        <translation>known_hosts entry removed.</translation>
    </message>
    <message>
        <source>De host van deze known_hosts entry is gehasht; de naam is niet te achterhalen. Zoek op de hostnaam om de entry te vinden.</source>
        <translation>The host of this known_hosts entry is hashed; its name cannot be recovered. Search for the host name to find the entry.</translation>
    </message>
    <message>
        <source>Kan geen bruikbare host-alias bepalen uit deze known_hosts entry.</source>
        <translation>Cannot derive a usable host alias from this known_hosts entry.</translation>
    </message>
    <message>
        <source>Bestaande SSH-config host geselecteerd: %1</source>
        <translation>Existing SSH config host selected: %1</translation>
    </message>
    <message>
        <source>Nieuwe SSH-config host aangemaakt op basis van known_hosts: %1</source>
        <translation>New SSH config host created from known_hosts: %1</translation>
    </message>
    <message>
        <source>Deze known_hosts entry heeft geen geldige sleutel; er is geen fingerprint.</source>
        <translation>This known_hosts entry has no valid key; there is no fingerprint.</translation>
    </message>
    <message>
        <source>Fingerprint gekopieerd: %1</source>
        <translation>Fingerprint copied: %1</translation>
    </message>
    <message>
        <source>Geef de naam van een host op.</source>
        <translation>Enter the name of a host.</translation>
    </message>
    <message>
        <source>Geen sleutels van host %1 in known_hosts.</source>
        <translation>No keys of host %1 in known_hosts.</translation>
    </message>
    <message numerus="yes">
        <source> %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.</source>
        <translation>
            <numerusform> Removed %n file left behind by an interrupted save.</numerusform>
            <numerusform> Removed %n files left behind by an interrupted save.</numerusform>
        </translation>
    </message>
    <message>
        <source>Config laden mislukt: %1</source>
        <translation>Loading the config failed: %1</translation>
    </message>
    <message>
        <source>SSH configuratie geladen.</source>
        <translation>SSH configuration loaded.</translation>
    </message>
    <message>
        <source>known_hosts laden mislukt: %1</source>
        <translation>Loading known_hosts failed: %1</translation>
    </message>
    <message numerus="yes">
        <source>known_hosts geladen met %n parsefout(en).</source>
        <translation>
            <numerusform>known_hosts loaded with %n parse error.</numerusform>
            <numerusform>known_hosts loaded with %n parse errors.</numerusform>
        </translation>
    </message>
    <message>
        <source>known_hosts geladen.</source>
        <translation>known_hosts loaded.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies Reload om de versie op schijf te laden.</source>
        <translation>%1 was changed outside Torvane. You have unsaved changes: choose Reload to load the version on disk.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd en opnieuw geladen.</source>
        <translation>%1 was changed outside Torvane and has been reloaded.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies Reload om de versie op schijf te laden, of sla op om toegevoegde regels te behouden.</source>
        <translation>%1 was changed outside Torvane. You have unsaved changes: choose Reload to load the version on disk, or save to keep the added lines.</translation>
    </message>
    <message numerus="yes">
        <source>Raw editor: %n parsefout(en).</source>
        <translation>
            <numerusform>Raw editor: %n parse error.</numerusform>
            <numerusform>Raw editor: %n parse errors.</numerusform>
        </translation>
    </message>
    <message>
        <source>Raw editor: parse gelukt.</source>
        <translation>Raw editor: parse succeeded.</translation>
    </message>
    <message>
        <source>Niet opgeslagen door parsefouten.</source>
        <translation>Not saved because of parse errors.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: de Raw Editor en de Structured Editor hebben elk andere niet-opgeslagen wijzigingen. Kies Parse in de Raw Editor om de getypte tekst over te nemen, of Reload om beide te verwerpen.</source>
        <translation>Not saved: the Raw Editor and the Structured Editor each have different unsaved changes. Choose Parse in the Raw Editor to take over the typed text, or Reload to discard both.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 kon niet worden geladen (%2) Kies Reload zodra het bestand in orde is.</source>
        <translation>Not saved: %1 could not be loaded (%2) Choose Reload once the file is in order.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 kon niet worden geladen en is niet vervangen.</source>
        <translation>Not saved: %1 could not be loaded and was not replaced.</translation>
    </message>
    <message>
        <source>Opslaan mislukt: %1</source>
        <translation>Saving failed: %1</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd: opnieuw geladen, je wijzigingen zijn verworpen.</source>
        <translation>%1 was changed outside Torvane: reloaded, your changes were discarded.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies Reload om die versie te laden, of sla opnieuw op en kies Overschrijven.</source>
        <translation>Not saved: %1 was changed outside Torvane since it was loaded. Choose Reload to load that version, or save again and choose Overwrite.</translation>
    </message>
    <message>
        <source>known_hosts opslaan mislukt: %1</source>
        <translation>Saving known_hosts failed: %1</translation>
    </message>
    <message>
        <source>known_hosts niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies Reload om die versie te laden, of sla opnieuw op en kies Overschrijven.</source>
        <translation>known_hosts not saved: %1 was changed outside Torvane since it was loaded. Choose Reload to load that version, or save again and choose Overwrite.</translation>
    </message>
    <message numerus="yes">
        <source> %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding doet) zijn behouden.</source>
        <translation>
            <numerusform> Kept %n line that was added outside Torvane (as ssh does after a first connection).</numerusform>
            <numerusform> Kept %n lines that were added outside Torvane (as ssh does after a first connection).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sleutels van host %1 verwijderd (nog niet opgeslagen).</source>
        <translation>
            <numerusform>%n key of host %1 removed (not saved yet).</numerusform>
            <numerusform>%n keys of host %1 removed (not saved yet).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 regel %2: %3</source>
        <translation>%1 line %2: %3</translation>
    </message>
    <message>
        <source>%1 Er is niets opgeslagen.</source>
        <translation>%1 Nothing was saved.</translation>
    </message>
    <message>
        <source>Raw config opgeslagen naar %1.</source>
        <translation>Raw config saved to %1.</translation>
    </message>
    <message>
        <source>Opgeslagen naar %1.</source>
        <translation>Saved to %1.</translation>
    </message>
    <message>
        <source>Raw config opgeslagen naar %1 met backup.</source>
        <translation>Raw config saved to %1 with a backup.</translation>
    </message>
    <message>
        <source>Opgeslagen naar %1 met backup.</source>
        <translation>Saved to %1 with a backup.</translation>
    </message>
    <message>
        <source>Raw config opgeslagen naar %1 met backup (daarin staat de versie van buiten Torvane).</source>
        <translation>Raw config saved to %1 with a backup (it holds the version from outside Torvane).</translation>
    </message>
    <message>
        <source>Opgeslagen naar %1 met backup (daarin staat de versie van buiten Torvane).</source>
        <translation>Saved to %1 with a backup (it holds the version from outside Torvane).</translation>
    </message>
    <message>
        <source>known_hosts opgeslagen naar %1.</source>
        <translation>known_hosts saved to %1.</translation>
    </message>
    <message>
        <source>known_hosts opgeslagen naar %1 met backup.</source>
        <translation>known_hosts saved to %1 with a backup.</translation>
    </message>
    <message>
        <source>known_hosts opgeslagen naar %1 met backup (daarin staat de versie van buiten Torvane).</source>
        <translation>known_hosts saved to %1 with a backup (it holds the version from outside Torvane).</translation>
    </message>
</context>
<context>
    <name>SSHFileService</name>
    <message>
        <source>%1 is geen geldige UTF-8 tekst (regel %2).</source>
        <translation>%1 is not valid UTF-8 text (line %2).</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd sinds het laden; er is niets opgeslagen.</source>
        <translation>%1 was changed outside Torvane since it was loaded; nothing was saved.</translation>
    </message>
    <message>
        <source>Verificatie van opgeslagen bestand mislukt op %1.</source>
        <translation>Verifying the saved file failed for %1.</translation>
    </message>
    <message>
        <source>%1 is een map, geen gewoon bestand.</source>
        <translation>%1 is a folder, not a regular file.</translation>
    </message>
    <message>
        <source>%1 is geen gewoon bestand.</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>Kan geen vrije naam vinden voor de backup van %1.</source>
        <translation>Cannot find a free name for the backup of %1.</translation>
    </message>
    <message>
        <source>%1 is te groot om te lezen: er is niet genoeg geheugen.</source>
        <translation>%1 is too large to read: there is not enough memory.</translation>
    </message>
    <message>
        <source>%1 wordt nu opgeslagen door een ander programma (proces %2 op %3); er is niets opgeslagen. Probeer het zo opnieuw.</source>
        <translation>%1 is being saved by another program right now (process %2 on %3); nothing was saved. Try again in a moment.</translation>
    </message>
    <message>
        <source>%1 wordt nu opgeslagen door een ander programma; er is niets opgeslagen. Probeer het zo opnieuw.</source>
        <translation>%1 is being saved by another program right now; nothing was saved. Try again in a moment.</translation>
    </message>
    <message>
        <source>%1 is van een andere gebruiker (uid %2) en wordt niet vervangen; er is niets opgeslagen.</source>
        <translation>%1 belongs to another user (uid %2) and is not replaced; nothing was saved.</translation>
    </message>
    <message>
        <source>%1 is te groot om op te slaan: er is niet genoeg geheugen.</source>
        <translation>%1 is too large to save: there is not enough memory.</translation>
    </message>
</context>
<context>
    <name>SSHKeywords</name>
    <message>
        <source>Oude naam van %1.</source>
        <translation>Old name of %1.</translation>
    </message>
    <message>
        <source>Voegt gebruikte sleutels automatisch toe aan de ssh-agent (yes, no, ask, confirm of een tijd).</source>
        <translation>Adds keys that are used to the ssh-agent automatically (yes, no, ask, confirm or a time).</translation>
    </message>
    <message>
        <source>Welke adressen ssh gebruikt: any, inet (alleen IPv4) of inet6 (alleen IPv6).</source>
        <translation>Which addresses ssh uses: any, inet (IPv4 only) or inet6 (IPv6 only).</translation>
    </message>
    <message>
        <source>Vraagt nooit om een wachtwoord of bevestiging; handig voor scripts.</source>
        <translation>Never asks for a password or confirmation; useful for scripts.</translation>
    </message>
    <message>
        <source>Het lokale adres waarvan de verbinding vertrekt.</source>
        <translation>The local address the connection starts from.</translation>
    </message>
    <message>
        <source>De lokale netwerkinterface waarvan de verbinding vertrekt.</source>
        <translation>The local network interface the connection starts from.</translation>
    </message>
    <message>
        <source>Domeinen die ssh achter een korte hostnaam probeert bij canonicalisatie.</source>
        <translation>Domains ssh tries after a short host name when canonicalizing.</translation>
    </message>
    <message>
        <source>Valt terug op de gewone opzoeking als canonicalisatie niets vindt.</source>
        <translation>Falls back to the normal lookup when canonicalization finds nothing.</translation>
    </message>
    <message>
        <source>Maakt van een korte hostnaam een volledige naam (no, yes of always).</source>
        <translation>Turns a short host name into a full name (no, yes or always).</translation>
    </message>
    <message>
        <source>Hoeveel punten een hostnaam mag hebben om nog gecanonicaliseerd te worden.</source>
        <translation>How many dots a host name may have and still be canonicalized.</translation>
    </message>
    <message>
        <source>Welke CNAME-verwijzingen canonicalisatie mag volgen.</source>
        <translation>Which CNAME records canonicalization may follow.</translation>
    </message>
    <message>
        <source>Algoritmen die een certificaatautoriteit mag gebruiken om te ondertekenen.</source>
        <translation>Algorithms a certificate authority may use for signing.</translation>
    </message>
    <message>
        <source>Een certificaat bij je sleutel; mag vaker voorkomen.</source>
        <translation>A certificate for your key; may appear more than once.</translation>
    </message>
    <message>
        <source>Sluit kanalen die zo lang niets doen (bijvoorbeeld session=5m).</source>
        <translation>Closes channels that are idle for this long (for example session=5m).</translation>
    </message>
    <message>
        <source>Controleert ook het IP-adres van de server in known_hosts.</source>
        <translation>Also checks the server&apos;s IP address in known_hosts.</translation>
    </message>
    <message>
        <source>Versleutelingen die ssh mag gebruiken, in volgorde van voorkeur.</source>
        <translation>Ciphers ssh may use, in order of preference.</translation>
    </message>
    <message>
        <source>Negeert alle forwards uit de config en de opdrachtregel.</source>
        <translation>Ignores all forwards from the config and the command line.</translation>
    </message>
    <message>
        <source>Comprimeert het verkeer; helpt op trage verbindingen.</source>
        <translation>Compresses the traffic; helps on slow connections.</translation>
    </message>
    <message>
        <source>Hoe vaak ssh probeert te verbinden voordat het opgeeft (één per seconde).</source>
        <translation>How many times ssh tries to connect before giving up (one per second).</translation>
    </message>
    <message>
        <source>Hoeveel seconden ssh wacht op de server voordat het opgeeft.</source>
        <translation>How many seconds ssh waits for the server before giving up.</translation>
    </message>
    <message>
        <source>Deelt één verbinding met volgende sessies (yes, no, ask, auto, autoask).</source>
        <translation>Shares one connection with later sessions (yes, no, ask, auto, autoask).</translation>
    </message>
    <message>
        <source>De socket voor een gedeelde verbinding, bijvoorbeeld ~/.ssh/cm-%r@%h:%p.</source>
        <translation>The socket for a shared connection, for example ~/.ssh/cm-%r@%h:%p.</translation>
    </message>
    <message>
        <source>Houdt een gedeelde verbinding open na de laatste sessie (yes, no of een tijd).</source>
        <translation>Keeps a shared connection open after the last session (yes, no or a time).</translation>
    </message>
    <message>
        <source>Start een SOCKS-proxy op deze lokale poort; mag vaker voorkomen.</source>
        <translation>Starts a SOCKS proxy on this local port; may appear more than once.</translation>
    </message>
    <message>
        <source>Staat de opdrachtregel achter ~C toe tijdens een sessie.</source>
        <translation>Allows the command line behind ~C during a session.</translation>
    </message>
    <message>
        <source>Gebruikt ssh-keysign voor host-based authenticatie.</source>
        <translation>Uses ssh-keysign for host-based authentication.</translation>
    </message>
    <message>
        <source>Het escape-teken tijdens een sessie (standaard ~, of none).</source>
        <translation>The escape character during a session (default ~, or none).</translation>
    </message>
    <message>
        <source>Stopt de verbinding als een forward niet kan worden opgezet.</source>
        <translation>Ends the connection when a forward cannot be set up.</translation>
    </message>
    <message>
        <source>Hash waarmee vingerafdrukken van sleutels worden getoond (sha256 of md5).</source>
        <translation>The hash used to show key fingerprints (sha256 or md5).</translation>
    </message>
    <message>
        <source>Gaat na het inloggen op de achtergrond verder (zoals ssh -f).</source>
        <translation>Goes to the background after logging in (like ssh -f).</translation>
    </message>
    <message>
        <source>Geeft je ssh-agent door aan de server; alleen voor servers die je vertrouwt.</source>
        <translation>Forwards your ssh-agent to the server; only for servers you trust.</translation>
    </message>
    <message>
        <source>Stuurt X11-vensters van de server door naar je scherm.</source>
        <translation>Forwards X11 windows from the server to your screen.</translation>
    </message>
    <message>
        <source>Hoe lang onvertrouwde X11-forwarding geldig blijft.</source>
        <translation>How long untrusted X11 forwarding stays valid.</translation>
    </message>
    <message>
        <source>Geeft X11-programma&apos;s op de server volledige toegang tot je scherm.</source>
        <translation>Gives X11 programs on the server full access to your screen.</translation>
    </message>
    <message>
        <source>Laat andere computers verbinden met je lokale forwards.</source>
        <translation>Lets other computers connect to your local forwards.</translation>
    </message>
    <message>
        <source>De systeembrede known_hosts-bestanden.</source>
        <translation>The system-wide known_hosts files.</translation>
    </message>
    <message>
        <source>Logt in met GSSAPI, bijvoorbeeld Kerberos.</source>
        <translation>Logs in with GSSAPI, for example Kerberos.</translation>
    </message>
    <message>
        <source>Geeft je Kerberos-gegevens door aan de server.</source>
        <translation>Passes your Kerberos credentials on to the server.</translation>
    </message>
    <message>
        <source>Slaat nieuwe hostnamen in known_hosts onleesbaar (gehasht) op.</source>
        <translation>Stores new host names in known_hosts unreadably (hashed).</translation>
    </message>
    <message>
        <source>Begint een hostblok; de opties eronder gelden voor deze aliassen of patronen.</source>
        <translation>Starts a host block; the options below it apply to these aliases or patterns.</translation>
    </message>
    <message>
        <source>Sleuteltypen voor host-based authenticatie.</source>
        <translation>Key types for host-based authentication.</translation>
    </message>
    <message>
        <source>Logt in op basis van de sleutel van deze computer.</source>
        <translation>Logs in based on this computer&apos;s key.</translation>
    </message>
    <message>
        <source>Sleuteltypen die de server mag gebruiken om zich te identificeren.</source>
        <translation>Key types the server may use to identify itself.</translation>
    </message>
    <message>
        <source>De naam waaronder de serversleutel in known_hosts staat.</source>
        <translation>The name under which the server key is stored in known_hosts.</translation>
    </message>
    <message>
        <source>Het echte adres of de echte naam van de server.</source>
        <translation>The real address or name of the server.</translation>
    </message>
    <message>
        <source>Gebruikt alleen de hier genoemde sleutels, niet alles uit de ssh-agent.</source>
        <translation>Uses only the keys named here, not everything in the ssh-agent.</translation>
    </message>
    <message>
        <source>De socket van de ssh-agent die ssh gebruikt (of none).</source>
        <translation>The socket of the ssh-agent ssh uses (or none).</translation>
    </message>
    <message>
        <source>Een privésleutel om mee in te loggen; mag vaker voorkomen.</source>
        <translation>A private key to log in with; may appear more than once.</translation>
    </message>
    <message>
        <source>Onbekende opties met deze namen geven geen fout.</source>
        <translation>Unknown options with these names cause no error.</translation>
    </message>
    <message>
        <source>Leest andere configbestanden in op deze plek; mag vaker voorkomen.</source>
        <translation>Reads other config files in at this point; may appear more than once.</translation>
    </message>
    <message>
        <source>De QoS-klasse van de verbinding (bijvoorbeeld lowdelay throughput).</source>
        <translation>The QoS class of the connection (for example lowdelay throughput).</translation>
    </message>
    <message>
        <source>Logt in met vragen van de server, zoals een wachtwoord of een code.</source>
        <translation>Logs in by answering the server&apos;s questions, such as a password or a code.</translation>
    </message>
    <message>
        <source>Welke methoden voor keyboard-interactive inloggen ssh probeert.</source>
        <translation>Which keyboard-interactive login methods ssh tries.</translation>
    </message>
    <message>
        <source>Algoritmen voor de sleuteluitwisseling, in volgorde van voorkeur.</source>
        <translation>Key exchange algorithms, in order of preference.</translation>
    </message>
    <message>
        <source>Een opdracht die extra known_hosts-regels levert.</source>
        <translation>A command that supplies extra known_hosts lines.</translation>
    </message>
    <message>
        <source>Een opdracht die lokaal draait na het verbinden (met PermitLocalCommand).</source>
        <translation>A command that runs locally after connecting (with PermitLocalCommand).</translation>
    </message>
    <message>
        <source>Stuurt een lokale poort door naar een adres achter de server; mag vaker voorkomen.</source>
        <translation>Forwards a local port to an address behind the server; may appear more than once.</translation>
    </message>
    <message>
        <source>Hoeveel ssh meldt: QUIET, FATAL, ERROR, INFO, VERBOSE of DEBUG.</source>
        <translation>How much ssh reports: QUIET, FATAL, ERROR, INFO, VERBOSE or DEBUG.</translation>
    </message>
    <message>
        <source>Extra uitgebreide meldingen voor bepaalde delen van ssh.</source>
        <translation>Extra verbose messages for certain parts of ssh.</translation>
    </message>
    <message>
        <source>Algoritmen die de berichten beveiligen, in volgorde van voorkeur.</source>
        <translation>Algorithms that protect the messages, in order of preference.</translation>
    </message>
    <message>
        <source>Begint een blok dat geldt als aan de voorwaarden is voldaan (host, user, exec…).</source>
        <translation>Starts a block that applies when its conditions are met (host, user, exec…).</translation>
    </message>
    <message>
        <source>Slaat de controle van de serversleutel over voor localhost.</source>
        <translation>Skips the server key check for localhost.</translation>
    </message>
    <message>
        <source>Hoe vaak ssh om een wachtwoord vraagt voordat het opgeeft.</source>
        <translation>How many times ssh asks for a password before giving up.</translation>
    </message>
    <message>
        <source>Verbergt het ritme van je toetsaanslagen voor meekijkers op het netwerk.</source>
        <translation>Hides the rhythm of your keystrokes from onlookers on the network.</translation>
    </message>
    <message>
        <source>Logt in met een wachtwoord.</source>
        <translation>Logs in with a password.</translation>
    </message>
    <message>
        <source>Staat LocalCommand en !-opdrachten toe.</source>
        <translation>Allows LocalCommand and ! commands.</translation>
    </message>
    <message>
        <source>Welke adressen de server via een RemoteForward-proxy mag openen.</source>
        <translation>Which addresses the server may open through a RemoteForward proxy.</translation>
    </message>
    <message>
        <source>Bibliotheek voor sleutels op een smartcard of token.</source>
        <translation>Library for keys on a smart card or token.</translation>
    </message>
    <message>
        <source>De poort van de server (standaard 22).</source>
        <translation>The server&apos;s port (default 22).</translation>
    </message>
    <message>
        <source>De volgorde waarin ssh inlogmethoden probeert.</source>
        <translation>The order in which ssh tries login methods.</translation>
    </message>
    <message>
        <source>Een opdracht die de verbinding naar de server maakt.</source>
        <translation>A command that makes the connection to the server.</translation>
    </message>
    <message>
        <source>Verbindt via een of meer tussenservers (jump hosts).</source>
        <translation>Connects through one or more intermediate servers (jump hosts).</translation>
    </message>
    <message>
        <source>ProxyCommand geeft een kant-en-klare verbinding terug.</source>
        <translation>ProxyCommand hands back a ready-made connection.</translation>
    </message>
    <message>
        <source>Sleuteltypen die ssh mag gebruiken om in te loggen.</source>
        <translation>Key types ssh may use to log in.</translation>
    </message>
    <message>
        <source>Logt in met een sleutel (yes, no, unbound of host-bound).</source>
        <translation>Logs in with a key (yes, no, unbound or host-bound).</translation>
    </message>
    <message>
        <source>Na hoeveel data of tijd de sessiesleutel wordt vernieuwd.</source>
        <translation>After how much data or time the session key is renewed.</translation>
    </message>
    <message>
        <source>Een opdracht die op de server draait in plaats van een shell.</source>
        <translation>A command that runs on the server instead of a shell.</translation>
    </message>
    <message>
        <source>Stuurt een poort op de server door naar een adres hier; mag vaker voorkomen.</source>
        <translation>Forwards a port on the server to an address here; may appear more than once.</translation>
    </message>
    <message>
        <source>Vraagt een terminal aan op de server (yes, no, force, auto).</source>
        <translation>Requests a terminal on the server (yes, no, force, auto).</translation>
    </message>
    <message>
        <source>De kleinste RSA-sleutel in bits die ssh accepteert.</source>
        <translation>The smallest RSA key size in bits that ssh accepts.</translation>
    </message>
    <message>
        <source>Een bestand met ingetrokken serversleutels.</source>
        <translation>A file of revoked server keys.</translation>
    </message>
    <message>
        <source>Bibliotheek voor FIDO-beveiligingssleutels.</source>
        <translation>Library for FIDO security keys.</translation>
    </message>
    <message>
        <source>Geeft lokale omgevingsvariabelen door aan de server; mag vaker voorkomen.</source>
        <translation>Passes local environment variables to the server; may appear more than once.</translation>
    </message>
    <message>
        <source>Hoeveel keer de server niet antwoordt voordat ssh de verbinding sluit.</source>
        <translation>How many times the server may not answer before ssh closes the connection.</translation>
    </message>
    <message>
        <source>Om de hoeveel seconden ssh controleert of de server er nog is.</source>
        <translation>Every how many seconds ssh checks that the server is still there.</translation>
    </message>
    <message>
        <source>Wat er na het inloggen start: default, none (zoals ssh -N) of subsystem.</source>
        <translation>What starts after logging in: default, none (like ssh -N) or subsystem.</translation>
    </message>
    <message>
        <source>Zet omgevingsvariabelen op de server (NAAM=waarde …); alleen de eerste SetEnv-regel telt.</source>
        <translation>Sets environment variables on the server (NAME=value …); only the first SetEnv line counts.</translation>
    </message>
    <message>
        <source>Leest niets van de invoer (zoals ssh -n).</source>
        <translation>Reads nothing from the input (like ssh -n).</translation>
    </message>
    <message>
        <source>De rechten van sockets die een forward aanmaakt.</source>
        <translation>The permissions of sockets a forward creates.</translation>
    </message>
    <message>
        <source>Verwijdert een oude socket voordat een forward hem opnieuw aanmaakt.</source>
        <translation>Removes an old socket before a forward creates it again.</translation>
    </message>
    <message>
        <source>Wat ssh doet met een onbekende of gewijzigde serversleutel (yes, accept-new, no, ask).</source>
        <translation>What ssh does with an unknown or changed server key (yes, accept-new, no, ask).</translation>
    </message>
    <message>
        <source>De syslog-categorie voor meldingen van ssh.</source>
        <translation>The syslog facility for messages from ssh.</translation>
    </message>
    <message>
        <source>Een label waarop Match tagged kan selecteren.</source>
        <translation>A label that Match tagged can select on.</translation>
    </message>
    <message>
        <source>Laat het systeem controleren of de verbinding nog leeft.</source>
        <translation>Lets the system check whether the connection is still alive.</translation>
    </message>
    <message>
        <source>Maakt een tun-netwerkapparaat over de verbinding (yes, point-to-point, ethernet, no).</source>
        <translation>Creates a tun network device over the connection (yes, point-to-point, ethernet, no).</translation>
    </message>
    <message>
        <source>Welke tun-apparaten een Tunnel gebruikt (lokaal:server).</source>
        <translation>Which tun devices a Tunnel uses (local:server).</translation>
    </message>
    <message>
        <source>Neemt nieuwe sleutels van de server over in known_hosts.</source>
        <translation>Takes new keys from the server into known_hosts.</translation>
    </message>
    <message>
        <source>De gebruikersnaam op de server.</source>
        <translation>The user name on the server.</translation>
    </message>
    <message>
        <source>Je eigen known_hosts-bestanden.</source>
        <translation>Your own known_hosts files.</translation>
    </message>
    <message>
        <source>Controleert de serversleutel ook met SSHFP-records in DNS.</source>
        <translation>Also checks the server key against SSHFP records in DNS.</translation>
    </message>
    <message>
        <source>Toont de serversleutel ook als ASCII-plaatje.</source>
        <translation>Also shows the server key as an ASCII picture.</translation>
    </message>
    <message>
        <source>Het pad naar het programma xauth.</source>
        <translation>The path of the xauth program.</translation>
    </message>
</context>
<context>
    <name>ShadowedOptionsDialog</name>
    <message>
        <source>Overschaduwde opties</source>
        <translation>Shadowed Options</translation>
    </message>
    <message>
        <source>Opties die ssh niet gebruikt, omdat een eerder blok ze al zet. Enter toont de host.</source>
        <translation>Options ssh does not use because an earlier block already sets them. Enter shows the host.</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Optie</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Waarde</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Reden</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>&amp;Toon host</source>
        <translation>&amp;Show Host</translation>
    </message>
    <message>
        <source>Toon host</source>
        <translation>Show Host</translation>
    </message>
    <message>
        <source>&amp;Sluiten</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Sluiten</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Geen overschaduwde opties: ssh gebruikt elke optie van elke host.</source>
        <translation>No shadowed options: ssh uses every option of every host.</translation>
    </message>
    <message>
        <source>De lijst volgt zodra de configuratie is nagelopen. Tekst in de Raw Editor die nog niet is geparsed telt pas mee na Parse.</source>
        <translation>The list follows once the configuration has been checked. Text in the Raw Editor that has not been parsed yet only counts after Parse.</translation>
    </message>
    <message>
        <source>the lines before the first block</source>
        <translation>the lines before the first block</translation>
    </message>
    <message>
        <source>overridden by %1, line %2</source>
        <translation>overridden by %1, line %2</translation>
    </message>
    <message numerus="yes">
        <source>ssh gebruikt deze %n opties voor geen enkele naam van hun blok: een eerder blok zet de waarde al. Kies een regel om de host te tonen.</source>
        <translation>
            <numerusform>ssh uses this option for none of the names of its block: an earlier block already sets the value. Choose the line to show the host.</numerusform>
            <numerusform>ssh uses these %n options for none of the names of their block: an earlier block already sets the value. Choose a line to show the host.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>[ssh stopte met status %1. Druk op Enter om dit venster te sluiten.]</source>
        <translation>[ssh stopped with status %1. Press Enter to close this window.]</translation>
    </message>
    <message>
        <source>%1 kon niet worden gestart: %2</source>
        <translation>%1 could not be started: %2</translation>
    </message>
    <message>
        <source>Script initialisatie mislukt.</source>
        <translation>Script initialization failed.</translation>
    </message>
    <message>
        <source>osascript stopte met status %1.</source>
        <translation>osascript stopped with status %1.</translation>
    </message>
    <message>
        <source>osascript werd afgebroken.</source>
        <translation>osascript was aborted.</translation>
    </message>
    <message>
        <source>AppleScript is op dit systeem niet beschikbaar.</source>
        <translation>AppleScript is not available on this system.</translation>
    </message>
    <message>
        <source>Terminalscript mislukt: %1</source>
        <translation>Terminal script failed: %1</translation>
    </message>
    <message>
        <source>Terminal app openen mislukt voor %1.</source>
        <translation>Opening the terminal app failed for %1.</translation>
    </message>
    <message>
        <source>Warp launch config schrijven mislukt op %1.</source>
        <translation>Writing the Warp launch configuration failed at %1.</translation>
    </message>
    <message>
        <source>Ongeldige URI: %1</source>
        <translation>Invalid URI: %1</translation>
    </message>
    <message>
        <source>Openen van URI mislukt: %1</source>
        <translation>Opening the URI failed: %1</translation>
    </message>
</context>
</TS>
