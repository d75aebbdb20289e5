// Module state of the dialogs: who shows them. Headless at library start; the toolkit's start
// replaces it with the windowed presenter.
#pragma once

#include "designer/DialogPresenter.h"
#include "host/ModuleState.h"

#include <memory>

namespace brimvale {

struct DialogState {
    std::unique_ptr<DialogPresenter> Presenter;
};

inline DialogState& Dialogs() {
    return ModuleState<DialogState>::Get();
}

// Shows a dialog through the installed presenter; true when it was confirmed.
inline bool ShowDialog(DialogController& controller) {
    return Dialogs().Presenter->Show(controller);
}

} // namespace brimvale
