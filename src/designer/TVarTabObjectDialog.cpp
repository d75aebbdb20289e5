/*
 * Edits a placeholder table on three pages: the table page with alignment, geometry, condition,
 * cell condition and text, font and counts; the columns page with the variable and width grids;
 * the rows page with the variable grid. WriteBack trims the texts, clamps both counts to
 * 1..MaxCount and copies the grids, emptying entries past their rows. Confirm clones the object,
 * writes back and lets CheckTemplates judge the result; a non-empty message restores the clone and
 * refuses on the template field.
 */
#include "designer/TVarTabObjectDialog.h"

#include "objects/pTabObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <algorithm>

namespace brimvale {

namespace {

constexpr char16_t TablePage[] = u"Tabelle";
constexpr char16_t ColumnsPage[] = u"Spalten";
constexpr char16_t RowsPage[] = u"Zeilen";

// A count typed into the dialog; text that is not a number keeps the old one.
int32_t ReadCount(const std::u16string& text, int32_t old) {
    ParseIntField(text, old);
    // Examples: "0" gives 1, a value above pTabObject::MaxCount gives MaxCount, and "abc" keeps
    // the old count, clamped in the same way.
    return std::clamp(old, 1, pTabObject::MaxCount);
}

} // namespace

TVarTabObjectDialog::TVarTabObjectDialog(pTabObject& object) : object(object) {
    DialogField& alignment = Add("Ausrichtung", FieldKind::Choice, u"Ausrichtung:");
    alignment.Choices = {u"linksbündig", u"rechtsbündig", u"zentriert", u"bündig"};
    alignment.Index = object.TableAlignment >= 0 && object.TableAlignment < 4 ? object.TableAlignment : -1;
    AddGeometry(object);
    AddCondition(object, FieldActivation::DoubleClick);
    Add("FeldBedingung", FieldKind::Text, u"Feldbedingung:").Text = object.CellCondition;
    Add("Platzhalter", FieldKind::MultiLineText, u"Platzhalter:").Text = object.CellText;
    AddFontSample(object);
    Add("SpaltenZahl", FieldKind::Text, u"Spaltenzahl:").Text = Integer(object.ColCount);
    Add("Zeilenzahl", FieldKind::Text, u"Zeilenzahl:").Text = Integer(object.RowCount);
    // Shown like the database table's, but this table publishes nothing under a name.
    Add("TabellenName", FieldKind::Text, u"Tabellenname:");
    for (auto& field : Fields())
        field.Page = TablePage;

    AddGrid(
        "Spalten", u"Spalten-Variablen (#2)", object.ColCount,
        [&](int32_t c) { return object.ColVars[c - 1]; }, ColumnsPage);
    AddGrid(
        "SpaltenBreiten", u"Spaltenbreiten (%)", object.ColCount,
        [&](int32_t c) { return Decimal(object.ColWidths[c - 1]); }, ColumnsPage);
    AddGrid(
        "Zeilen", u"Zeilen-Variablen (#1)", object.RowCount, [&](int32_t r) { return object.RowVars[r - 1]; },
        RowsPage);
}

void TVarTabObjectDialog::WriteBack() {
    ReadGeometry(object);
    // Unlike the database table's dialog, the condition and both templates are stored trimmed.
    object.Condition = Trimmed("Bedingung");
    object.CellCondition = Trimmed("FeldBedingung");
    object.CellText = Trimmed("Platzhalter");
    ReadFontSample(object);
    object.ColCount = ReadCount(Field("SpaltenZahl").Text, object.ColCount);
    object.RowCount = ReadCount(Field("Zeilenzahl").Text, object.RowCount);
    if (const int32_t index = Field("Ausrichtung").Index; index >= 0) object.TableAlignment = index;
    // The grids keep the rows they were opened with; variables and widths past them up to a
    // larger count start empty.
    const int32_t columnRows = GridRows("Spalten");
    for (int32_t c = 1; c <= object.ColCount; ++c) {
        if (c <= columnRows) {
            object.ColVars[c - 1] = Trimmed(GridRow("Spalten", c));
            ReadDecimal(GridRow("SpaltenBreiten", c), object.ColWidths[c - 1]);
        } else {
            object.ColVars[c - 1].clear();
            // A column beyond the grid's rows gets an empty variable and a width of 0.
            object.ColWidths[c - 1] = 0;
        }
    }
    const int32_t rowRows = GridRows("Zeilen");
    for (int32_t r = 1; r <= object.RowCount; ++r)
        object.RowVars[r - 1] = r <= rowRows ? Trimmed(GridRow("Zeilen", r)) : std::u16string();
}

std::optional<std::string> TVarTabObjectDialog::Confirm() {
    const std::unique_ptr<ObjectRec> before = object.Clone();
    WriteBack();
    // An empty message means the templates passed the check.
    const std::u16string message = object.CheckTemplates();
    if (message.empty()) {
        TakeTextDefaults(object, object.TableAlignment);
        return std::nullopt;
    }
    // The entered values stay in the dialog while the object gets back what it held before
    // WriteBack.
    object.Assign(*before);
    return Refuse(message, "Platzhalter");
}

} // namespace brimvale
