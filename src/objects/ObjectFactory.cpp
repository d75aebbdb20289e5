/*
 * Fills the document's type registry with one reader per record tag. Each reader constructs the
 * object straight from the text reader. For the classes shown, the tag equals what FileTag
 * returns, so a saved record reads back into the same type.
 */
#include "objects/ObjectFactory.h"

#include "document/ObjectTypes.h"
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

namespace brimvale {

namespace {

// Any registered type needs a constructor taking a TTextReader&.
template <class T> std::unique_ptr<ObjectRec> Read(TTextReader& reader) {
    return std::make_unique<T>(reader);
}

} // namespace

void RegisterObjectTypes(ObjectTypes& types) {
    types.Register("@String", &Read<StringObject>);
    types.Register("@Text", &Read<TextObject>);
    types.Register("@Line", &Read<LineObject>);
    types.Register("@Picture", &Read<PictureObject>);
    types.Register("@PPicture", &Read<PPictureObject>);
    types.Register("@Group", &Read<GroupObject>);
    types.Register("@Tabelle", &Read<TabObject>);
    types.Register("@VarTabelle", &Read<pTabObject>);
    types.Register("@InputString", &Read<InputStringObject>);
    types.Register("@InputText", &Read<InputTextObject>);
    types.Register("@InputTabelle", &Read<InputTabObject>);
    types.Register("@Barcode", &Read<BarcodeObject>);
}

} // namespace brimvale
