// The setting of the dialog tests: a started library with the recording Ui and a fake host, and
// a presenter that records which dialogs were shown and answers each with a scripted action.
#pragma once

#include "calls/Library.h"
#include "designer/DialogController.h"
#include "designer/DialogPresenter.h"
#include "designer/DialogState.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "support/FakeHost.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brimvale::testing {

// Shows nothing: records the caption and the field names of every dialog, then runs the next
// scripted answer on the controller (no answer left: cancel). An answer edits fields as a user
// would and returns whether OK is pressed; OK runs Confirm until it passes or answers run out.
class RecordingPresenter : public DialogPresenter {
  public:
    using Answer = std::function<bool(DialogController&)>;

    bool Show(DialogController& controller) override {
        Captions.push_back(controller.Caption());
        std::vector<std::string> names;
        for (const auto& field : controller.Fields())
            names.push_back(field.Name);
        FieldNames.push_back(names);
        while (!Answers.empty()) {
            Answer answer = std::move(Answers.front());
            Answers.pop_front();
            if (!answer(controller)) return false;
            std::optional<std::string> focus = controller.Confirm();
            if (!focus) return true;
            Refusals.push_back(*focus);
        }
        return false;
    }

    std::vector<std::u16string> Captions;
    std::vector<std::vector<std::string>> FieldNames;
    // The fields each refused OK asked to focus.
    std::vector<std::string> Refusals;
    std::deque<Answer> Answers;
};

// OK without touching a field.
inline bool PressOk(DialogController&) {
    return true;
}

// Sets the text of one field, then presses OK.
inline RecordingPresenter::Answer TypeThenOk(std::string name, std::u16string text) {
    return [name = std::move(name), text = std::move(text)](DialogController& dialog) {
        dialog.Field(name).Text = text;
        dialog.Changed(name);
        return true;
    };
}

inline bool PressCancel(DialogController&) {
    return false;
}

class DialogTest : public ::testing::Test {
  protected:
    DialogTest() {
        auto recording = std::make_unique<RecordingUi>();
        ui = recording.get();
        ModuleState<UiState>::Get().Current = std::move(recording);
        auto presenter = std::make_unique<RecordingPresenter>();
        dialogs = presenter.get();
        Dialogs().Presenter = std::move(presenter);
    }

    // The texts of the error boxes shown so far.
    std::vector<std::u16string> Errors() const {
        std::vector<std::u16string> texts;
        for (const auto& message : ui->Messages)
            if (message.Kind == MessageKind::Error) texts.push_back(message.Text);
        return texts;
    }

    Library library;
    FakeHost host;
    RecordingUi* ui = nullptr;
    RecordingPresenter* dialogs = nullptr;
};

} // namespace brimvale::testing
