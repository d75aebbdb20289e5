// Every message box, question, file chooser and modal dialog of the library goes through this
// interface, so that everything works with and without a display.
#pragma once

#include "host/ModuleState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimvale {

enum class MessageKind { Error, Info };
enum class FileChooserMode { Open, Save };
enum class QuestionAnswer { Yes, No, Cancel };

class Ui {
  public:
    virtual ~Ui() = default;
    // A modal message box with one OK button.
    virtual void ShowMessage(MessageKind kind, const std::u16string& text) = 0;
    // A modal question with Yes and No; true for Yes.
    virtual bool AskQuestion(const std::u16string& text) = 0;
    // A modal question with Yes, No and Cancel, for a step that can still be called off;
    // closing the question or Escape mean Cancel.
    virtual QuestionAnswer AskYesNoCancel(const std::u16string& text) = 0;
    // A file chooser; the chosen path (UTF-8) or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(FileChooserMode mode, const std::u16string& caption,
                                                  const std::u16string& filter) = 0;
    // A modal dialog that this implementation cannot show: true when it is confirmed.
    virtual bool ConfirmDialog(const std::u16string& caption) = 0;
    // The macro's messages window: the reported errors and hints, shown modally.
    virtual void ShowMacroMessages(const std::u16string& caption, const std::vector<std::u16string>& errors,
                                   const std::vector<std::u16string>& hints) = 0;
    // A modal list with OK and Cancel (a double click confirms): the position of the chosen
    // entry from 0, or -1 when cancelled or confirmed without a choice.
    virtual int32_t SelectFromList(const std::u16string& caption,
                                   const std::vector<std::u16string>& entries) = 0;
    // The value prompt: `prompt` above an edit holding `value` and the check box "Für diesen
    // Ausdruck merken?" in the state of `remember`. True when confirmed; then `value` and
    // `remember` hold what the user left in them.
    virtual bool PromptValue(const std::u16string& caption, const std::u16string& prompt,
                             std::u16string& value, bool& remember) = 0;
};

struct UiState {
    std::unique_ptr<Ui> Current;
};

inline Ui& CurrentUi() {
    return *ModuleState<UiState>::Get().Current;
}

} // namespace brimvale
