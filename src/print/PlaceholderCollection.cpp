/*
 * Fills a StringHash with the placeholders of a page's objects and of the form's query
 * definitions, and lists a collection's entries in the order its hash chains hold them.
 */
#include "print/PlaceholderCollection.h"

#include "document/Placeholders.h"
#include "document/ZeugnisFormular.h"

#include <algorithm>

namespace brimvale {

void CollectPagePlaceholders(const ObjektListe& page, Ausgabe& output, StringHash& collection,
                             bool includeHostExpressions, bool stripAlternatives) {
    // The i-- > 0 test stops at once on an empty page and reaches index 0 without wrapping.
    for (size_t i = page.Count(); i-- > 0;)
        page[i].CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
}

void CollectQueryPlaceholders(const ZeugnisFormular& document, StringHash& collection,
                              bool includeHostExpressions, bool stripAlternatives) {
    for (const auto& query : document.Abfragen)
        CollectTextPlaceholders(collection, query.Definition, -1, -1, includeHostExpressions,
                                stripAlternatives);
}

std::vector<const DumpHashItem*> InBucketOrder(const StringHash& collection) {
    struct Placed {
        size_t Bucket;
        const DumpHashItem* Item;
    };
    std::vector<Placed> placed;
    const auto& items = collection.Items();
    placed.reserve(items.size());
    // New entries become the head of their chain, so a chain runs from the newest to the oldest.
    for (size_t i = items.size(); i-- > 0;)
        if (auto* item = dynamic_cast<const DumpHashItem*>(items[i].get()))
            placed.push_back({StringHash::BucketOf(item->Key), item});
    // Items are read from the last to the first, and the stable sort keeps that order within a
    // bucket: A then B added to bucket 7 and C to bucket 2 give C, B, A. Items that are not
    // DumpHashItem are left out.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.Bucket < b.Bucket; });
    std::vector<const DumpHashItem*> ordered;
    ordered.reserve(placed.size());
    for (const auto& entry : placed)
        ordered.push_back(entry.Item);
    return ordered;
}

} // namespace brimvale
