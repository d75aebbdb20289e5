/*
 * Adds the field name to the multi-line text's dialog; checks and writeback run the base class
 * first.
 */
#include "designer/TInputTextObjectDialog.h"

#include "objects/InputTextObject.h"

namespace brimvale {

TInputTextObjectDialog::TInputTextObjectDialog(InputTextObject& object)
    : TTextObjectDialog(object, Variant::InputText), input(object) {
    Add("FeldName", FieldKind::Text, u"Feldname:", u"Geben Sie hier den Feldnamen an.").Text =
        object.Feldname;
}

std::optional<std::string> TInputTextObjectDialog::Check() {
    // The field name is checked only when the base check finds no field to focus.
    if (auto focus = TTextObjectDialog::Check()) return focus;
    return CheckFieldName("FeldName");
}

void TInputTextObjectDialog::WriteBack() {
    TTextObjectDialog::WriteBack();
    input.Feldname = Field("FeldName").Text;
}

} // namespace brimvale
