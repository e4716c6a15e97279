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
    <message>
        <source>Kies een host om te zien welke waarden ssh gebruikt.</source>
        <translation>Choose a host to see which values ssh uses.</translation>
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
        <source>%1 entry wordt verwijderd (tot je opslaat kan Reload hem terughalen):</source>
        <translation>%1 entry will be removed (until you save, Reload can bring it back):</translation>
    </message>
    <message>
        <source>%1 entries worden verwijderd (tot je opslaat kan Reload ze terughalen):</source>
        <translation>%1 entries will be removed (until you save, Reload can bring them back):</translation>
    </message>
    <message>
        <source>Verwijder %1</source>
        <translation>Remove %1</translation>
    </message>
    <message>
        <source>Copy &amp;Fingerprint</source>
        <translation>Copy &amp;Fingerprint</translation>
    </message>
</context>
<context>
    <name>ShadowedOptionsDialog</name>
    <message>
        <source>the lines before the first block</source>
        <translation>the lines before the first block</translation>
    </message>
    <message>
        <source>overridden by %1, line %2</source>
        <translation>overridden by %1, line %2</translation>
    </message>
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
        <source>De lijst volgt zodra de configuratie is nagelopen. Tekst in de Raw Editor die nog niet is geparsed telt pas mee na Parse.</source>
        <translation>The list follows once the configuration has been checked. Text in the Raw Editor that has not been parsed yet only counts after Parse.</translation>
    </message>
    <message>
        <source>Geen overschaduwde opties: ssh gebruikt elke optie van elke host.</source>
        <translation>No shadowed options: ssh uses every option of every host.</translation>
    </message>
    <message>
        <source>ssh gebruikt deze optie voor geen enkele naam van haar blok: een eerder blok zet de waarde al. Kies de regel om de host te tonen.</source>
        <translation>ssh uses this option for none of the names of its block: an earlier block already sets the value. Choose the line to show the host.</translation>
    </message>
    <message>
        <source>ssh gebruikt deze %1 opties voor geen enkele naam van hun blok: een eerder blok zet de waarde al. Kies een regel om de host te tonen.</source>
        <translation>ssh uses these %1 options for none of the names of their blocks: an earlier block already sets the value. Choose a line to show the host.</translation>
    </message>
</context>
</TS>
