{ Klassenübersicht: Hinweise für die Zeugniskonferenz der Klasse PageDef }
var klasse, fehlend, gefaehrdet, schnitt;
klasse := getparameter('PageDef');
fehlend := '';
if ODBC_RunQuery('SELECT s.vorname || '' '' || s.nachname, f.name FROM note n JOIN schueler s ON s.id = n.schueler_id JOIN fach f ON f.id = n.fach_id WHERE s.klasse_id = ' & klasse & ' AND n.wert IS NULL ORDER BY s.nachname, s.vorname, f.reihenfolge') then
  while ODBC_GetNext() do
  begin
    if fehlend <> '' then fehlend := fehlend & '; ';
    fehlend := fehlend & ODBC_GetString(1) & ' (' & ODBC_GetString(2) & ')';
  end;
if fehlend = '' then fehlend := 'keine';
gefaehrdet := '';
if ODBC_RunQuery('SELECT s.vorname || '' '' || s.nachname, f.name, t.text FROM note n JOIN schueler s ON s.id = n.schueler_id JOIN fach f ON f.id = n.fach_id JOIN notenstufe t ON t.wert = n.wert WHERE s.klasse_id = ' & klasse & ' AND n.wert >= 5 ORDER BY s.nachname, s.vorname, f.reihenfolge') then
  while ODBC_GetNext() do
  begin
    if gefaehrdet <> '' then gefaehrdet := gefaehrdet & '; ';
    gefaehrdet := gefaehrdet & ODBC_GetString(1) & ' (' & ODBC_GetString(2) & ': ' & ODBC_GetString(3) & ')';
  end;
if gefaehrdet = '' then gefaehrdet := 'keine';
{ Mittel aller eingetragenen Noten, auf zwei Stellen gerundet }
schnitt := ODBC_Query('SELECT AVG(n.wert) FROM note n JOIN schueler s ON s.id = n.schueler_id WHERE s.klasse_id = ' & klasse & ' AND n.wert IS NOT NULL');
if isnum(schnitt) then
begin
  schnitt := str(schnitt, 2);
  schnitt := substr(schnitt, 1, len(schnitt) - 3) & ',' & substr(schnitt, len(schnitt) - 1, 2);
end
else schnitt := '–';
setparameter 'FehlendeNoten', fehlend;
setparameter 'Gefaehrdet', gefaehrdet;
setparameter 'KlassenSchnitt', schnitt;
