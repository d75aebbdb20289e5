var wahl, e;
Select_Init 'Zeugnisart';
Select_Add 'Halbjahr';
Select_Add 'Jahr';
wahl := Select_Ask();
hinweis 'Auswahl: ' & wahl;
hinweis GetFeld('unbekannt') & '.';
e := -'abc';
fehler 'nie erreicht';
