/*
 * Reads, writes, copies and draws cross tables in which every cell is a database query. Row and
 * column conditions are either read from the file or derived by DeriveRowsAndColumns, which asks
 * the host for the distinct values of a field and quotes text values as SQL literals. Derivation
 * runs on loading and again at the start of each print run. CellText builds one cell's SELECT from
 * Auswertung, Tabelle, Abfrage and the cell's row and column conditions; Draw, Validate and
 * PublishValues all go through it. PublishedCells fixes the parameter names that both
 * PublishValues and CollectPlaceholders use.
 */
#include "objects/TabObject.h"

#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "document/QueryResult.h"
#include "host/Exchange.h"
#include "text/NumberFields.h"
#include "text/TextReader.h"
#include "text/TextRules.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"

#include <algorithm>

namespace brimvale {

namespace {

// Records of this file version and later carry the TabellenName line; older ones go without it.
constexpr int32_t VersionTableName = 9; // DB2002
// The column type the parsed query result reports for a text column; values of such a column
// become quoted literals in the conditions.
constexpr int32_t TextTypeCode = 1;

// Reads as many condition lines as the record declares, keeping those that fit, so that a count
// out of range does not make the reader lose its place in the file.
void ReadConditions(TTextReader& reader, int32_t declared,
                    std::array<std::u16string, TabObject::MaxCount>& target) {
    for (int32_t i = 0; i < declared && !reader.AtEnd(); ++i) {
        std::u16string line = reader.ReadString();
        // Lines past MaxCount are still read and dropped: a declared 60 reads 60 lines and keeps
        // the first 50. A negative count reads nothing.
        if (i < TabObject::MaxCount) target[static_cast<size_t>(i)] = std::move(line);
    }
}

// A derived text value as an SQL string literal: control characters and "|" go, quotes double.
std::u16string SqlStringLiteral(const std::u16string& value) {
    // An empty value becomes the word null rather than a quoted empty literal. Otherwise the value
    // is quoted: it's becomes 'it''s'.
    if (value.empty()) return u"null";
    std::u16string literal = u"'";
    for (char16_t unit : value) {
        if (unit < 32 || unit == u'|') continue;
        if (unit == u'\'') literal += u'\'';
        literal += unit;
    }
    literal += u'\'';
    return literal;
}

// A derived field's name and how many of its leading distinct values to leave out.
struct AutoField {
    std::u16string Field;
    int32_t Skip = 0;
};

// "klasse@2": the field klasse, skipping the first two values. A skip count that is not a
// number, or negative, skips nothing.
AutoField SplitAutoField(const std::u16string& text) {
    AutoField result;
    const size_t at = text.find(u'@');
    // Without "@", find gives npos and substr takes the whole text: "klasse" is the field klasse
    // with Skip 0.
    result.Field = text.substr(0, at);
    if (at != std::u16string::npos) {
        int32_t skip = 0;
        // Only a parsed count above 0 is kept, so "@0" and "@-3" both skip nothing.
        if (ParseIntField(std::u16string_view(text).substr(at + 1), skip) && skip > 0) result.Skip = skip;
    }
    return result;
}

bool DeriveConditions(const TabObject& table, const std::u16string& autoText, int32_t used,
                      std::array<std::u16string, TabObject::MaxCount>& conditions) {
    // Conditions are cleared first, so a failed query or a short answer leaves no stale values.
    // With 5 columns and 3 distinct values, conditions 4 and 5 stay empty, and CellText shows
    // nothing for them.
    for (int32_t i = 0; i < used; ++i)
        conditions[static_cast<size_t>(i)].clear();
    const AutoField autoField = SplitAutoField(autoText);
    // With AutoSpalten "klasse@2", Tabelle "t" and an empty Abfrage, this gives "SELECT
    // DISTINCT(klasse) FROM t ORDER BY klasse". The whole query has its placeholders expanded
    // before the host runs it.
    std::u16string query = u"SELECT DISTINCT(" + autoField.Field + u") FROM " + table.Tabelle;
    if (!table.Abfrage.empty()) query += u" WHERE " + table.Abfrage;
    query += u" ORDER BY " + autoField.Field;
    const HostAnswer answer = host::Query(ExpandPlaceholders(query));
    if (!answer.Ok) return false;
    const QueryResult result = QueryResult::Parse(answer.Text);
    // An answer the parser cannot read is no table at all; one cut short gives the rows it holds.
    if (result.Status() == QueryResult::ParseStatus::BadHeader) return false;
    // An answer with no column counts as success, with every condition left empty.
    if (result.ColumnCount() < 1) return true;
    const bool quoted = result.ColumnType(0) == TextTypeCode;
    const int32_t rows = result.CompleteRows();
    // The sum is taken in 64 bits so that a skip count near the int32 maximum cannot overflow.
    // With Skip 2, 5 rows and used 4, conditions 1 to 3 get rows 2 to 4 and condition 4 stays
    // empty.
    for (int32_t i = 0; i < used && static_cast<int64_t>(autoField.Skip) + i < rows; ++i) {
        const std::u16string& value = result.Cell(autoField.Skip + i, 0);
        conditions[static_cast<size_t>(i)] = quoted ? SqlStringLiteral(value) : value;
    }
    return true;
}

bool StartsWith(const std::u16string& text, char16_t first) {
    return !text.empty() && text.front() == first;
}

// Cells ask the database only in these two output modes.
bool PrintingOrPreview() {
    const uint8_t mode = Objects().OutputMode;
    return mode == OutputPrinting || mode == OutputPreview;
}

std::u16string Decimal(int32_t number) {
    return Utf8ToUtf16(std::to_string(number));
}

// A cell that shows the placeholder <name + number>: its value while printing or previewing,
// the placeholder itself in the designer.
TabObject::CellResult PlaceholderCell(const std::u16string& name, int32_t number) {
    // A name "x" and number 3 give the placeholder "<x3>".
    const std::u16string placeholder = u"<" + name + Decimal(number) + u">";
    return {true, PrintingOrPreview() ? ExpandText(placeholder) : placeholder};
}

// A title shows a derived text value without the quotes around its SQL literal; quotes inside
// stay as the literal has them.
std::u16string TitleText(const std::u16string& condition) {
    if (!StartsWith(condition, u'\'')) return condition;
    // "'a''b'" shows as a''b, and a lone "'" shows as nothing. Unquoted conditions, such as
    // numbers and hand-written conditions, show as they are.
    return condition.size() < 2 ? std::u16string() : condition.substr(1, condition.size() - 2);
}

} // namespace

// Zeilenzahl and SpaltenZahl keep their GridCount default of 1.
TabObject::TabObject(double x, double y) {
    X = x;
    Y = y;
    Width = 30;
    Height = 30;
}

// Reads in exactly the order Save writes. The declared counts are used unclamped by
// ReadConditions, so the reader consumes every line the record holds.
TabObject::TabObject(TTextReader& reader) {
    const int32_t declaredRows = reader.ReadInt();
    const int32_t declaredColumns = reader.ReadInt();
    Tabelle = reader.ReadString();
    Auswertung = reader.ReadString();
    Abfrage = reader.ReadString();
    AutoZeilen = reader.ReadString();
    AutoSpalten = reader.ReadString();
    ZeilenGesamtsumme = reader.ReadBool();
    SpaltenGesamtsumme = reader.ReadBool();
    ZeilenTitel = reader.ReadBool();
    SpaltenTitel = reader.ReadBool();
    if (Objects().FileVersion >= VersionTableName) TabellenName = reader.ReadString();
    // Only hand-written conditions are stored; derived ones come from the database.
    if (AutoZeilen.empty()) ReadConditions(reader, declaredRows, Zeilen);
    if (AutoSpalten.empty()) ReadConditions(reader, declaredColumns, Spalten);
    ReadFontObject(reader);
    // Assigning to the GridCount fields clamps the counts: a declared -3 becomes 0 and a declared
    // 60 becomes 50.
    Zeilenzahl = declaredRows;
    SpaltenZahl = declaredColumns;
    // The result is ignored: a failed derivation leaves the derived conditions empty.
    DeriveRowsAndColumns();
}

// Writes the same sequence the reader reads. TabellenName is written unconditionally, which
// matches a reader whose FileVersion is at least VersionTableName.
void TabObject::Save(TTextWriter& writer) const {
    const int32_t rows = Zeilenzahl;
    const int32_t columns = SpaltenZahl;
    writer.WriteInt(rows);
    writer.WriteInt(columns);
    writer.WriteString(ControlsToBlanks(Tabelle));
    writer.WriteString(ControlsToBlanks(Auswertung));
    writer.WriteString(ControlsToBlanks(Abfrage));
    writer.WriteString(ControlsToBlanks(AutoZeilen));
    writer.WriteString(ControlsToBlanks(AutoSpalten));
    writer.WriteBool(ZeilenGesamtsumme);
    writer.WriteBool(SpaltenGesamtsumme);
    writer.WriteBool(ZeilenTitel);
    writer.WriteBool(SpaltenTitel);
    writer.WriteString(TabellenName);
    // Exactly Zeilenzahl row conditions and SpaltenZahl column conditions follow, matching the
    // counts written first.
    if (AutoZeilen.empty())
        for (int32_t r = 0; r < rows; ++r)
            writer.WriteString(ControlsToBlanks(Zeilen[static_cast<size_t>(r)]));
    if (AutoSpalten.empty())
        for (int32_t c = 0; c < columns; ++c)
            writer.WriteString(ControlsToBlanks(Spalten[static_cast<size_t>(c)]));
    FontObject::Save(writer);
}

void TabObject::Assign(const ObjectRec& source) {
    // The table fields are copied only from another TabObject; FontObject::Assign runs for any
    // source.
    if (auto* other = dynamic_cast<const TabObject*>(&source)) {
        Zeilenzahl = other->Zeilenzahl;
        SpaltenZahl = other->SpaltenZahl;
        Tabelle = other->Tabelle;
        Auswertung = other->Auswertung;
        Abfrage = other->Abfrage;
        AutoZeilen = other->AutoZeilen;
        AutoSpalten = other->AutoSpalten;
        ZeilenGesamtsumme = other->ZeilenGesamtsumme;
        SpaltenGesamtsumme = other->SpaltenGesamtsumme;
        ZeilenTitel = other->ZeilenTitel;
        SpaltenTitel = other->SpaltenTitel;
        TabellenName = other->TabellenName;
        Zeilen = other->Zeilen;
        Spalten = other->Spalten;
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> TabObject::Clone() const {
    // The copy starts as a default table and takes every field through Assign.
    auto copy = std::make_unique<TabObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

bool TabObject::DeriveRowsAndColumns() {
    // Columns are derived before rows; if the column query fails, the rows are not derived at all.
    if (!AutoSpalten.empty() && !DeriveConditions(*this, AutoSpalten, SpaltenZahl, Spalten)) return false;
    if (!AutoZeilen.empty() && !DeriveConditions(*this, AutoZeilen, Zeilenzahl, Zeilen)) return false;
    return true;
}

TabObject::CellResult TabObject::CellText(int32_t row, int32_t column, CellQuery query) const {
    static const std::u16string noCondition;
    const std::u16string& rowCondition =
        row >= 1 && row <= MaxCount ? Zeilen[static_cast<size_t>(row - 1)] : noCondition;
    const std::u16string& columnCondition =
        column >= 1 && column <= MaxCount ? Spalten[static_cast<size_t>(column - 1)] : noCondition;
    // A derived row or column whose values ran out shows nothing.
    if (row >= 1 && !AutoZeilen.empty() && rowCondition.empty()) return {};
    if (column >= 1 && !AutoSpalten.empty() && columnCondition.empty()) return {};
    // This check comes before any "@" condition can supply its own expression, so an empty
    // Auswertung blanks every inner cell.
    if (row >= 1 && column >= 1 && Auswertung.empty()) return {};

    std::u16string expression = Auswertung;
    // Row conditions are checked before column conditions: a "#" row returns before the column is
    // looked at. When both conditions start with "@", the column's expression replaces the row's.
    // A "#" condition shows nothing in the total cell of its row or column.
    if (row >= 1 && StartsWith(rowCondition, u'#'))
        return column >= 1 ? PlaceholderCell(rowCondition.substr(1), column) : CellResult{};
    if (row >= 1 && StartsWith(rowCondition, u'@')) {
        if (column < 1) return {};
        expression = rowCondition.substr(1);
    }
    if (column >= 1 && StartsWith(columnCondition, u'#'))
        return row >= 1 ? PlaceholderCell(columnCondition.substr(1), row) : CellResult{};
    if (column >= 1 && StartsWith(columnCondition, u'@')) {
        if (row < 1) return {};
        expression = columnCondition.substr(1);
    }

    // For Auswertung COUNT(*), Tabelle t, an empty Abfrage, the row condition "a=1" and the
    // derived column field klasse with value 'x', the query is "SELECT COUNT(*) FROM t WHERE 1=1
    // AND a=1 AND klasse='x'".
    std::u16string sql = u"SELECT " + expression + u" FROM " + Tabelle;
    // "1=1" lets every condition be appended with " AND ", whether or not Abfrage is set.
    sql += Abfrage.empty() ? u" WHERE 1=1" : u" WHERE " + Abfrage;
    auto addCondition = [&sql](const std::u16string& condition, const std::u16string& autoText) {
        if (condition.empty() || StartsWith(condition, u'@')) return;
        sql += u" AND ";
        // A derived condition holds only a value and needs its field and "="; a hand-written
        // condition is already a whole expression.
        if (!autoText.empty()) sql += SplitAutoField(autoText).Field + u"=";
        sql += condition;
    };
    if (row >= 1) addCondition(rowCondition, AutoZeilen);
    if (column >= 1) addCondition(columnCondition, AutoSpalten);

    // In the designer, unless forced, the cell shows "X" without a database round trip.
    if (query != CellQuery::Forced && !PrintingOrPreview()) return {true, u"X"};
    HostAnswer answer = RunCachedQuery(sql);
    // A failed query gives Ok false with an empty text, which is what Validate tests for.
    if (!answer.Ok) return {false, {}};
    return {true, std::move(answer.Text)};
}

bool TabObject::Validate() const {
    for (int32_t r = 1; r <= Zeilenzahl; ++r)
        if (!CellText(r, 1, CellQuery::Forced).Ok) return false;
    for (int32_t c = 1; c <= SpaltenZahl; ++c)
        if (!CellText(1, c, CellQuery::Forced).Ok) return false;
    // Every row condition is tried in column 1 and every column condition in row 1; the diagonal
    // then exercises rows and columns in combination.
    const int32_t diagonal = std::min<int32_t>(Zeilenzahl, SpaltenZahl);
    for (int32_t k = 1; k <= diagonal; ++k)
        if (!CellText(k, k, CellQuery::Forced).Ok) return false;
    return true;
}

double TabObject::Draw(Ausgabe& output, double dx, double dy) {
    // An object that is not printable draws nothing and reports its box height.
    if (!IsPrintable()) return Height;
    // Only the print run derives again (the output mode "printing"): the designer's preview
    // redraws far too often to ask the database each time, and loading has derived already.
    if (Objects().OutputMode == OutputPrinting) DeriveRowsAndColumns();
    // Every path that draws returns what FontObject::Draw returned.
    const double result = FontObject::Draw(output, dx, dy);
    const int32_t rows = Zeilenzahl;
    const int32_t columns = SpaltenZahl;
    // A table without rows or without columns is its frame alone: no totals, no titles.
    if (rows == 0 || columns == 0) return result;
    const bool rowTitles = !AutoZeilen.empty() && ZeilenTitel;
    const bool columnTitles = !AutoSpalten.empty() && SpaltenTitel;
    // Columns cannot be 0 here. For Width 60, 4 columns, a totals column and row titles, each cell
    // is 60 / 6 = 10 mm wide.
    const double w = Width / (columns + (SpaltenGesamtsumme ? 1 : 0) + (rowTitles ? 1 : 0));
    const double h = Height / (rows + (ZeilenGesamtsumme ? 1 : 0) + (columnTitles ? 1 : 0));
    double x0 = dx + output.MmToDev(X);
    double y0 = dy + output.MmToDev(Y);
    // Titles take the first row or column of the box, and the grid moves one cell right or down.
    if (columnTitles) y0 += output.MmToDev(h);
    if (rowTitles) x0 += output.MmToDev(w);
    const FontInfo font = GetFontInfo();
    auto draw = [&](const std::u16string& text, double x, double y) {
        // Clipping is off: each text starts at its cell's top-left corner and may run past the
        // cell.
        output.Text(false, text, x, y, font, x, y, x + output.MmToDev(w), y + output.MmToDev(h));
    };
    auto cell = [this](int32_t row, int32_t column) {
        // A failed query draws as an empty text; its Ok flag is not looked at.
        return CellText(row, column, CellQuery::ByOutputMode).Text;
    };

    for (int32_t r = 1; r <= rows; ++r) {
        const double y = y0 + output.MmToDev((r - 1) * h);
        for (int32_t c = 1; c <= columns; ++c)
            draw(cell(r, c), x0 + output.MmToDev((c - 1) * w), y);
        // The extra column holds each row's total over all columns.
        if (SpaltenGesamtsumme) draw(cell(r, 0), x0 + output.MmToDev(columns * w), y);
    }
    if (ZeilenGesamtsumme) {
        const double y = y0 + output.MmToDev(rows * h);
        for (int32_t c = 1; c <= columns; ++c)
            draw(cell(0, c), x0 + output.MmToDev((c - 1) * w), y);
        if (SpaltenGesamtsumme) draw(cell(0, 0), x0 + output.MmToDev(columns * w), y);
    }
    // Row titles exist only for derived rows, and TitleText drops the quotes from their literals.
    if (rowTitles)
        for (int32_t r = 1; r <= rows; ++r)
            draw(TitleText(Zeilen[static_cast<size_t>(r - 1)]), x0 - output.MmToDev(w),
                 y0 + output.MmToDev((r - 1) * h));
    if (columnTitles)
        for (int32_t c = 1; c <= columns; ++c)
            draw(TitleText(Spalten[static_cast<size_t>(c - 1)]), x0 + output.MmToDev((c - 1) * w),
                 y0 - output.MmToDev(h));
    return result;
}

void TabObject::PublishValues() {
    for (const PublishedCell& cell : PublishedCells())
        Parameters().SetParameter(cell.Name, CellText(cell.Row, cell.Column, CellQuery::Forced).Text);
}

std::vector<TabObject::PublishedCell> TabObject::PublishedCells() const {
    std::vector<PublishedCell> cells;
    // For TabellenName "T", 2 rows, 1 column and both totals set, the order is T_1_1, T_2_1,
    // T_0_1, T_1_0, T_2_0, T_0_0.
    if (TabellenName.empty()) return cells;
    auto add = [&](int32_t row, int32_t column) {
        cells.push_back({TabellenName + u"_" + Decimal(row) + u"_" + Decimal(column), row, column});
    };
    for (int32_t c = 1; c <= SpaltenZahl; ++c) {
        for (int32_t r = 1; r <= Zeilenzahl; ++r)
            add(r, c);
        if (SpaltenGesamtsumme) add(0, c);
    }
    if (ZeilenGesamtsumme)
        for (int32_t r = 1; r <= Zeilenzahl; ++r)
            add(r, 0);
    if (ZeilenGesamtsumme && SpaltenGesamtsumme) add(0, 0);
    return cells;
}

void TabObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                    bool stripAlternatives) {
    FontObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    // These are the same names that PublishValues sets.
    for (const PublishedCell& cell : PublishedCells())
        AddPlaceholder(collection, cell.Name, cell.Name, -1, -1);
}

} // namespace brimvale
