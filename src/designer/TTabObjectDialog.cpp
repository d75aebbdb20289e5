/*
 * Builds the database table's dialog on three pages: a table page with geometry, condition, font,
 * counts and query parts, and one page each for the columns and the rows with their field, total,
 * title and condition grid. WriteBack copies all of it into the TabObject, lifting counts below 1
 * to 1 and emptying conditions the grids did not show. Confirm clones the object, writes back,
 * derives and validates, and on failure assigns the clone back and refuses with the database's
 * error text.
 */
#include "designer/TTabObjectDialog.h"

#include "document/ParameterStore.h"
#include "objects/TabObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <algorithm>
#include <array>

namespace brimvale {

namespace {

constexpr char16_t TablePage[] = u"Tabelle";

// Shown when the database reported no error text of its own.
constexpr char16_t QueryFailed[] = u"Die Abfrage der Tabelle ist fehlgeschlagen.";

} // namespace

TTabObjectDialog::TTabObjectDialog(TabObject& object) : object(object) {
    AddGeometry(object);
    AddCondition(object, FieldActivation::DoubleClick);
    AddFontSample(object);
    // A count below 1 is shown as 1, so each axis grid opens with at least one row.
    const int32_t columns = std::max<int32_t>(1, object.SpaltenZahl);
    const int32_t rows = std::max<int32_t>(1, object.Zeilenzahl);
    Add("SpaltenZahl", FieldKind::Text, u"Spaltenzahl:").Text = Integer(columns);
    Add("Zeilenzahl", FieldKind::Text, u"Zeilenzahl:").Text = Integer(rows);
    Add("TabellenName", FieldKind::Text, u"Tabellenname:").Text = object.TabellenName;
    Add("Tabelle", FieldKind::Text, u"Tabellen:").Text = object.Tabelle;
    Add("Auswertung", FieldKind::Text, u"Auswertung:").Text = object.Auswertung;
    Add("Abfrage", FieldKind::Text, u"Abfrage:").Text = object.Abfrage;
    // Puts every field added so far on the table page; the axis fields added afterwards get their
    // own page inside addAxis.
    for (auto& field : Fields())
        field.Page = TablePage;

    // The columns and the rows, each on a page of its own: the field whose values make them,
    // totals and titles, and the hand-written conditions.
    const auto addAxis = [&](const std::string& axis, const std::u16string& autoCaption,
                             const std::u16string& gridCaption, const std::u16string& autoText, bool total,
                             bool title, const std::array<std::u16string, TabObject::MaxCount>& conditions,
                             int32_t count) {
        const std::u16string page = Utf8ToUtf16(axis);
        Add("Auto" + axis, FieldKind::Text, autoCaption).Text = autoText;
        Add(axis + "Gesamtsumme", FieldKind::Check, u"Summe").Checked = total;
        Add(axis + "Titel", FieldKind::Check, u"Titel").Checked = title;
        // The three axis fields were added with the default page and are moved onto the axis's
        // page here.
        for (const std::string& field : {"Auto" + axis, axis + "Gesamtsumme", axis + "Titel"})
            Field(field).Page = page;
        // Grid rows are numbered from 1, so row i shows the condition stored at index i-1.
        AddGrid(
            axis, gridCaption, count, [&](int32_t i) { return conditions[i - 1]; }, page);
    };
    addAxis("Spalten", u"Spalten aus Feld:", u"Spaltenbedingungen:", object.AutoSpalten,
            object.SpaltenGesamtsumme, object.SpaltenTitel, object.Spalten, columns);
    addAxis("Zeilen", u"Zeilen aus Feld:", u"Zeilenbedingungen:", object.AutoZeilen, object.ZeilenGesamtsumme,
            object.ZeilenTitel, object.Zeilen, rows);
}

void TTabObjectDialog::WriteBack() {
    ReadGeometry(object);
    object.Condition = Field("Bedingung").Text;
    ReadFontSample(object);
    int32_t count = object.SpaltenZahl;
    // On text that is not a number the count keeps the object's old value; std::max then lifts 0
    // or a negative entry to 1.
    ParseIntField(Field("SpaltenZahl").Text, count);
    object.SpaltenZahl = std::max(1, count);
    count = object.Zeilenzahl;
    ParseIntField(Field("Zeilenzahl").Text, count);
    object.Zeilenzahl = std::max(1, count);
    object.TabellenName = Trimmed("TabellenName");
    object.Tabelle = Trimmed("Tabelle");
    object.Auswertung = Trimmed("Auswertung");
    object.Abfrage = Trimmed("Abfrage");
    object.AutoSpalten = Trimmed("AutoSpalten");
    object.AutoZeilen = Trimmed("AutoZeilen");
    object.SpaltenGesamtsumme = Field("SpaltenGesamtsumme").Checked;
    object.SpaltenTitel = Field("SpaltenTitel").Checked;
    object.ZeilenGesamtsumme = Field("ZeilenGesamtsumme").Checked;
    object.ZeilenTitel = Field("ZeilenTitel").Checked;
    // Conditions the grids did not show (the counts grew) start empty.
    const int32_t columnRows = GridRows("Spalten");
    for (int32_t c = 1; c <= object.SpaltenZahl; ++c)
        object.Spalten[c - 1] = c <= columnRows ? Field(GridRow("Spalten", c)).Text : std::u16string();
    const int32_t rowRows = GridRows("Zeilen");
    for (int32_t r = 1; r <= object.Zeilenzahl; ++r)
        object.Zeilen[r - 1] = r <= rowRows ? Field(GridRow("Zeilen", r)).Text : std::u16string();
}

std::optional<std::string> TTabObjectDialog::Confirm() {
    // WriteBack changes the object in place, so this clone is what lets a failed check undo it.
    const std::unique_ptr<ObjectRec> before = object.Clone();
    WriteBack();
    // Validation runs only when the derivation succeeded, and the text defaults are passed on only
    // when both did.
    if (object.DeriveRowsAndColumns() && object.Validate()) {
        TakeTextDefaults(object, object.Alignment);
        return std::nullopt;
    }
    object.Assign(*before);
    const std::u16string& error = Parameters().DatabaseErrorText;
    // An empty database error text falls back to the fixed message; the refusal names the
    // "Tabelle" field.
    return Refuse(error.empty() ? std::u16string(QueryFailed) : error, "Tabelle");
}

} // namespace brimvale
