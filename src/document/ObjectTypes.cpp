/*
 * Keeps the tag-to-constructor registry in module state. Registering a known tag again replaces
 * its constructor in place, so lookups keep the order of first registration.
 */
#include "document/ObjectTypes.h"

namespace brimvale {

void ObjectTypes::Register(std::string_view tag, ReadingConstructor read) {
    for (auto& [name, existing] : Tags)
        if (name == tag) {
            existing = read;
            return;
        }
    Tags.emplace_back(tag, read);
}

std::unique_ptr<ObjectRec> CreateObject(std::string_view tag, TTextReader& reader) {
    for (const auto& [name, read] : ObjectTypeRegistry().Tags)
        if (name == tag) return read(reader);
    return nullptr;
}

} // namespace brimvale
