<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ChangePreviewDialog</name>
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
    <name>MainWindow</name>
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
        <source>Edi&amp;t</source>
        <translation>Edi&amp;t</translation>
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
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Redo %1</translation>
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
</TS>
