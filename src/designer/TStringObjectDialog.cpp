/*
 * Builds the text line's property dialog from a StringObject and copies the edited fields back
 * into it. The constructor shows each property, mapping out-of-range alignment and strike mode to
 * no selection. Check refuses a wrong placeholder in the content or the replacement text.
 * WriteBack reads every field into the object, keeps the old index where none is selected, and
 * then passes the text defaults on.
 */
#include "designer/TStringObjectDialog.h"

#include "objects/StringObject.h"

namespace brimvale {

TStringObjectDialog::TStringObjectDialog(StringObject& object)
    : TStringObjectDialog(object, Variant::TextLine) {}

TStringObjectDialog::TStringObjectDialog(StringObject& object, Variant variant) : object(object) {
    AddGeometry(object);
    AddFontSample(object, "TextInhalt");
    DialogField& alignment = Add("Ausrichtung", FieldKind::Choice, u"Ausrichtung:");
    alignment.Choices = {u"linksbündig", u"rechtsbündig", u"zentriert"};
    // An alignment outside 0..2 shows no selection (index -1), and WriteBack then leaves the
    // object's value as it was, because it only stores a non-negative index.
    alignment.Index = object.Alignment >= 0 && object.Alignment < 3 ? object.Alignment : -1;
    DialogField& content = Add("TextInhalt", FieldKind::Text, u"Text:");
    content.Text = object.Content;
    content.Font.Name = object.FontName;
    // Only the text line variant gets the picker on its content; the input line built through the
    // protected constructor goes without it.
    if (variant == Variant::TextLine) AddPlaceholderPicker("TextInhalt", FieldActivation::DoubleClick, true);
    Add("UeberlaengeAbschneiden", FieldKind::Check, u"Überlängen abschneiden").Checked = object.ClipOverlong;
    Add("ZeichenAbstand", FieldKind::Text, u"Zeichenabstand:").Text = DecimalIfPositive(object.CharPitch);
    DialogField& mode = Add("Ausstreichungsart", FieldKind::Radio, u"Ausstreichung:");
    mode.Choices = {u"Linie", u"Ersatztext", u"keine"};
    // The same rule as the alignment: an unknown strike mode selects no radio choice and survives
    // WriteBack unchanged.
    mode.Index = object.StrikeMode >= 0 && object.StrikeMode < 3 ? object.StrikeMode : -1;
    Add("Ausstreichung", FieldKind::Text, u"Linienstärke:").Text = DecimalIfPositive(object.StrikeWidth);
    Add("AusstreichungLaenge", FieldKind::Text, u"Linienlänge:").Text =
        DecimalIfPositive(object.StrikeLength);
    Add("ErsatzText", FieldKind::Text, u"Ersatztext:").Text = object.ReplacementText;
    AddCondition(object,
                 variant == Variant::TextLine ? FieldActivation::DoubleClick : FieldActivation::Click);
}

std::optional<std::string> TStringObjectDialog::Check() {
    // The content is checked first, so its result wins when both texts hold a wrong placeholder.
    if (auto focus = CheckPlaceholders("TextInhalt")) return focus;
    return CheckPlaceholders("ErsatzText");
}

void TStringObjectDialog::WriteBack() {
    ReadGeometry(object);
    ReadDecimalOr("ZeichenAbstand", object.CharPitch, 0);
    object.Condition = Field("Bedingung").Text;
    ReadFontSample(object);
    object.Content = Field("TextInhalt").Text;
    if (const int32_t index = Field("Ausrichtung").Index; index >= 0) object.Alignment = index;
    object.ClipOverlong = Field("UeberlaengeAbschneiden").Checked;
    ReadDecimalOr("Ausstreichung", object.StrikeWidth, -1);
    ReadDecimalOr("AusstreichungLaenge", object.StrikeLength, -1);
    object.ReplacementText = Field("ErsatzText").Text;
    if (const int32_t index = Field("Ausstreichungsart").Index; index >= 0) object.StrikeMode = index;
    // Runs last so that it sees the alignment stored above, not the one the dialog was opened
    // with.
    TakeTextDefaults(object, object.Alignment);
}

} // namespace brimvale
