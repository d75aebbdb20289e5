// The switches of the object model that decide how objects look and behave, the defaults for
// new text objects, and the objects that macros can address by name.
#pragma once

#include "host/ModuleState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brimvale {

class Ausgabe;
class ObjectRec;

enum OutputModes : uint8_t { OutputDesigner = 0, OutputPrinting = 1, OutputPreview = 2 };

struct ObjectModule {
    uint8_t OutputMode = OutputDesigner;
    bool FillMode = false;
    bool RedMode = false;
    int32_t RedModeColor = 0;
    bool LockTexts = false;
    bool LockLines = false;
    // Every live object that macros can address by name; objects register themselves.
    std::vector<ObjectRec*> NamedObjects;
    int32_t FileVersion = 0;
    // How many group records are being read one inside the other right now. Reading a member
    // group goes through the object factory, so the count lives outside the call chain.
    int32_t GroupReadingDepth = 0;

    std::u16string DefaultFontName = u"Arial";
    double DefaultFontSize = 12.0;
    int32_t DefaultFontStyle = 0;
    int32_t DefaultColor = 0;
    int32_t DefaultAlignment = 0;

    // Opens the property dialog of an object's type; true when it was confirmed. The dialogs
    // live in a layer above the objects, which sets this at library start; unset, nothing opens.
    std::function<bool(ObjectRec& object, Ausgabe& output)> EditPropertiesHook;
};

inline ObjectModule& Objects() {
    return ModuleState<ObjectModule>::Get();
}

void RegisterNamedObject(ObjectRec* object);
void UnregisterNamedObject(ObjectRec* object);

} // namespace brimvale
