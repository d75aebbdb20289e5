/*
 * Splits a condition text into field, comparison and value for three dialog fields, and on
 * confirmation joins the edited parts back into one condition text. The field list holds the
 * parameter store's keys, each once and sorted. The comparison entries line up with Operators by
 * index, so both directions convert through a position in that array.
 */
#include "designer/TBedingungsDialog.h"

#include "designer/DialogState.h"
#include "designer/NameLists.h"
#include "document/Condition.h"
#include "document/ParameterStore.h"

#include <algorithm>
#include <iterator>

namespace brimvale {

TBedingungsDialog::TBedingungsDialog(std::u16string_view condition) : result(condition) {
    const ConditionParts parts = ParseCondition(condition);

    DialogField& field =
        Add("Datenfeld", FieldKind::Choice, u"Datenfeld:", u"Hier wählen Sie das Datenfeld aus");
    field.Editable = true;
    for (const auto& item : Parameters().Fields->Items())
        AddNameOnce(field.Choices, item->Key);
    SortNames(field.Choices);
    const auto found = std::find(field.Choices.begin(), field.Choices.end(), parts.Field);
    // A field name not in the list selects no entry, but its text stays in the editable box, so an
    // unknown name survives the dialog unchanged.
    field.Index = found == field.Choices.end() ? -1 : static_cast<int32_t>(found - field.Choices.begin());
    field.Text = parts.Field;

    DialogField& comparison =
        Add("Abfrage", FieldKind::Choice, u"Abfrage:", u"Hier geben Sie die Art des Vergleiches an.");
    comparison.Choices = {u"ist gleich",  u"ist ungleich",           u"ist größer", u"ist größer oder gleich",
                          u"ist kleiner", u"ist kleiner oder gleich"};
    const auto op = std::find(std::begin(Operators), std::end(Operators), parts.Operator);
    // An operator not found in Operators shows the first entry, so such a condition is shown as
    // "ist gleich" and confirmed as "=".
    comparison.Index = op == std::end(Operators) ? 0 : static_cast<int32_t>(op - std::begin(Operators));

    Add("Wert", FieldKind::Text, u"Wert:", u"Hier geben Sie den Vergleichswert an.").Text = parts.Value;
}

std::optional<std::string> TBedingungsDialog::Confirm() {
    const int32_t index = Field("Abfrage").Index;
    // An index outside the six entries, such as -1 for no selection, falls back to "=" instead of
    // reading past the array.
    const std::u16string_view op =
        index >= 0 && index < static_cast<int32_t>(std::size(Operators)) ? Operators[index] : u"=";
    result = BuildCondition(Field("Datenfeld").Text, op, Field("Wert").Text);
    return std::nullopt;
}

std::u16string EditCondition(std::u16string_view condition) {
    TBedingungsDialog dialog(condition);
    // Cancel returns the text given, not Result(), so nothing from the dialog's fields leaks out.
    return ShowDialog(dialog) ? dialog.Result() : std::u16string(condition);
}

} // namespace brimvale
