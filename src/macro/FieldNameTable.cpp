/*
 * Builds and searches the name table: Build lower-cases each object's name, drops empty names and
 * appends the name and object to the chain Bucket picks, while Find lower-cases the query the same
 * way and walks that chain from its end.
 */
#include "macro/FieldNameTable.h"

#include "document/ObjectRec.h"
#include "macro/AsciiCase.h"

namespace brimvale {

// Adds up the UTF-16 units modulo 97, so "ab" (97 + 98 = 195) lands in chain 1.
size_t FieldNameTable::Bucket(std::u16string_view lowerName) {
    uint32_t sum = 0;
    for (char16_t unit : lowerName)
        sum += unit;
    return sum % BucketCount;
}

void FieldNameTable::Build(const std::vector<ObjectRec*>& objects) {
    Clear();
    for (ObjectRec* object : objects) {
        std::u16string name = LowerAscii(object->GetName());
        if (name.empty()) continue;
        const size_t bucket = Bucket(name);
        buckets[bucket].push_back({std::move(name), object});
    }
}

void FieldNameTable::Clear() {
    for (auto& chain : buckets)
        chain.clear();
}

ObjectRec* FieldNameTable::Find(std::u16string_view name) const {
    const std::u16string lower = LowerAscii(name);
    const auto& chain = buckets[Bucket(lower)];
    for (auto item = chain.rbegin(); item != chain.rend(); ++item)
        if (item->Name == lower) return item->Object;
    return nullptr;
}

} // namespace brimvale
