/*
 * Edits a line object. The tick box value and field name are kept in hidden fields, so WriteBack
 * can store every member the same way without changing them.
 */
#include "designer/TLineObjectDialog.h"

#include "objects/LineObject.h"

namespace brimvale {

TLineObjectDialog::TLineObjectDialog(LineObject& object) : object(object) {
    // AddGeometry supplies the Breite and Hoehe fields that Changed copies between.
    AddGeometry(object);
    Add("Dicke", FieldKind::Text, u"Dicke:").Text = Decimal(object.Dicke);
    Add("Wdh", FieldKind::Text, u"Abstand:").Text = Decimal(object.Wdh);
    Add("IsCheckbox", FieldKind::Check, u"Ankreuzfeld").Checked = object.IsCheckbox;
    // Nothing in the designer shows the tick box's value and name here; they keep their values.
    DialogField& value = Add("CheckBoxValue", FieldKind::Check, u"angekreuzt");
    value.Checked = object.CheckBoxValue;
    value.Visible = false;
    DialogField& prompt = Add("FeldNamePrompt", FieldKind::Label, u"Feldname:");
    prompt.Visible = false;
    DialogField& name = Add("Feldname", FieldKind::Text, u"Feldname:");
    name.Text = object.Feldname;
    name.Visible = false;
    Add("waagerecht", FieldKind::Check, u"waagerecht").Checked = object.Waagerecht;
    Add("Hilfslinie", FieldKind::Check, u"Hilfslinie").Checked = object.Hilfslinie;
    Add("Wiederholung", FieldKind::Check, u"Wiederholung").Checked = object.Wiederholung;
    Add("Rahmen", FieldKind::Check, u"Rahmen").Checked = object.Rahmen;
    AddCondition(object, FieldActivation::DoubleClick);
    Add("Farbe", FieldKind::Colour, u"Farbe:").Colour = object.Color;
}

void TLineObjectDialog::Changed(std::string_view name) {
    ObjectDialog::Changed(name);
    // Only the text is copied, unparsed; unchecking the box leaves the height as it is.
    if (name == "IsCheckbox" && Field("IsCheckbox").Checked) Field("Hoehe").Text = Field("Breite").Text;
}

void TLineObjectDialog::WriteBack() {
    ReadGeometry(object);
    ReadDecimal("Dicke", object.Dicke);
    ReadDecimal("Wdh", object.Wdh);
    object.IsCheckbox = Field("IsCheckbox").Checked;
    // The hidden fields still hold what the constructor put in, so these two members come back
    // unchanged.
    object.CheckBoxValue = Field("CheckBoxValue").Checked;
    object.Feldname = Field("Feldname").Text;
    object.Waagerecht = Field("waagerecht").Checked;
    object.Hilfslinie = Field("Hilfslinie").Checked;
    object.Wiederholung = Field("Wiederholung").Checked;
    object.Rahmen = Field("Rahmen").Checked;
    // The condition text is taken as typed, with no check of its own here.
    object.Condition = Field("Bedingung").Text;
    object.Color = Field("Farbe").Colour;
}

} // namespace brimvale
