// The hand-made fixtures of every era of the file format: what each one loads into, that a
// version-11 file is written back byte for byte, and that older files are written as version 11
// and read back unchanged.
#include "FormFileTesting.h"

#include "document/ParameterStore.h"
#include "drawing/BildDaten.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::FixturePath;
using testing::ObjectAt;
using testing::ReadFileBytes;
using testing::Tags;
using Strings = std::vector<std::string>;

class FormFixtures : public testing::FormFileTest {
  protected:
    // Taking the log mark before the load limits the check to lines this load wrote. Any such line
    // that contains "MessageBox" fails the test and is printed, so every fixture must load without
    // the document raising a message box.
    void LoadFixture(const std::string& name) {
        const size_t mark = Mark();
        document.LoadFromFile(FixturePath(name));
        for (const std::string& line : LogSince(mark))
            EXPECT_EQ(line.find("MessageBox"), std::string::npos) << line;
    }
    // Scans every request the host recorded, in order, and returns true only when one request
    // matches both the command and the argument exactly. A request with the right command but a
    // different argument does not count.
    bool Sent(const std::string& command, const std::string& argument) const {
        for (const auto& request : host.Requests)
            if (request.Command == command && request.Argument == argument) return true;
        return false;
    }
};

// The version-11 fixture spreads one record of each object tag over two pages. The test checks the
// header fields, then each object field by field, in the order the records appear in the file.
TEST_F(FormFixtures, Version11HoldsEveryObjectType) {
    LoadFixture("form-v11.zez");
    EXPECT_EQ(document.BackgroundFile, "hintergrund.png");
    EXPECT_EQ(document.BackgroundDpiX, 300);
    EXPECT_EQ(document.BackgroundDpiY, 300);
    EXPECT_EQ(document.OffsetX, 5.0);
    EXPECT_EQ(document.OffsetY, -2.5);
    EXPECT_EQ(document.PaperFormat, 1);
    EXPECT_EQ(document.Landscape, 0);
    EXPECT_EQ(document.GridX, 2.5);
    EXPECT_EQ(document.GridY, 2.5);
    EXPECT_TRUE(document.ShowGrid);
    EXPECT_FALSE(document.SnapToGrid);
    EXPECT_TRUE(document.DoFieldResize);
    // Version 11 can hold a selection query, queries, sub-queries and a macro, but this fixture
    // leaves them all empty. The version-10 test checks them filled.
    EXPECT_TRUE(document.AuswahlAbfrage.empty());
    EXPECT_TRUE(document.Abfragen.empty());
    EXPECT_TRUE(document.UnterAbfragen.empty());
    EXPECT_TRUE(document.MacroSource.empty());
    EXPECT_EQ(document.PlatzhalterOptionen, u"Schüler;Klasse");
    // The flag is still true right after the load, so loading a file by itself does not count as a
    // change to the document.
    EXPECT_TRUE(document.Unchanged);
    // An ASSERT rather than an EXPECT, because Page(2) further down is only valid once two pages
    // were read.
    ASSERT_EQ(document.PageCount, 2);

    const ObjektListe& page1 = document.Page(1);
    // Tags lists the top-level records of a page in file order. ObjectAt indices below rely on
    // this order, and a record read out of place shifts every index after it.
    EXPECT_EQ(Tags(&page1), (Strings{"@String", "@Text", "@Line", "@Picture", "@PPicture", "@Tabelle",
                                     "@VarTabelle", "@InputTabelle", "@InputString", "@InputText"}));

    auto& label = ObjectAt<StringObject>(page1, 0);
    EXPECT_EQ(label.Content, u"Zeugnis für <Vorname> <Name>");
    EXPECT_FLOAT_EQ(label.StrikeWidth, 0.3f);
    // A replacement-text strike with StrikeLength -1 is the combination that version-11 files
    // store for this label.
    EXPECT_EQ(label.StrikeMode, StrikeReplacementText);
    EXPECT_EQ(label.StrikeLength, -1.0);
    EXPECT_EQ(label.ReplacementText, u"---");
    EXPECT_FALSE(label.ClipOverlong);
    EXPECT_EQ(label.CharPitch, 0.0);
    EXPECT_EQ(label.FontName, u"Arial");
    EXPECT_EQ(label.FontSize, 14.0);
    EXPECT_EQ(label.FontStyle, 1);
    EXPECT_EQ(label.Alignment, 2);
    EXPECT_EQ(label.X, 20.0);
    EXPECT_EQ(label.Y, 30.0);
    EXPECT_EQ(label.Width, 170.0);
    EXPECT_EQ(label.Height, 8.0);
    EXPECT_TRUE(label.Condition.empty());
    EXPECT_EQ(label.Color, 0);

    auto& text = ObjectAt<TextObject>(page1, 1);
    // Line breaks inside a text block come back as CR LF in the loaded content.
    EXPECT_EQ(text.Content, u"Zeile eins\r\nZeile zwei");
    EXPECT_FLOAT_EQ(text.RuleWidth, 0.2f);
    EXPECT_EQ(text.LineSpacing, 5.0);
    EXPECT_TRUE(text.RuledLines);
    EXPECT_FLOAT_EQ(text.StrikeWidth, 0.4f);
    EXPECT_TRUE(text.ClipOverlong);
    EXPECT_EQ(text.FontName, u"Times New Roman");
    EXPECT_EQ(text.FontStyle, 2);
    EXPECT_EQ(text.Alignment, AlignJustified);
    EXPECT_EQ(text.Condition, u"Geschlecht = \"w\"");
    EXPECT_EQ(text.Color, 255);

    auto& tick = ObjectAt<LineObject>(page1, 2);
    EXPECT_EQ(tick.Feldname, u"Ankreuz");
    EXPECT_TRUE(tick.IsCheckbox);
    EXPECT_FALSE(tick.CheckBoxValue);
    EXPECT_EQ(tick.Dicke, 0.5);
    EXPECT_TRUE(tick.Waagerecht);
    EXPECT_FALSE(tick.Hilfslinie);
    EXPECT_FALSE(tick.Wiederholung);
    EXPECT_TRUE(tick.Rahmen);

    auto& picture = ObjectAt<PictureObject>(page1, 3);
    // Guards the Bild dereferences below: without a picture object, the checks on Kind and size
    // would dereference null.
    ASSERT_TRUE(picture.Bild);
    EXPECT_EQ(picture.Bild->Kind(), KindPng);
    EXPECT_EQ(picture.Bild->GetWidth(), 3);
    EXPECT_EQ(picture.Bild->GetHeight(), 2);
    EXPECT_TRUE(picture.Proportional);
    // For the 3 by 2 pixel picture, height over width is 2/3. EXPECT_DOUBLE_EQ allows for the
    // rounding of that fraction.
    EXPECT_DOUBLE_EQ(picture.AspectRatio, 2.0 / 3.0);
    EXPECT_EQ(picture.X, 150.0);

    auto& photo = ObjectAt<PPictureObject>(page1, 4);
    EXPECT_EQ(photo.Platzhalter, u"Foto");
    EXPECT_FALSE(photo.Proportional);
    EXPECT_EQ(photo.Height, 25.0);

    auto& statistics = ObjectAt<TabObject>(page1, 5);
    // The row count and column count decide how many Zeilen and Spalten entries follow in the
    // record. Here that is two each, read in the order checked below.
    EXPECT_EQ(statistics.Zeilenzahl, 2);
    EXPECT_EQ(statistics.SpaltenZahl, 2);
    EXPECT_EQ(statistics.Tabelle, u"schueler");
    EXPECT_EQ(statistics.Auswertung, u"COUNT(*)");
    EXPECT_EQ(statistics.Abfrage, u"klasse='5a'");
    EXPECT_TRUE(statistics.ZeilenGesamtsumme);
    EXPECT_FALSE(statistics.SpaltenGesamtsumme);
    EXPECT_EQ(statistics.TabellenName, u"Statistik");
    EXPECT_EQ(statistics.Zeilen[0], u"geschlecht='w'");
    EXPECT_EQ(statistics.Zeilen[1], u"geschlecht='m'");
    EXPECT_EQ(statistics.Spalten[0], u"@AVG(note)");
    EXPECT_EQ(statistics.Spalten[1], u"#Fach");
    EXPECT_EQ(statistics.FontSize, 10.0);
    EXPECT_EQ(statistics.Alignment, 1);

    auto& marks = ObjectAt<pTabObject>(page1, 6);
    // Two rows and one column: RowVars holds two entries, while ColVars and ColWidths hold one
    // each.
    EXPECT_EQ(marks.RowCount, 2);
    EXPECT_EQ(marks.ColCount, 1);
    EXPECT_EQ(marks.CellText, u"<Fach#1>");
    EXPECT_EQ(marks.CellCondition, u"<Note#1>");
    EXPECT_EQ(marks.TableAlignment, 2);
    EXPECT_EQ(marks.RowVars[0], u"1");
    EXPECT_EQ(marks.RowVars[1], u"2");
    EXPECT_EQ(marks.ColVars[0], u"Note");
    EXPECT_EQ(marks.ColWidths[0], 100.0);

    auto& grades = ObjectAt<InputTabObject>(page1, 7);
    EXPECT_EQ(grades.Feldname, u"Noten");
    EXPECT_EQ(grades.Zeilenzahl, 2);
    EXPECT_EQ(grades.SpaltenZahl, 2);
    EXPECT_EQ(grades.SpaltenBreiten[0], 40.0);
    EXPECT_EQ(grades.SpaltenBreiten[1], 60.0);
    // GetCell takes 1-based row and column, as reading (2, 2) from a 2 by 2 table shows. A cell
    // with no stored text reads as an empty string.
    EXPECT_EQ(grades.GetCell(1, 1), u"sehr gut");
    EXPECT_EQ(grades.GetCell(2, 2), u"gut");
    EXPECT_EQ(grades.GetCell(1, 2), u"");

    auto& remark = ObjectAt<InputStringObject>(page1, 8);
    EXPECT_EQ(remark.Feldname, u"Bemerkung");
    EXPECT_EQ(remark.Content, u"Keine Bemerkung");
    EXPECT_EQ(remark.StrikeMode, StrikeNone);

    auto& addition = ObjectAt<InputTextObject>(page1, 9);
    EXPECT_EQ(addition.Feldname, u"@Zusatz");
    EXPECT_EQ(addition.Content, u"Erste Zeile\r\nZweite Zeile");
    EXPECT_EQ(addition.LineSpacing, -1.0);

    const ObjektListe& page2 = document.Page(2);
    // The second page holds a group, and the group nests another group two levels deep.
    EXPECT_EQ(Tags(&page2), (Strings{"@Group", "@Barcode"}));
    auto& group = ObjectAt<GroupObject>(page2, 0);
    EXPECT_TRUE(group.IstKopf);
    EXPECT_FALSE(group.IstFuss);
    EXPECT_EQ(group.X, 20.0);
    EXPECT_EQ(group.Width, 60.0);
    // A group's Mitglieder keeps its members in file order, and a member may itself be a group
    // with its own members.
    EXPECT_EQ(Tags(&group.Mitglieder), (Strings{"@String", "@Group"}));
    auto& teacher = ObjectAt<StringObject>(group.Mitglieder, 0);
    EXPECT_EQ(teacher.Content, u"Klassenlehrer");
    EXPECT_TRUE(teacher.ClipOverlong);
    EXPECT_EQ(teacher.FontStyle, 4);
    auto& inner = ObjectAt<GroupObject>(group.Mitglieder, 1);
    EXPECT_FALSE(inner.IstKopf);
    EXPECT_TRUE(inner.IstFuss);
    EXPECT_EQ(inner.Y, 10.0);
    EXPECT_EQ(Tags(&inner.Mitglieder), (Strings{"@Line"}));
    EXPECT_EQ(ObjectAt<LineObject>(inner.Mitglieder, 0).Y, 5.0);

    auto& barcode = ObjectAt<BarcodeObject>(page2, 1);
    EXPECT_EQ(barcode.Inhalt, u"<Name>\r\n<Vorname>");
    EXPECT_EQ(barcode.CodeArt, BarcodeQrL);
}

// The version-10 fixture stores its text as Windows-1252. It also holds a selection query, one
// query, one sub-query, a two-line macro and a footer group whose photo is bound to the host.
TEST_F(FormFixtures, Version10IsWindows1252WithDatabaseDefinitionsAndGroupMarks) {
    LoadFixture("form-v10.zez");
    EXPECT_TRUE(document.BackgroundFile.empty());
    EXPECT_EQ(document.BackgroundDpiX, 600);
    EXPECT_EQ(document.PaperFormat, 2);
    EXPECT_EQ(document.Landscape, 1);
    EXPECT_EQ(document.PageWidth, 210.0);
    EXPECT_EQ(document.PageHeight, 148.0);
    EXPECT_FALSE(document.ShowGrid);
    EXPECT_TRUE(document.SnapToGrid);
    EXPECT_TRUE(document.DoFieldResize);
    EXPECT_EQ(document.AuswahlAbfrage, u"SELECT id FROM schueler");
    // Sizes are asserted first so that indexing [0] below stays within the vector.
    ASSERT_EQ(document.Abfragen.size(), 1u);
    EXPECT_EQ(document.Abfragen[0].Definition, u"SELECT fach FROM faecher");
    EXPECT_EQ(document.Abfragen[0].Variable, u"Fach");
    ASSERT_EQ(document.UnterAbfragen.size(), 1u);
    EXPECT_EQ(document.UnterAbfragen[0].Definition, u"SELECT note FROM noten WHERE fach='@'");
    EXPECT_EQ(document.UnterAbfragen[0].Ein, u"Fach");
    EXPECT_EQ(document.UnterAbfragen[0].Aus, u"Note");
    EXPECT_EQ(document.MacroSource, u"setparameter 'Geladen', 'ja';\r\nsetparameter 'Zweite', 'Zeile';");
    EXPECT_EQ(document.PlatzhalterOptionen, u"Schüler");
    // The load sequence evaluated the definitions and ran the macro.
    EXPECT_TRUE(Sent("DoSQL", "SELECT id FROM schueler"));
    EXPECT_TRUE(Sent("Query", "SELECT fach FROM faecher"));
    // Both parameters are set, so the whole stored macro ran on load, not just its first line.
    EXPECT_EQ(Parameters().GetParameter(u"Geladen"), u"ja");
    EXPECT_EQ(Parameters().GetParameter(u"Zweite"), u"Zeile");

    ASSERT_EQ(document.PageCount, 1);
    const ObjektListe& page = document.Page(1);
    EXPECT_EQ(Tags(&page), (Strings{"@String", "@Group"}));
    auto& price = ObjectAt<StringObject>(page, 0);
    // The euro sign and the umlauts are read from single Windows-1252 bytes into their UTF-16
    // characters.
    EXPECT_EQ(price.Content, u"Preis: 5 € für Äpfel");
    EXPECT_FLOAT_EQ(price.StrikeWidth, 0.2f);
    EXPECT_EQ(price.StrikeMode, StrikeLine);
    EXPECT_EQ(price.ReplacementText, u"ersatz");
    EXPECT_TRUE(price.ClipOverlong);
    EXPECT_EQ(price.CharPitch, 2.5);
    EXPECT_EQ(price.FontName, u"Courier New");
    EXPECT_EQ(price.FontStyle, 8);
    EXPECT_EQ(price.Color, 16711680);

    auto& group = ObjectAt<GroupObject>(page, 1);
    EXPECT_FALSE(group.IstKopf);
    EXPECT_TRUE(group.IstFuss);
    // This group is marked as footer, not header, and holds a barcode and a picture bound to the
    // host.
    EXPECT_EQ(Tags(&group.Mitglieder), (Strings{"@Barcode", "@PPicture"}));
    EXPECT_EQ(ObjectAt<BarcodeObject>(group.Mitglieder, 0).Inhalt, u"4711");
    EXPECT_EQ(ObjectAt<BarcodeObject>(group.Mitglieder, 0).CodeArt, BarcodeCode128);
    auto& photo = ObjectAt<PPictureObject>(group.Mitglieder, 1);
    EXPECT_EQ(photo.Platzhalter, u"!Foto(<Name>)");
    EXPECT_TRUE(photo.Proportional);
    // Loading refreshed the picture from the host expression, which the host did not know.
    EXPECT_TRUE(Sent("Get", "Foto(<Name>)"));
    ASSERT_TRUE(photo.Bild);
    EXPECT_EQ(photo.Bild->Kind(), KindNone);
}

// Version 9 has no field-resize line, so DoFieldResize keeps false. It still has table names, a
// macro, placeholder options and character pitch.
TEST_F(FormFixtures, Version9HasNoFieldResizeLineButTableNamesAndTextLines) {
    LoadFixture("form-v9.zez");
    EXPECT_FALSE(document.DoFieldResize);
    EXPECT_EQ(document.MacroSource, u"setparameter 'Geladen', 'v9';");
    EXPECT_EQ(Parameters().GetParameter(u"Geladen"), u"v9");
    EXPECT_EQ(document.PlatzhalterOptionen, u"Klasse");

    const ObjektListe& page = document.Page(1);
    EXPECT_EQ(Tags(&page), (Strings{"@Tabelle", "@InputTabelle", "@Group"}));
    auto& count = ObjectAt<TabObject>(page, 0);
    EXPECT_EQ(count.TabellenName, u"Anzahl");
    EXPECT_EQ(count.Zeilenzahl, 1);
    EXPECT_EQ(count.SpaltenZahl, 2);
    EXPECT_TRUE(count.SpaltenGesamtsumme);
    EXPECT_EQ(count.Zeilen[0], u"geschlecht='w'");
    EXPECT_EQ(count.Spalten[0], u"klasse='5a'");
    EXPECT_EQ(count.Spalten[1], u"klasse='5b'");
    EXPECT_EQ(count.FontSize, 9.0);

    auto& subjects = ObjectAt<InputTabObject>(page, 1);
    EXPECT_EQ(subjects.Feldname, u"Faecher");
    EXPECT_EQ(subjects.SpaltenZahl, 3);
    EXPECT_EQ(subjects.SpaltenBreiten[2], 50.0);
    EXPECT_EQ(subjects.GetCell(1, 1), u"Deutsch");
    EXPECT_EQ(subjects.GetCell(2, 3), u"Kunst");
    EXPECT_EQ(subjects.FontStyle, 1);

    auto& group = ObjectAt<GroupObject>(page, 2);
    EXPECT_FALSE(group.IstKopf);
    EXPECT_FALSE(group.IstFuss);
    EXPECT_EQ(group.Y, 60.0);
    // Character pitch is already stored in version 9, here on a group member.
    EXPECT_EQ(ObjectAt<StringObject>(group.Mitglieder, 0).CharPitch, 4.0);
    auto& text = ObjectAt<TextObject>(group.Mitglieder, 1);
    EXPECT_EQ(text.Content, u"Erste Zeile\r\nZweite Zeile");
    EXPECT_FLOAT_EQ(text.RuleWidth, 0.1f);
    EXPECT_EQ(text.LineSpacing, 6.0);
}

// The answer is registered before the load, because loading asks the host for a bound field's
// value. Registered afterwards, it would come too late for that request.
TEST_F(FormFixtures, Version7CodesLineBreaksInOneLineAndHasNoCharacterPitch) {
    host.Answer("Get", "Bemerkung", "vom Host");
    LoadFixture("form-v7.zez");
    EXPECT_EQ(document.MacroSource, u"setparameter 'Geladen', 'v7';\r\nsetparameter 'Nochmal', 'ja';");
    EXPECT_EQ(Parameters().GetParameter(u"Nochmal"), u"ja");
    EXPECT_EQ(document.PlatzhalterOptionen, u"Schüler");

    // Three pages are counted even though page 2 holds no record.
    ASSERT_EQ(document.PageCount, 3);
    EXPECT_EQ(Tags(document.PageIfAny(1)), (Strings{"@String", "@Text"}));
    EXPECT_EQ(Tags(document.PageIfAny(2)), Strings{});
    EXPECT_EQ(Tags(document.PageIfAny(3)), (Strings{"@InputString", "@InputText", "@VarTabelle"}));

    auto& date = ObjectAt<StringObject>(document.Page(1), 0);
    EXPECT_FLOAT_EQ(date.StrikeWidth, 0.4f);
    EXPECT_EQ(date.StrikeMode, StrikeReplacementText);
    // Unlike version 11, this replacement-text strike has a stored length of 20 instead of -1.
    EXPECT_EQ(date.StrikeLength, 20.0);
    EXPECT_EQ(date.ReplacementText, u"<DatumLang>");
    EXPECT_TRUE(date.ClipOverlong);
    EXPECT_EQ(date.CharPitch, 0.0);
    EXPECT_EQ(date.Alignment, 1);

    auto& text = ObjectAt<TextObject>(document.Page(1), 1);
    // Version 7 keeps the whole text block in one stored line with coded line breaks. Loading
    // turns those into CR LF.
    EXPECT_EQ(text.Content, u"Erste Zeile\r\nzweite Zeile");
    EXPECT_FLOAT_EQ(text.StrikeWidth, 0.5f);
    EXPECT_TRUE(text.ClipOverlong);

    const ObjektListe& page3 = document.Page(3);
    auto& bound = ObjectAt<InputStringObject>(page3, 0);
    // The leading "!" marks this field as bound to the host. The host request uses the name
    // without it, "Bemerkung", which is the name answered above.
    EXPECT_EQ(bound.Feldname, u"!Bemerkung");
    // Bound to a host value: loading fetched it.
    EXPECT_EQ(bound.Content, u"vom Host");
    auto& unbound = ObjectAt<InputTextObject>(page3, 1);
    EXPECT_EQ(unbound.Feldname, u"Zusatz");
    EXPECT_EQ(unbound.Content, u"Zeile A\r\nZeile B");
    auto& marks = ObjectAt<pTabObject>(page3, 2);
    EXPECT_EQ(marks.CellText, u"<#1#2>");
    EXPECT_EQ(marks.CellCondition, u"");
    EXPECT_EQ(marks.TableAlignment, 1);
    EXPECT_EQ(marks.RowVars[0], u"Note");
    EXPECT_EQ(marks.ColVars[1], u"2");
    EXPECT_EQ(marks.ColWidths[1], 50.0);
}

// Version 4 has the database definitions and the macro but no placeholder options, so
// PlatzhalterOptionen stays empty.
TEST_F(FormFixtures, Version4HasDatabaseDefinitionsAndMacroButNoPlaceholderOptions) {
    LoadFixture("form-v4.zez");
    EXPECT_FALSE(document.DoFieldResize);
    ASSERT_EQ(document.Abfragen.size(), 1u);
    EXPECT_EQ(document.Abfragen[0].Variable, u"Schueler");
    EXPECT_TRUE(document.UnterAbfragen.empty());
    // The parameter was set by the macro run during the load.
    EXPECT_EQ(Parameters().GetParameter(u"Geladen"), u"v4");
    EXPECT_TRUE(document.PlatzhalterOptionen.empty());

    const ObjektListe& page = document.Page(1);
    EXPECT_EQ(Tags(&page), (Strings{"@Line", "@Picture", "@PPicture", "@Barcode", "@String"}));
    auto& passed = ObjectAt<LineObject>(page, 0);
    EXPECT_EQ(passed.Feldname, u"Bestanden");
    EXPECT_TRUE(passed.IsCheckbox);
    EXPECT_TRUE(passed.CheckBoxValue);
    EXPECT_FLOAT_EQ(passed.Dicke, 0.3f);
    EXPECT_FALSE(passed.Waagerecht);
    EXPECT_TRUE(passed.Hilfslinie);

    // A picture named by "#" lives in a folder beside the program; there is none here.
    auto& logo = ObjectAt<PictureObject>(page, 1);
    ASSERT_TRUE(logo.Bild);
    EXPECT_EQ(logo.Bild->Kind(), KindNone);
    EXPECT_FALSE(logo.Proportional);
    // With no picture found, the ratio keeps -1 and Proportional stays false.
    EXPECT_EQ(logo.AspectRatio, -1.0);
    EXPECT_EQ(logo.Width, 40.0);

    EXPECT_TRUE(ObjectAt<PPictureObject>(page, 2).Proportional);
    auto& barcode = ObjectAt<BarcodeObject>(page, 3);
    EXPECT_EQ(barcode.Inhalt, u"Zeile 1\r\nZeile 2");
    EXPECT_EQ(barcode.CodeArt, BarcodeQrH);

    auto& size = ObjectAt<StringObject>(page, 4);
    EXPECT_EQ(size.Content, u"Größe");
    // Files before DB2000 know neither strike width nor strike mode: an empty field gets a line.
    EXPECT_FLOAT_EQ(size.StrikeWidth, 0.2f);
    EXPECT_EQ(size.StrikeMode, StrikeLine);
    EXPECT_EQ(size.StrikeLength, -1.0);
    EXPECT_EQ(size.FontStyle, 3);
}

// Version 3 stores the selection query, the queries and sub-queries, and named tick boxes, but no
// macro.
TEST_F(FormFixtures, Version3HasDatabaseDefinitionsAndNamedTickBoxesButNoMacro) {
    LoadFixture("form-v3.zez");
    // The selection query is sent to the host here as well, just as in version 10.
    EXPECT_TRUE(Sent("DoSQL", "SELECT id FROM schueler"));
    ASSERT_EQ(document.Abfragen.size(), 1u);
    EXPECT_EQ(document.Abfragen[0].Variable, u"Schueler");
    ASSERT_EQ(document.UnterAbfragen.size(), 1u);
    EXPECT_EQ(document.UnterAbfragen[0].Aus, u"Note");
    // The first record follows the sub-queries directly.
    const ObjektListe& page = document.Page(1);
    EXPECT_EQ(Tags(&page), (Strings{"@Line", "@String", "@Text"}));
    auto& promoted = ObjectAt<LineObject>(page, 0);
    EXPECT_EQ(promoted.Feldname, u"Versetzt");
    EXPECT_TRUE(promoted.IsCheckbox);
    EXPECT_TRUE(promoted.CheckBoxValue);
    EXPECT_FLOAT_EQ(promoted.Dicke, 0.3f);
    EXPECT_TRUE(promoted.Waagerecht);
    EXPECT_TRUE(promoted.Rahmen);
    // Y is one of the last lines of the tick-box record. Its value of 250 shows that every line
    // before it was read at the right place.
    EXPECT_EQ(promoted.Y, 250.0);

    EXPECT_EQ(ObjectAt<StringObject>(page, 1).FontStyle, 1);
    auto& text = ObjectAt<TextObject>(page, 2);
    EXPECT_FLOAT_EQ(text.RuleWidth, 0.3f);
    EXPECT_TRUE(text.RuledLines);
    EXPECT_EQ(text.Alignment, AlignJustified);
    EXPECT_EQ(text.Height, 20.0);
}

// The header of each middle version: DB98a has no macro, DB2000 brings it (a text block of one
// stored line with bytes 2 and 1 for CR LF until DB2001b stores one line per text line), DB2001a
// the placeholder options; the field-resize line comes only with DB2009.
struct HeaderCase {
    // The fixture file name, loaded through LoadFixture. The name generator also uses it to name
    // the test.
    const char* Fixture;
    // An empty string means the fixture stores no selection query.
    std::u16string AuswahlAbfrage;
    std::u16string MacroSource;
    std::u16string PlatzhalterOptionen;
    std::u16string MacroSetting; // the parameter the macro sets to "ja" when the form is loaded
    // The number of top-level records expected on page 1; group members are not counted.
    size_t Records;
};

// Runs the same test body once for each HeaderCase, with the FormFixtures helpers available.
class FormHeaders : public FormFixtures, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(FormHeaders, HoldWhatTheirVersionStores) {
    const HeaderCase& c = GetParam();
    LoadFixture(c.Fixture);
    EXPECT_FALSE(document.DoFieldResize);
    EXPECT_EQ(document.AuswahlAbfrage, c.AuswahlAbfrage);
    EXPECT_EQ(document.MacroSource, c.MacroSource);
    EXPECT_EQ(document.PlatzhalterOptionen, c.PlatzhalterOptionen);
    // v3 has no macro, so an empty MacroSetting skips the parameter check.
    if (!c.MacroSetting.empty()) {
        EXPECT_EQ(Parameters().GetParameter(c.MacroSetting), u"ja");
    }
    // Every record is found after the header.
    EXPECT_EQ(Tags(document.PageIfAny(1)).size(), c.Records);
}

// Four cases, v3, v5, v6 and v8, which cover the header layouts between version 1 and version 9.
INSTANTIATE_TEST_SUITE_P(
    MiddleVersions, FormHeaders,
    ::testing::Values(HeaderCase{"form-v3.zez", u"SELECT id FROM schueler", u"", u"", u"", 3},
                      HeaderCase{"form-v5.zez", u"", u"setparameter 'Geladen', 'ja';", u"", u"Geladen", 2},
                      HeaderCase{"form-v6.zez", u"",
                                 u"setparameter 'Geladen', 'v6';\r\nsetparameter 'Zweite', 'ja';", u"",
                                 u"Zweite", 2},
                      HeaderCase{"form-v8.zez", u"",
                                 u"setparameter 'Geladen', 'v8';\r\nsetparameter 'Zeilen', 'ja';", u"Klasse",
                                 u"Zeilen", 2}),
    [](const auto& info) {
        // gtest needs test names made of letters, digits and underscores. "form-v3.zez" becomes
        // substr(6, 7 - 6), which is "3", giving "v3". "form-v10.zez" becomes substr(6, 8 - 6),
        // which is "10", giving "v10".
        std::string name = info.param.Fixture;
        return "v" + name.substr(6, name.find('.') - 6);
    });

// What the text line and the text block of each middle version hold: each version adds lines to
// their records, and a version without a line gives its default.
struct TextRecordCase {
    // The fixture file name, which also names the test through the generator.
    const char* Fixture;
    size_t First; // the text line; the text block follows it
    std::u16string Content;
    // Compared against StrikeLine, StrikeReplacementText and StrikeNone.
    int32_t StrikeMode;
    float StrikeWidth;
    double StrikeLength;
    std::u16string ReplacementText;
    bool ClipOverlong;
    double CharPitch;
    // A base line checked only to prove that the record's own lines were all read before it.
    double Width;
    std::u16string BlockContent;
    float BlockStrikeWidth;
    bool BlockClipOverlong;
};

// One run per TextRecordCase, each checking a text line and the text block right after it.
class FormTextRecords : public FormFixtures, public ::testing::WithParamInterface<TextRecordCase> {};

TEST_P(FormTextRecords, HoldTheFieldsTheirVersionStores) {
    const TextRecordCase& c = GetParam();
    LoadFixture(c.Fixture);
    // First counts only top-level records on page 1, and the text block is expected at First + 1.
    auto& line = ObjectAt<StringObject>(document.Page(1), c.First);
    EXPECT_EQ(line.Content, c.Content);
    EXPECT_EQ(line.StrikeMode, c.StrikeMode);
    EXPECT_FLOAT_EQ(line.StrikeWidth, c.StrikeWidth);
    EXPECT_EQ(line.StrikeLength, c.StrikeLength);
    EXPECT_EQ(line.ReplacementText, c.ReplacementText);
    EXPECT_EQ(line.ClipOverlong, c.ClipOverlong);
    EXPECT_EQ(line.CharPitch, c.CharPitch);
    // The base lines follow the record's own lines: read at the right place only when every
    // line before them was.
    EXPECT_EQ(line.Width, c.Width);
    // The block is read right after the line. A misread line count in the line's record would show
    // up as a wrong block here.
    auto& block = ObjectAt<TextObject>(document.Page(1), c.First + 1);
    EXPECT_EQ(block.Content, c.BlockContent);
    EXPECT_FLOAT_EQ(block.StrikeWidth, c.BlockStrikeWidth);
    EXPECT_EQ(block.ClipOverlong, c.BlockClipOverlong);
}

// DB98a knows no strike settings; DB2000 brings the strike width of both; DB2001 the strike mode
// with a second width that replaces the first, the length, the replacement text (Windows-1252)
// and clipping; DB2001b the character pitch, and text blocks of one stored line per text line
// whose trailing blanks are dropped (older ones store bytes 2 and 1 for CR LF in one line).
INSTANTIATE_TEST_SUITE_P(
    MiddleVersions, FormTextRecords,
    ::testing::Values(TextRecordCase{"form-v3.zez", 1, u"Größe", StrikeLine, 0.2f, -1, u"", false, 0, 40,
                                     u"Zeile eins\r\nZeile zwei", 0.2f, false},
                      TextRecordCase{"form-v5.zez", 0, u"Klasse", StrikeLine, 0.5f, -1, u"", false, 0, 30,
                                     u"Bemerkung\r\nzweite Zeile", 0.4f, false},
                      TextRecordCase{"form-v6.zez", 0, u"Wahlfach", StrikeReplacementText, 0.6f, 15,
                                     u"entfällt", true, 0, 50, u"Zeugnisbemerkung", 0.5f, true},
                      TextRecordCase{"form-v8.zez", 0, u"Gesperrt", StrikeNone, 0.2f, -1, u"", false, 3.5, 60,
                                     u"Erste Zeile\r\nZweite Zeile", 0.2f, false}),
    [](const auto& info) {
        // Uses the same naming as the header cases, so the v3 to v8 tests line up across both
        // suites.
        std::string name = info.param.Fixture;
        return "v" + name.substr(6, name.find('.') - 6);
    });

// Version 1 puts the records directly after the grid flags: no field resize, no database
// definitions, no macro, no placeholder options.
TEST_F(FormFixtures, Version1HasTheGridFlagsFollowedDirectlyByTheRecords) {
    LoadFixture("form-v1.zez");
    EXPECT_EQ(document.BackgroundFile, "scan.bmp");
    EXPECT_EQ(document.BackgroundDpiX, 200);
    EXPECT_EQ(document.OffsetX, 1.5);
    EXPECT_EQ(document.OffsetY, 2.0);
    EXPECT_EQ(document.GridX, 2.0);
    EXPECT_TRUE(document.ShowGrid);
    EXPECT_TRUE(document.SnapToGrid);
    EXPECT_FALSE(document.DoFieldResize);
    EXPECT_TRUE(document.Abfragen.empty());
    EXPECT_TRUE(document.MacroSource.empty());
    EXPECT_TRUE(document.PlatzhalterOptionen.empty());

    const ObjektListe& page = document.Page(1);
    EXPECT_EQ(Tags(&page), (Strings{"@String", "@Line", "@Text", "@Tabelle", "@Group"}));
    auto& pupil = ObjectAt<StringObject>(page, 0);
    EXPECT_EQ(pupil.Content, u"Schüler");
    EXPECT_EQ(pupil.StrikeMode, StrikeLine);
    EXPECT_EQ(pupil.FontStyle, 1);
    EXPECT_EQ(pupil.Width, 40.0);

    auto& lines = ObjectAt<LineObject>(page, 1);
    EXPECT_TRUE(lines.Feldname.empty());
    EXPECT_FALSE(lines.IsCheckbox);
    EXPECT_FLOAT_EQ(lines.Dicke, 0.4f);
    EXPECT_TRUE(lines.Wiederholung);
    EXPECT_EQ(lines.Wdh, 8.0);
    EXPECT_EQ(lines.Height, 40.0);

    auto& text = ObjectAt<TextObject>(page, 2);
    // A lone line feed in a version-1 text block is kept as it is on load. The upgrade test counts
    // on this.
    EXPECT_EQ(text.Content, u"Erste\nZweite");
    EXPECT_FLOAT_EQ(text.StrikeWidth, 0.2f);
    EXPECT_FALSE(text.ClipOverlong);
    EXPECT_EQ(text.LineSpacing, -1.0);

    auto& table = ObjectAt<TabObject>(page, 3);
    // Version-1 tables store no table name, so the name reads empty.
    EXPECT_TRUE(table.TabellenName.empty());
    EXPECT_TRUE(table.ZeilenGesamtsumme);
    EXPECT_TRUE(table.SpaltenGesamtsumme);
    EXPECT_EQ(table.Zeilen[0], u"klasse='5a'");
    EXPECT_EQ(table.Spalten[0], u"geschlecht='w'");

    auto& group = ObjectAt<GroupObject>(page, 4);
    EXPECT_FALSE(group.IstKopf);
    EXPECT_FALSE(group.IstFuss);
    auto& member = ObjectAt<StringObject>(group.Mitglieder, 0);
    EXPECT_EQ(member.Content, u"im Block");
    // A group member's X and Y are the values checked from its own record.
    EXPECT_EQ(member.X, 5.0);
    EXPECT_EQ(member.Y, 2.0);
}

// The file bytes are loaded from a string and saved again. Any change in a field's formatting, its
// line ends or the order of its lines makes the two differ.
TEST_F(FormFixtures, Version11IsWrittenBackByteForByte) {
    const std::string original = ReadFileBytes(FixturePath("form-v11.zez"));
    Load(original);
    EXPECT_EQ(Save(), original);
}

struct UpgradeCase {
    // The fixture file name, which also names the test.
    const char* Fixture;
    // A text of the original that a save writes differently, and how it comes back.
    const char* Written;
    // What Written becomes after one save and reload. Both are empty when the second save must
    // equal the first exactly.
    const char* ReadBack;
};

class FormUpgrade : public FormFixtures, public ::testing::WithParamInterface<UpgradeCase> {};

// The test loads an old fixture, records each page's object count, saves, and checks for the
// version-11 tag. It then reloads and compares the counts. A second save must equal the first,
// apart from the one expected text change.
TEST_P(FormUpgrade, IsSavedAsVersion11AndReadsBackUnchanged) {
    const UpgradeCase& c = GetParam();
    LoadFixture(c.Fixture);
    // Count covers only a page's top-level records, and empty pages are included as zero.
    std::vector<size_t> counts;
    for (int p = 1; p <= document.PageCount; ++p)
        counts.push_back(document.Page(p).Count());

    std::string saved = Save();
    // Every save, whatever version was loaded, starts with the version-11 tag line "DB2014"
    // followed by CR LF.
    EXPECT_EQ(saved.substr(0, 8), "DB2014\r\n");
    // This reload goes through Load rather than LoadFixture, so no message-box check applies to
    // it.
    Load(saved);
    std::vector<size_t> reloaded;
    for (int p = 1; p <= document.PageCount; ++p)
        reloaded.push_back(document.Page(p).Count());
    EXPECT_EQ(reloaded, counts);

    std::string expected = saved;
    // An empty Written string means no difference is expected, so expected stays equal to saved.
    if (*c.Written) {
        const size_t at = expected.find(c.Written);
        // Stops before replace could be called with npos.
        ASSERT_NE(at, std::string::npos);
        // Only the first match is replaced. For v1, the first save holds "Erste\nZweite"; the
        // reload turns it into "Erste\r\nZweite", which the second save then writes.
        expected.replace(at, std::string(c.Written).size(), c.ReadBack);
    }
    EXPECT_EQ(Save(), expected);
}

// A lone line feed of an old text block is written as it is and comes back as the CR LF that
// every text line of a newer file ends with.
INSTANTIATE_TEST_SUITE_P(
    OldVersions, FormUpgrade,
    ::testing::Values(UpgradeCase{"form-v1.zez", "Erste\nZweite", "Erste\r\nZweite"},
                      UpgradeCase{"form-v3.zez", "", ""}, UpgradeCase{"form-v4.zez", "", ""},
                      UpgradeCase{"form-v5.zez", "", ""}, UpgradeCase{"form-v6.zez", "", ""},
                      UpgradeCase{"form-v7.zez", "", ""}, UpgradeCase{"form-v8.zez", "", ""},
                      UpgradeCase{"form-v9.zez", "", ""}, UpgradeCase{"form-v10.zez", "", ""}),
    [](const auto& info) {
        // Uses the same naming as the other suites, so that "v10" is built from two digits.
        std::string name = info.param.Fixture;
        return "v" + name.substr(6, name.find('.') - 6);
    });

// The saved file holds the version-10 text as UTF-8. The escaped bytes are the UTF-8 forms of the
// euro sign, ü and Ä from the text checked in the version-10 test.
TEST_F(FormFixtures, UpgradedWindows1252TextIsWrittenAsUtf8) {
    LoadFixture("form-v10.zez");
    const std::string saved = Save();
    EXPECT_NE(saved.find("Preis: 5 \xE2\x82\xAC f\xC3\xBCr \xC3\x84pfel\r\n"), std::string::npos);
    // The field-resize line is written TRUE, and the selection query follows it on the next line.
    EXPECT_NE(saved.find("\r\nTRUE\r\nSELECT id FROM schueler\r\n"), std::string::npos)
        << "the field resize flag precedes the selection query";
}

// In the version-7 fixture, page 2 is empty. Its start marker is followed straight by the marker
// for page 3, whose first record is @InputString.
TEST_F(FormFixtures, AnEmptyPageIsWrittenAsTwoMarkersInARow) {
    LoadFixture("form-v7.zez");
    const std::string saved = Save();
    EXPECT_NE(saved.find("\r\n0\r\n@Seite\r\n@Seite\r\n@InputString\r\n"), std::string::npos);
    // The search starts at the first @InputString, on the last page. No marker may follow from
    // there on, because no marker closes the last page.
    EXPECT_EQ(saved.find("@Seite", saved.find("@InputString")), std::string::npos)
        << "no marker after the last page";
}

// Version 9 stores no field-resize line, so its first save has to write one.
TEST_F(FormFixtures, Version9GetsAFieldResizeLineOnItsFirstSave) {
    LoadFixture("form-v9.zez");
    // The adjacent literals join, so "1." followed by "0" reads "1.0". The third FALSE is the
    // added field-resize line, because DoFieldResize stayed false. An empty selection query and a
    // query count of 0 come after it.
    const std::string header = "DB2014\r\n\r\n300\r\n300\r\n0.0\r\n0.0\r\n1\r\n0\r\n1.0\r\n1."
                               "0\r\nFALSE\r\nFALSE\r\nFALSE\r\n\r\n0\r\n";
    // Only the header prefix is compared, so the records after it may differ in length.
    EXPECT_EQ(Save().substr(0, header.size()), header);
}

} // namespace
} // namespace brimvale
