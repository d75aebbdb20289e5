#include "objects/PPictureObject.h"

#include "document/Placeholders.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"

#include <exception>

namespace brimvale {

PPictureObject::PPictureObject(double x, double y) : Bild(std::make_unique<BildDaten>()) {
    X = x;
    Y = y;
    Width = 20;
    Height = 20;
}

PPictureObject::PPictureObject(TTextReader& reader) {
    Platzhalter = reader.ReadString();
    Proportional = reader.ReadBool();
    ReadBase(reader);
}

PPictureObject::~PPictureObject() = default;

void PPictureObject::Save(TTextWriter& writer) const {
    writer.WriteString(Platzhalter);
    writer.WriteBool(Proportional);
    ObjectRec::Save(writer);
}

void PPictureObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const PPictureObject*>(&source)) {
        Proportional = other->Proportional;
        Platzhalter = other->Platzhalter;
        auto picture = std::make_unique<BildDaten>();
        if (other->Bild) picture->Assign(*other->Bild);
        Bild = std::move(picture);
    }
    ObjectRec::Assign(source);
}

std::unique_ptr<ObjectRec> PPictureObject::Clone() const {
    auto copy = std::make_unique<PPictureObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

void PPictureObject::RefreshFromData() {
    const std::string name = Utf16ToUtf8(ResolvePlaceholder(Platzhalter));
    auto picture = std::make_unique<BildDaten>();
    try {
        picture->LoadFromFile(name);
    } catch (const std::exception&) {
        picture.reset();
    }
    Bild = std::move(picture);
}

} // namespace brimvale
