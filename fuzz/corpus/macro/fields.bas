var n, z;
n := GetTabLines('noten') + GetTabCols('noten');
SetTab 'noten', 1, 2, '3';
z := ColSum('noten', 2) + LineSum('noten', 1);
SetFeld 'Schnitt', GetFeld('Name') & n & z;
runmodule 'Modul';
loadparameter 'werte.txt';
