// The table object: a cross table whose cells are database queries built from an evaluation
// expression, the table's tables and condition, and one condition per row and per column.
#pragma once

#include "objects/FontObject.h"
#include "objects/TableCount.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace brimvale {

class TabObject : public FontObject {
  public:
    // Rows and columns a table can hold; every count is kept within 0..MaxCount.
    static constexpr int32_t MaxCount = MaxTableCount;

    // A new 30 × 30 mm table with one row and one column.
    TabObject(double x, double y);
    // Reads a record of the file version being read (the object module's FileVersion), then
    // derives the automatic rows and columns once; a failing derivation leaves them empty.
    explicit TabObject(TTextReader& reader);

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@Tabelle"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // The cells, totals and titles at the top-left corners of their cells, without grid lines;
    // while printing, the automatic rows and columns are derived again first.
    double Draw(Ausgabe& output, double dx, double dy) override;
    // Sets the parameter of every published cell (PublishedCells) to the cell's text, its query
    // forced whatever the output mode.
    void PublishValues() override;
    // The condition's field, then every parameter the table publishes, each with its own name as
    // format text.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    // One parameter the table publishes: its name and the cell it holds (row or column 0: the
    // total over all rows or columns).
    struct PublishedCell {
        std::u16string Name;
        int32_t Row = 0;
        int32_t Column = 0;
    };
    // In publishing order: column by column N_r_c (with N_0_c after each column when
    // SpaltenGesamtsumme is set), then N_r_0 when ZeilenGesamtsumme is set, then N_0_0 when
    // both are. Nothing without a TabellenName.
    std::vector<PublishedCell> PublishedCells() const;

    // Whether a cell asks the database: only while printing or previewing (the designer shows
    // "X"), or always.
    enum class CellQuery { ByOutputMode, Forced };
    struct CellResult {
        bool Ok = true; // false: the cell's query failed, and the text is empty
        std::u16string Text;
    };
    // The text of the cell in row r and column c, both from 1; a row or column of 0 or below
    // stands for all rows or all columns (the totals). A condition "@expression" replaces the
    // evaluation of its row or column, "#name" makes its cells show the placeholder <name1>,
    // <name2>, ... numbered by the other coordinate.
    CellResult CellText(int32_t row, int32_t column, CellQuery query) const;
    // Computes column 1, row 1 and the diagonal with their queries forced: false at the first
    // query that fails.
    bool Validate() const;

    // Fills the conditions of the rows and columns that take the distinct values of a database
    // field (AutoSpalten first, then AutoZeilen) through the host's "Query" command. False when
    // a query failed; what was derived before the failure stays.
    bool DeriveRowsAndColumns();

    GridCount Zeilenzahl;
    GridCount SpaltenZahl;
    std::u16string Tabelle;
    std::u16string Auswertung = u"COUNT(*)";
    std::u16string Abfrage;
    // Field whose distinct values define the rows, optionally followed by "@" and the number of
    // values to skip; empty for hand-written row conditions.
    std::u16string AutoZeilen;
    std::u16string AutoSpalten;
    bool ZeilenGesamtsumme = false;
    bool SpaltenGesamtsumme = false;
    bool ZeilenTitel = false;
    bool SpaltenTitel = false;
    // Stem of the parameter names the table publishes; empty publishes nothing.
    std::u16string TabellenName;
    // Zeilen[r - 1] is the condition of row r, Spalten[c - 1] that of column c.
    std::array<std::u16string, MaxCount> Zeilen;
    std::array<std::u16string, MaxCount> Spalten;
};

} // namespace brimvale
