// The data fields a macro run can address: the named objects of the form by their lower-cased
// names, in 97 chains. Of two objects with the same name the later one in the list is found.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class ObjectRec;

class FieldNameTable {
  public:
    static constexpr size_t BucketCount = 97;

    // Objects with an empty name are left out.
    void Build(const std::vector<ObjectRec*>& objects);
    void Clear();
    // Without regard to the case of A to Z; nullptr when no object has that name.
    ObjectRec* Find(std::u16string_view name) const;

  private:
    struct HashItem {
        std::u16string Name;
        ObjectRec* Object;
    };
    static size_t Bucket(std::u16string_view lowerName);

    // Each chain is kept oldest first and searched from its end.
    std::array<std::vector<HashItem>, BucketCount> buckets;
};

} // namespace brimvale
