/*
 * Repeats the current Ui's confirmation until the controller's Confirm accepts (true) or the Ui
 * declines (false).
 */
#include "designer/HeadlessDialogPresenter.h"

#include "ui/Ui.h"

namespace brimvale {

bool HeadlessDialogPresenter::Show(DialogController& controller) {
    while (CurrentUi().ConfirmDialog(controller.Caption()))
        if (!controller.Confirm()) return true;
    return false;
}

} // namespace brimvale
