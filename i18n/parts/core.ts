<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ConfigHistory</name>
    <message>
        <source>Patterns</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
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
    <message>
        <source>%1 sleutel van host %2 verwijderd (nog niet opgeslagen).</source>
        <translation>%1 key of host %2 removed (not saved yet).</translation>
    </message>
    <message>
        <source>%1 sleutels van host %2 verwijderd (nog niet opgeslagen).</source>
        <translation>%1 keys of host %2 removed (not saved yet).</translation>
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
        <source>Raw config opgeslagen naar </source>
        <translation>Raw config saved to </translation>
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
        <source> regel </source>
        <translation> line </translation>
    </message>
    <message>
        <source> Er is niets opgeslagen.</source>
        <translation> Nothing was saved.</translation>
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
        <source> met backup (daarin staat de versie van buiten Torvane).</source>
        <translation> with a backup (it holds the version from outside Torvane).</translation>
    </message>
    <message>
        <source> met backup.</source>
        <translation> with a backup.</translation>
    </message>
    <message>
        <source>Opgeslagen naar </source>
        <translation>Saved to </translation>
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
        <source>known_hosts opgeslagen naar </source>
        <translation>known_hosts saved to </translation>
    </message>
    <message numerus="yes">
        <source> %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding doet) zijn behouden.</source>
        <translation>
            <numerusform> Kept %n line that was added outside Torvane (as ssh does after a first connection).</numerusform>
            <numerusform> Kept %n lines that were added outside Torvane (as ssh does after a first connection).</numerusform>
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
