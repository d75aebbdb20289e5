// Built-ins that fill the selection dialog and let the user choose from it.
#include "macro/BuiltinEntries.h"
#include "macro/MacroState.h"
#include "macro/UserFunction.h"
#include "ui/Ui.h"

namespace brimvale::builtins {

namespace {

SelectionList& Dialog() {
    auto& selection = MacroLanguage().Selection;
    if (!selection) selection.emplace();
    return *selection;
}

} // namespace

void SelectInit(const UserFunction& call, BasicWert&) {
    std::u16string caption = call.ArgText(1);
    SelectionList& dialog = Dialog();
    dialog.Entries.clear();
    dialog.Caption = std::move(caption);
}

void SelectAdd(const UserFunction& call, BasicWert&) {
    std::u16string entry = call.ArgText(1);
    Dialog().Entries.push_back(std::move(entry));
}

void SelectAsk(const UserFunction&, BasicWert& result) {
    // The dialog is used up by asking, whatever the answer.
    SelectionList dialog = std::move(Dialog());
    MacroLanguage().Selection.reset();
    const int32_t chosen = CurrentUi().SelectFromList(dialog.Caption, dialog.Entries);
    const bool valid = chosen >= 0 && static_cast<size_t>(chosen) < dialog.Entries.size();
    result.SetInteger(valid ? chosen : -1);
}

} // namespace brimvale::builtins
