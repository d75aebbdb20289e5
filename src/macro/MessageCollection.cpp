/*
 * Keeps macro errors and hints in two lists, each with a flag set on adding, and hands both lists
 * to the current UI together.
 */
#include "macro/MessageCollection.h"

#include "ui/Ui.h"

namespace brimvale {

void MessageCollection::Reset() {
    errors.clear();
    hints.clear();
    errorFlag = false;
    hintFlag = false;
}

void MessageCollection::AddError(std::u16string line) {
    errors.push_back(std::move(line));
    errorFlag = true;
}

void MessageCollection::AddHint(std::u16string line) {
    hints.push_back(std::move(line));
    hintFlag = true;
}

bool MessageCollection::Show(const std::u16string& caption) const {
    // Nothing is shown when neither kind was reported.
    if (!errorFlag && !hintFlag) return false;
    CurrentUi().ShowMacroMessages(caption, errors, hints);
    return true;
}

} // namespace brimvale
