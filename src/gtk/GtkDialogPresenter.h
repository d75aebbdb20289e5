// Shows dialog controllers on the toolkit: the code editor's own window for the code editor, the
// window built from the fields for every other dialog.
#pragma once

#include "designer/DialogPresenter.h"

namespace brimvale {

class GtkDialogPresenter : public DialogPresenter {
  public:
    bool Show(DialogController& controller) override;
};

} // namespace brimvale
