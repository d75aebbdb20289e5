// Creates a form object from its record tag, reading the record with the reading constructor the
// object layer registered for the tag. Unknown tags (compared exactly) yield nothing and read
// nothing. The document knows no concrete object type: the registry is filled at library start.
#pragma once

#include "document/ObjectRec.h"
#include "host/ModuleState.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brimvale {

class TTextReader;

using ReadingConstructor = std::unique_ptr<ObjectRec> (*)(TTextReader&);

struct ObjectTypes {
    // Adds `tag`, or replaces the constructor of a tag already there.
    void Register(std::string_view tag, ReadingConstructor read);

    std::vector<std::pair<std::string, ReadingConstructor>> Tags;
};

inline ObjectTypes& ObjectTypeRegistry() {
    return ModuleState<ObjectTypes>::Get();
}

std::unique_ptr<ObjectRec> CreateObject(std::string_view tag, TTextReader& reader);

} // namespace brimvale
