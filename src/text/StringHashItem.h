// Base class of every entry kept in a StringHash: the entry's name and the link to the next
// entry of the same bucket.
#pragma once

#include <string>

namespace brimvale {

class StringHashItem {
  public:
    StringHashItem() = default;
    explicit StringHashItem(std::u16string key) : Key(std::move(key)) {}
    virtual ~StringHashItem();

    // Stored as given; lookups fold only A to Z. Must not change while the entry is in a table:
    // the bucket is chosen from it.
    std::u16string Key;
    // Managed by the table that holds the entry; does not own.
    StringHashItem* Next = nullptr;
};

} // namespace brimvale
