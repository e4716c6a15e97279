<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BackupStore</name>
    <message numerus="yes">
        <source>%n oudere backup(s) opgeruimd.</source>
        <translation>
            <numerusform>%n oudere backup opgeruimd.</numerusform>
            <numerusform>%n oudere backups opgeruimd.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BackupsDialog</name>
    <message numerus="yes">
        <source>%n backup(s), samen %1</source>
        <translation>
            <numerusform>%n backup, samen %1</numerusform>
            <numerusform>%n backups, samen %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) van %1 ouder dan %2 verwijderen (%3)? Backups die de enige kopie van een eerdere tekst zijn, blijven staan.</source>
        <translation>
            <numerusform>%n backup van %1 ouder dan %2 verwijderen (%3)? Backups die de enige kopie van een eerdere tekst zijn, blijven staan.</numerusform>
            <numerusform>%n backups van %1 ouder dan %2 verwijderen (%3)? Backups die de enige kopie van een eerdere tekst zijn, blijven staan.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) verwijderd; niet alles kon weg: %1</source>
        <translation>
            <numerusform>%n backup verwijderd; niet alles kon weg: %1</numerusform>
            <numerusform>%n backups verwijderd; niet alles kon weg: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n backup(s) verwijderd.</source>
        <translation>
            <numerusform>%n backup verwijderd.</numerusform>
            <numerusform>%n backups verwijderd.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChangePreviewDialog</name>
    <message numerus="yes">
        <source>%n alias(sen) niet vergeleken: ssh -G gaf een fout of geen antwoord.</source>
        <translation>
            <numerusform>%n alias niet vergeleken: ssh -G gaf een fout of geen antwoord.</numerusform>
            <numerusform>%n aliassen niet vergeleken: ssh -G gaf een fout of geen antwoord.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message numerus="yes">
        <source>%n vervangen</source>
        <translation>
            <numerusform>%n vervangen</numerusform>
            <numerusform>%n vervangen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HostDetailView</name>
    <message numerus="yes">
        <source> (en %Ln andere entries)</source>
        <translation>
            <numerusform> (en %Ln andere entry)</numerusform>
            <numerusform> (en %Ln andere entries)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HostListModel</name>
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
    <name>KnownHostsView</name>
    <message numerus="yes">
        <source>%1 van %n entries</source>
        <translation>
            <numerusform>%1 van %n entries</numerusform>
            <numerusform>%1 van %n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entries</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries worden verwijderd (tot je opslaat kan Reload ze terughalen):</source>
        <translation>
            <numerusform>%n entry wordt verwijderd (tot je opslaat kan Reload hem terughalen):</numerusform>
            <numerusform>%n entries worden verwijderd (tot je opslaat kan Reload ze terughalen):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SSHConfigViewModel</name>
    <message numerus="yes">
        <source> %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.</source>
        <translation>
            <numerusform> %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.</numerusform>
            <numerusform> %n achtergebleven bestand(en) van een onderbroken opslag verwijderd.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>known_hosts geladen met %n parsefout(en).</source>
        <translation>
            <numerusform>known_hosts geladen met %n parsefout(en).</numerusform>
            <numerusform>known_hosts geladen met %n parsefout(en).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Raw editor: %n parsefout(en).</source>
        <translation>
            <numerusform>Raw editor: %n parsefout(en).</numerusform>
            <numerusform>Raw editor: %n parsefout(en).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding doet) zijn behouden.</source>
        <translation>
            <numerusform> %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding doet) zijn behouden.</numerusform>
            <numerusform> %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding doet) zijn behouden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sleutels van host %1 verwijderd (nog niet opgeslagen).</source>
        <translation>
            <numerusform>%n sleutel van host %1 verwijderd (nog niet opgeslagen).</numerusform>
            <numerusform>%n sleutels van host %1 verwijderd (nog niet opgeslagen).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShadowedOptionsDialog</name>
    <message numerus="yes">
        <source>ssh gebruikt deze %n opties voor geen enkele naam van hun blok: een eerder blok zet de waarde al. Kies een regel om de host te tonen.</source>
        <translation>
            <numerusform>ssh gebruikt deze optie voor geen enkele naam van haar blok: een eerder blok zet de waarde al. Kies de regel om de host te tonen.</numerusform>
            <numerusform>ssh gebruikt deze %n opties voor geen enkele naam van hun blok: een eerder blok zet de waarde al. Kies een regel om de host te tonen.</numerusform>
        </translation>
    </message>
</context>
</TS>
