#include "objects/BarcodeObject.h"

#include "document/ObjectModule.h"
#include "document/Placeholders.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

BarcodeObject::BarcodeObject(double x, double y) {
    X = x;
    Y = y;
    Width = 20;
    Height = 20;
    RegisterNamedObject(this);
}

BarcodeObject::BarcodeObject(TTextReader& reader) {
    Inhalt = reader.ReadText();
    CodeArt = reader.ReadInt();
    ReadBase(reader);
    RegisterNamedObject(this);
}

BarcodeObject::~BarcodeObject() {
    UnregisterNamedObject(this);
}

void BarcodeObject::Save(TTextWriter& writer) const {
    writer.WriteText(Inhalt);
    writer.WriteInt(CodeArt);
    ObjectRec::Save(writer);
}

void BarcodeObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const BarcodeObject*>(&source)) {
        Inhalt = other->Inhalt;
        CodeArt = other->CodeArt;
    }
    ObjectRec::Assign(source);
}

std::unique_ptr<ObjectRec> BarcodeObject::Clone() const {
    auto copy = std::make_unique<BarcodeObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

void BarcodeObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                        bool stripAlternatives) {
    ObjectRec::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    CollectTextPlaceholders(collection, Inhalt, -1, -1, includeHostExpressions, stripAlternatives);
}

} // namespace brimvale
