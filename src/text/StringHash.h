// Keyed collection of named entries with a fixed table of 1009 buckets: lookups ignore the case
// of A to Z only, walks follow the order in which entries were added.
#pragma once

#include "text/StringHashItem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace brimvale {

class StringHash {
  public:
    static constexpr size_t BucketCount = 1009;

    StringHash();
    ~StringHash();
    StringHash(const StringHash&) = delete;
    StringHash& operator=(const StringHash&) = delete;

    // The entry's Key must be set. An entry with an equal key is not replaced: the new one hides
    // it for Find, both stay in Items. Returns the entry, now owned by the table.
    StringHashItem* Add(std::unique_ptr<StringHashItem> item);
    template <class T> T* Add(std::unique_ptr<T> item) {
        static_assert(std::is_base_of_v<StringHashItem, T>);
        T* added = item.get();
        Add(std::unique_ptr<StringHashItem>(std::move(item)));
        return added;
    }

    // The most recently added entry whose key equals `key` ignoring the case of A to Z, or null.
    StringHashItem* Find(std::u16string_view key) const;
    template <class T> T* FindAs(std::u16string_view key) const { return dynamic_cast<T*>(Find(key)); }

    // Destroys the most recently added entry whose key equals `key` exactly (case-sensitive);
    // nothing happens when there is none. `key` may refer to the Key of the entry removed.
    void Remove(std::u16string_view key);
    // Destroys exactly this entry when the table holds it, also when an entry added later has
    // the same key.
    void RemoveItem(const StringHashItem* item);
    // Destroys every entry for which `condition` holds; returns how many. One pass over the table
    // however many go (RemoveItem in a loop would search the entry list for each).
    size_t RemoveIf(const std::function<bool(const StringHashItem&)>& condition);

    // Every entry in the order added. Removal only shifts the entries after the removed one, so
    // a walk by index from the back may remove the current entry (RemoveItem, or Remove with its
    // key when keys are unique) and go on with the index below.
    const std::vector<std::unique_ptr<StringHashItem>>& Items() const { return items; }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }

    // Bucket of a key: the UTF-16 units after folding A to Z to lower case, summed as a 32-bit
    // number, modulo BucketCount.
    static size_t BucketOf(std::u16string_view key);

  private:
    void Unlink(size_t bucket, StringHashItem* previous, StringHashItem* item);

    // Allocated separately so that a table stays small on the stack and in its owner.
    std::unique_ptr<std::array<StringHashItem*, BucketCount>> buckets;
    std::vector<std::unique_ptr<StringHashItem>> items;
};

} // namespace brimvale
