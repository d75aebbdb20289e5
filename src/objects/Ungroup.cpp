#include "objects/Ungroup.h"

#include "document/ZeugnisFormular.h"
#include "objects/GroupObject.h"

namespace brimvale {

bool UngroupAll(ZeugnisFormular& document) {
    bool dissolved = false;
    for (int p = 1; p <= document.PageCount; ++p) {
        ObjektListe* page = document.PageIfAny(p);
        if (!page) continue;
        // Members are appended behind the walk, so only the objects that were there are visited.
        for (size_t i = page->Count(); i-- > 0;) {
            auto* group = dynamic_cast<GroupObject*>(page->At(i));
            if (!group) continue;
            ObjectRec* active = nullptr;
            group->Dissolve(*page, active, DissolveDepth::Recursive, DissolveSelection::Unchanged);
            document.Unchanged = false;
            dissolved = true;
        }
    }
    return dissolved;
}

} // namespace brimvale
