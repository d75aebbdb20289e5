/*
 * Builds a dialog of one text field and two grids from a form's database definitions, lets the
 * user grow the grids row by row, writes the edited rows back into the form on confirmation, and
 * checks every statement against the host database. Grid cells are plain dialog fields named grid
 * name + row number + column name. The row count is therefore found by probing names, and new rows
 * are spliced in after the last cell. RunDatenbankAbfragen repeats dialog and check until the
 * check passes or the user cancels, restoring a copy taken before the first round.
 */
#include "designer/TDatenbankAbfragen.h"

#include "designer/DialogState.h"
#include "document/ZeugnisFormular.h"
#include "host/Exchange.h"
#include "text/TextRules.h"
#include "ui/Ui.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace brimvale {

namespace {

const std::string QueryGrid = "Abfragen";
const std::string SubQueryGrid = "UnterAbfragen";
const std::array<const char*, 2> QueryColumnNames = {"Variable", "Definition"};
const std::array<const char*, 3> SubQueryColumnNames = {"Ein", "Aus", "Definition"};

std::vector<const char*> ColumnsOf(const std::string& grid) {
    if (grid == QueryGrid) return {QueryColumnNames.begin(), QueryColumnNames.end()};
    return {SubQueryColumnNames.begin(), SubQueryColumnNames.end()};
}

// Row 2 of the query grid, column "Variable", gives "Abfragen2Variable".
std::string CellName(const std::string& grid, size_t row, const char* column) {
    return grid + std::to_string(row) + column;
}

// Widens each char to one char16_t, which only holds for ASCII; only column names and decimal
// digits are passed here.
std::u16string Ascii(const char* text) {
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

DialogField Cell(const std::string& grid, size_t row, size_t column, std::u16string text) {
    DialogField field;
    field.Name = CellName(grid, row, ColumnsOf(grid)[column]);
    // The row number starts the row; the other cells continue it.
    if (column == 0) field.Label = Ascii(std::to_string(row).c_str());
    field.Text = std::move(text);
    field.Activation = FieldActivation::DoubleClick;
    return field;
}

void AddGrid(std::vector<DialogField>& fields, const std::string& grid, std::u16string caption,
             const std::vector<std::vector<std::u16string>>& rows) {
    DialogField title;
    title.Name = grid;
    title.Kind = FieldKind::Label;
    title.Label = std::move(caption);
    fields.push_back(std::move(title));
    for (const char* column : ColumnsOf(grid)) {
        DialogField header;
        header.Name = grid + column;
        header.Kind = FieldKind::Label;
        header.Text = Ascii(column);
        fields.push_back(std::move(header));
    }
    // An empty definition list still gets one row, so there is a cell to double-click for adding
    // more.
    const size_t count = std::max<size_t>(rows.size(), 1);
    for (size_t row = 0; row < count; ++row)
        for (size_t column = 0; column < ColumnsOf(grid).size(); ++column)
            fields.push_back(Cell(grid, row + 1, column, row < rows.size() ? rows[row][column] : u""));
}

std::u16string Trimmed(const std::u16string& text) {
    return std::u16string(TrimControls(text));
}

// The failure message of one statement: the host's own error text about it.
void ShowRefused(const std::u16string& hostError, const std::u16string& sql) {
    CurrentUi().ShowMessage(MessageKind::Info, u"SQL: \"" + hostError + u"\" in \"" + sql + u"\"");
}

bool Accepted(const std::u16string& sql, const std::u16string& shown) {
    HostAnswer answer = host::DoSQL(sql);
    if (answer.Ok) return true;
    ShowRefused(answer.Text, shown);
    return false;
}

// Every '@' is replaced; for example "where id=@" with "0" becomes "where id=0".
std::u16string ReplaceAt(const std::u16string& sql, std::u16string_view by) {
    std::u16string result;
    for (char16_t c : sql)
        if (c == u'@')
            result += by;
        else
            result += c;
    return result;
}

struct Definitions {
    std::u16string AuswahlAbfrage;
    std::vector<Abfrage> Abfragen;
    std::vector<UnterAbfrage> UnterAbfragen;
};

Definitions DefinitionsOf(const ZeugnisFormular& form) {
    return {form.AuswahlAbfrage, form.Abfragen, form.UnterAbfragen};
}

} // namespace

TDatenbankAbfragen::TDatenbankAbfragen(ZeugnisFormular& edited) : form(edited) {
    std::vector<DialogField> fields;
    DialogField selection;
    selection.Name = "AuswahlAbfrage";
    selection.Label = u"Auswahlabfrage:";
    selection.Text = form.AuswahlAbfrage;
    fields.push_back(std::move(selection));
    std::vector<std::vector<std::u16string>> rows;
    for (const Abfrage& query : form.Abfragen)
        rows.push_back({query.Variable, query.Definition});
    AddGrid(fields, QueryGrid, u"Abfragen:", rows);
    rows.clear();
    for (const UnterAbfrage& sub : form.UnterAbfragen)
        rows.push_back({sub.Ein, sub.Aus, sub.Definition});
    AddGrid(fields, SubQueryGrid, u"Unterabfragen:", rows);
    Fields() = std::move(fields);
}

size_t TDatenbankAbfragen::RowCount(const std::string& grid) const {
    const char* first = ColumnsOf(grid)[0];
    size_t rows = 0;
    // Probes the first column's cell names from row 1 until one is missing, so rows must be
    // numbered without gaps.
    while (HasField(CellName(grid, rows + 1, first)))
        ++rows;
    return rows;
}

void TDatenbankAbfragen::AddRow(const std::string& grid) {
    const size_t rows = RowCount(grid);
    // A full grid ignores the click.
    if (rows >= MaxQueries) return;
    std::vector<DialogField>& fields = Fields();
    const std::vector<const char*> columns = ColumnsOf(grid);
    // The new row goes right after the last cell of the last row, keeping each grid's cells
    // together and ahead of the next grid's fields. If that cell is not found, nothing is added.
    const std::string lastCell = CellName(grid, rows, columns.back());
    auto at =
        std::find_if(fields.begin(), fields.end(), [&](const DialogField& f) { return f.Name == lastCell; });
    if (at == fields.end()) return;
    std::vector<DialogField> row;
    for (size_t column = 0; column < columns.size(); ++column)
        row.push_back(Cell(grid, rows + 1, column, u""));
    fields.insert(at + 1, row.begin(), row.end());
}

void TDatenbankAbfragen::Clicked(std::string_view name) {
    // The sub-query grid's names start with "U", so a cell of the query grid is never taken for one.
    for (const std::string& grid : {SubQueryGrid, QueryGrid})
        if (name.size() > grid.size() && name.substr(0, grid.size()) == grid &&
            IsAsciiDigit(name[grid.size()])) {
            AddRow(grid);
            return;
        }
}

std::optional<std::string> TDatenbankAbfragen::Confirm() {
    form.AuswahlAbfrage = Trimmed(Field("AuswahlAbfrage").Text);
    auto readGrid = [this](const std::string& grid) {
        std::vector<std::vector<std::u16string>> rows;
        const std::vector<const char*> columns = ColumnsOf(grid);
        // Rows beyond MaxQueries are dropped. Rows whose cells are all blank after trimming are
        // skipped, so blank rows between filled ones close up.
        for (size_t row = 1; row <= RowCount(grid) && rows.size() < MaxQueries; ++row) {
            std::vector<std::u16string> cells;
            for (const char* column : columns)
                cells.push_back(Trimmed(Field(CellName(grid, row, column)).Text));
            if (std::any_of(cells.begin(), cells.end(), [](const std::u16string& c) { return !c.empty(); }))
                rows.push_back(std::move(cells));
        }
        return rows;
    };
    form.Abfragen.clear();
    for (auto& cells : readGrid(QueryGrid))
        form.Abfragen.push_back({.Definition = cells[1], .Variable = cells[0]});
    form.UnterAbfragen.clear();
    for (auto& cells : readGrid(SubQueryGrid))
        form.UnterAbfragen.push_back({.Definition = cells[2], .Ein = cells[0], .Aus = cells[1]});
    return std::nullopt;
}

bool CheckDatabaseDefinitions(const ZeugnisFormular& form) {
    bool passed = true;
    // Every check runs even after a failure, so each refused statement gets its own message.
    if (!form.AuswahlAbfrage.empty() && !Accepted(form.AuswahlAbfrage, form.AuswahlAbfrage)) passed = false;
    for (const Abfrage& query : form.Abfragen)
        if (!Accepted(query.Definition, query.Definition)) passed = false;
    for (size_t i = 0; i < form.UnterAbfragen.size(); ++i) {
        const UnterAbfrage& sub = form.UnterAbfragen[i];
        // The host is given the statement with each '@' set to 0, while a refusal message quotes
        // it as written.
        if (!Accepted(ReplaceAt(sub.Definition, u"0"), sub.Definition)) passed = false;
        // Ein must name a query variable or the Aus of an earlier sub-query. A later sub-query's
        // Aus does not count, so the order of the rows matters.
        const bool defined = std::any_of(form.Abfragen.begin(), form.Abfragen.end(),
                                         [&](const Abfrage& query) { return query.Variable == sub.Ein; }) ||
                             std::any_of(form.UnterAbfragen.begin(),
                                         form.UnterAbfragen.begin() + static_cast<std::ptrdiff_t>(i),
                                         [&](const UnterAbfrage& earlier) { return earlier.Aus == sub.Ein; });
        if (!defined) {
            CurrentUi().ShowMessage(MessageKind::Info,
                                    u"Die Variable ist nicht definiert: \"" + sub.Ein + u"\"");
            passed = false;
        }
    }
    return passed;
}

void RunDatenbankAbfragen(ZeugnisFormular& form) {
    const Definitions before = DefinitionsOf(form);
    for (;;) {
        TDatenbankAbfragen dialog(form);
        // Cancel restores the definitions from before the first round, undoing what earlier
        // confirmed rounds wrote into the form.
        if (!ShowDialog(dialog)) {
            form.AuswahlAbfrage = before.AuswahlAbfrage;
            form.Abfragen = before.Abfragen;
            form.UnterAbfragen = before.UnterAbfragen;
            break;
        }
        // A failed check reopens the dialog on the definitions just confirmed.
        if (CheckDatabaseDefinitions(form)) break;
    }
    // Reached after a pass and after a cancel alike: the form is marked changed and evaluated
    // either way.
    form.Unchanged = false;
    form.EvaluateDatabaseDefinitions(true);
}

} // namespace brimvale
