#include "designer/PropertyDialogs.h"

#include "designer/DialogState.h"
#include "document/ObjectModule.h"
#include "document/ObjectRec.h"

namespace brimvale {

bool OpenPropertyDialog(ObjectRec&, Ausgabe&) {
    return false;
}

void InstallPropertyDialogs() {
    Objects().EditPropertiesHook = &OpenPropertyDialog;
}

} // namespace brimvale
