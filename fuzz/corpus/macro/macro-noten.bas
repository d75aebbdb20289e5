{ Durchschnitt der Noten, Versetzung und fehlende Noten }
var n, i, summe, zahl, note;
summe := 0;
zahl := 0;
n := GetTabLines('noten');
for i := 1 to n do
begin
  note := GetTab('noten', i, 2);
  if isnum(note) then begin summe := summe + note; zahl := zahl + 1; end
  else hinweis 'Zeile ' & i & ' ohne Note: ' & GetTab('noten', i, 1);
end;
if zahl > 0 then SetFeld 'Schnitt', str(summe / zahl, 2)
else fehler 'Keine Noten';
SetFeld 'versetzt', (zahl > 0) and (summe / zahl <= 4);
setparameter 'Schnitt', GetFeld('schnitt');
setparameter 'Versetzt', GetFeld('Versetzt');
