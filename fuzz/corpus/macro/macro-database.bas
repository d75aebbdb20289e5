{ Noten aus der Datenbank der Schule. "&" wertet rechts zuerst aus, darum stehen Aufrufe mit
  Wirkung in eigenen Anweisungen. }
var ok, n, x, s, t, z;
ok := ODBC_RunQuery('SELECT fach, note, gewicht FROM noten WHERE name = ''Anna'' ORDER BY fach');
t := ODBC_GetType(0) & ODBC_GetType(1) & ODBC_GetType(2);
hinweis 'Abfrage: ' & ok & ', Typen: ' & t;
while ODBC_GetNext() do
begin
  s := ODBC_GetString(1);
  n := ODBC_GetInt(2);
  hinweis s & ' ' & n & ' ' & ODBC_GetString(3) & ', Fehlertext: "' & ODBC_Error() & '"';
end;
s := ODBC_GetString(1);
hinweis 'Nach der letzten Zeile: ' & s & ', ' & ODBC_GetNext();
s := ODBC_GetString(4);
hinweis 'Spalte 4: "' & s & '", Fehlertext: ' & ODBC_Error();
ODBC_CloseQuery;
n := ODBC_GetNext();
s := ODBC_GetString(1);
hinweis 'Geschlossen: ' & n & ' "' & s & '", Typ: ' & ODBC_GetType(1);
n := ODBC_Query('SELECT count(*) FROM noten');
ODBC_Update 'INSERT INTO noten VALUES (''Bo'', ''Sport'', 1, 0.5)';
hinweis 'Zeilen: ' & n & ' -> ' & ODBC_Query('SELECT count(*) FROM noten');
ODBC_BeginLong 'SELECT group_concat(fach, ''; '') ';
ODBC_AddLong 'FROM noten WHERE name = ''Bo''';
s := ODBC_LongQuery();
ok := ODBC_RunLongQuery();
x := ODBC_GetNext();
hinweis 'Lang: ' & s & ', ' & ok & ' ' & ODBC_GetString(1);
ok := ODBC_RunQuery('SELECT * FROM fehlt');
n := ODBC_GetNext();
s := ODBC_GetString(1);
hinweis 'Fehlgeschlagen: ' & ok & ' ' & n & ' "' & s & '" "' & ODBC_Query('SELECT * FROM fehlt') & '"';
hinweis 'Fehlertext: ' & ODBC_Error();
z := ODBC_RunQuery('SELECT fach FROM noten WHERE note > 9');
z := z & ODBC_GetNext();
hinweis 'Ohne Zeilen: ' & z & ', Typ: ' & ODBC_GetType(0);
