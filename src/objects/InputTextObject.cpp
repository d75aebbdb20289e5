#include "objects/InputTextObject.h"

#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "host/Exchange.h"
#include "objects/InputStringObject.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

namespace {

std::u16string ControlsToBlanks(std::u16string text) {
    for (char16_t& unit : text)
        if (unit < 32) unit = u' ';
    return text;
}

} // namespace

InputTextObject::InputTextObject(std::u16string text, std::u16string fieldName, double x, double y)
    : TextObject(std::move(text), x, y), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

InputTextObject::InputTextObject(TTextReader& reader) : InputTextObject(reader.ReadString(), reader) {}

InputTextObject::InputTextObject(std::u16string fieldName, TTextReader& reader)
    : TextObject(reader), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

InputTextObject::~InputTextObject() {
    UnregisterNamedObject(this);
}

void InputTextObject::Save(TTextWriter& writer) const {
    writer.WriteString(ControlsToBlanks(Feldname));
    TextObject::Save(writer);
}

void InputTextObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const InputTextObject*>(&source)) Feldname = other->Feldname;
    TextObject::Assign(source);
}

std::unique_ptr<ObjectRec> InputTextObject::Clone() const {
    auto copy = std::make_unique<InputTextObject>(u"", u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void InputTextObject::RefreshFromData() {
    if (auto name = HostBinding(Feldname)) Content = host::Get(*name).Text;
}

void InputTextObject::CollectPlaceholders(Ausgabe& output, StringHash& collection,
                                          bool includeHostExpressions, bool stripAlternatives) {
    TextObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    if (CollectsFieldName(Feldname, includeHostExpressions))
        AddPlaceholder(collection, Feldname.substr(1), u"", CharactersPerLine(output), LinesInBox(output));
}

} // namespace brimvale
