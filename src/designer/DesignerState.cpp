#include "designer/DesignerState.h"

#include "designer/DesignerModel.h"

namespace brimvale {

bool DesignerIsOpen() {
    return ModuleState<DesignerState>::Installed() && Designer().Model != nullptr;
}

void NotifyDocumentReplaced() {
    if (!DesignerIsOpen()) return;
    DesignerModel& model = *Designer().Model;
    model.UpdateCaption();
    Designer().ActiveObject = nullptr;
    Designer().CurrentPage = 1;
    model.UpdateCanvasSize();
    model.Redraw();
}

void NotifyDocumentRenamed() {
    if (DesignerIsOpen()) Designer().Model->UpdateCaption();
}

} // namespace brimvale
