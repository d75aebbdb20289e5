// Shows a dialog controller modally: a window built from its fields, or answers without one.
#pragma once

#include "designer/DialogController.h"

namespace brimvale {

class DialogPresenter {
  public:
    virtual ~DialogPresenter() = default;
    // True when confirmed (the controller's Confirm returned nullopt and wrote its values back),
    // false on cancel (nothing changed).
    virtual bool Show(DialogController& controller) = 0;
};

} // namespace brimvale
