-- The example school of the Brimvale demo: one class of a (made-up) comprehensive school with
-- its pupils, subjects and half-year grades. The build turns this file into schule.sqlite with
-- the sqlite3 command-line tool; the form examples/halbjahreszeugnis.zez prints one certificate
-- per pupil from it.
PRAGMA foreign_keys = ON;
BEGIN TRANSACTION;

CREATE TABLE schule (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    anschrift TEXT NOT NULL,
    schulleitung TEXT NOT NULL,
    schulleitung_geschlecht TEXT NOT NULL CHECK (schulleitung_geschlecht IN ('m', 'w'))
);

CREATE TABLE klasse (
    id INTEGER PRIMARY KEY,
    schule_id INTEGER NOT NULL REFERENCES schule(id),
    bezeichnung TEXT NOT NULL,
    schuljahr TEXT NOT NULL,
    lehrkraft TEXT NOT NULL,
    lehrkraft_geschlecht TEXT NOT NULL CHECK (lehrkraft_geschlecht IN ('m', 'w')),
    zeugnisdatum TEXT NOT NULL -- ISO date
);

CREATE TABLE schueler (
    id INTEGER PRIMARY KEY,
    klasse_id INTEGER NOT NULL REFERENCES klasse(id),
    nachname TEXT NOT NULL,
    vorname TEXT NOT NULL,
    geschlecht TEXT NOT NULL CHECK (geschlecht IN ('m', 'w')),
    geburtsdatum TEXT NOT NULL, -- ISO date
    geburtsort TEXT NOT NULL,
    fehltage INTEGER NOT NULL DEFAULT 0,
    fehltage_unentschuldigt INTEGER NOT NULL DEFAULT 0,
    bemerkung TEXT -- may hold the format codes of the form's text block: [f] bold, [k] italic, [] plain
);

CREATE TABLE fach (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    reihenfolge INTEGER NOT NULL UNIQUE -- the order on the certificate
);

CREATE TABLE notenstufe (
    wert INTEGER PRIMARY KEY,
    text TEXT NOT NULL
);

-- A pupil without a grade in a subject (the second foreign language not chosen) has no row; a row
-- without a value is a subject the pupil takes whose grade has not been entered yet (the form's
-- macro marks such certificates as drafts).
CREATE TABLE note (
    schueler_id INTEGER NOT NULL REFERENCES schueler(id),
    fach_id INTEGER NOT NULL REFERENCES fach(id),
    wert INTEGER REFERENCES notenstufe(wert),
    PRIMARY KEY (schueler_id, fach_id)
);

CREATE TABLE verhalten (
    schueler_id INTEGER NOT NULL REFERENCES schueler(id),
    bereich TEXT NOT NULL CHECK (bereich IN ('Arbeitsverhalten', 'Sozialverhalten')),
    stufe TEXT NOT NULL,
    PRIMARY KEY (schueler_id, bereich)
);

INSERT INTO schule VALUES (1, 'Städtische Gesamtschule am Lindenhof', 'Lindenstraße 12, 51234 Lindenhausen',
                           'Dr. Ingrid Sommerfeld', 'w');
INSERT INTO klasse VALUES (1, 1, '7b', '2025/2026', 'Thomas Berger', 'm', '2026-01-30');

INSERT INTO notenstufe VALUES
    (1, 'sehr gut'), (2, 'gut'), (3, 'befriedigend'), (4, 'ausreichend'), (5, 'mangelhaft'), (6, 'ungenügend');

INSERT INTO fach (id, name, reihenfolge) VALUES
    (1, 'Deutsch', 1),
    (2, 'Englisch', 2),
    (3, 'Französisch', 3),
    (4, 'Latein', 4),
    (5, 'Mathematik', 5),
    (6, 'Biologie', 6),
    (7, 'Physik', 7),
    (8, 'Geschichte', 8),
    (9, 'Erdkunde', 9),
    (10, 'Politik', 10),
    (11, 'Religionslehre', 11),
    (12, 'Kunst', 12),
    (13, 'Musik', 13),
    (14, 'Sport', 14);

INSERT INTO schueler (id, klasse_id, nachname, vorname, geschlecht, geburtsdatum, geburtsort, fehltage,
                      fehltage_unentschuldigt, bemerkung) VALUES
    (1, 1, 'Aydin', 'Elif', 'w', '2013-07-08', 'Lindenhausen', 1, 0, 'Elif hat als [k]Klassensprecherin[] die Interessen ihrer Mitschülerinnen und Mitschüler umsichtig und verantwortungsbewusst vertreten. Sie arbeitete mit großem Engagement in der Arbeitsgemeinschaft [k]Naturwissenschaftliches Experimentieren[] mit. Beim Mathematikwettbewerb der Jahrgangsstufe 7 hat sie einen [f]ersten Preis[] errungen.'),
    (2, 1, 'Bauer', 'Jonas', 'm', '2013-08-27', 'Gummersbach', 3, 0, NULL),
    (3, 1, 'Becker', 'Lea', 'w', '2013-04-26', 'Lindenhausen', 2, 0, NULL),
    (4, 1, 'Brandt', 'Finn', 'm', '2012-07-14', 'Köln', 0, 0, 'Finn nahm erfolgreich an der Arbeitsgemeinschaft [k]Robotik[] teil.'),
    (5, 1, 'Dąbrowski', 'Maja', 'w', '2013-05-19', 'Wiehl', 5, 1, NULL),
    (6, 1, 'Engel', 'Paul', 'm', '2013-08-05', 'Lindenhausen', 2, 0, NULL),
    (7, 1, 'Fischer', 'Hannah', 'w', '2012-11-09', 'Bergneustadt', 3, 2, 'Hannah hat am [k]Vorlesewettbewerb[] der Jahrgangsstufe 7 teilgenommen und den [f]ersten Platz[] belegt; im Februar vertritt sie die Schule beim Kreisentscheid. Sie singt im Schulchor und hat beim Weihnachtskonzert in der Stadthalle Lindenhausen ein Solo übernommen. Im Projekt [k]Lesepatenschaften[] liest sie jede Woche mit Kindern der benachbarten Grundschule; dafür dankt ihr die Schulgemeinde ausdrücklich.'),
    (8, 1, 'Günther', 'Luca', 'm', '2013-03-19', 'Lindenhausen', 6, 0, NULL),
    (9, 1, 'Hoffmann', 'Emma', 'w', '2013-03-18', 'Engelskirchen', 0, 0, NULL),
    (10, 1, 'Jansen', 'Noah', 'm', '2013-02-11', 'Lindenhausen', 2, 0, NULL),
    (11, 1, 'Kaya', 'Mehmet', 'm', '2013-05-11', 'Köln', 8, 1, 'Mehmet nimmt an der Förderung im Fach Deutsch teil.'),
    (12, 1, 'Klein', 'Sophie', 'w', '2012-08-12', 'Lindenhausen', 8, 0, NULL),
    (13, 1, 'Krüger', 'Ben', 'm', '2013-03-27', 'Wipperfürth', 2, 0, NULL),
    (14, 1, 'Lange', 'Mia', 'w', '2012-09-14', 'Lindenhausen', 4, 0, 'Mia ist Schulsanitäterin.'),
    (15, 1, 'Meyer', 'Elias', 'm', '2012-10-19', 'Overath', 5, 0, NULL),
    (16, 1, 'Nowak', 'Lena', 'w', '2013-01-11', 'Lindenhausen', 6, 1, NULL),
    (17, 1, 'Özdemir', 'Yusuf', 'm', '2012-08-15', 'Lindenhausen', 1, 0, 'Yusuf hat sich als [k]Streitschlichter[] ausbilden lassen und diese Aufgabe zuverlässig wahrgenommen.'),
    (18, 1, 'Richter', 'Clara', 'w', '2013-03-21', 'Gummersbach', 11, 1, NULL),
    (19, 1, 'Schäfer', 'Leon', 'm', '2013-09-08', 'Lindenhausen', 6, 0, NULL),
    (20, 1, 'Schmitz', 'Marie', 'w', '2013-06-27', 'Köln', 0, 0, NULL),
    (21, 1, 'Schulz', 'Tim', 'm', '2013-03-24', 'Lindenhausen', 11, 0, NULL),
    (22, 1, 'Wagner', 'Anna', 'w', '2013-12-02', 'Bonn', 1, 0, 'Anna ist Mitglied der Schülervertretung.'),
    (23, 1, 'Weber', 'Felix', 'm', '2012-09-24', 'Lindenhausen', 5, 0, NULL),
    (24, 1, 'Zimmermann', 'Lina', 'w', '2013-01-24', 'Reichshof', 6, 0, NULL);

INSERT INTO note (schueler_id, fach_id, wert) VALUES
    (1, 1, 2), (1, 2, 1), (1, 3, 2), (1, 5, 2), (1, 6, 2), (1, 7, 1), (1, 8, 1),
    (1, 9, 1), (1, 10, 1), (1, 11, 2), (1, 12, 1), (1, 13, 1), (1, 14, 1), (2, 1, 1),
    (2, 2, 2), (2, 3, 2), (2, 5, 2), (2, 6, 3), (2, 7, 2), (2, 8, 2), (2, 9, 2),
    (2, 10, 2), (2, 11, 2), (2, 12, 1), (2, 13, 1), (2, 14, 1), (3, 1, 4), (3, 2, 4),
    (3, 3, 4), (3, 5, 3), (3, 6, 3), (3, 7, 4), (3, 8, 4), (3, 9, 2), (3, 10, 3),
    (3, 11, 3), (3, 12, 2), (3, 13, 3), (3, 14, 3), (4, 1, 4), (4, 2, 2), (4, 3, 4),
    (4, 5, 3), (4, 6, 3), (4, 7, 2), (4, 8, 4), (4, 9, 4), (4, 10, 1), (4, 11, 3),
    (4, 12, 2), (4, 13, 2), (4, 14, 3), (5, 1, 2), (5, 2, 3), (5, 3, 2), (5, 5, 3),
    (5, 6, 3), (5, 7, 1), (5, 8, 2), (5, 9, 3), (5, 10, 2), (5, 11, 1), (5, 12, 2),
    (5, 13, 2), (5, 14, 1), (6, 1, 2), (6, 2, 1), (6, 3, 1), (6, 5, 1), (6, 6, 2),
    (6, 7, 1), (6, 8, 1), (6, 9, 1), (6, 10, 1), (6, 11, 2), (6, 12, 1), (6, 13, 2),
    (6, 14, 2), (7, 1, 3), (7, 2, 2), (7, 4, 2), (7, 5, 2), (7, 6, 3), (7, 7, 2),
    (7, 8, 3), (7, 9, 4), (7, 10, 3), (7, 11, 3), (7, 12, 2), (7, 13, 2), (7, 14, 2),
    (8, 1, 3), (8, 2, 3), (8, 4, 4), (8, 5, 3), (8, 6, 2), (8, 7, 3), (8, 8, 3),
    (8, 9, 3), (8, 10, 2), (8, 11, 2), (8, 12, 2), (8, 13, 1), (8, 14, 2), (9, 1, 3),
    (9, 2, 1), (9, 4, 2), (9, 5, 1), (9, 6, 3), (9, 7, 1), (9, 8, 2), (9, 9, 3),
    (9, 10, 2), (9, 11, 3), (9, 12, 2), (9, 13, 2), (9, 14, 2), (10, 1, 3), (10, 2, 2),
    (10, 4, 2), (10, 5, 1), (10, 6, 1), (10, 7, 1), (10, 8, 1), (10, 9, 2), (10, 10, 2),
    (10, 11, 1), (10, 12, 1), (10, 13, 1), (10, 14, 1), (11, 1, 2), (11, 2, 1), (11, 3, 1),
    (11, 5, 2), (11, 6, 2), (11, 7, 1), (11, 8, 2), (11, 9, 1), (11, 10, 1), (11, 11, 2),
    (11, 12, 1), (11, 13, 2), (11, 14, 1), (12, 1, 2), (12, 2, 3), (12, 4, 2), (12, 5, 1),
    (12, 6, 3), (12, 7, 2), (12, 8, 1), (12, 9, 2), (12, 10, 3), (12, 11, 2), (12, 12, 2),
    (12, 13, 2), (12, 14, 1), (13, 1, 4), (13, 2, 2), (13, 3, 3), (13, 5, 3), (13, 6, 3),
    (13, 7, 2), (13, 8, 2), (13, 9, 3), (13, 10, 3), (13, 11, 3), (13, 12, 3), (13, 13, NULL),
    (13, 14, 2), (14, 1, 3), (14, 2, 3), (14, 3, 3), (14, 5, 4), (14, 6, 4), (14, 7, 3),
    (14, 8, 4), (14, 9, 5), (14, 10, 4), (14, 11, 3), (14, 12, 3), (14, 13, 2), (14, 14, 2),
    (15, 1, 3), (15, 2, 2), (15, 3, 2), (15, 5, 3), (15, 6, 2), (15, 7, 3), (15, 8, 3),
    (15, 9, 3), (15, 10, 3), (15, 11, 3), (15, 12, 3), (15, 13, 1), (15, 14, 2), (16, 1, 3),
    (16, 2, 4), (16, 4, 3), (16, 5, 3), (16, 6, 3), (16, 7, 3), (16, 8, 3), (16, 9, 4),
    (16, 10, 3), (16, 11, 3), (16, 12, 3), (16, 13, 4), (16, 14, 3), (17, 1, 3), (17, 2, 3),
    (17, 3, 3), (17, 5, 3), (17, 6, 2), (17, 7, 4), (17, 8, 3), (17, 9, 4), (17, 10, 2),
    (17, 11, 4), (17, 12, 1), (17, 13, 1), (17, 14, 3), (18, 1, 3), (18, 2, 2), (18, 3, 2),
    (18, 5, 2), (18, 6, 2), (18, 7, 2), (18, 8, 2), (18, 9, 2), (18, 10, 2), (18, 11, 3),
    (18, 12, 2), (18, 13, 1), (18, 14, 2), (19, 1, 2), (19, 2, 1), (19, 3, 1), (19, 5, 1),
    (19, 6, 1), (19, 7, 1), (19, 8, 3), (19, 9, 2), (19, 10, 2), (19, 11, 3), (19, 12, 2),
    (19, 13, 1), (19, 14, 1), (20, 1, 1), (20, 2, 1), (20, 3, 2), (20, 5, 1), (20, 6, 2),
    (20, 7, 1), (20, 8, 1), (20, 9, 3), (20, 10, 3), (20, 11, 3), (20, 12, 1), (20, 13, 1),
    (20, 14, 1), (21, 1, 4), (21, 2, 3), (21, 3, 4), (21, 5, 4), (21, 6, 3), (21, 7, 4),
    (21, 8, 2), (21, 9, 3), (21, 10, 4), (21, 11, 3), (21, 12, 2), (21, 13, 2), (21, 14, 2),
    (22, 1, 3), (22, 2, 2), (22, 3, 3), (22, 5, 3), (22, 6, 2), (22, 7, 3), (22, 8, 3),
    (22, 9, 3), (22, 10, 2), (22, 11, 3), (22, 12, 2), (22, 13, 2), (22, 14, 2), (23, 1, 1),
    (23, 2, 3), (23, 4, 1), (23, 5, 3), (23, 6, 2), (23, 7, 1), (23, 8, 2), (23, 9, 2),
    (23, 10, 1), (23, 11, 3), (23, 12, 2), (23, 13, 2), (23, 14, 1), (24, 1, 2), (24, 2, 2),
    (24, 3, 2), (24, 5, 2), (24, 6, 2), (24, 7, 2), (24, 8, 2), (24, 9, 3), (24, 10, 2),
    (24, 11, 2), (24, 12, 2), (24, 13, 1), (24, 14, 1);

INSERT INTO verhalten (schueler_id, bereich, stufe) VALUES
    (1, 'Arbeitsverhalten', 'verdient besondere Anerkennung'),
    (1, 'Sozialverhalten', 'verdient besondere Anerkennung'),
    (2, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (2, 'Sozialverhalten', 'entspricht den Erwartungen'),
    (3, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (3, 'Sozialverhalten', 'entspricht den Erwartungen'),
    (4, 'Arbeitsverhalten', 'entspricht den Erwartungen'),
    (4, 'Sozialverhalten', 'entspricht den Erwartungen'),
    (5, 'Arbeitsverhalten', 'entspricht den Erwartungen mit Einschränkungen'),
    (5, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (6, 'Arbeitsverhalten', 'verdient besondere Anerkennung'),
    (6, 'Sozialverhalten', 'verdient besondere Anerkennung'),
    (7, 'Arbeitsverhalten', 'entspricht den Erwartungen'),
    (7, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (8, 'Arbeitsverhalten', 'verdient besondere Anerkennung'),
    (8, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (9, 'Arbeitsverhalten', 'verdient besondere Anerkennung'),
    (9, 'Sozialverhalten', 'verdient besondere Anerkennung'),
    (10, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (10, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (11, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (11, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (12, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (12, 'Sozialverhalten', 'entspricht den Erwartungen'),
    (13, 'Arbeitsverhalten', 'entspricht den Erwartungen mit Einschränkungen'),
    (13, 'Sozialverhalten', 'entspricht den Erwartungen mit Einschränkungen'),
    (14, 'Arbeitsverhalten', 'entspricht den Erwartungen'),
    (14, 'Sozialverhalten', 'verdient besondere Anerkennung'),
    (15, 'Arbeitsverhalten', 'entspricht den Erwartungen mit Einschränkungen'),
    (15, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (16, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (16, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (17, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (17, 'Sozialverhalten', 'verdient besondere Anerkennung'),
    (18, 'Arbeitsverhalten', 'entspricht den Erwartungen mit Einschränkungen'),
    (18, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (19, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (19, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (20, 'Arbeitsverhalten', 'entspricht den Erwartungen'),
    (20, 'Sozialverhalten', 'entspricht den Erwartungen'),
    (21, 'Arbeitsverhalten', 'entspricht den Erwartungen'),
    (21, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (22, 'Arbeitsverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (22, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (23, 'Arbeitsverhalten', 'verdient besondere Anerkennung'),
    (23, 'Sozialverhalten', 'entspricht den Erwartungen in vollem Umfang'),
    (24, 'Arbeitsverhalten', 'entspricht den Erwartungen'),
    (24, 'Sozialverhalten', 'verdient besondere Anerkennung');

COMMIT;
