// The one stand-in for the Ui in unit tests: it records every message, question, file request and
// dialog caption, and answers from queues the test fills (No, Cancel and -1 when a queue is empty).
#pragma once

#include "ui/Ui.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace brimvale::testing {

struct RecordedMessage {
    MessageKind Kind;
    std::u16string Text;
};

struct RecordedFileRequest {
    FileChooserMode Mode;
    std::u16string Caption;
    std::u16string Filter;
};

// Four methods push their caption into the shared Dialogs list: ConfirmDialog, ShowMacroMessages,
// SelectFromList and PromptValue. A test that reads Dialogs therefore sees the captions of all
// four interleaved, in call order.
class RecordingUi : public Ui {
  public:
    void ShowMessage(MessageKind kind, const std::u16string& text) override {
        Messages.push_back({kind, text});
    }
    bool AskQuestion(const std::u16string& text) override {
        Questions.push_back(text);
        // AskQuestion and AskYesNoCancel both record into Questions but draw their answers from
        // different queues. A test that mixes them must fill QuestionAnswers and ThreeWayAnswers
        // separately.
        return Next(QuestionAnswers, false);
    }
    QuestionAnswer AskYesNoCancel(const std::u16string& text) override {
        Questions.push_back(text);
        return Next(ThreeWayAnswers, QuestionAnswer::No);
    }
    std::optional<std::string> ChooseFile(FileChooserMode mode, const std::u16string& caption,
                                          const std::u16string& filter) override {
        FileRequests.push_back({mode, caption, filter});
        // An empty queue gives an empty optional, which stands for no file chosen. The test can
        // also queue an empty optional to get the same result on a later call.
        return Next(FileAnswers, std::optional<std::string>{});
    }
    bool ConfirmDialog(const std::u16string& caption) override {
        Dialogs.push_back(caption);
        return Next(DialogAnswers, false);
    }
    void ShowMacroMessages(const std::u16string& caption, const std::vector<std::u16string>& errors,
                           const std::vector<std::u16string>& hints) override {
        Dialogs.push_back(caption);
        // The two lists are replaced, not appended, so after several calls only the last call's
        // errors and hints remain.
        MacroErrors = errors;
        MacroHints = hints;
    }
    int32_t SelectFromList(const std::u16string& caption,
                           const std::vector<std::u16string>& entries) override {
        Dialogs.push_back(caption);
        // ListEntries also keeps only the last call's entries. With no queued answer the result is
        // -1.
        ListEntries = entries;
        return Next(ListAnswers, -1);
    }
    bool PromptValue(const std::u16string& caption, const std::u16string& prompt, std::u16string& value,
                     bool& remember) override {
        Dialogs.push_back(caption);
        Prompts.push_back(prompt);
        std::optional<std::u16string> answer = Next(PromptAnswers, std::optional<std::u16string>{});
        // Either an empty queue or a queued empty optional makes this a refusal, and value and
        // remember are left untouched.
        if (!answer) return false;
        value = *answer;
        // Any given answer also sets remember, so a test cannot ask for an answer that is not
        // remembered.
        remember = true;
        return true;
    }

    // What the code under test showed or asked, in order.
    std::vector<RecordedMessage> Messages;
    std::vector<std::u16string> Questions;
    std::vector<RecordedFileRequest> FileRequests;
    std::vector<std::u16string> Dialogs;
    std::vector<std::u16string> Prompts;
    std::vector<std::u16string> MacroErrors, MacroHints, ListEntries;

    // What it is answered, consumed in order.
    std::deque<bool> QuestionAnswers;
    std::deque<QuestionAnswer> ThreeWayAnswers; // questions with Yes, No and Cancel
    std::deque<std::optional<std::string>> FileAnswers;
    std::deque<bool> DialogAnswers;
    std::deque<int32_t> ListAnswers;
    std::deque<std::optional<std::u16string>> PromptAnswers;

  private:
    // T comes from the queue's element type, and the fallback of type D is converted to T on
    // return, for example QuestionAnswer::No or an empty std::optional<std::string>. The front
    // element is moved out before it is popped.
    template <typename T, typename D> static T Next(std::deque<T>& queue, D fallback) {
        if (queue.empty()) return fallback;
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};

} // namespace brimvale::testing
