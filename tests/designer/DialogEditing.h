// What the tests of the designer's own dialogs do to a dialog, as its view would: type into a
// field and tell the controller, and answers for the recording presenter.
#pragma once

#include "designer/dialogs/DialogTesting.h"

#include <functional>
#include <string>
#include <string_view>

namespace brimvale::testing {

// Types `text` into the field `name` and reports the change, as a view does.
inline void Type(DialogController& dialog, std::string_view name, std::u16string text) {
    dialog.Field(name).Text = std::move(text);
    dialog.Changed(name);
}

// An answer that does `edit` to the dialog, then presses OK.
inline RecordingPresenter::Answer Editing(std::function<void(DialogController&)> edit) {
    return [edit = std::move(edit)](DialogController& dialog) {
        edit(dialog);
        return true;
    };
}

} // namespace brimvale::testing
