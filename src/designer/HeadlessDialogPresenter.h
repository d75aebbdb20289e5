// Dialogs without a display: each showing is answered by the current Ui like any modal dialog
// (the headless Ui takes "ok" or "cancel" from BRIMVALE_ANSWERS), confirming the fields as filled.
#pragma once

#include "designer/DialogPresenter.h"

namespace brimvale {

class HeadlessDialogPresenter : public DialogPresenter {
  public:
    // A confirmation that fails validation leaves the dialog open, so the next answer decides
    // again; answers that run out cancel.
    bool Show(DialogController& controller) override;
};

} // namespace brimvale
