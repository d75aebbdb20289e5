/*
 * Builds the barcode dialog's fields from a BarcodeObject and, when the dialog is accepted, copies
 * the edited values back onto that same object.
 */
#include "designer/TBarcodeObjectDialog.h"

#include "objects/BarcodeObject.h"

namespace brimvale {

TBarcodeObjectDialog::TBarcodeObjectDialog(BarcodeObject& object) : object(object) {
    DialogField& kind = Add("CodeArt", FieldKind::Choice, u"Art:");
    kind.Choices = {u"QR-Code - ECR-L",
                    u"QR-Code - ECR-M",
                    u"QR-Code - ECR-Q",
                    u"QR-Code - ECR-H",
                    u"Code39",
                    u"Code128",
                    u"EAN13"};
    // A CodeArt outside the seven entries shows no choice (-1); WriteBack then leaves the stored
    // kind as it was, because it writes the index only when it is 0 or more.
    kind.Index = object.CodeArt >= 0 && object.CodeArt < 7 ? object.CodeArt : -1;
    Add("Inhalt", FieldKind::MultiLineText, u"Inhalt:", u"Hier geben Sie den Text ein.").Text = object.Inhalt;
    AddPlaceholderPicker("Inhalt", FieldActivation::Click, false);
    AddGeometry(object);
    Add("Farbe", FieldKind::Colour, u"Farbe:").Colour = object.Color;
    AddCondition(object, FieldActivation::DoubleClick);
}

std::optional<std::string> TBarcodeObjectDialog::Check() {
    return CheckPlaceholders("Inhalt");
}

void TBarcodeObjectDialog::WriteBack() {
    object.Inhalt = Field("Inhalt").Text;
    if (const int32_t index = Field("CodeArt").Index; index >= 0) object.CodeArt = index;
    ReadGeometry(object);
    object.Condition = Field("Bedingung").Text;
    object.Color = Field("Farbe").Colour;
}

} // namespace brimvale
