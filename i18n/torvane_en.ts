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
        <translation>%1 changes: %2 lines added, %3 removed</translation>
    </message>
    <message>
        <source>Wijzigingen</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Het bestand op schijf tegen de tekst die opslaan schrijft</source>
        <translation>The file on disk against the text that saving writes</translation>
    </message>
    <message>
        <source>Volgende wijziging</source>
        <translation>Next change</translation>
    </message>
    <message>
        <source>Vorige wijziging</source>
        <translation>Previous change</translation>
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
        <translation>Not all aliases were compared: the list was cut short.</translation>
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
            <numerusform>%n alias not compared: ssh -G gave an error or no answer.</numerusform>
            <numerusform>%n aliases not compared: ssh -G gave an error or no answer.</numerusform>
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
</context>
<context>
    <name>EffectiveConfigModel</name>
    <message>
        <source>%1, afwijkend van de standaard</source>
        <translation>%1, differs from the default</translation>
    </message>
    <message>
        <source>Wijkt af van de standaard van OpenSSH</source>
        <translation>Differs from the OpenSSH default</translation>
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
        <translation>Effective configuration not available: ssh is not installed.</translation>
    </message>
    <message>
        <source>Effectieve configuratie niet beschikbaar: ssh -G gaf geen antwoord binnen de tijd.</source>
        <translation>Effective configuration not available: ssh -G did not answer in time.</translation>
    </message>
    <message>
        <source>OpenSSH weigert de configuratie: %1</source>
        <translation>OpenSSH rejects the configuration: %1</translation>
    </message>
    <message>
        <source>Effectieve configuratie niet beschikbaar: %1</source>
        <translation>Effective configuration not available: %1</translation>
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
        <translation>This configuration contains Match exec. To find the effective values, ssh -G runs those commands; that only happens if you agree.</translation>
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
        <translation>Bold and marked with ●: differs from the OpenSSH default. Activate a source to go to that line.</translation>
    </message>
    <message>
        <source>De standaardwaarden van OpenSSH zijn niet bekend: niets is gemarkeerd.</source>
        <translation>The OpenSSH defaults are not known: nothing is marked.</translation>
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
        <translation>OpenSSH check skipped: the configuration contains Match exec, which ssh -G would run.</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd.</source>
        <translation>OpenSSH check skipped: ssh is not installed.</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: ssh -G gaf geen antwoord binnen de tijd.</source>
        <translation>OpenSSH check skipped: ssh -G did not answer in time.</translation>
    </message>
    <message>
        <source>Controle door OpenSSH overgeslagen: %1</source>
        <translation>OpenSSH check skipped: %1</translation>
    </message>
    <message>
        <source>ssh -G eindigde met code %1</source>
        <translation>ssh -G exited with code %1</translation>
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
</context>
<context>
    <name>ShadowedOptionsDialog</name>
    <message>
        <source>Overschaduwde opties</source>
        <translation>Shadowed Options</translation>
    </message>
    <message>
        <source>Opties die ssh niet gebruikt, omdat een eerder blok ze al zet. Enter toont de host.</source>
        <translation>Options that ssh does not use because an earlier block already sets them. Enter shows the host.</translation>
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
        <translation>Show host</translation>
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
        <source>ssh gebruikt deze optie voor geen enkele naam van haar blok: een eerder blok zet de waarde al. Kies de regel om de host te tonen.</source>
        <translation>ssh uses this option for none of its block&apos;s names: an earlier block already sets the value. Choose the line to show the host.</translation>
    </message>
    <message>
        <source>ssh gebruikt deze %1 opties voor geen enkele naam van hun blok: een eerder blok zet de waarde al. Kies een regel om de host te tonen.</source>
        <translation>ssh uses these %1 options for none of their block&apos;s names: an earlier block already sets the value. Choose a line to show the host.</translation>
    </message>
    <message>
        <source>De lijst volgt zodra de configuratie is nagelopen. Tekst in de Raw Editor die nog niet is geparsed telt pas mee na Parse.</source>
        <translation>The list follows once the configuration has been checked. Text in the Raw Editor that has not been parsed yet counts only after Parse.</translation>
    </message>
</context>
</TS>
