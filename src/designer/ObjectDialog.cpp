/*
 * Supplies the fields that the object property dialogs share, and the reactions between them. The
 * Add methods create named fields from an object's values, and the Read methods parse those fields
 * back. Confirm runs the subclass's Check and calls WriteBack only when nothing was refused, so a
 * refused edit leaves the object untouched. Clicked and Changed keep linked fields in step: a
 * group choice refills the placeholder list, and a list click inserts "<name>" into the target
 * edit. The sample's style bits also mirror the underline and strike-out checks. The picker works
 * only after AddPlaceholderPicker has stored its target.
 */
#include "designer/ObjectDialog.h"

#include "designer/NameLists.h"
#include "designer/TBedingungsDialog.h"
#include "document/ObjectModule.h"
#include "document/ObjectRec.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "host/Exchange.h"
#include "host/HostState.h"
#include "objects/FontObject.h"
#include "text/NumberFields.h"
#include "text/TextRules.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

constexpr char16_t AllPlaceholders[] = u"<alle Platzhalter>";

struct StyleCheck {
    const char* Name;
    const char16_t* Caption;
    int32_t Bit;
};

constexpr StyleCheck StyleChecks[] = {
    {"Unterstrichen", u"Unterstrichen", StyleUnderline},
    {"Durchgestrichen", u"Durchgestrichen", StyleStrikeOut},
};

} // namespace

std::optional<std::string> ObjectDialog::Confirm() {
    if (auto focus = Check()) return focus;
    WriteBack();
    return std::nullopt;
}

std::optional<std::string> ObjectDialog::CheckPlaceholders(std::string_view name) const {
    // CheckText answers an empty message for acceptable text; any other message is shown and
    // refuses the field.
    std::u16string message = CheckText(Field(name).Text);
    if (message.empty()) return std::nullopt;
    return Refuse(message, std::string(name));
}

std::optional<std::string> ObjectDialog::CheckFieldName(std::string_view name) const {
    const std::u16string& fieldName = Field(name).Text;
    bool valid = true;
    // Names of one character and names not starting with "!" or "@" pass without a lookup; for
    // "@Name" the rest, "Name", must have a field template.
    if (fieldName.size() >= 2) {
        const std::u16string_view rest = std::u16string_view(fieldName).substr(1);
        if (fieldName.front() == u'!')
            valid = host::Check(rest);
        else if (fieldName.front() == u'@')
            valid = !Parameters().FieldTemplate(rest).empty();
    }
    if (valid) return std::nullopt;
    return Refuse(u"Der Feldname ist kein gültiger Platzhalter!", std::string(name));
}

std::u16string ObjectDialog::Decimal(double value) {
    return Utf8ToUtf16(FormatDecimal(value, 1));
}

std::u16string ObjectDialog::Integer(int32_t value) {
    return Utf8ToUtf16(std::to_string(value));
}

std::u16string ObjectDialog::DecimalIfPositive(double value) {
    return value > 0 ? Decimal(value) : std::u16string();
}

void ObjectDialog::AddPosition(const ObjectRec& object) {
    Add("xPos", FieldKind::Text, u"Position:", u"Geben Sie hier den Abstand vom linken Blattrand an.").Text =
        Decimal(object.X);
    Add("yPos", FieldKind::Text, {}, u"Geben Sie hier den Abstand vom oberen Blattrand an.").Text =
        Decimal(object.Y);
    Add("PositionEinheit", FieldKind::Label).Text = u"mm";
}

void ObjectDialog::AddSize(const ObjectRec& object) {
    Add("Breite", FieldKind::Text, u"Größe:").Text = Decimal(object.Width);
    Add("Hoehe", FieldKind::Text).Text = Decimal(object.Height);
    Add("GroesseEinheit", FieldKind::Label).Text = u"mm";
}

void ObjectDialog::ReadDecimal(std::string_view name, double& value) const {
    ParseDecimalField(Field(name).Text, value);
}

void ObjectDialog::ReadDecimalOr(std::string_view name, double& value, double whenEmpty) const {
    // An edit holding only blanks or control characters yields whenEmpty instead of leaving value
    // as it was.
    if (TrimControls(Field(name).Text).empty())
        value = whenEmpty;
    else
        ReadDecimal(name, value);
}

void ObjectDialog::ReadPosition(ObjectRec& object) const {
    ReadDecimal("xPos", object.X);
    ReadDecimal("yPos", object.Y);
}

void ObjectDialog::ReadSize(ObjectRec& object) const {
    ReadDecimal("Breite", object.Width);
    ReadDecimal("Hoehe", object.Height);
}

void ObjectDialog::AddCondition(const ObjectRec& object, FieldActivation activation) {
    DialogField& field = Add("Bedingung", FieldKind::Text, u"Bedingung:");
    field.Text = object.Condition;
    field.Activation = activation;
}

void ObjectDialog::AddFontSample(const FontObject& object, std::string textField) {
    DialogField& field = Add("Schrift", FieldKind::Font, u"Schrift:");
    field.Text = u"Beispiel";
    field.Font.Name = object.FontName;
    // Rounded to whole points here and again in ReadFontSample, so a size such as 10.5 reaches the
    // object as 11.
    field.Font.Size = std::round(object.FontSize);
    field.Font.Style = object.FontStyle;
    field.Font.Color = object.Color;
    // Nor does the toolkit's font chooser offer underline and strike-out: they have check
    // buttons beside it, which follow the sample's style both ways.
    for (const auto& [name, caption, bit] : StyleChecks) {
        DialogField& check = Add(name, FieldKind::Check, caption);
        check.Checked = (object.FontStyle & bit) != 0;
        check.Beside = true;
    }
    // The toolkit's font chooser offers no colour, so the text colour has a swatch of its own.
    Add("Farbe", FieldKind::Colour, u"Farbe:").Colour = object.Color;
    // Kept for Changed, which copies each newly chosen font name into that edit's font.
    fontTarget = std::move(textField);
}

void ObjectDialog::ReadFontSample(FontObject& object) const {
    const FontInfo& font = Field("Schrift").Font;
    object.Color = Field("Farbe").Colour;
    object.FontName = font.Name;
    object.FontSize = std::round(font.Size);
    object.FontStyle = font.Style;
}

void ObjectDialog::AddPlaceholderPicker(std::string target, FieldActivation activation, bool sorted) {
    placeholderTarget = std::move(target);
    placeholdersSorted = sorted;
    DialogField& groups = Add("PlatzhalterGruppe", FieldKind::Choice, u"Platzhaltergruppe:");
    groups.Choices.push_back(AllPlaceholders);
    // Groups whose key starts with "@" are offered only when the host has DbMenus set; entry 0
    // stands for all groups.
    for (const auto& item : Parameters().Groups->Items())
        if (!item->Key.starts_with(u'@') || Host().DbMenus) groups.Choices.push_back(item->Key);
    groups.Index = 0;
    DialogField& list = Add("PlatzhalterListe", FieldKind::List, u"Platzhalter:");
    list.Activation = activation;
    FillPlaceholderList();
}

void ObjectDialog::FillPlaceholderList() {
    const DialogField& groups = Field("PlatzhalterGruppe");
    // Entry 0, a negative index or one past the choices all list every placeholder, so a stale
    // index never reads outside Choices.
    const bool all = groups.Index <= 0 || groups.Index >= static_cast<int32_t>(groups.Choices.size());
    std::vector<std::u16string> names;
    for (const auto& item : Parameters().Fields->Items()) {
        const auto* field = dynamic_cast<const DBFeld*>(item.get());
        if (!field) continue;
        // Only DBFeld items are listed, and a key met twice appears once.
        if (!all && field->Group != groups.Choices[groups.Index]) continue;
        AddNameOnce(names, field->Key);
    }
    if (placeholdersSorted) SortNames(names);
    DialogField& list = Field("PlatzhalterListe");
    list.Choices = std::move(names);
    // Nothing is selected after a refill, and Clicked ignores -1, so a stale entry cannot be
    // inserted.
    list.Index = -1;
}

void ObjectDialog::Clicked(std::string_view name) {
    if (name == "Bedingung" && HasField("Bedingung")) {
        DialogField& condition = Field("Bedingung");
        condition.Text = EditCondition(condition.Text);
    } else if (name == "PlatzhalterListe" && !placeholderTarget.empty()) {
        const DialogField& list = Field("PlatzhalterListe");
        // An out-of-range selection inserts nothing.
        if (list.Index < 0 || list.Index >= static_cast<int32_t>(list.Choices.size())) return;
        const std::u16string inserted = u"<" + list.Choices[list.Index] + u">";
        DialogField& target = Field(placeholderTarget);
        const size_t length = target.Text.size();
        // A negative SelStart means no known caret, so the name is appended; a caret past the end
        // is clamped. Example: Text "ab", SelStart 1, SelLength 5 gives start 1 and selected 1, so
        // "b" is replaced.
        const size_t start =
            target.SelStart < 0 ? length : std::min(length, static_cast<size_t>(target.SelStart));
        const size_t selected = std::min(length - start, static_cast<size_t>(std::max(0, target.SelLength)));
        target.Text.replace(start, selected, inserted);
        // The caret moves after the inserted name with nothing selected, so a second click inserts
        // after the first.
        target.SelStart = static_cast<int32_t>(start + inserted.size());
        target.SelLength = 0;
    }
}

void ObjectDialog::Changed(std::string_view name) {
    if (name == "PlatzhalterGruppe" && !placeholderTarget.empty()) FillPlaceholderList();
    // Only the name is copied into the text edit; size, style and colour stay with the sample.
    if (name == "Schrift" && !fontTarget.empty()) Field(fontTarget).Font.Name = Field("Schrift").Font.Name;
    for (const auto& [checkName, caption, bit] : StyleChecks) {
        // Skipped unless both the check and the sample exist, so dialogs without AddFontSample
        // ignore these names.
        if (!HasField(checkName) || !HasField("Schrift")) continue;
        DialogField& check = Field(checkName);
        int32_t& style = Field("Schrift").Font.Style;
        // A new font sets each check from its bit; a toggled check sets or clears that bit in the
        // sample's style, where ReadFontSample finds it.
        if (name == "Schrift")
            check.Checked = (style & bit) != 0;
        else if (name == checkName)
            style = check.Checked ? (style | bit) : (style & ~bit);
    }
    // The sample shows the text in the colour it will print in.
    if (name == "Farbe" && HasField("Schrift")) Field("Schrift").Font.Color = Field("Farbe").Colour;
}

void ObjectDialog::AddGrid(const std::string& grid, std::u16string caption, int32_t rows,
                           const std::function<std::u16string(int32_t)>& value, const std::u16string& page) {
    DialogField& table = Add(grid, FieldKind::Grid, std::move(caption));
    table.Page = page;
    table.RowHeads = true;
    // Rows are numbered from 1 without gaps, which GridRows relies on when it probes the names
    // back.
    for (int32_t row = 1; row <= rows; ++row) {
        DialogField& field = Add(GridRow(grid, row), FieldKind::Text, u" " + Integer(row) + u".");
        field.Text = value(row);
        field.Page = page;
        field.Grid = grid;
        field.Row = row;
        field.Column = 1;
    }
}

int32_t ObjectDialog::GridRows(std::string_view grid) const {
    int32_t rows = 0;
    // Counts up from row 1 until a name is missing, so a gap ends the count there.
    while (HasField(GridRow(grid, rows + 1)))
        ++rows;
    return rows;
}

std::string ObjectDialog::GridRow(std::string_view grid, int32_t row) {
    // Example: grid "Grid" and row 3 give "Grid.3".
    return std::string(grid) + "." + std::to_string(row);
}

std::optional<std::string> ObjectDialog::Refuse(const std::u16string& message, std::string focus) const {
    // The error box is shown before the focus name is returned, so each refusing check gives its
    // own message.
    CurrentUi().ShowMessage(MessageKind::Error, message);
    return focus;
}

void ObjectDialog::TakeTextDefaults(const FontObject& object, std::optional<int32_t> alignment) {
    ObjectModule& module = Objects();
    // These defaults live in the shared object module and so apply to later text objects of any
    // dialog; without an alignment, the old default stays.
    module.DefaultFontSize = object.FontSize;
    module.DefaultFontName = object.FontName;
    module.DefaultFontStyle = object.FontStyle;
    module.DefaultColor = object.Color;
    if (alignment) module.DefaultAlignment = *alignment;
}

std::u16string ObjectDialog::Trimmed(std::string_view name) const {
    return std::u16string(TrimControls(Field(name).Text));
}

} // namespace brimvale
