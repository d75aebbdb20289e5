/*
 * Stores a page or group as a vector of owning pointers. Extract hands an object back to the
 * caller, and Delete and Clear destroy it.
 */
#include "document/ObjektListe.h"

namespace brimvale {

ObjectRec& ObjektListe::Add(std::unique_ptr<ObjectRec> object) {
    items.push_back(std::move(object));
    return *items.back();
}

ObjectRec& ObjektListe::Insert(size_t index, std::unique_ptr<ObjectRec> object) {
    // An index past the end appends, so the object is drawn last and lies at the front.
    if (index > items.size()) index = items.size();
    return **items.insert(items.begin() + static_cast<long>(index), std::move(object));
}

std::unique_ptr<ObjectRec> ObjektListe::Extract(size_t index) {
    if (index >= items.size()) return nullptr;
    std::unique_ptr<ObjectRec> object = std::move(items[index]);
    // The pointer is moved out before the erase, so the object survives removal from the list.
    items.erase(items.begin() + static_cast<long>(index));
    return object;
}

std::unique_ptr<ObjectRec> ObjektListe::Extract(const ObjectRec* object) {
    long index = IndexOf(object);
    // An object the list does not hold yields null and leaves the list unchanged.
    return index < 0 ? nullptr : Extract(static_cast<size_t>(index));
}

long ObjektListe::IndexOf(const ObjectRec* object) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == object) return static_cast<long>(i);
    return -1;
}

void ObjektListe::Clear() {
    for (auto& item : items)
        item.reset();
    items.clear();
}

} // namespace brimvale
