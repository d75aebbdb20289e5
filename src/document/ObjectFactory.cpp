/*
 * Maps each fixed record tag to a function that builds that object type from the reader. The form
 * reader can then turn a tag line into an object whose record follows the tag. The table is
 * searched in order, and the first exact match reads the record.
 */
#include "document/ObjectFactory.h"

#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"

#include <array>
#include <utility>

namespace brimvale {

namespace {

using ReadingConstructor = std::unique_ptr<ObjectRec> (*)(TTextReader&);

// One instantiation per type gives every table entry the same function-pointer type, and the
// type's reading constructor consumes the record that follows the tag.
template <class T> std::unique_ptr<ObjectRec> Read(TTextReader& reader) {
    return std::make_unique<T>(reader);
}

constexpr std::array<std::pair<std::string_view, ReadingConstructor>, 12> Factory{{
    {"@String", &Read<StringObject>},
    {"@Text", &Read<TextObject>},
    {"@Line", &Read<LineObject>},
    {"@Picture", &Read<PictureObject>},
    {"@PPicture", &Read<PPictureObject>},
    {"@Group", &Read<GroupObject>},
    {"@Tabelle", &Read<TabObject>},
    {"@VarTabelle", &Read<pTabObject>},
    {"@InputString", &Read<InputStringObject>},
    {"@InputText", &Read<InputTextObject>},
    {"@InputTabelle", &Read<InputTabObject>},
    {"@Barcode", &Read<BarcodeObject>},
}};

} // namespace

std::unique_ptr<ObjectRec> CreateObject(std::string_view tag, TTextReader& reader) {
    // The tag must match exactly, so a tag with trailing blanks or different case finds no entry.
    for (const auto& [name, read] : Factory)
        if (name == tag) return read(reader);
    return nullptr;
}

} // namespace brimvale
