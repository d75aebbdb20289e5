/*
 * Tests the three table dialogs: the database table, the variable table of placeholder templates,
 * and the input table with its cells. Each fixture fills a table object and builds the dialog on
 * it. Tests then edit fields by name, where grid rows are named like Spalten.1 and counted from
 * one, and call Confirm. Confirm either returns nullopt after writing the object and the module
 * defaults, or returns the field to focus after an error box. The database table's Confirm sends
 * DoSQL and Query requests to the fake host; Answer scripts particular requests and Fallback
 * decides the rest. On a failure the object is left untouched and the dialog stays open with what
 * was typed.
 */
#include "designer/TInputTabObjectDialog.h"
#include "designer/TTabObjectDialog.h"
#include "designer/TVarTabObjectDialog.h"

#include "designer/dialogs/DialogTesting.h"
#include "drawing/OutputModule.h"
#include "objects/InputTabObject.h"
#include "objects/TabObject.h"
#include "objects/pTabObject.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace brimvale {
namespace {

// A "Query" answer: the fields separated as the host separates them.
std::string QueryAnswer(std::initializer_list<std::string> fields) {
    // The separator goes only between fields, never before the first or after the last: {"a","b"}
    // becomes a, separator, b.
    std::string text;
    for (const auto& field : fields) {
        if (!text.empty()) text += '\x01';
        text += field;
    }
    return text;
}

class TabObjectDialogTest : public testing::DialogTest {
  protected:
    TabObjectDialogTest() {
        // Two columns and three rows. Only row 3 has a condition, so rows 1 and 2 start blank.
        table.SpaltenZahl = 2;
        table.Zeilenzahl = 3;
        table.Tabelle = u"schueler";
        table.Abfrage = u"jahr=2020";
        table.TabellenName = u"T";
        table.SpaltenTitel = true;
        table.Spalten[0] = u"sex='m'";
        table.Spalten[1] = u"sex='w'";
        table.Zeilen[2] = u"@AVG(note)";
        table.Alignment = AlignRight;
        // Every cell query of the validation succeeds unless a test says otherwise.
        host.Fallback = [this](const testing::Request& request) {
            return request.Command != "DoSQL" || sqlWorks;
        };
    }

    TabObject table{0, 0};
    // The fallback reads this at every request, so changing it mid-test affects the next Confirm.
    bool sqlWorks = true;
};

TEST_F(TabObjectDialogTest, ShowsTheTableWithAGridRowPerCondition) {
    TTabObjectDialog dialog(table);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Tabelle");
    EXPECT_EQ(dialog.Field("SpaltenZahl").Text, u"2");
    EXPECT_EQ(dialog.Field("Zeilenzahl").Text, u"3");
    EXPECT_EQ(dialog.Field("Tabelle").Text, u"schueler");
    // The fixture never sets Auswertung, yet COUNT(*) is shown.
    EXPECT_EQ(dialog.Field("Auswertung").Text, u"COUNT(*)");
    EXPECT_EQ(dialog.Field("TabellenName").Text, u"T");
    EXPECT_TRUE(dialog.Field("SpaltenTitel").Checked);
    EXPECT_EQ(dialog.Field("SpaltenTitel").Label, u"Titel");
    EXPECT_EQ(dialog.Field("SpaltenGesamtsumme").Label, u"Summe");
    // Grid rows are labelled with a space, the number and a dot, and there is one row per count:
    // Spalten.3 and Zeilen.4 do not exist for the counts 2 and 3.
    EXPECT_EQ(dialog.Field("Spalten.1").Label, u" 1.");
    EXPECT_EQ(dialog.Field("Spalten.2").Text, u"sex='w'");
    EXPECT_FALSE(dialog.HasField("Spalten.3"));
    EXPECT_EQ(dialog.Field("Zeilen.3").Label, u" 3.");
    EXPECT_EQ(dialog.Field("Zeilen.3").Text, u"@AVG(note)");
    EXPECT_FALSE(dialog.HasField("Zeilen.4"));
    EXPECT_EQ(dialog.Field("Schrift").Kind, FieldKind::Font);
}

TEST_F(TabObjectDialogTest, ACountBelowOneIsShownAsOne) {
    table.SpaltenZahl = 0;
    TTabObjectDialog dialog(table);
    // A column count of 0 is shown as 1 and gets one grid row.
    EXPECT_EQ(dialog.Field("SpaltenZahl").Text, u"1");
    EXPECT_TRUE(dialog.HasField("Spalten.1"));
    EXPECT_EQ(table.SpaltenZahl, 0); // the object changes only on OK
}

TEST_F(TabObjectDialogTest, OkTakesTrimmedTextsCountsAndConditionsAndHandsTheFontOn) {
    TTabObjectDialog dialog(table);
    dialog.Field("Tabelle").Text = u"  schueler s ";
    dialog.Field("Auswertung").Text = u" SUM(note)";
    // The unreadable count keeps the old 2, while a row count of 5 adds rows 4 and 5 to the table.
    dialog.Field("SpaltenZahl").Text = u"viele";
    dialog.Field("Zeilenzahl").Text = u"5";
    dialog.Field("Spalten.1").Text = u"sex='d'";
    dialog.Field("Zeilen.1").Text = u"klasse='5a'";
    dialog.Field("ZeilenGesamtsumme").Checked = true;
    dialog.Field("Schrift").Font = FontInfo{u"Courier", 8, 1, 0xff};
    table.Zeilen[3] = u"alt"; // row 4 was not in the grid: it starts empty
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(table.Tabelle, u"schueler s");
    EXPECT_EQ(table.Auswertung, u"SUM(note)");
    EXPECT_EQ(table.SpaltenZahl, 2);
    EXPECT_EQ(table.Zeilenzahl, 5);
    EXPECT_EQ(table.Spalten[0], u"sex='d'");
    EXPECT_EQ(table.Zeilen[0], u"klasse='5a'");
    // Row 3 was shown in the grid and left unchanged, so its condition survives.
    EXPECT_EQ(table.Zeilen[2], u"@AVG(note)");
    EXPECT_TRUE(table.Zeilen[3].empty());
    EXPECT_TRUE(table.ZeilenGesamtsumme);
    EXPECT_EQ(table.FontName, u"Courier");
    const ObjectModule& module = Objects();
    EXPECT_EQ(module.DefaultFontName, u"Courier");
    EXPECT_DOUBLE_EQ(module.DefaultFontSize, 8);
    EXPECT_EQ(module.DefaultAlignment, AlignRight);
    // OK validated the table with at least one DoSQL request.
    EXPECT_GT(host.Count("DoSQL"), 0u);
}

struct CountCase {
    std::u16string Typed;
    int32_t Expected;
};

TEST_F(TabObjectDialogTest, CountsStayWithinOneToFifty) {
    // Counts are clamped to 1..50: 0 and -4 give 1, and 51 gives 50. "7,5" is not read as a count,
    // so the old 2 stays.
    const CountCase cases[] = {{u"0", 1}, {u"-4", 1}, {u"50", 50}, {u"51", 50}, {u"7", 7}, {u"7,5", 2}};
    for (const auto& c : cases) {
        TabObject copy(0, 0);
        copy.Assign(table);
        TTabObjectDialog dialog(copy);
        dialog.Field("SpaltenZahl").Text = c.Typed;
        ASSERT_EQ(dialog.Confirm(), std::nullopt);
        EXPECT_EQ(copy.SpaltenZahl, c.Expected) << ::testing::PrintToString(c.Typed);
    }
}

TEST_F(TabObjectDialogTest, AutomaticColumnsAreDerivedOnOk) {
    // The query is built from the trimmed AutoSpalten field, the table and its condition, ordered
    // by that field. The answer's values 5a and 5b become quoted column conditions.
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler WHERE jahr=2020 ORDER BY klasse",
                QueryAnswer({"2", "1", "1", "5a", "5b"}));
    TTabObjectDialog dialog(table);
    dialog.Field("AutoSpalten").Text = u" klasse ";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(table.AutoSpalten, u"klasse");
    EXPECT_EQ(table.Spalten[0], u"'5a'");
    EXPECT_EQ(table.Spalten[1], u"'5b'");
}

TEST_F(TabObjectDialogTest, AFailingQueryShowsTheDatabaseErrorAndKeepsTheOldTable) {
    // DoSQL now fails, and the database's error text becomes the error box.
    sqlWorks = false;
    Parameters().DatabaseErrorText = u"no such table: schuler";
    TTabObjectDialog dialog(table);
    dialog.Field("Tabelle").Text = u"schuler";
    dialog.Field("Zeilenzahl").Text = u"9";
    dialog.Field("Schrift").Font.Name = u"Courier";
    // Focus goes to Tabelle, and nothing is written: not the table, the row count or the font, and
    // not the default font either.
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("Tabelle"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"no such table: schuler"});
    EXPECT_EQ(table.Tabelle, u"schueler");
    EXPECT_EQ(table.Zeilenzahl, 3);
    EXPECT_EQ(table.FontName, u"Arial");
    EXPECT_EQ(Objects().DefaultFontName, u"Arial");

    // The dialog is still open with what was typed; the next OK that works takes it.
    sqlWorks = true;
    // The dialog kept the typed text, so the second Confirm, with DoSQL working again, writes it.
    EXPECT_EQ(dialog.Field("Tabelle").Text, u"schuler");
    EXPECT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(table.Tabelle, u"schuler");
    EXPECT_EQ(table.Zeilenzahl, 9);
}

TEST_F(TabObjectDialogTest, AFailingDerivationWithoutADatabaseErrorTextSaysSo) {
    Parameters().DatabaseErrorText.clear();
    // The Query for AutoZeilen has no scripted answer and the derivation fails. With the error
    // text cleared, the box shows a fixed message and focuses Tabelle.
    TTabObjectDialog dialog(table);
    dialog.Field("AutoZeilen").Text = u"klasse";
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("Tabelle"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Die Abfrage der Tabelle ist fehlgeschlagen."});
    // Neither the AutoZeilen text nor new rows are written, and the old row 3 condition remains.
    EXPECT_TRUE(table.AutoZeilen.empty());
    EXPECT_EQ(table.Zeilen[2], u"@AVG(note)");
}

TEST_F(TabObjectDialogTest, CancelChangesNothing) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Tabelle").Text = u"andere";
        return false;
    });
    EXPECT_FALSE(table.EditProperties(MeasureOutput()));
    EXPECT_EQ(table.Tabelle, u"schueler");
    // Cancel sends no DoSQL at all; validation runs only on OK.
    EXPECT_EQ(host.Count("DoSQL"), 0u);
}

class VarTabObjectDialogTest : public testing::DialogTest {
  protected:
    VarTabObjectDialogTest() {
        // N# in group Noten makes the template <N#1#2> a known placeholder once the variables are
        // put into it.
        Parameters().AddField(u"Noten", 1, u"N#", u"");
        table.RowCount = 2;
        table.ColCount = 2;
        table.RowVars[0] = u"3";
        table.RowVars[1] = u"4";
        table.ColVars[0] = u"1";
        table.ColVars[1] = u"2";
        table.ColWidths[0] = 30;
        table.CellText = u"<N#1#2>";
        // Alignment 3 is the fourth choice, bündig, which only this dialog offers.
        table.TableAlignment = 3;
    }

    pTabObject table{0, 0};
};

TEST_F(VarTabObjectDialogTest, ShowsTemplatesVariablesAndWidths) {
    TVarTabObjectDialog dialog(table);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Tabelle");
    EXPECT_EQ(dialog.Field("Ausrichtung").Choices,
              (std::vector<std::u16string>{u"linksbündig", u"rechtsbündig", u"zentriert", u"bündig"}));
    EXPECT_EQ(dialog.Field("Ausrichtung").Index, 3);
    EXPECT_EQ(dialog.Field("Platzhalter").Text, u"<N#1#2>");
    EXPECT_EQ(dialog.Field("Spalten.2").Text, u"2");
    EXPECT_EQ(dialog.Field("SpaltenBreiten.1").Text, u"30.0");
    // Column 2 has no width set and shows 0.0.
    EXPECT_EQ(dialog.Field("SpaltenBreiten.2").Text, u"0.0");
    EXPECT_EQ(dialog.Field("Zeilen.2").Text, u"4");
    EXPECT_EQ(dialog.Field("Zeilen").Label, u"Zeilen-Variablen (#1)");
    EXPECT_EQ(dialog.Field("Spalten").Label, u"Spalten-Variablen (#2)");
    EXPECT_EQ(dialog.Field("SpaltenBreiten").Label, u"Spaltenbreiten (%)");
    EXPECT_TRUE(dialog.Field("TabellenName").Text.empty());
}

TEST_F(VarTabObjectDialogTest, OkTakesTrimmedTemplatesAndVariablesAndClearsWhatTheGridsDidNotShow) {
    // Row variable 3 and width 3 lie outside the 2×2 grids the dialog shows. Raising both counts
    // to 3 adds them as empty rows, so OK clears them.
    table.RowVars[2] = u"alt";
    table.ColWidths[2] = 9;
    // The new variables are empty, so the template becomes <N>; this field makes that check pass.
    Parameters().AddField(u"Noten", 1, u"N", u""); // the cells of the new, empty variables
    TVarTabObjectDialog dialog(table);
    dialog.Field("Platzhalter").Text = u" <N#1#2> ";
    dialog.Field("Zeilen.1").Text = u" 7 ";
    dialog.Field("SpaltenBreiten.2").Text = u"40,5";
    // An unreadable width keeps the old 30, while "40,5" reads as 40.5.
    dialog.Field("SpaltenBreiten.1").Text = u"breit";
    dialog.Field("Zeilenzahl").Text = u"3";
    dialog.Field("SpaltenZahl").Text = u"3";
    dialog.Field("Ausrichtung").Index = 1;
    ASSERT_EQ(dialog.Confirm(), std::nullopt) << ::testing::PrintToString(Errors());
    EXPECT_EQ(table.CellText, u"<N#1#2>");
    EXPECT_EQ(table.RowVars[0], u"7");
    EXPECT_TRUE(table.RowVars[2].empty());
    EXPECT_DOUBLE_EQ(table.ColWidths[0], 30);
    EXPECT_DOUBLE_EQ(table.ColWidths[1], 40.5);
    EXPECT_DOUBLE_EQ(table.ColWidths[2], 0);
    EXPECT_EQ(table.RowCount, 3);
    EXPECT_EQ(table.TableAlignment, 1);
    // The table alignment also becomes the default for new objects.
    EXPECT_EQ(Objects().DefaultAlignment, 1);
}

TEST_F(VarTabObjectDialogTest, AWrongTemplateIsShownAndTheTableKeepsItsValues) {
    TVarTabObjectDialog dialog(table);
    dialog.Field("Platzhalter").Text = u"<M#1#2>";
    dialog.Field("Zeilen.1").Text = u"Z";
    // Each row and column variable is put into the template for the check. With row 1 = Z and
    // column 1 = 1, <M#1#2> becomes MZ1, which is unknown and is named in the box.
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("Platzhalter"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Fehlerhafter Platzhalter: \"MZ1\""});
    EXPECT_EQ(table.CellText, u"<N#1#2>");
    EXPECT_EQ(table.RowVars[0], u"3");
    // The refusal left the default alignment at 0.
    EXPECT_EQ(Objects().DefaultAlignment, 0);
}

TEST_F(VarTabObjectDialogTest, CancelChangesNothing) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Zeilen.1").Text = u"Q";
        return false;
    });
    EXPECT_FALSE(table.EditProperties(MeasureOutput()));
    EXPECT_EQ(table.RowVars[0], u"3");
}

class InputTabObjectDialogTest : public testing::DialogTest {
  protected:
    InputTabObjectDialogTest() {
        table.Zeilenzahl = 2;
        table.SpaltenZahl = 2;
        table.SpaltenBreiten[0] = 40;
        table.SpaltenBreiten[1] = 60;
        table.SetCell(2, 1, u"b1");
    }

    InputTabObject table{u"Noten", 0, 0};
};

TEST_F(InputTabObjectDialogTest, ShowsCountsNameWidthsAndCells) {
    TInputTabObjectDialog dialog(table);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Eigabetabelle");
    EXPECT_EQ(dialog.Field("Feldname").Text, u"Noten");
    EXPECT_EQ(dialog.Field("Feldname").Label, u"Feldname:");
    EXPECT_EQ(dialog.Field("SpaltenZahl").Label, u"Spaltenzahl:");
    EXPECT_EQ(dialog.Field("Zeilenzahl").Text, u"2");
    EXPECT_EQ(dialog.Field("SpaltenBreiten").Label, u"Spaltenbreiten:");
    EXPECT_EQ(dialog.Field("SpaltenBreiten.2").Text, u"60.0");
    const DialogTable& cells = dialog.Field("TabellenInhalt").Table;
    EXPECT_EQ(cells.Cell(2, 1), u"b1");
    EXPECT_EQ(cells.Cell(1, 2), u"");
    // The cell table takes its size from Zeilenzahl and SpaltenZahl.
    EXPECT_EQ(cells.Rows(), 2);
    EXPECT_EQ(cells.Columns(), 2);
    // The font field shows a sample text rather than the font's name.
    EXPECT_EQ(dialog.Field("Schrift").Text, u"Beispiel");
}

// The widths are a grid of one editable column headed " 1.", " 2.", ...; the cells one table
// field of Zeilenzahl lines by SpaltenZahl columns.
TEST_F(InputTabObjectDialogTest, WidthsAreAGridOfTheirFieldsAndTheCellsOneTable) {
    table.SpaltenZahl = 3;
    TInputTabObjectDialog dialog(table);
    const DialogField& widths = dialog.Field("SpaltenBreiten");
    EXPECT_EQ(widths.Kind, FieldKind::Grid);
    EXPECT_TRUE(widths.RowHeads);
    const DialogField& contents = dialog.Field("TabellenInhalt");
    EXPECT_EQ(contents.Kind, FieldKind::Table);
    EXPECT_EQ(contents.Label, u"Tabelleninhalt:");
    EXPECT_EQ(contents.Page, u"Inhalt");
    EXPECT_EQ(contents.Table.Rows(), 2);
    EXPECT_EQ(contents.Table.Columns(), 3);
    std::vector<std::string> widthCells;
    for (const DialogField& field : dialog.Fields()) {
        // Only the width cells belong to a grid. Each sits in column 1 at its own row, with the
        // label " n.".
        if (field.Grid == "SpaltenBreiten") {
            EXPECT_EQ(field.Kind, FieldKind::Text);
            EXPECT_EQ(field.Label, u" " + Utf8ToUtf16(std::to_string(field.Row)) + u".");
            EXPECT_EQ(field.Column, 1);
            widthCells.push_back(field.Name + "@" + std::to_string(field.Row));
        } else {
            // Every other field stands outside any grid, at row 0.
            EXPECT_EQ(field.Row, 0) << field.Name;
            EXPECT_TRUE(field.Grid.empty()) << field.Name;
        }
    }
    EXPECT_EQ(widthCells,
              (std::vector<std::string>{"SpaltenBreiten.1@1", "SpaltenBreiten.2@2", "SpaltenBreiten.3@3"}));
}

// The largest table opens as one field that holds only the texts it was given, and OK takes the
// cells typed anywhere in it.
TEST_F(InputTabObjectDialogTest, TheLargestTableIsOneFieldOfItsTexts) {
    table.Zeilenzahl = InputTabObject::MaxLines;
    table.SpaltenZahl = InputTabObject::MaxColumns;
    table.SetCell(InputTabObject::MaxLines, InputTabObject::MaxColumns, u"Ende");
    TInputTabObjectDialog dialog(table);
    const size_t fields = dialog.Fields().size();
    // All 10000×50 cells are one Table field, so the dialog stays under a hundred fields.
    EXPECT_LT(fields, 100u);
    DialogTable& cells = dialog.Field("TabellenInhalt").Table;
    EXPECT_EQ(cells.Rows(), 10000);
    EXPECT_EQ(cells.Columns(), 50);
    // Given holds only the two texts that were set, b1 and Ende, not every cell.
    EXPECT_EQ(cells.Given().size(), 2u);
    EXPECT_EQ(cells.Cell(10000, 50), u"Ende");
    // On OK, cell texts are trimmed, a blank text clears the cell, and a cell beyond the line
    // count is dropped.
    cells.SetCell(5000, 25, u" Mitte ");
    cells.SetCell(10000, 50, u"");
    cells.SetCell(10001, 1, u"außerhalb");
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(table.GetCell(5000, 25), u"Mitte");
    EXPECT_EQ(table.GetCell(10000, 50), u"");
    // Cells left alone keep their text.
    EXPECT_EQ(table.GetCell(2, 1), u"b1");
    EXPECT_EQ(table.GetCell(10001, 1), u"");
}

// A cell with two entries shows the first, as GetCell reads it.
TEST_F(InputTabObjectDialogTest, ACellShowsItsFirstEntry) {
    // push_front places "zuerst" ahead of "später", so it is the entry read first.
    table.Zellen.push_back({1, 1, u"später"});
    table.Zellen.push_front({1, 1, u"zuerst"});
    TInputTabObjectDialog dialog(table);
    EXPECT_EQ(dialog.Field("TabellenInhalt").Table.Cell(1, 1), u"zuerst");
}

struct WidthCase {
    std::vector<std::u16string> Typed;
    std::vector<double> Expected;
};

TEST_F(InputTabObjectDialogTest, WidthsGetEqualSharesForUnusableValuesAndAddUpToAHundred) {
    // Traced: 1, 1, 2 sum to 4 and are scaled to 25, 25, 50. A 0, a negative value or unreadable
    // text takes an equal share, 100/2 = 50, so {0, 50} and {-3, x} both give 50, 50. A single
    // column is scaled to the whole 100.
    const WidthCase cases[] = {
        {{u"1", u"1", u"2"}, {25, 25, 50}},
        {{u"0", u"50"}, {50, 50}},
        {{u"-3", u"x"}, {50, 50}},
        {{u"10"}, {100}},
    };
    for (const auto& c : cases) {
        InputTabObject copy(u"", 0, 0);
        // The column count matches the typed widths, so every typed width has its own grid row.
        copy.SpaltenZahl = static_cast<int32_t>(c.Typed.size());
        TInputTabObjectDialog dialog(copy);
        for (size_t i = 0; i < c.Typed.size(); ++i)
            dialog.Field("SpaltenBreiten." + std::to_string(i + 1)).Text = c.Typed[i];
        ASSERT_EQ(dialog.Confirm(), std::nullopt);
        for (size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_NEAR(copy.SpaltenBreiten[i], c.Expected[i], 1e-9)
                << ::testing::PrintToString(c.Typed) << i;
    }
}

TEST_F(InputTabObjectDialogTest, OkTakesCellsNameAndCountsOfAtLeastOne) {
    TInputTabObjectDialog dialog(table);
    dialog.Field("TabellenInhalt").Table.SetCell(1, 2, u"  a2 ");
    dialog.Field("TabellenInhalt").Table.SetCell(2, 1, u"");
    dialog.Field("Feldname").Text = u" Tab ";
    // A count of 0 is raised to 1, and "drei" cannot be read, so the column count keeps 2.
    dialog.Field("Zeilenzahl").Text = u"0";
    dialog.Field("SpaltenZahl").Text = u"drei";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(table.GetCell(1, 2), u"a2");
    EXPECT_EQ(table.GetCell(2, 1), u"");
    EXPECT_EQ(table.Feldname, u"Tab");
    EXPECT_EQ(table.Zeilenzahl, 1);
    EXPECT_EQ(table.SpaltenZahl, 2);
    // The widths 40 and 60 already sum to 100, so they are kept unscaled.
    EXPECT_DOUBLE_EQ(table.SpaltenBreiten[0], 40);
    EXPECT_EQ(Objects().DefaultFontName, u"Arial");
}

TEST_F(InputTabObjectDialogTest, TheFontBecomesTheDefaultOfNewTextObjects) {
    table.Alignment = AlignCenter;
    TInputTabObjectDialog dialog(table);
    dialog.Field("Schrift").Font = FontInfo{u"Courier", 10.4, 8, 0};
    dialog.Field("Farbe").Colour = 0xabcdef;
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(table.FontName, u"Courier");
    // 10.4 is stored as 10, a whole point.
    EXPECT_DOUBLE_EQ(table.FontSize, 10);
    const ObjectModule& module = Objects();
    EXPECT_EQ(module.DefaultFontName, u"Courier");
    EXPECT_DOUBLE_EQ(module.DefaultFontSize, 10);
    EXPECT_EQ(module.DefaultFontStyle, 8);
    EXPECT_EQ(module.DefaultColor, 0xabcdef);
    // The table's alignment becomes the default even though the dialog did not edit it.
    EXPECT_EQ(module.DefaultAlignment, AlignCenter);
}

TEST_F(InputTabObjectDialogTest, ColumnsGrownInTheDialogGetEqualShares) {
    TInputTabObjectDialog dialog(table);
    // Two columns more than the grid showed.
    dialog.Field("SpaltenZahl").Text = u"4";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    // 40 and 60 from the grid, 25 each for the two new columns, then scaled to 100.
    EXPECT_NEAR(table.SpaltenBreiten[0], 40 * 100.0 / 150, 1e-9);
    EXPECT_NEAR(table.SpaltenBreiten[3], 25 * 100.0 / 150, 1e-9);
}

TEST_F(InputTabObjectDialogTest, CancelChangesNothing) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("TabellenInhalt").Table.SetCell(1, 1, u"neu");
        dialog.Field("Zeilenzahl").Text = u"7";
        return false;
    });
    // Cancel discards the cell and count edits; the table keeps an empty cell and two lines.
    EXPECT_FALSE(table.EditProperties(MeasureOutput()));
    EXPECT_EQ(table.GetCell(1, 1), u"");
    EXPECT_EQ(table.Zeilenzahl, 2);
}

} // namespace
} // namespace brimvale
