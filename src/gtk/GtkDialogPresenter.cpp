/*
 * Chooses the window for a controller: the code editor's window for a TEditSource, the field-built
 * dialog for any other. It returns whether that window was confirmed.
 */
#include "gtk/GtkDialogPresenter.h"

#include "designer/TEditSource.h"
#include "gtk/CodeEditorWindow.h"
#include "gtk/GtkDialogView.h"

namespace brimvale {

bool GtkDialogPresenter::Show(DialogController& controller) {
    if (auto* editor = dynamic_cast<TEditSource*>(&controller)) {
        CodeEditorWindow window(*editor);
        return window.Run();
    }
    GtkDialogView view(controller);
    return view.Run();
}

} // namespace brimvale
