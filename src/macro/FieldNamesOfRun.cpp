#include "macro/FieldNamesOfRun.h"

#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "objects/GroupObject.h"

#include <unordered_set>

namespace brimvale {

namespace {

void CollectObjects(const ObjektListe& list, std::unordered_set<const ObjectRec*>& objects) {
    for (const auto& object : list) {
        objects.insert(object.get());
        if (const auto* group = dynamic_cast<const GroupObject*>(object.get()))
            CollectObjects(group->Mitglieder, objects);
    }
}

} // namespace

std::vector<ObjectRec*> NamedObjectsOf(const ZeugnisFormular& form) {
    // Every page the form holds counts, also one beyond the page count: its objects are the
    // form's, and no other form's.
    std::unordered_set<const ObjectRec*> held;
    for (const auto& page : form.Pages)
        if (page) CollectObjects(*page, held);
    std::vector<ObjectRec*> named;
    for (ObjectRec* object : Objects().NamedObjects)
        if (held.count(object)) named.push_back(object);
    return named;
}

} // namespace brimvale
