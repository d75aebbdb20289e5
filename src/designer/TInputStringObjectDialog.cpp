/*
 * Adds the field name to the text line's dialog; checks and writeback run the base class first.
 */
#include "designer/TInputStringObjectDialog.h"

#include "objects/InputStringObject.h"

namespace brimvale {

TInputStringObjectDialog::TInputStringObjectDialog(InputStringObject& object)
    : TStringObjectDialog(object, Variant::InputLine), input(object) {
    Add("FeldName", FieldKind::Text, u"Feldname:", u"Geben Sie hier den Feldnamen an.").Text =
        object.Feldname;
}

std::optional<std::string> TInputStringObjectDialog::Check() {
    // A failing base check wins, so the field name is only checked once the text line passes.
    if (auto focus = TStringObjectDialog::Check()) return focus;
    return CheckFieldName("FeldName");
}

void TInputStringObjectDialog::WriteBack() {
    TStringObjectDialog::WriteBack();
    input.Feldname = Field("FeldName").Text;
}

} // namespace brimvale
