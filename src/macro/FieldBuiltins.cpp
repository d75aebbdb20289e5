// Built-ins on the form's data fields: tick boxes, input lines and input texts, and the cells
// of input tables, found by name in the data-field name table of the run.
#include "macro/BuiltinEntries.h"
#include "macro/MacroNumbers.h"
#include "macro/MacroState.h"
#include "macro/UserFunction.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace brimvale::builtins {

namespace {

constexpr std::u16string_view NotDefined = u"Datenfeld nicht definiert: ";
constexpr std::u16string_view NotReadable = u"Datenfeld kann nicht ausgelesen werden: ";
constexpr std::u16string_view NotChangeable = u"Datenfeld kann nicht geändert werden: ";
constexpr std::u16string_view NotATable = u"Datenfeld ist keine Tabelle: ";

void Hint(std::u16string_view text, const std::u16string& name) {
    MacroLanguage().Messages.AddHint(std::u16string(text) + u"\"" + name + u"\"");
}

// The object named by argument 1, or nullptr after the hint that it is not defined.
ObjectRec* Field(const std::u16string& name) {
    ObjectRec* object = MacroLanguage().FieldNames.Find(name);
    if (!object) Hint(NotDefined, name);
    return object;
}

// The text of an input line or input text object, or nullptr for other kinds.
std::u16string* InputText(ObjectRec* object) {
    if (auto* line = dynamic_cast<InputStringObject*>(object)) return &line->Content;
    if (auto* text = dynamic_cast<InputTextObject*>(object)) return &text->Content;
    return nullptr;
}

// The input table named by argument 1, or nullptr after the fitting hint.
InputTabObject* Table(const UserFunction& call) {
    const std::u16string name = call.ArgText(1);
    ObjectRec* object = Field(name);
    if (!object) return nullptr;
    auto* table = dynamic_cast<InputTabObject*>(object);
    if (!table) Hint(NotATable, name);
    return table;
}

// Sum of the numeric cells whose fixed coordinate is `fixed` and whose running coordinate lies
// in [from, to]. Only the cells that exist are visited, so a wide range costs nothing; a cell
// counts as GetCell sees it (its first entry), and the sum runs in the order of the range.
double CellSum(const InputTabObject& table, bool alongLine, int32_t fixed, int32_t from, int32_t to) {
    std::set<std::pair<int32_t, int32_t>> seen;
    std::vector<std::pair<int32_t, double>> terms;
    for (const auto& cell : table.Zellen) {
        if (!seen.insert({cell.Row, cell.Column}).second) continue;
        const int32_t own = alongLine ? cell.Row : cell.Column;
        const int32_t running = alongLine ? cell.Column : cell.Row;
        if (own != fixed || running < from || running > to) continue;
        double number = 0;
        if (ReadStrictNumber(cell.Text, number)) terms.emplace_back(running, number);
    }
    std::sort(terms.begin(), terms.end());
    double sum = 0;
    for (const auto& term : terms)
        sum += term.second;
    return sum;
}

void Sum(const UserFunction& call, BasicWert& result, bool alongLine) {
    result.SetReal(0);
    InputTabObject* table = Table(call);
    if (!table) return;
    const int32_t fixed = call.ArgInt(2);
    const int32_t from = call.ArgInt(3);
    const int32_t to = call.ArgInt(4);
    result.SetReal(CellSum(*table, alongLine, fixed, from, to));
}

} // namespace

void GetFeld(const UserFunction& call, BasicWert& result) {
    // After a hint the result is the empty text.
    result.SetText(u"");
    const std::u16string name = call.ArgText(1);
    ObjectRec* object = Field(name);
    if (!object) return;
    if (auto* line = dynamic_cast<LineObject*>(object)) {
        result.SetInteger(line->CheckBoxValue ? 1 : 0);
    } else if (std::u16string* text = InputText(object)) {
        result.SetText(*text);
    } else {
        Hint(NotReadable, name);
    }
}

void SetFeld(const UserFunction& call, BasicWert&) {
    const std::u16string name = call.ArgText(1);
    ObjectRec* object = Field(name);
    if (!object) return;
    if (auto* line = dynamic_cast<LineObject*>(object)) {
        line->CheckBoxValue = call.ArgValue(2).IsTrue();
    } else if (std::u16string* text = InputText(object)) {
        *text = call.ArgText(2);
    } else {
        Hint(NotChangeable, name);
        return;
    }
    MacroLanguage().MacroChanged = true;
}

void GetTab(const UserFunction& call, BasicWert& result) {
    result.SetText(u"");
    InputTabObject* table = Table(call);
    if (!table) return;
    const int32_t column = call.ArgInt(3);
    const int32_t row = call.ArgInt(2);
    result.SetText(table->GetCell(row, column));
}

void SetTab(const UserFunction& call, BasicWert&) {
    InputTabObject* table = Table(call);
    if (!table) return;
    const std::u16string text = call.ArgText(4);
    const int32_t column = call.ArgInt(3);
    const int32_t row = call.ArgInt(2);
    table->SetCell(row, column, text);
}

void GetTabLines(const UserFunction& call, BasicWert& result) {
    InputTabObject* table = Table(call);
    result.SetInteger(table ? table->Zeilenzahl : 0);
}

void GetTabCols(const UserFunction& call, BasicWert& result) {
    InputTabObject* table = Table(call);
    result.SetInteger(table ? table->SpaltenZahl : 0);
}

void ColSum(const UserFunction& call, BasicWert& result) {
    Sum(call, result, false);
}

void LineSum(const UserFunction& call, BasicWert& result) {
    Sum(call, result, true);
}

} // namespace brimvale::builtins
