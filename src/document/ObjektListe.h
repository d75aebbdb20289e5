// The owning, ordered list of the objects of one page or one group. Index order is drawing
// order: index 0 is drawn first and lies at the back.
#pragma once

#include "document/ObjectRec.h"

#include <memory>
#include <vector>

namespace brimvale {

class ObjektListe {
  public:
    ObjektListe() = default;
    ~ObjektListe() { Clear(); }
    ObjektListe(const ObjektListe&) = delete;
    ObjektListe& operator=(const ObjektListe&) = delete;

    size_t Count() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    ObjectRec& operator[](size_t index) const { return *items[index]; }
    ObjectRec* At(size_t index) const { return index < items.size() ? items[index].get() : nullptr; }

    ObjectRec& Add(std::unique_ptr<ObjectRec> object);
    ObjectRec& Insert(size_t index, std::unique_ptr<ObjectRec> object);
    // Takes the object out of the list without destroying it.
    std::unique_ptr<ObjectRec> Extract(size_t index);
    std::unique_ptr<ObjectRec> Extract(const ObjectRec* object);
    void Delete(size_t index) { Extract(index).reset(); }
    // Position of the object in the list, or -1.
    long IndexOf(const ObjectRec* object) const;
    // Destroys every object in index order.
    void Clear();

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

  private:
    std::vector<std::unique_ptr<ObjectRec>> items;
};

} // namespace brimvale
