// A library with a recording Ui, a fake host and a dialog presenter that lets a test fill in a
// dialog's fields the way a user would, then confirms or cancels it.
#pragma once

#include "calls/Library.h"
#include "designer/DialogState.h"
#include "support/FakeHost.h"
#include "support/RecordingUi.h"
#include "ui/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimvale::testing {

class ScriptedPresenter : public DialogPresenter {
  public:
    // One step per dialog shown, in order: it edits the fields (calling Changed or Clicked as
    // the view would) and answers whether the user pressed OK. Without a step left: Cancel.
    using Step = std::function<bool(DialogController&)>;

    bool Show(DialogController& dialog) override {
        Captions.push_back(dialog.Caption());
        if (Steps.empty()) return false;
        Step step = std::move(Steps.front());
        Steps.erase(Steps.begin());
        if (!step(dialog)) return false;
        std::optional<std::string> refused = dialog.Confirm();
        Refusals.push_back(refused.value_or(""));
        return !refused;
    }

    std::vector<Step> Steps;
    std::vector<std::u16string> Captions;
    std::vector<std::string> Refusals; // the field each Confirm named, "" when it passed
};

class DesignerDialogTest : public ::testing::Test {
  protected:
    DesignerDialogTest() {
        auto recording = std::make_unique<RecordingUi>();
        ui = recording.get();
        ModuleState<UiState>::Get().Current = std::move(recording);
        auto scripted = std::make_unique<ScriptedPresenter>();
        presenter = scripted.get();
        dialogState.Presenter = std::move(scripted);
    }

    // The next dialog shown gets `edit` done to it, then OK.
    void WillConfirm(std::function<void(DialogController&)> edit) {
        presenter->Steps.push_back([edit = std::move(edit)](DialogController& dialog) {
            edit(dialog);
            return true;
        });
    }

    // Types `text` into the field `name` of the dialog and tells the dialog, as a view does.
    static void Type(DialogController& dialog, std::string_view name, std::u16string text) {
        dialog.Field(name).Text = std::move(text);
        dialog.Changed(name);
    }

    Library library;
    FakeHost host;
    RecordingUi* ui = nullptr;
    DialogState dialogState;
    ModuleState<DialogState>::Scope dialogScope{dialogState};
    ScriptedPresenter* presenter = nullptr;
};

} // namespace brimvale::testing
