/*
 * Builds the multi-line text's property dialog from a TextObject and copies it back. The
 * constructor shows each property, the content as a multi-line field; Check refuses a wrong
 * placeholder in it; WriteBack stores every field and passes the text defaults on without an
 * alignment.
 */
#include "designer/TTextObjectDialog.h"

#include "objects/TextObject.h"

#include <optional>

namespace brimvale {

TTextObjectDialog::TTextObjectDialog(TextObject& object) : TTextObjectDialog(object, Variant::TextBlock) {}

TTextObjectDialog::TTextObjectDialog(TextObject& object, Variant variant) : object(object) {
    AddGeometry(object);
    AddFontSample(object, "Inhalt");
    DialogField& alignment = Add("Ausrichtung", FieldKind::Choice, u"Ausrichtung:");
    alignment.Choices = {u"linksbündig", u"rechtsbündig", u"zentriert", u"Blocksatz"};
    // Four alignments here, index 0 to 3; any other value shows no selection and is kept by
    // WriteBack, which stores only a non-negative index.
    alignment.Index = object.Alignment >= 0 && object.Alignment < 4 ? object.Alignment : -1;
    DialogField& content = Add("Inhalt", FieldKind::MultiLineText, u"Text:");
    content.Text = object.Content;
    content.Font.Name = object.FontName;
    if (variant == Variant::TextBlock) AddPlaceholderPicker("Inhalt", FieldActivation::DoubleClick, true);
    Add("Zeilenabstand", FieldKind::Text, u"Zeilenabstand:").Text =
        object.LineSpacing < 0 ? std::u16string() : Decimal(object.LineSpacing);
    Add("Linien", FieldKind::Check, u"Linien").Checked = object.RuledLines;
    Add("Linienstaerke", FieldKind::Text, u"Linienstärke:").Text = Decimal(object.RuleWidth);
    Add("Ausstreichung", FieldKind::Text, u"Ausstreichung:").Text = DecimalIfPositive(object.StrikeWidth);
    Add("UeberlaengeAbschneiden", FieldKind::Check, u"Überlängen abschneiden").Checked = object.ClipOverlong;
    AddCondition(object,
                 variant == Variant::TextBlock ? FieldActivation::DoubleClick : FieldActivation::Click);
}

std::optional<std::string> TTextObjectDialog::Check() {
    return CheckPlaceholders("Inhalt");
}

void TTextObjectDialog::WriteBack() {
    ReadGeometry(object);
    object.Condition = Field("Bedingung").Text;
    ReadFontSample(object);
    object.Content = Field("Inhalt").Text;
    if (const int32_t index = Field("Ausrichtung").Index; index >= 0) object.Alignment = index;
    ReadDecimalOr("Zeilenabstand", object.LineSpacing, -1);
    object.RuledLines = Field("Linien").Checked;
    // Unlike the line spacing and strike width, the rule width is read without a fallback value.
    ReadDecimal("Linienstaerke", object.RuleWidth);
    ReadDecimalOr("Ausstreichung", object.StrikeWidth, -1);
    object.ClipOverlong = Field("UeberlaengeAbschneiden").Checked;
    TakeTextDefaults(object, std::nullopt);
}

} // namespace brimvale
