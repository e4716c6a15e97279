<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BackupRetentionEditor</name>
    <message>
        <source>Backups &amp;bewaren:</source>
        <translation>&amp;Keep backups:</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Alleen de laatste, per bestand:</source>
        <translation>Only the last, per file:</translation>
    </message>
    <message>
        <source>Alleen die van de laatste dagen:</source>
        <translation>Only those of the last days:</translation>
    </message>
    <message>
        <source>Aantal backups per bestand</source>
        <translation>Number of backups per file</translation>
    </message>
    <message>
        <source>Aantal dagen</source>
        <translation>Number of days</translation>
    </message>
    <message>
        <source>Wordt toegepast na elke geslaagde opslag. De nieuwste backup en de enige kopie van een eerdere tekst blijven altijd staan.</source>
        <translation>Applied after every successful save. The newest backup and the only copy of an earlier text always stay.</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>De backup %1 bestaat niet meer.</source>
        <translation>The backup %1 no longer exists.</translation>
    </message>
    <message>
        <source>%1 is geen gewoon bestand en kan niet worden teruggezet.</source>
        <translation>%1 is not a regular file and cannot be restored.</translation>
    </message>
    <message>
        <source>%1 is geen geldige UTF-8 tekst en kan niet worden teruggezet.</source>
        <translation>%1 is not valid UTF-8 text and cannot be restored.</translation>
    </message>
    <message>
        <source>%1 is geen geldige UTF-8 tekst.</source>
        <translation>%1 is not valid UTF-8 text.</translation>
    </message>
    <message>
        <source>Gelijk aan het huidige bestand</source>
        <translation>Same as the current file</translation>
    </message>
    <message>
        <source>Hosts gelijk; de tekst verschilt elders</source>
        <translation>Same hosts; the text differs elsewhere</translation>
    </message>
    <message>
        <source>Hosts: %1 erbij, %2 eraf, %3 gewijzigd</source>
        <translation>Hosts: %1 added, %2 removed, %3 changed</translation>
    </message>
    <message>
        <source>Sleutels gelijk; de tekst verschilt elders</source>
        <translation>Same keys; the text differs elsewhere</translation>
    </message>
    <message>
        <source>Sleutels: %1 erbij, %2 eraf</source>
        <translation>Keys: %1 added, %2 removed</translation>
    </message>
    <message>
        <source>Geen gewoon bestand</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>Geen geldige UTF-8 tekst</source>
        <translation>Not valid UTF-8 text</translation>
    </message>
    <message>
        <source>Niet te lezen</source>
        <translation>Unreadable</translation>
    </message>
    <message>
        <source>Kan %1 niet verwijderen: %2</source>
        <translation>Cannot remove %1: %2</translation>
    </message>
    <message>
        <source>%1 is veranderd sinds het werd getoond en blijft staan.</source>
        <translation>%1 has changed since it was shown and is kept.</translation>
    </message>
    <message>
        <source>Oude backups niet allemaal opgeruimd: %1</source>
        <translation>Not all old backups were cleaned up: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n oudere backup(s) opgeruimd.</source>
        <translation>
            <numerusform>%n older backup cleaned up.</numerusform>
            <numerusform>%n older backups cleaned up.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BackupsDialog</name>
    <message>
        <source>Gemaakt</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>Grootte</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Terugzetten verandert</source>
        <translation>Restoring changes</translation>
    </message>
    <message>
        <source>Niet te vergelijken met het huidige bestand</source>
        <translation>Cannot be compared with the current file</translation>
    </message>
    <message>
        <source>Kan niet worden teruggezet: %1</source>
        <translation>Cannot be restored: %1</translation>
    </message>
    <message>
        <source>Backups worden niet vergeleken: %1</source>
        <translation>Backups are not compared: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s), samen %1</source>
        <translation>
            <numerusform>%n backup, %1 in all</numerusform>
            <numerusform>%n backups, %1 in all</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 kan niet worden teruggezet: %2</source>
        <translation>%1 cannot be restored: %2</translation>
    </message>
    <message>
        <source>Backup terugzetten</source>
        <translation>Restore Backup</translation>
    </message>
    <message>
        <source>Toch terugzetten</source>
        <translation>Restore Anyway</translation>
    </message>
    <message>
        <source>De backup van %1 staat in de editor; er is nog niets opgeslagen.</source>
        <translation>The backup of %1 is in the editor; nothing has been saved yet.</translation>
    </message>
    <message>
        <source>Er is niets ouder dat weg kan: de backups die er zijn, zijn de enige kopie van een eerdere tekst.</source>
        <translation>Nothing older can go: the backups there are the only copy of an earlier text.</translation>
    </message>
    <message>
        <source>Oudere backups verwijderen</source>
        <translation>Remove Older Backups</translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) van %1 ouder dan %2 verwijderen (%3)? Backups die de enige kopie van een eerdere tekst zijn, blijven staan.</source>
        <translation>
            <numerusform>Remove %n backup of %1 older than %2 (%3)? Backups that are the only copy of an earlier text stay.</numerusform>
            <numerusform>Remove %n backups of %1 older than %2 (%3)? Backups that are the only copy of an earlier text stay.</numerusform>
        </translation>
    </message>
    <message>
        <source>Verwijderen</source>
        <translation>Remove</translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) verwijderd; niet alles kon weg: %1</source>
        <translation>
            <numerusform>%n backup removed; not everything could go: %1</numerusform>
            <numerusform>%n backups removed; not everything could go: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) verwijderd.</source>
        <translation>
            <numerusform>%n backup removed.</numerusform>
            <numerusform>%n backups removed.</numerusform>
        </translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>&amp;Bestand:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>Backups, nieuwste eerst</source>
        <translation>Backups, newest first</translation>
    </message>
    <message>
        <source>&amp;Wijzigingen bekijken…</source>
        <translation>Review &amp;Changes…</translation>
    </message>
    <message>
        <source>&amp;Terugzetten</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Oudere verwijderen…</source>
        <translation>Remove &amp;Older…</translation>
    </message>
    <message>
        <source>Dit bestand kan hier niet worden teruggezet.</source>
        <translation>This file cannot be restored here.</translation>
    </message>
    <message>
        <source>%1 heeft wijzigingen die nog niet zijn opgeslagen. Terugzetten vervangt ze in de editor; er wordt pas iets geschreven bij Opslaan.</source>
        <translation>%1 has changes that are not saved yet. Restoring replaces them in the editor; nothing is written until you save.</translation>
    </message>
</context>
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
    <name>CheckCommand</name>
    <message>
        <source>Gebruik: torvane check [--json] [--config BESTAND]
Controleert ~/.ssh zoals OpenSSH het leest: rechten, de configuratie, sleutels, certificaten en known_hosts.
  --json            de bevindingen als JSON
  --config BESTAND  deze configuratie in plaats van ~/.ssh/config
Afsluitcode: 0 zonder fouten (waarschuwingen mogen), 1 bij een fout, 2 bij een verkeerde opdracht.
</source>
        <translation>Usage: torvane check [--json] [--config FILE]
Checks ~/.ssh as OpenSSH reads it: permissions, the configuration, keys, certificates and known_hosts.
  --json            the findings as JSON
  --config FILE     this configuration instead of ~/.ssh/config
Exit status: 0 without errors (warnings allowed), 1 on an error, 2 for a wrong command line.
</translation>
    </message>
    <message>
        <source>torvane check: --config heeft een bestand nodig
</source>
        <translation>torvane check: --config needs a file
</translation>
    </message>
    <message>
        <source>torvane check: onbekende optie %1
</source>
        <translation>torvane check: unknown option %1
</translation>
    </message>
    <message>
        <source>oplossing: %1</source>
        <translation>fix: %1</translation>
    </message>
</context>
<context>
    <name>ChecksView</name>
    <message>
        <source>Ernst</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>Plaats</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Bevinding</source>
        <translation>Finding</translation>
    </message>
    <message>
        <source>Opnieuw controleren</source>
        <translation>Check Again</translation>
    </message>
    <message>
        <source>Herstellen…</source>
        <translation>Fix…</translation>
    </message>
    <message>
        <source>Bezig met controleren…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Niets gevonden: ssh leest alles zoals bedoeld.</source>
        <translation>Nothing found: ssh reads everything as intended.</translation>
    </message>
    <message>
        <source>Fouten: %1 · Waarschuwingen: %2 · Opmerkingen: %3</source>
        <translation>Errors: %1 · Warnings: %2 · Notes: %3</translation>
    </message>
    <message>
        <source>fout</source>
        <translation>error</translation>
    </message>
    <message>
        <source>waarschuwing</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>opmerking</source>
        <translation>note</translation>
    </message>
    <message>
        <source>Oplossing: %1</source>
        <translation>Fix: %1</translation>
    </message>
    <message>
        <source>%1?
Dit verandert alleen de rechten van %2, niet de inhoud.</source>
        <translation>%1?
This changes only the permissions of %2, not its content.</translation>
    </message>
    <message>
        <source>Torvane</source>
        <translation>Torvane</translation>
    </message>
    <message>
        <source>Rechten van %1 hersteld.</source>
        <translation>Permissions of %1 fixed.</translation>
    </message>
    <message>
        <source>Rechten herstellen mislukt: %1</source>
        <translation>Fixing the permissions failed: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Bewerk BESTAND in plaats van ~/.ssh/config.</source>
        <translation>Edit FILE instead of ~/.ssh/config.</translation>
    </message>
    <message>
        <source>BESTAND</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Bewerk BESTAND in plaats van ~/.ssh/known_hosts.</source>
        <translation>Edit FILE instead of ~/.ssh/known_hosts.</translation>
    </message>
    <message>
        <source>Editor voor ~/.ssh/config en ~/.ssh/known_hosts.</source>
        <translation>Editor for ~/.ssh/config and ~/.ssh/known_hosts.</translation>
    </message>
    <message>
        <source>Onverwacht argument: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--%1 mag maar één keer voorkomen.</source>
        <translation>--%1 may be given only once.</translation>
    </message>
    <message>
        <source>--%1 heeft een bestandsnaam nodig.</source>
        <translation>--%1 needs a file name.</translation>
    </message>
    <message>
        <source>Controleer ~/.ssh zoals OpenSSH het leest en druk de bevindingen af (torvane check --help).</source>
        <translation>Check ~/.ssh as OpenSSH reads it and print the findings (torvane check --help).</translation>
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
    <name>ConfigSession</name>
    <message>
        <source>Config laden mislukt: %1</source>
        <translation>Loading the config failed: %1</translation>
    </message>
    <message>
        <source>SSH configuratie geladen.</source>
        <translation>SSH configuration loaded.</translation>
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
        <source>Opslaan mislukt: %1</source>
        <translation>Saving failed: %1</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies Reload om die versie te laden, of sla opnieuw op en kies Overschrijven.</source>
        <translation>Not saved: %1 was changed outside Torvane since it was loaded. Choose Reload to load that version, or save again and choose Overwrite.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies Reload om de versie op schijf te laden.</source>
        <translation>%1 was changed outside Torvane. You have unsaved changes: choose Reload to load the version on disk.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 kon niet worden geladen en is niet vervangen.</source>
        <translation>Not saved: %1 could not be loaded and was not replaced.</translation>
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
        <source>Deze host staat in %1 en is hier alleen te lezen.</source>
        <translation>This host is in %1 and is read-only here.</translation>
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
        <source>Host gedupliceerd als %1.</source>
        <translation>Host duplicated as %1.</translation>
    </message>
    <message>
        <source>Selecteer eerst een host om te verbinden.</source>
        <translation>Select a host to connect to first.</translation>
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
        <source>Replace with backup</source>
        <translation>Replace with backup</translation>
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
    <name>FileSession</name>
    <message>
        <source>%1 is buiten Torvane gewijzigd en opnieuw geladen.</source>
        <translation>%1 was changed outside Torvane and has been reloaded.</translation>
    </message>
    <message>
        <source>Niet opgeslagen: %1 kon niet worden geladen (%2) Kies Reload zodra het bestand in orde is.</source>
        <translation>Not saved: %1 could not be loaded (%2) Choose Reload once the file is in order.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd: opnieuw geladen, je wijzigingen zijn verworpen.</source>
        <translation>%1 was changed outside Torvane: reloaded, your changes were discarded.</translation>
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
    <name>ForwardsEditor</name>
    <message>
        <source>Doorgestuurde poorten</source>
        <translation>Port forwards</translation>
    </message>
    <message>
        <source>Forward toevoegen</source>
        <translation>Add Forward</translation>
    </message>
    <message>
        <source>Forward verwijderen</source>
        <translation>Remove Forward</translation>
    </message>
    <message>
        <source>Forward omhoog</source>
        <translation>Move Forward Up</translation>
    </message>
    <message>
        <source>Forward omlaag</source>
        <translation>Move Forward Down</translation>
    </message>
    <message>
        <source>Andere machines laten verbinden (GatewayPorts):</source>
        <translation>Let other machines connect (GatewayPorts):</translation>
    </message>
    <message>
        <source>Stoppen als een forward mislukt (ExitOnForwardFailure):</source>
        <translation>Stop when a forward fails (ExitOnForwardFailure):</translation>
    </message>
    <message>
        <source>Niet ingesteld (no)</source>
        <translation>Not set (no)</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nee</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>ForwardsTableModel</name>
    <message>
        <source>Lokaal</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Op afstand</source>
        <translation>Remote</translation>
    </message>
    <message>
        <source>Dynamisch (SOCKS)</source>
        <translation>Dynamic (SOCKS)</translation>
    </message>
    <message>
        <source>SOCKS-proxy</source>
        <translation>SOCKS proxy</translation>
    </message>
    <message>
        <source>Een andere forward luistert al op deze poort en dit adres.</source>
        <translation>Another forward already listens on this port and address.</translation>
    </message>
    <message>
        <source>Poorten onder %1 vragen beheerdersrechten.</source>
        <translation>Ports below %1 need administrator rights.</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Bindadres</source>
        <translation>Bind address</translation>
    </message>
    <message>
        <source>Poort of socket</source>
        <translation>Port or socket</translation>
    </message>
    <message>
        <source>Bestemming</source>
        <translation>Destination</translation>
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
    <name>HealthCheck</name>
    <message>
        <source>Rechten van %1 op %2 zetten</source>
        <translation>Set the permissions of %1 to %2</translation>
    </message>
    <message>
        <source>%1 is van een andere gebruiker; de rechten blijven zoals ze zijn.</source>
        <translation>%1 belongs to another user; its permissions stay as they are.</translation>
    </message>
    <message>
        <source>Anderen dan de eigenaar kunnen in deze map schrijven (modus %1) en zo sleutels en known_hosts vervangen.</source>
        <translation>Others than the owner can write to this folder (mode %1) and so replace keys and known_hosts.</translation>
    </message>
    <message>
        <source>Er is nog geen configuratiebestand.</source>
        <translation>There is no configuration file yet.</translation>
    </message>
    <message>
        <source>Dit is geen gewoon bestand; ssh kan het niet lezen.</source>
        <translation>This is not a regular file; ssh cannot read it.</translation>
    </message>
    <message>
        <source>Het bestand kan niet worden gelezen.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Groep of anderen kunnen dit bestand wijzigen (modus %1): ssh weigert dan de hele configuratie (Bad owner or permissions).</source>
        <translation>Group or others can change this file (mode %1): ssh then refuses the whole configuration (Bad owner or permissions).</translation>
    </message>
    <message>
        <source>Dit bestand is van een andere gebruiker (uid %1): ssh weigert dan de hele configuratie (Bad owner or permissions).</source>
        <translation>This file belongs to another user (uid %1): ssh then refuses the whole configuration (Bad owner or permissions).</translation>
    </message>
    <message>
        <source>Het bestand is te groot om te controleren.</source>
        <translation>The file is too large to check.</translation>
    </message>
    <message>
        <source>regel %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>%1 regel %2</source>
        <translation>%1 line %2</translation>
    </message>
    <message>
        <source>ssh gebruikt deze %1-regel nooit: %2 zet de waarde eerder.</source>
        <translation>ssh never uses this %1 line: %2 sets the value first.</translation>
    </message>
    <message>
        <source>%1 heeft al een Host-blok op %2; voor die naam neemt ssh eerst de waarden van dat blok.</source>
        <translation>%1 already has a Host block at %2; for that name ssh takes that block&apos;s values first.</translation>
    </message>
    <message>
        <source>%1 bestaat niet; ssh slaat het over.</source>
        <translation>%1 does not exist; ssh skips it.</translation>
    </message>
    <message>
        <source>Dit is geen gewoon bestand en dus geen sleutel.</source>
        <translation>This is not a regular file, so it is no key.</translation>
    </message>
    <message>
        <source>Het bestand is veel groter dan een sleutel en wordt niet gelezen.</source>
        <translation>The file is far larger than a key and is not read.</translation>
    </message>
    <message>
        <source>Dit bestand is geen sleutel die ssh kan lezen.</source>
        <translation>This file is not a key ssh can read.</translation>
    </message>
    <message>
        <source>Groep of anderen hebben toegang tot deze privésleutel (modus %1): ssh negeert hem (UNPROTECTED PRIVATE KEY FILE).</source>
        <translation>Group or others have access to this private key (mode %1): ssh ignores it (UNPROTECTED PRIVATE KEY FILE).</translation>
    </message>
    <message>
        <source>ssh kan dit pad niet uitwerken: een onbekend %-teken of een omgevingsvariabele die niet gezet is.</source>
        <translation>ssh cannot expand this path: an unknown %-token or an environment variable that is not set.</translation>
    </message>
    <message>
        <source>%1 is geen certificaat dat ssh-keygen kan lezen.</source>
        <translation>%1 is not a certificate ssh-keygen can read.</translation>
    </message>
    <message>
        <source>Het certificaat %1 is verlopen op %2.</source>
        <translation>The certificate %1 expired on %2.</translation>
    </message>
    <message>
        <source>Het certificaat %1 is pas geldig vanaf %2.</source>
        <translation>The certificate %1 is not valid until %2.</translation>
    </message>
    <message>
        <source>Het certificaat %1 verloopt binnenkort, op %2.</source>
        <translation>The certificate %1 expires soon, on %2.</translation>
    </message>
    <message>
        <source>De sprong %1 noemt geen host uit de configuratie en is geen volledige hostnaam of adres.</source>
        <translation>The jump %1 names no host of the configuration and is not a full host name or address.</translation>
    </message>
    <message>
        <source>ssh kan dit known_hosts-bestand niet lezen.</source>
        <translation>ssh cannot read this known_hosts file.</translation>
    </message>
    <message>
        <source>Anderen dan de eigenaar kunnen dit bestand wijzigen (modus %1) en zo sleutels laten vertrouwen.</source>
        <translation>Others than the owner can change this file (mode %1) and so make ssh trust keys.</translation>
    </message>
    <message>
        <source>ssh kan deze regel niet lezen en slaat hem over.</source>
        <translation>ssh cannot read this line and skips it.</translation>
    </message>
    <message>
        <source>ssh -G weigert de configuratie: %1</source>
        <translation>ssh -G refuses the configuration: %1</translation>
    </message>
    <message>
        <source>ssh -G weigert deze regel: %1</source>
        <translation>ssh -G refuses this line: %1</translation>
    </message>
</context>
<context>
    <name>HostCheck</name>
    <message>
        <source>Connected.</source>
        <translation>Connected.</translation>
    </message>
    <message>
        <source>Connected as %1 (%2).</source>
        <translation>Connected as %1 (%2).</translation>
    </message>
    <message>
        <source>Host key unknown: no %1 key is stored for this host.</source>
        <translation>Host key unknown: no %1 key is stored for this host.</translation>
    </message>
    <message>
        <source>Host key changed: the stored key is in %1, line %2.</source>
        <translation>Host key changed: the stored key is in %1, line %2.</translation>
    </message>
    <message>
        <source>The host offers a %1 key; only a %2 key is stored (%3, line %4).</source>
        <translation>The host offers a %1 key; only a %2 key is stored (%3, line %4).</translation>
    </message>
    <message>
        <source>Authentication refused (the server offers: %1).</source>
        <translation>Authentication refused (the server offers: %1).</translation>
    </message>
    <message>
        <source>Host name not resolved: %1</source>
        <translation>Host name not resolved: %1</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on that port.</source>
        <translation>Connection refused: nothing listens on that port.</translation>
    </message>
    <message>
        <source>Timed out: the host did not answer in time.</source>
        <translation>Timed out: the host did not answer in time.</translation>
    </message>
    <message>
        <source>The proxy failed: %1</source>
        <translation>The proxy failed: %1</translation>
    </message>
    <message>
        <source>ssh could not be started: %1</source>
        <translation>ssh could not be started: %1</translation>
    </message>
    <message>
        <source>This name is not checked: it starts with &quot;-&quot; or holds control characters.</source>
        <translation>This name is not checked: it starts with &quot;-&quot; or holds control characters.</translation>
    </message>
    <message>
        <source>Check cancelled.</source>
        <translation>Check cancelled.</translation>
    </message>
    <message>
        <source>The check failed without a message from ssh.</source>
        <translation>The check failed without a message from ssh.</translation>
    </message>
    <message>
        <source>The check failed: %1</source>
        <translation>The check failed: %1</translation>
    </message>
    <message>
        <source>no ssh program found</source>
        <translation>no ssh program found</translation>
    </message>
</context>
<context>
    <name>HostCheckDialog</name>
    <message>
        <source>Check Host %1</source>
        <translation>Check Host %1</translation>
    </message>
    <message>
        <source>Key type</source>
        <translation>Key type</translation>
    </message>
    <message>
        <source>Offered fingerprint</source>
        <translation>Offered fingerprint</translation>
    </message>
    <message>
        <source>Stored fingerprint</source>
        <translation>Stored fingerprint</translation>
    </message>
    <message>
        <source>Stored in</source>
        <translation>Stored in</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>The lines that would change appear here after Compare Keys.</source>
        <translation>The lines that would change appear here after Compare Keys.</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>Check Again</translation>
    </message>
    <message>
        <source>Compare Keys</source>
        <translation>Compare Keys</translation>
    </message>
    <message>
        <source>Cancel Check</source>
        <translation>Cancel Check</translation>
    </message>
    <message>
        <source>Accept New Key</source>
        <translation>Accept New Key</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Change to known_hosts:</source>
        <translation>Change to known_hosts:</translation>
    </message>
    <message>
        <source>Same</source>
        <translation>Same</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>New key type</source>
        <translation>New key type</translation>
    </message>
    <message>
        <source>Stored, no longer offered</source>
        <translation>Stored, no longer offered</translation>
    </message>
    <message>
        <source>Checking %1…</source>
        <translation>Checking %1…</translation>
    </message>
    <message>
        <source>Asking %1 for the keys it offers…</source>
        <translation>Asking %1 for the keys it offers…</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>The host&apos;s keys could not be fetched. %1</source>
        <translation>The host&apos;s keys could not be fetched. %1</translation>
    </message>
    <message>
        <source>%1 offers these keys (looked up as %2):</source>
        <translation>%1 offers these keys (looked up as %2):</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>ssh keeps this host&apos;s keys in %1, not in the file open here: nothing is changed.</source>
        <translation>ssh keeps this host&apos;s keys in %1, not in the file open here: nothing is changed.</translation>
    </message>
    <message>
        <source>Every key the host offers is stored already.</source>
        <translation>Every key the host offers is stored already.</translation>
    </message>
    <message>
        <source>− line %1: %2</source>
        <translation>− line %1: %2</translation>
    </message>
    <message>
        <source>+ line %1: %2</source>
        <translation>+ line %1: %2</translation>
    </message>
    <message>
        <source>+ new line: %1</source>
        <translation>+ new line: %1</translation>
    </message>
    <message>
        <source>Kept: line %1 holds the old key for a pattern that covers other hosts too.</source>
        <translation>Kept: line %1 holds the old key for a pattern that covers other hosts too.</translation>
    </message>
    <message>
        <source>Compare the fingerprints with the ones the host&apos;s administrator gives before you accept.</source>
        <translation>Compare the fingerprints with the ones the host&apos;s administrator gives before you accept.</translation>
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
    <name>HostKeysInspector</name>
    <message>
        <source>Het bestand bestaat niet; ssh slaat het over.</source>
        <translation>The file does not exist; ssh skips it.</translation>
    </message>
    <message>
        <source>Dit is een map, geen sleutelbestand.</source>
        <translation>This is a folder, not a key file.</translation>
    </message>
    <message>
        <source>Dit is geen gewoon bestand (een FIFO, apparaat of socket); het wordt niet geopend.</source>
        <translation>This is not a regular file (a FIFO, device or socket); it is not opened.</translation>
    </message>
    <message>
        <source>Het bestand kan niet worden gelezen.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Het bestand is veel groter dan een sleutel en wordt niet gelezen.</source>
        <translation>The file is far larger than a key and is not read.</translation>
    </message>
    <message>
        <source>ssh-keygen leest dit bestand niet als sleutel.</source>
        <translation>ssh-keygen does not read this file as a key.</translation>
    </message>
    <message>
        <source>Groep of anderen hebben toegang (modus %1): ssh negeert deze sleutel (UNPROTECTED PRIVATE KEY FILE).</source>
        <translation>Group or others have access (mode %1): ssh ignores this key (UNPROTECTED PRIVATE KEY FILE).</translation>
    </message>
    <message>
        <source>Alleen de publieke helft (%1) bestaat: ssh kan de sleutel alleen via de agent gebruiken.</source>
        <translation>Only the public half (%1) exists: ssh can use the key only through the agent.</translation>
    </message>
    <message>
        <source>Er staat geen publieke helft (.pub) naast de privésleutel.</source>
        <translation>There is no public half (.pub) beside the private key.</translation>
    </message>
    <message>
        <source>Het certificaat is verlopen op %1.</source>
        <translation>The certificate expired on %1.</translation>
    </message>
    <message>
        <source>Het certificaat is pas geldig vanaf %1.</source>
        <translation>The certificate is not valid until %1.</translation>
    </message>
    <message>
        <source>Het certificaat verloopt binnenkort, op %1.</source>
        <translation>The certificate expires soon, on %1.</translation>
    </message>
    <message>
        <source>ssh kan dit pad niet uitwerken: een onbekend %-teken of een omgevingsvariabele die niet gezet is.</source>
        <translation>ssh cannot expand this path: an unknown %-token or an environment variable that is not set.</translation>
    </message>
    <message>
        <source>IdentityAgent none: deze host gebruikt geen agent.</source>
        <translation>IdentityAgent none: this host uses no agent.</translation>
    </message>
    <message>
        <source>Geen agent: SSH_AUTH_SOCK is niet gezet.</source>
        <translation>No agent: SSH_AUTH_SOCK is not set.</translation>
    </message>
    <message>
        <source>De agent-socket %1 bestaat niet.</source>
        <translation>The agent socket %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 is geen socket; daar kan geen agent op luisteren.</source>
        <translation>%1 is not a socket; no agent can listen there.</translation>
    </message>
    <message>
        <source>De agent op %1 antwoordt niet.</source>
        <translation>The agent at %1 does not answer.</translation>
    </message>
    <message>
        <source>ssh-add kan de agent op %1 niet bereiken.</source>
        <translation>ssh-add cannot reach the agent at %1.</translation>
    </message>
    <message>
        <source>Agent op %1, sleutels: %2</source>
        <translation>Agent at %1, keys: %2</translation>
    </message>
    <message>
        <source>De configuratie bevat Match exec; ssh -G zou die opdracht uitvoeren.</source>
        <translation>The configuration contains Match exec; ssh -G would run that command.</translation>
    </message>
    <message>
        <source>De tijdelijke kopie kon niet worden geschreven: %1</source>
        <translation>The temporary copy could not be written: %1</translation>
    </message>
    <message>
        <source>ssh is niet geïnstalleerd.</source>
        <translation>ssh is not installed.</translation>
    </message>
    <message>
        <source>ssh -G gaf geen antwoord binnen de tijd.</source>
        <translation>ssh -G did not answer in time.</translation>
    </message>
    <message>
        <source>OpenSSH weigert de configuratie: %1</source>
        <translation>OpenSSH rejects the configuration: %1</translation>
    </message>
</context>
<context>
    <name>HostKeysService</name>
    <message>
        <source>ssh-add gaf geen antwoord binnen de tijd.</source>
        <translation>ssh-add did not answer in time.</translation>
    </message>
</context>
<context>
    <name>HostKeysView</name>
    <message>
        <source>Nieuwe sleutel</source>
        <translation>New Key</translation>
    </message>
    <message>
        <source>ssh-keygen draait in je terminal en vraagt daar zelf om de wachtwoordzin; Torvane ziet die nooit.</source>
        <translation>ssh-keygen runs in your terminal and asks for the passphrase there itself; Torvane never sees it.</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Bestand:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Commentaar:</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <source>Sleutel voor deze host</source>
        <translation>Key for This Host</translation>
    </message>
    <message>
        <source>Ander bestand…</source>
        <translation>Other File…</translation>
    </message>
    <message>
        <source>Privésleutel kiezen</source>
        <translation>Choose a Private Key</translation>
    </message>
    <message>
        <source>Alleen deze sleutels aanbieden (IdentitiesOnly yes)</source>
        <translation>Offer only these keys (IdentitiesOnly yes)</translation>
    </message>
    <message>
        <source>%1 staat nu in de agent.</source>
        <translation>%1 is now in the agent.</translation>
    </message>
    <message>
        <source>ssh-add mislukt: %1</source>
        <translation>ssh-add failed: %1</translation>
    </message>
    <message>
        <source>Bestand</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Soort</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Vingerafdruk</source>
        <translation>Fingerprint</translation>
    </message>
    <message>
        <source>In agent</source>
        <translation>In Agent</translation>
    </message>
    <message>
        <source>Wachtwoordzin</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Staat</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Publieke sleutel kopiëren</source>
        <translation>Copy Public Key</translation>
    </message>
    <message>
        <source>Aan agent toevoegen</source>
        <translation>Add to Agent</translation>
    </message>
    <message>
        <source>Op host installeren…</source>
        <translation>Install on Host…</translation>
    </message>
    <message>
        <source>Nieuwe sleutel…</source>
        <translation>New Key…</translation>
    </message>
    <message>
        <source>Gebruik voor deze host…</source>
        <translation>Use for This Host…</translation>
    </message>
    <message>
        <source>Rechten herstellen…</source>
        <translation>Fix Permissions…</translation>
    </message>
    <message>
        <source>Geen host gekozen.</source>
        <translation>No host chosen.</translation>
    </message>
    <message>
        <source>Sleutels van %1</source>
        <translation>Keys of %1</translation>
    </message>
    <message>
        <source>Geen IdentityFile: ssh probeert de standaardsleutels die bestaan.</source>
        <translation>No IdentityFile: ssh tries the default keys that exist.</translation>
    </message>
    <message>
        <source>IdentitiesOnly yes: ssh biedt alleen deze sleutels aan.</source>
        <translation>IdentitiesOnly yes: ssh offers only these keys.</translation>
    </message>
    <message>
        <source>Certificaat</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>%1, %2 bits</source>
        <translation>%1, %2 bits</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nee</source>
        <translation>no</translation>
    </message>
    <message>
        <source>onbekend</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>altijd geldig</source>
        <translation>always valid</translation>
    </message>
    <message>
        <source>geldig van %1 tot %2</source>
        <translation>valid from %1 to %2</translation>
    </message>
    <message>
        <source>altijd</source>
        <translation>always</translation>
    </message>
    <message>
        <source>verlopen</source>
        <translation>expired</translation>
    </message>
    <message>
        <source>nog niet geldig</source>
        <translation>not yet valid</translation>
    </message>
    <message>
        <source>voor elke gebruiker</source>
        <translation>for any user</translation>
    </message>
    <message>
        <source>voor %1</source>
        <translation>for %1</translation>
    </message>
    <message>
        <source>in orde</source>
        <translation>fine</translation>
    </message>
    <message>
        <source>Torvane</source>
        <translation>Torvane</translation>
    </message>
    <message>
        <source>%1 is geen publieke sleutel die gekopieerd kan worden.</source>
        <translation>%1 is not a public key that can be copied.</translation>
    </message>
    <message>
        <source>Publieke sleutel %1 staat op het klembord.</source>
        <translation>Public key %1 is on the clipboard.</translation>
    </message>
    <message>
        <source>Deze host-alias wordt niet als ssh-bestemming gebruikt.</source>
        <translation>This host alias is not used as an ssh destination.</translation>
    </message>
    <message>
        <source>%1 op %2 installeren? ssh-copy-id logt daarvoor in je terminal in op de host.</source>
        <translation>Install %1 on %2? ssh-copy-id logs in to the host in your terminal for that.</translation>
    </message>
    <message>
        <source>Kies een type, een bestandsnaam zonder stuurtekens en een commentaar zonder stuurtekens.</source>
        <translation>Choose a type, a file name without control characters and a comment without control characters.</translation>
    </message>
    <message>
        <source>%1 bestaat al. ssh-keygen vraagt in de terminal of het overschreven mag worden; doorgaan?</source>
        <translation>%1 already exists. ssh-keygen asks in the terminal whether to overwrite it; continue?</translation>
    </message>
    <message>
        <source>De rechten van %1 op 0600 zetten, zodat alleen jij de sleutel kunt lezen?</source>
        <translation>Set the permissions of %1 to 0600, so that only you can read the key?</translation>
    </message>
    <message>
        <source>Rechten van %1 hersteld.</source>
        <translation>Permissions of %1 fixed.</translation>
    </message>
    <message>
        <source>Rechten herstellen mislukt: %1</source>
        <translation>Fixing the permissions failed: %1</translation>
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
    <name>KeysAndChecksWindows</name>
    <message>
        <source>Geen terminal app beschikbaar. Kies er één in Preferences.</source>
        <translation>No terminal app available. Choose one in Preferences.</translation>
    </message>
    <message>
        <source>Starten in de terminal mislukt: %1</source>
        <translation>Starting in the terminal failed: %1</translation>
    </message>
    <message>
        <source>%1 geopend; het commando staat op het klembord. Plak het en druk Enter.</source>
        <translation>%1 opened; the command is on the clipboard. Paste it and press Enter.</translation>
    </message>
    <message>
        <source>Gestart in %1: %2</source>
        <translation>Started in %1: %2</translation>
    </message>
    <message>
        <source>Sleutels van de host</source>
        <translation>Keys of the Host</translation>
    </message>
    <message>
        <source>Controle van ~/.ssh</source>
        <translation>Check of ~/.ssh</translation>
    </message>
    <message>
        <source>Sleutels van de host…</source>
        <translation>Keys of the Host…</translation>
    </message>
    <message>
        <source>Controle van ~/.ssh…</source>
        <translation>Check of ~/.ssh…</translation>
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
    <name>KnownHostsRekey</name>
    <message>
        <source>No host name to write the key for.</source>
        <translation>No host name to write the key for.</translation>
    </message>
    <message>
        <source>The host offered no key to accept.</source>
        <translation>The host offered no key to accept.</translation>
    </message>
    <message>
        <source>The offered key is not a valid key of its type.</source>
        <translation>The offered key is not a valid key of its type.</translation>
    </message>
    <message>
        <source>The offered key is revoked for this host (@revoked on line %1): it was not accepted.</source>
        <translation>The offered key is revoked for this host (@revoked on line %1): it was not accepted.</translation>
    </message>
</context>
<context>
    <name>KnownHostsSession</name>
    <message>
        <source>Selecteer eerst een known_hosts entry.</source>
        <translation>Select a known_hosts entry first.</translation>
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
        <source>known_hosts opslaan mislukt: %1</source>
        <translation>Saving known_hosts failed: %1</translation>
    </message>
    <message>
        <source>known_hosts niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies Reload om die versie te laden, of sla opnieuw op en kies Overschrijven.</source>
        <translation>known_hosts not saved: %1 was changed outside Torvane since it was loaded. Choose Reload to load that version, or save again and choose Overwrite.</translation>
    </message>
    <message>
        <source>%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies Reload om de versie op schijf te laden, of sla op om toegevoegde regels te behouden.</source>
        <translation>%1 was changed outside Torvane. You have unsaved changes: choose Reload to load the version on disk, or save to keep the added lines.</translation>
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
    <message numerus="yes">
        <source> %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding doet) zijn behouden.</source>
        <translation>
            <numerusform> Kept %n line that was added outside Torvane (as ssh does after a first connection).</numerusform>
            <numerusform> Kept %n lines that were added outside Torvane (as ssh does after a first connection).</numerusform>
        </translation>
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
        <source>%n sleutels van host %1 verwijderd (nog niet opgeslagen).</source>
        <translation>
            <numerusform>%n key of host %1 removed (not saved yet).</numerusform>
            <numerusform>%n keys of host %1 removed (not saved yet).</numerusform>
        </translation>
    </message>
    <message>
        <source>Replace with backup</source>
        <translation>Replace with backup</translation>
    </message>
    <message>
        <source>known_hosts bevat deze sleutels al; er is niets gewijzigd.</source>
        <translation>known_hosts already holds these keys; nothing was changed.</translation>
    </message>
    <message>
        <source>known_hosts is sinds de controle gewijzigd; controleer de host opnieuw.</source>
        <translation>known_hosts changed since the check; check the host again.</translation>
    </message>
    <message>
        <source>Accept new host key</source>
        <translation>Accept new host key</translation>
    </message>
    <message>
        <source>Nieuwe hostsleutel overgenomen in known_hosts (nog niet opgeslagen).</source>
        <translation>New host key accepted in known_hosts (not saved yet).</translation>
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
    <message>
        <source>Check Host…</source>
        <translation>Check Host…</translation>
    </message>
    <message>
        <source>Check Host</source>
        <translation>Check Host</translation>
    </message>
    <message>
        <source>This block has no single host name to check.</source>
        <translation>This block has no single host name to check.</translation>
    </message>
    <message>
        <source>Paste ssh Warning…</source>
        <translation>Paste ssh Warning…</translation>
    </message>
    <message>
        <source>&amp;Backups…</source>
        <translation>&amp;Backups…</translation>
    </message>
    <message>
        <source>Vrije software onder de GNU General Public License, versie 3 of later (%1).</source>
        <translation>Free software under the GNU General Public License, version 3 or later (%1).</translation>
    </message>
    <message>
        <source>Qt %1, OpenSSL %2, libgit2 %3</source>
        <translation>Qt %1, OpenSSL %2, libgit2 %3</translation>
    </message>
    <message>
        <source>Fouten melden: %1</source>
        <translation>Report a bug: %1</translation>
    </message>
    <message>
        <source>Over Qt</source>
        <translation>About Qt</translation>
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
    <message>
        <source>OpenSSH accepteert de configuratie; de opdrachten van Match exec zijn daarbij niet uitgevoerd.</source>
        <translation>OpenSSH accepts the configuration; the Match exec commands were not run for this check.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>het bestand begint met een byte-order-markering (BOM), die OpenSSH als deel van het eerste woord leest (%1)</source>
        <translation>the file starts with a byte order mark (BOM), which OpenSSH reads as part of the first word (%1)</translation>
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
    <message>
        <source>Voor deze terminals start de app direct &lt;code&gt;ssh&lt;/code&gt;: %1. Voor andere terminals opent de app en zet hij het ssh-commando op je klembord.</source>
        <translation>For these terminals the app starts &lt;code&gt;ssh&lt;/code&gt; directly: %1. For other terminals the app opens the terminal and puts the ssh command on your clipboard.</translation>
    </message>
</context>
<context>
    <name>ProxyChainView</name>
    <message>
        <source>Verbindingsweg</source>
        <translation>Connection path</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Lus: deze host ligt al op de weg, dus ssh komt nooit aan.</source>
        <translation>Loop: this host is already on the way, so ssh would never connect.</translation>
    </message>
    <message>
        <source>Bereikt via het commando %1; geen ProxyJump geldt.</source>
        <translation>Reached through the command %1; no ProxyJump applies.</translation>
    </message>
    <message>
        <source>Bereikt via %1, de eerdere hops van de lijst; de eigen ProxyJump geldt niet.</source>
        <translation>Reached through %1, the earlier hops of the list; its own ProxyJump is not used.</translation>
    </message>
    <message>
        <source>Bereikt via %1.</source>
        <translation>Reached through %1.</translation>
    </message>
    <message>
        <source>Geen host van deze configuratie.</source>
        <translation>Not a host of this configuration.</translation>
    </message>
    <message>
        <source>ProxyJump none: ssh verbindt rechtstreeks.</source>
        <translation>ProxyJump none: ssh connects directly.</translation>
    </message>
    <message>
        <source>De sprongen vormen een lus; ssh bereikt deze host niet.</source>
        <translation>The jumps form a loop; ssh cannot reach this host.</translation>
    </message>
    <message>
        <source>ssh verbindt rechtstreeks.</source>
        <translation>ssh connects directly.</translation>
    </message>
    <message>
        <source>ssh verbindt via een commando.</source>
        <translation>ssh connects through a command.</translation>
    </message>
    <message numerus="yes">
        <source>ssh gaat eerst via %n host(s).</source>
        <translation>
            <numerusform>ssh goes through %n host first.</numerusform>
            <numerusform>ssh goes through %n hosts first.</numerusform>
        </translation>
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
    <message numerus="yes">
        <source> %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.</source>
        <translation>
            <numerusform> Removed %n file left behind by an interrupted save.</numerusform>
            <numerusform> Removed %n files left behind by an interrupted save.</numerusform>
        </translation>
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
    <name>SSHForwards</name>
    <message>
        <source>De forward heeft geen waarde.</source>
        <translation>The forward has no value.</translation>
    </message>
    <message>
        <source>De forward heeft geen bestemming (host:poort of socket).</source>
        <translation>The forward has no destination (host:port or socket).</translation>
    </message>
    <message>
        <source>De forward heeft meer argumenten dan ssh aanneemt.</source>
        <translation>The forward has more arguments than ssh accepts.</translation>
    </message>
    <message>
        <source>ssh kan deze forward niet lezen.</source>
        <translation>ssh cannot read this forward.</translation>
    </message>
    <message>
        <source>De luisterpoort moet een getal van 1 tot en met 65535 zijn.</source>
        <translation>The listening port must be a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>De bestemmingspoort moet een getal van 1 tot en met 65535 zijn.</source>
        <translation>The destination port must be a number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Een hostnaam of socketpad van de forward is te lang.</source>
        <translation>A host name or socket path of the forward is too long.</translation>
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
    <message>
        <source>Weigert de verbinding met een foutmelding, bijvoorbeeld voor een oude host.</source>
        <translation>Refuses the connection with an error, for example for a retired host.</translation>
    </message>
    <message>
        <source>Tekst die ssh achter zijn versie aan de server meldt.</source>
        <translation>Text ssh adds after its version when it identifies itself to the server.</translation>
    </message>
    <message>
        <source>Waarschuwt voor zwakke versleuteling die de server aanbiedt.</source>
        <translation>Warns about weak cryptography the server offers.</translation>
    </message>
    <message>
        <source>vereist OpenSSH ≥ %1</source>
        <translation>needs OpenSSH ≥ %1</translation>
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
    <name>SshWarningDialog</name>
    <message>
        <source>Paste ssh Warning</source>
        <translation>Paste ssh Warning</translation>
    </message>
    <message>
        <source>Paste the whole message ssh printed here.</source>
        <translation>Paste the whole message ssh printed here.</translation>
    </message>
    <message>
        <source>Show Entry</source>
        <translation>Show Entry</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>This text holds no host key warning of ssh (no &quot;Offending … key in&quot; line and no fingerprint).</source>
        <translation>This text holds no host key warning of ssh (no &quot;Offending … key in&quot; line and no fingerprint).</translation>
    </message>
    <message>
        <source>Host: %1</source>
        <translation>Host: %1</translation>
    </message>
    <message>
        <source>Key the host offered: %1 %2</source>
        <translation>Key the host offered: %1 %2</translation>
    </message>
    <message>
        <source>Stored key ssh rejects: %1 in %2, line %3</source>
        <translation>Stored key ssh rejects: %1 in %2, line %3</translation>
    </message>
    <message>
        <source>That is not the known_hosts file open here (%1).</source>
        <translation>That is not the known_hosts file open here (%1).</translation>
    </message>
    <message>
        <source>Line %1 of the file open here is no host key entry: the file has changed since ssh read it, or it was not saved yet.</source>
        <translation>Line %1 of the file open here is no host key entry: the file has changed since ssh read it, or it was not saved yet.</translation>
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
