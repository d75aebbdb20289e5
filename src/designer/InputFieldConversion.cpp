/*
 * Converts objects between text lines or blocks and input fields, in both directions.
 * ConvertedInputField picks the direction from the object's dynamic type, testing the input types
 * before the text types, so an object matching both becomes text. It then calls one of two
 * templates. Each template builds a blank object, copies the original into it through Assign and
 * replaces only the member that holds the name. An empty name from either name helper makes the
 * whole conversion give null.
 */
#include "designer/InputFieldConversion.h"

#include "document/ParameterStore.h"
#include "objects/InputStringObject.h"
#include "objects/InputTextObject.h"
#include "objects/StringObject.h"
#include "objects/TextObject.h"
#include "text/TextRules.h"

namespace brimvale {

namespace {

template <typename Text>
std::unique_ptr<ObjectRec> TextOfField(const Text& field, std::u16string_view feldname) {
    const std::u16string name = PlaceholderNameOfField(feldname);
    if (name.empty()) return nullptr;
    // Built with empty content and zero coordinates; Assign then copies the field's properties
    // over these.
    auto text = std::make_unique<Text>(u"", 0, 0);
    text->Assign(field);
    text->Content = u"<" + name + u">";
    return text;
}

template <typename Field>
std::unique_ptr<ObjectRec> FieldOfText(const ObjectRec& text, std::u16string_view content) {
    std::u16string name = InputFieldNameOfText(content);
    if (name.empty()) return nullptr;
    auto field = std::make_unique<Field>(u"", u"", 0, 0);
    field->Assign(text);
    field->Feldname = std::move(name);
    // The text's content copied by Assign is dropped so the field starts blank, and
    // RefreshFromData then fills it from the value bound to its new name.
    field->Content.clear();
    field->RefreshFromData();
    return field;
}

} // namespace

std::u16string InputFieldNameOfText(std::u16string_view content) {
    std::u16string_view name = TrimControls(content);
    if (name.starts_with(u'<')) name.remove_prefix(1);
    if (name.ends_with(u'>')) name.remove_suffix(1);
    std::u16string result(name);
    // Example: "<Name>" gives "Name", which becomes "@Name" only when Parameters has a field
    // template for "Name"; a result starting with "!" is never prefixed.
    if (!result.empty() && result.front() != u'!' && !Parameters().FieldTemplate(result).empty())
        result.insert(0, u"@");
    return result;
}

std::u16string PlaceholderNameOfField(std::u16string_view feldname) {
    std::u16string_view name = TrimControls(feldname);
    // Only one leading "@" is removed, so "@@a" gives "@a".
    if (name.starts_with(u'@')) name.remove_prefix(1);
    return std::u16string(name);
}

std::unique_ptr<ObjectRec> ConvertedInputField(const ObjectRec& object) {
    std::unique_ptr<ObjectRec> made;
    if (auto* field = dynamic_cast<const InputStringObject*>(&object))
        made = TextOfField<StringObject>(*field, field->Feldname);
    else if (auto* block = dynamic_cast<const InputTextObject*>(&object))
        made = TextOfField<TextObject>(*block, block->Feldname);
    else if (auto* line = dynamic_cast<const StringObject*>(&object))
        made = FieldOfText<InputStringObject>(*line, line->Content);
    else if (auto* text = dynamic_cast<const TextObject*>(&object))
        made = FieldOfText<InputTextObject>(*text, text->Content);
    // Objects of other types and empty names end here without a replacement.
    if (!made) return nullptr;
    // Assign leaves the geometry saved at selection behind; the replacement keeps the original's,
    // so undoing a resize still works on it.
    made->SavedX = object.SavedX;
    made->SavedY = object.SavedY;
    made->SavedWidth = object.SavedWidth;
    made->SavedHeight = object.SavedHeight;
    return made;
}

} // namespace brimvale
