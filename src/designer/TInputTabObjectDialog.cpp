#include "designer/TInputTabObjectDialog.h"

#include "objects/InputTabObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <algorithm>

namespace brimvale {

namespace {

constexpr char16_t TablePage[] = u"Tabelle";
constexpr char16_t ContentPage[] = u"Inhalt";

} // namespace

TInputTabObjectDialog::TInputTabObjectDialog(InputTabObject& object)
    : object(object), shownRows(object.Zeilenzahl), shownColumns(object.SpaltenZahl) {
    AddGeometry(object);
    AddCondition(object, FieldActivation::DoubleClick);
    AddFontSample(object);
    Add("SpaltenZahl", FieldKind::Text, u"Spaltenzahl:").Text = Integer(object.SpaltenZahl);
    Add("Zeilenzahl", FieldKind::Text, u"Zeilenzahl:").Text = Integer(object.Zeilenzahl);
    Add("Feldname", FieldKind::Text, u"Feldname:").Text = object.Feldname;
    for (auto& field : Fields())
        field.Page = TablePage;
    AddGrid(
        "SpaltenBreiten", u"Spaltenbreiten:", shownColumns,
        [&](int32_t c) { return Decimal(object.SpaltenBreiten[c - 1]); }, TablePage);

    // One field for all cells: a table may have ten thousand lines of fifty columns.
    DialogField& cells = Add("TabellenInhalt", FieldKind::Table, u"Tabelleninhalt:");
    cells.Page = ContentPage;
    cells.Table = DialogTable(shownRows, shownColumns);
    // The first entry of a cell is its text, as GetCell reads it.
    for (const InputTabObject::Zelle& cell : object.Zellen)
        if (!cells.Table.Given().contains({cell.Row, cell.Column}))
            cells.Table.SetCell(cell.Row, cell.Column, cell.Text);
}

void TInputTabObjectDialog::WriteBack() {
    ReadGeometry(object);
    object.Feldname = Trimmed("Feldname");
    object.Condition = Trimmed("Bedingung");
    ReadFontSample(object);
    int32_t count = object.SpaltenZahl;
    ParseIntField(Field("SpaltenZahl").Text, count);
    object.SpaltenZahl = count;
    count = object.Zeilenzahl;
    ParseIntField(Field("Zeilenzahl").Text, count);
    object.Zeilenzahl = count;
    for (int32_t c = 1; c <= shownColumns; ++c)
        ReadDecimal(GridRow("SpaltenBreiten", c), object.SpaltenBreiten[c - 1]);
    // Cells the table never held a text for are empty, which SetCell would not store.
    for (const auto& [place, text] : Field("TabellenInhalt").Table.Given())
        object.SetCell(place.first, place.second, text);

    // Columns without a usable width get an equal share; then the widths add up to 100.
    const int32_t columns = object.SpaltenZahl;
    double sum = 0;
    for (int32_t c = 1; c <= columns; ++c) {
        double& width = object.SpaltenBreiten[c - 1];
        if (!(width >= 0.001)) width = 100.0 / columns;
        sum += width;
    }
    for (int32_t c = 1; c <= columns; ++c)
        object.SpaltenBreiten[c - 1] *= 100.0 / sum;
    TakeTextDefaults(object, object.Alignment);
}

} // namespace brimvale
