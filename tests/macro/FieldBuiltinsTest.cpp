/*
 * Tests the builtins that read and write form fields from a macro. GetFeld and SetFeld work on
 * single fields; GetTab, SetTab, GetTabLines and GetTabCols work on table cells; ColSum and
 * LineSum add up cell ranges. The FieldBuiltins fixture fills a two-page document with a tick box,
 * a one-line and a multi-line input field, a three-by-two table and an unnamed field. It keeps raw
 * pointers so tests can check contents after RunForm. Failed lookups are checked through the hints
 * written to the host log, and writes through the MacroChanged flag.
 */
#include "macro/MacroState.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "MacroTesting.h"

namespace brimvale::testing {
namespace {

class FieldBuiltins : public FormMacroTest {
  protected:
    // Each object is handed to a page with std::move, so each raw pointer is taken before the move
    // or from the reference that Add returns.
    FieldBuiltins() {
        auto box = std::make_unique<LineObject>(10, 10);
        box->Feldname = u"Haken";
        box->IsCheckbox = true;
        box->CheckBoxValue = true;
        haken = box.get();
        document.Page(1).Add(std::move(box));
        name = static_cast<InputStringObject*>(
            &document.Page(1).Add(std::make_unique<InputStringObject>(u"Eingabe", u"Name", 0, 0)));
        bemerkung = static_cast<InputTextObject*>(
            &document.Page(2).Add(std::make_unique<InputTextObject>(u"Text", u"Bemerkung", 0, 0)));
        auto table = std::make_unique<InputTabObject>(u"Noten", 0, 0);
        table->Zeilenzahl = 3;
        table->SpaltenZahl = 2;
        noten = table.get();
        document.Page(2).Add(std::move(table));
        document.Page(2).Add(std::make_unique<InputStringObject>(u"ohne Namen", u"", 0, 0));
    }

    // Hints reach the host log with a fixed prefix, and the match is against the whole line.
    bool HasHint(const std::string& hint) const {
        return std::find(host.Log.begin(), host.Log.end(), "Brimvale: Hinweis: " + hint) != host.Log.end();
    }

    LineObject* haken = nullptr;
    InputStringObject* name = nullptr;
    InputTextObject* bemerkung = nullptr;
    InputTabObject* noten = nullptr;
};

// Names match in any case. The tick box reads as Int(1) and the input fields as their text, while
// an unknown name gives the empty text and a hint.
TEST_F(FieldBuiltins, GetFeldReadsTickBoxesAndInputFieldsByNameInAnyCase) {
    EXPECT_TRUE(
        RunForm(u"var a, b, c, d; a := GetFeld('haken'); b := getfeld('NAME'); c := GetFeld('Bemerkung');"
                u"d := GetFeld('unbekannt');"));
    EXPECT_TRUE(SameWert(FormVariable(u"A"), Int(1)));
    EXPECT_TRUE(SameWert(FormVariable(u"B"), Text(u"Eingabe")));
    EXPECT_TRUE(SameWert(FormVariable(u"C"), Text(u"Text")));
    EXPECT_TRUE(SameWert(FormVariable(u"D"), Text(u"")));
    EXPECT_TRUE(HasHint("Datenfeld nicht definiert: \"unbekannt\""));
}

TEST_F(FieldBuiltins, GetFeldOfATableIsAHintAndGivesTheEmptyText) {
    RunForm(u"var t; t := GetFeld('Noten');");
    EXPECT_TRUE(SameWert(FormVariable(u"T"), Text(u"")));
    EXPECT_TRUE(HasHint("Datenfeld kann nicht ausgelesen werden: \"Noten\""));
}

// 'abc' is false as a condition, so the tick box is cleared, and the number 12 is stored as the
// text 12; the later 2 ticks the box again.
TEST_F(FieldBuiltins, SetFeldChangesTheFieldAndMarksTheChange) {
    EXPECT_TRUE(RunForm(u"SetFeld 'Haken', 'abc'; SetFeld 'Name', 'neu'; SetFeld 'bemerkung', 12;"));
    EXPECT_FALSE(haken->CheckBoxValue);
    EXPECT_EQ(name->Content, u"neu");
    EXPECT_EQ(bemerkung->Content, u"12");
    EXPECT_TRUE(MacroLanguage().MacroChanged);

    RunForm(u"SetFeld 'Haken', 2;");
    EXPECT_TRUE(haken->CheckBoxValue);
}

// Neither call changes a field, so MacroChanged stays false, and each call leaves a hint.
TEST_F(FieldBuiltins, SetFeldOnTheWrongKindChangesNothing) {
    RunForm(u"SetFeld 'Noten', 1; SetFeld 'fehlt', 1;");
    EXPECT_FALSE(MacroLanguage().MacroChanged);
    EXPECT_TRUE(HasHint("Datenfeld kann nicht ge\xC3\xA4ndert werden: \"Noten\""));
    EXPECT_TRUE(HasHint("Datenfeld nicht definiert: \"fehlt\""));
}

// The field added later on page 2 takes the same name with different case, and it shadows the
// fixture's field.
TEST_F(FieldBuiltins, OfTwoFieldsWithOneNameTheLaterIsFound) {
    document.Page(2).Add(std::make_unique<InputStringObject>(u"zweiter", u"NAME", 0, 0));
    RunForm(u"var b; b := GetFeld('Name');");
    EXPECT_TRUE(SameWert(FormVariable(u"B"), Text(u"zweiter")));
}

// Objects of another document (the designer's clipboard) register their names too, later than
// the form's own, but only the objects of the form being run answer.
TEST_F(FieldBuiltins, ObjectsOfAnotherDocumentDoNotAnswer) {
    ZeugnisFormular& clipboard = ClipboardDocument();
    clipboard.Page(1).Add(std::make_unique<InputStringObject>(u"kopiert", u"Name", 0, 0));
    auto copy = std::make_unique<LineObject>(0, 0);
    copy->Feldname = u"Haken";
    copy->IsCheckbox = true;
    LineObject& copiedBox = static_cast<LineObject&>(clipboard.Page(1).Add(std::move(copy)));
    // 0 > 1 is 0, so the form's box, which started ticked, is cleared, while the copied box must
    // stay as it was.
    RunForm(u"var b; b := GetFeld('Name'); SetFeld 'Haken', 0 > 1;");
    EXPECT_TRUE(SameWert(FormVariable(u"B"), Text(u"Eingabe")));
    EXPECT_FALSE(haken->CheckBoxValue);
    EXPECT_FALSE(copiedBox.CheckBoxValue);
    // Empties the clipboard document that this test filled.
    clipboard.Clear();
}

TEST_F(FieldBuiltins, TablesAreReadAndWrittenCellByCell) {
    // The padding around '  2,5 ' is trimmed, and writing the empty text to cell 3, 1 creates
    // nothing, so one cell exists. Out-of-range cells and non-tables read as empty, and SetTab
    // leaves MacroChanged false.
    EXPECT_TRUE(RunForm(u"var z, s, a, b, c; SetTab 'Noten', 1, 2, '  2,5 '; SetTab 'Noten', 3, 1, '';"
                        u"z := GetTabLines('noten'); s := GetTabCols('Noten'); a := GetTab('Noten', 1, 2);"
                        u"b := GetTab('Noten', 9, 9); c := GetTab('Haken', 1, 1);"));
    EXPECT_EQ(noten->GetCell(1, 2), u"2,5");
    EXPECT_EQ(noten->Zellen.size(), 1u); // an empty text creates no cell
    EXPECT_TRUE(SameWert(FormVariable(u"Z"), Int(3)));
    EXPECT_TRUE(SameWert(FormVariable(u"S"), Int(2)));
    EXPECT_TRUE(SameWert(FormVariable(u"A"), Text(u"2,5")));
    EXPECT_TRUE(SameWert(FormVariable(u"B"), Text(u"")));
    EXPECT_TRUE(SameWert(FormVariable(u"C"), Text(u"")));
    EXPECT_TRUE(HasHint("Datenfeld ist keine Tabelle: \"Haken\""));
    EXPECT_FALSE(MacroLanguage().MacroChanged);
}

TEST_F(FieldBuiltins, ATableOfMoreThanFiftyLinesAnswersEveryLine) {
    noten->Zeilenzahl = 60;
    noten->SetCell(60, 2, u"4");
    EXPECT_TRUE(RunForm(u"var z, a; SetTab 'Noten', 55, 1, 'x'; z := GetTabLines('Noten');"
                        u"a := GetTab('Noten', 60, 2);"));
    EXPECT_TRUE(SameWert(FormVariable(u"Z"), Int(60)));
    EXPECT_TRUE(SameWert(FormVariable(u"A"), Text(u"4")));
    EXPECT_EQ(noten->GetCell(55, 1), u"x");
}

// Both builtins evaluate their arguments from last to first: GetTab runs spalte then zeile, and
// SetTab runs text, spalte, zeile.
TEST_F(FieldBuiltins, TableArgumentsAreEvaluatedFromTheBack) {
    host.Fallback = [](const Request&) {
        Exchange().MacroResultText = u"1";
        return true;
    };
    RunForm(u"var x; x := GetTab('Noten', ODBC_Query('zeile'), ODBC_Query('spalte'));"
            u"SetTab 'Noten', ODBC_Query('zeile'), ODBC_Query('spalte'), ODBC_Query('text');");
    std::vector<std::string> order;
    for (const auto& request : host.Requests)
        order.push_back(request.Argument);
    EXPECT_EQ(order, (std::vector<std::string>{"spalte", "zeile", "text", "spalte", "zeile"}));
}

TEST_F(FieldBuiltins, SumsCountTheNumericCellsOfARange) {
    noten->SetCell(1, 1, u"4");
    noten->SetCell(1, 2, u"1.5");
    noten->SetCell(2, 2, u"abc");
    noten->SetCell(3, 2, u" 2");
    noten->SetCell(4, 2, u"1,5");
    noten->SetCell(5, 2, u"10");
    // A later entry for a cell is shadowed by the first, as GetCell sees it.
    noten->Zellen.push_back({1, 2, u"100"});
    RunForm(u"var a, b, c, d, e, f; a := ColSum('Noten', 2, 1, 5); b := ColSum('Noten', 2, 1, 3);"
            u"c := ColSum('Noten', 2, 3, 1); d := ColSum('Noten', 2, -2147483647 - 1, 2147483647);"
            u"e := LineSum('Noten', 1, 1, 2); f := LineSum('Haken', 1, 1, 2);");
    EXPECT_TRUE(SameWert(FormVariable(u"A"), Real(13.5)));
    EXPECT_TRUE(SameWert(FormVariable(u"B"), Real(3.5)));
    EXPECT_TRUE(SameWert(FormVariable(u"C"), Real(0)));
    EXPECT_TRUE(SameWert(FormVariable(u"D"), Real(13.5)));
    EXPECT_TRUE(SameWert(FormVariable(u"E"), Real(5.5)));
    EXPECT_TRUE(SameWert(FormVariable(u"F"), Real(0)));
}

} // namespace
} // namespace brimvale::testing
