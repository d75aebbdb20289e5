/*
 * Persists, copies, draws and collects placeholders for the barcode object, whose own fields are
 * the content Inhalt and the kind CodeArt. Each override handles those two fields, then defers to
 * ObjectRec for the rest. Saving writes content, kind, then the base record, and the reading
 * constructor reads them in that order. Drawing expands the content and passes it with the
 * device-unit rectangle to DrawBarcodeSymbol. Every constructor registers the object as a named
 * object and the destructor unregisters it.
 */
#include "objects/BarcodeObject.h"

#include "document/ObjectModule.h"
#include "document/Placeholders.h"
#include "drawing/Ausgabe.h"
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
    // The copy registers itself through the constructor; Assign then replaces its defaults with
    // this object's fields.
    auto copy = std::make_unique<BarcodeObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

double BarcodeObject::Draw(Ausgabe& output, double dx, double dy) {
    // An object that is not printed still reports its height, so the layout keeps its room.
    if (!IsPrintable()) return Height;
    const int32_t color = GetColor();
    const double result = ObjectRec::Draw(output, dx, dy);
    const std::u16string text = ExpandText(Inhalt);
    // An empty expanded content leaves only what the base drew.
    if (text.empty()) return result;
    // dx and dy are already device units, so only the object's millimetre values are converted.
    DrawBarcodeSymbol(output, CodeArt, text, color, output.MmToDev(X) + dx, output.MmToDev(Y) + dy,
                      output.MmToDev(Width), output.MmToDev(Height));
    return result;
}

void BarcodeObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                        bool stripAlternatives) {
    ObjectRec::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    CollectTextPlaceholders(collection, Inhalt, -1, -1, includeHostExpressions, stripAlternatives);
}

} // namespace brimvale
