/*
 * Keeps the built-ins in a vector searched from front to back; Register first asks Find whether
 * the same name, count and kind are already present, then stores the name lower-cased, so Find
 * lower-cases only its query and compares exactly.
 */
#include "macro/BuiltinRegistry.h"

#include "macro/AsciiCase.h"

#include <stdexcept>

namespace brimvale {

void BuiltinRegistry::Register(std::u16string_view name, BuiltinEntry entry, int32_t argumentCount,
                               CallKind kind) {
    if (Find(name, argumentCount, kind)) throw std::logic_error("built-in registered twice");
    entries.push_back({LowerAscii(name), entry, argumentCount, kind});
}

const BasFunctionDef* BuiltinRegistry::Find(std::u16string_view name, int32_t argumentCount,
                                            CallKind kind) const {
    const std::u16string lower = LowerAscii(name);
    for (const auto& entry : entries)
        if (entry.ArgumentCount == argumentCount && entry.Kind == kind && entry.Name == lower) return &entry;
    return nullptr;
}

} // namespace brimvale
