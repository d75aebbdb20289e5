/*
 * Lets the document calls reach the designer. Each notification first checks that the designer's
 * module state is installed. It then clears pointers into replaced content and passes the rest to
 * the open window's model only when one exists, so state changes made without a window still apply
 * to the next one.
 */
#include "designer/DesignerState.h"

#include "designer/DesignerModel.h"

namespace brimvale {

bool DesignerIsOpen() {
    // Installed is tested first so that Designer() is only called on state that exists.
    return ModuleState<DesignerState>::Installed() && Designer().Model != nullptr;
}

void NotifyDocumentReplaced(DocumentOrigin origin) {
    if (!ModuleState<DesignerState>::Installed()) return;
    DesignerState& state = Designer();
    // The objects it pointed at are gone with the old content.
    state.ActiveObject = nullptr;
    state.Moving = state.Resizing = false;
    // Reset even without a window, so the next window opened also starts on the first page.
    state.CurrentPage = 1;
    if (!state.Model) return;
    state.Model->ForgetHistory();
    state.Model->UpdateCaption();
    state.Model->UpdateCanvasSize();
    state.Model->Redraw();
    // Host documents cannot be reloaded or saved under a new name in the window, so the entries
    // that would do so are hidden.
    if (origin == DocumentOrigin::Host)
        for (MenuCommand entry :
             {MenuCommand::MenuLaden, MenuCommand::MenuSpeichernUnter, MenuCommand::MenuNeu})
            state.View->SetEntryVisible(entry, false);
}

void NotifyDocumentRenamed() {
    if (DesignerIsOpen()) Designer().Model->UpdateCaption();
}

void NotifyObjectsReplaced() {
    if (!ModuleState<DesignerState>::Installed()) return;
    DesignerState& state = Designer();
    state.ActiveObject = nullptr;
    state.Moving = state.Resizing = false;
    if (state.Model) state.Model->ObjectsReplaced();
}

void RequestPreview(bool on) {
    if (!ModuleState<DesignerState>::Installed()) return;
    if (DesignerIsOpen())
        Designer().Model->SetPreview(on);
    else
        Designer().PreviewRequested = on;
}

} // namespace brimvale
