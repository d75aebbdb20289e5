// The Ui without a display: message boxes go into the host log, questions and dialogs are
// answered from BRIMVALE_ANSWERS (comma-separated yes, no, ok, cancel, file:PATH, consumed in
// order) and otherwise with No or Cancel.
#pragma once

#include "ui/Ui.h"

#include <deque>

namespace brimvale {

class HeadlessUi : public Ui {
  public:
    void ShowMessage(MessageKind kind, const std::u16string& text) override;
    bool AskQuestion(const std::u16string& text) override;
    QuestionAnswer AskYesNoCancel(const std::u16string& text) override;
    std::optional<std::string> ChooseFile(FileChooserMode mode, const std::u16string& caption,
                                          const std::u16string& filter) override;
    bool ConfirmDialog(const std::u16string& caption) override;
    // Logs "Dialog: CAPTION", then one line per error and per hint.
    void ShowMacroMessages(const std::u16string& caption, const std::vector<std::u16string>& errors,
                           const std::vector<std::u16string>& hints) override;
    // Answered like ConfirmDialog; no entry can be chosen, so the result is always -1.
    int32_t SelectFromList(const std::u16string& caption,
                           const std::vector<std::u16string>& entries) override;
    // Answered like ConfirmDialog; a confirmed prompt keeps the value and the remember flag.
    bool PromptValue(const std::u16string& caption, const std::u16string& prompt, std::u16string& value,
                     bool& remember) override;

  private:
    // The next given answer, or empty when none is left.
    std::string NextAnswer();

    bool answersRead = false;
    std::deque<std::string> answers;
};

} // namespace brimvale
