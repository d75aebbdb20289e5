{ Halbjahreszeugnis: Durchschnitt der Fachnoten, fehlende Noten, gefährdete Versetzung.
  Wert1 .. Wert14 sind die Noten der Fächer Fach1 .. Fach14: leer, wenn das Fach nicht
  belegt ist, 'fehlt', wenn die Note noch nicht eingetragen ist. }
var i, wert, summe, zahl, schwach, fehlend, schnitt, name;
summe := 0;
zahl := 0;
schwach := 0;
fehlend := '';
name := getparameter('Vorname') & ' ' & getparameter('Nachname');
for i := 1 to 14 do
begin
  wert := getparameter('Wert' & i);
  if isnum(wert) then
  begin
    summe := summe + wert;
    zahl := zahl + 1;
    if wert >= 5 then schwach := schwach + 1;
  end
  else if wert = 'fehlt' then
  begin
    setparameter 'Note' & i, 'Note fehlt';
    if fehlend <> '' then fehlend := fehlend & ', ';
    fehlend := fehlend & getparameter('Fach' & i);
    hinweis name & ': keine Note in ' & getparameter('Fach' & i);
  end;
end;
{ Die Durchschnittsnote wird nach der ersten Nachkommastelle abgeschnitten, nicht gerundet;
  solange Noten fehlen, ist sie offen. }
if fehlend <> '' then setparameter 'Schnitt', 'offen'
else if zahl > 0 then
begin
  schnitt := realtostr(summe / zahl, 1);
  setparameter 'Schnitt', substr(schnitt, 1, len(schnitt) - 2) & ',' & substr(schnitt, len(schnitt), 1);
end
else setparameter 'Schnitt', '';
if zahl = 0 then fehler name & ': keine Noten';
if fehlend = '' then setparameter 'HinweisNoten', ''
else setparameter 'HinweisNoten', 'Entwurf – es fehlen Noten in: ' & fehlend;
SetFeld 'VersetzungGefaehrdet', schwach > 0;
