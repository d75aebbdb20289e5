/*
 * Entries live in two structures at once: the items vector owns them in the order added, and each
 * bucket threads a singly linked list through their Next fields, newest first. Add pushes onto the
 * bucket head, so Find, which compares with A to Z folded, meets the newest match first. Every
 * removal unlinks the entry from its chain before erasing it from items, because erasing destroys
 * it.
 */
#include "text/StringHash.h"

#include <algorithm>
#include <unordered_set>

namespace brimvale {

namespace {

// Only A to Z change. This is the same folding BucketOf uses, so keys that Find treats as equal
// always share a bucket.
char16_t FoldAsciiUpper(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

bool EqualFoldingAscii(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiUpper(a[i]) != FoldAsciiUpper(b[i])) return false;
    return true;
}

} // namespace

StringHash::StringHash() : buckets(std::make_unique<std::array<StringHashItem*, BucketCount>>()) {
    buckets->fill(nullptr);
}

StringHash::~StringHash() = default;

size_t StringHash::BucketOf(std::u16string_view key) {
    // The unsigned 32-bit sum wraps on long keys. Example: "Ab" folds to 97 + 98 = 195, below
    // 1009, so bucket 195; "ab" and "AB" land there too.
    uint32_t sum = 0;
    for (char16_t unit : key)
        sum += FoldAsciiUpper(unit);
    return sum % BucketCount;
}

StringHashItem* StringHash::Add(std::unique_ptr<StringHashItem> item) {
    if (!item) return nullptr;
    // A reference to the slot itself, so the new entry becomes the chain head and hides any older
    // entry with an equal key.
    StringHashItem*& head = (*buckets)[BucketOf(item->Key)];
    item->Next = head;
    head = item.get();
    items.push_back(std::move(item));
    return items.back().get();
}

StringHashItem* StringHash::Find(std::u16string_view key) const {
    for (StringHashItem* item = (*buckets)[BucketOf(key)]; item; item = item->Next)
        if (EqualFoldingAscii(item->Key, key)) return item;
    return nullptr;
}

void StringHash::Remove(std::u16string_view key) {
    const size_t bucket = BucketOf(key);
    StringHashItem* previous = nullptr;
    for (StringHashItem* item = (*buckets)[bucket]; item; previous = item, item = item->Next) {
        // Exact comparison, unlike Find: an entry whose key differs only in case is skipped,
        // although it sits in the same bucket.
        if (item->Key == key) {
            // key may view item->Key: it is not used once the entry is unlinked.
            Unlink(bucket, previous, item);
            return;
        }
    }
}

void StringHash::RemoveItem(const StringHashItem* target) {
    if (!target) return;
    const size_t bucket = BucketOf(target->Key);
    StringHashItem* previous = nullptr;
    for (StringHashItem* item = (*buckets)[bucket]; item; previous = item, item = item->Next) {
        if (item == target) {
            Unlink(bucket, previous, item);
            return;
        }
    }
}

size_t StringHash::RemoveIf(const std::function<bool(const StringHashItem&)>& condition) {
    std::unordered_set<const StringHashItem*> doomed;
    for (const auto& item : items)
        if (condition(*item)) doomed.insert(item.get());
    if (doomed.empty()) return 0;
    for (StringHashItem*& head : *buckets) {
        // link points at whichever pointer refers to the current entry, the head slot or a
        // predecessor's Next, so unlinking a head needs no special case.
        StringHashItem** link = &head;
        while (StringHashItem* item = *link) {
            if (doomed.count(item)) {
                *link = item->Next;
                item->Next = nullptr;
            } else {
                link = &item->Next;
            }
        }
    }
    std::erase_if(items, [&doomed](const std::unique_ptr<StringHashItem>& item) {
        return doomed.count(item.get()) > 0;
    });
    return doomed.size();
}

void StringHash::Unlink(size_t bucket, StringHashItem* previous, StringHashItem* item) {
    if (previous)
        previous->Next = item->Next;
    else
        (*buckets)[bucket] = item->Next;
    item->Next = nullptr;
    // Removals happen mostly near the end (walks from the back), so search from there.
    const auto found =
        std::find_if(items.rbegin(), items.rend(),
                     [item](const std::unique_ptr<StringHashItem>& owned) { return owned.get() == item; });
    // base() of the next reverse iterator is the forward iterator to the found entry itself;
    // erasing destroys it, so item must not be used afterwards.
    if (found != items.rend()) items.erase(std::next(found).base());
}

} // namespace brimvale
