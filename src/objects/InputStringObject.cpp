#include "objects/InputStringObject.h"

#include "document/ObjectModule.h"
#include "document/DumpHashItem.h"
#include "document/ParameterStore.h"
#include "host/Exchange.h"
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

std::optional<std::u16string> HostBinding(std::u16string_view feldname) {
    if (feldname.empty()) return std::nullopt;
    const std::u16string_view name = feldname.substr(1);
    if (feldname.front() == u'!') return std::u16string(name);
    if (feldname.front() != u'@') return std::nullopt;
    std::u16string expression = Parameters().FieldTemplate(name);
    if (expression.empty()) return std::nullopt;
    return expression;
}

bool CollectsFieldName(std::u16string_view feldname, bool includeHostExpressions) {
    if (feldname.empty()) return false;
    return feldname.front() == u'@' || (feldname.front() == u'!' && includeHostExpressions);
}

InputStringObject::InputStringObject(std::u16string text, std::u16string fieldName, double x, double y)
    : StringObject(std::move(text), x, y), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

InputStringObject::InputStringObject(TTextReader& reader) : InputStringObject(reader.ReadString(), reader) {}

InputStringObject::InputStringObject(std::u16string fieldName, TTextReader& reader)
    : StringObject(reader), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

InputStringObject::~InputStringObject() {
    UnregisterNamedObject(this);
}

void InputStringObject::Save(TTextWriter& writer) const {
    writer.WriteString(ControlsToBlanks(Feldname));
    StringObject::Save(writer);
}

void InputStringObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const InputStringObject*>(&source)) Feldname = other->Feldname;
    StringObject::Assign(source);
}

std::unique_ptr<ObjectRec> InputStringObject::Clone() const {
    auto copy = std::make_unique<InputStringObject>(u"", u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void InputStringObject::RefreshFromData() {
    if (auto name = HostBinding(Feldname)) Content = host::Get(*name).Text;
}

void InputStringObject::CollectPlaceholders(Ausgabe& output, StringHash& collection,
                                            bool includeHostExpressions, bool stripAlternatives) {
    StringObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    if (CollectsFieldName(Feldname, includeHostExpressions))
        AddPlaceholder(collection, Feldname.substr(1), u"", CharactersPerLine(output), 1);
}

} // namespace brimvale
