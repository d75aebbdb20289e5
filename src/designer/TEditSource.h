// The macro code editor: the text being edited, the check that compiles and runs it, and the rule
// that code which does not compile is not kept while the check is offered.
#pragma once

#include "designer/DialogController.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brimvale {

class TEditSource : public DialogController {
  public:
    // The fields in the order a view shows them: the error panel, the code, the help panel and
    // the check command.
    TEditSource();

    std::u16string Caption() const override { return caption; }
    void SetCaption(std::u16string text) { caption = std::move(text); }

    void SetText(std::u16string text);
    // The text without the trailing characters below code 33 (blanks, line ends).
    std::u16string GetText();
    // With the check, "Über&prüfen" is offered and saving compiles first.
    void SetCheck(bool check);
    bool Check() const { return check; }
    // Each panel is shown only when its text holds more than blanks and line ends.
    void SetHelpText(std::u16string text);
    void SetErrorText(std::u16string text);
    // Line and column from 1; 0 leaves that part where it is.
    void SetCaret(int32_t line, int32_t column);
    int32_t CaretLine() const { return caretLine; }
    int32_t CaretColumn() const { return caretColumn; }

    // Where the last failed compilation of this editor stopped: line from 1 and column in
    // characters from 1 (the compiler counts bytes of UTF-8); nothing after a clean compile.
    struct Position {
        int32_t Line = 0;
        int32_t Column = 0;
    };
    std::optional<Position> ErrorPosition() const { return errorPosition; }
    // A position a caller knows to be wrong (the host's text editing call with an error text).
    void MarkError(Position position) { errorPosition = position; }

    // "&Speichern + Verlassen": with the check and a text that is not empty, the text must
    // compile; otherwise the compile message is shown and the code field stays focused.
    std::optional<std::string> Confirm() override;
    // "Über&prüfen" (the button "Pruefen1"): compile, run once, show what the run reported.
    void Clicked(std::string_view name) override;
    // "&Verlassen" and the window's close button: true when the user agrees to lose the text.
    bool ConfirmDiscard();

  private:
    DialogField& Code() { return Field("Quelltext"); }
    // Compiles the editor's text; on failure shows the compile message and remembers where the
    // compilation stopped.
    bool CompileChecked(bool runIt);

    std::u16string caption = u"Bearbeitung des Programmcodes";
    bool check = false;
    int32_t caretLine = 0;
    int32_t caretColumn = 0;
    std::optional<Position> errorPosition;
};

class ZeugnisFormular;

// The designer's "&Code" command: the form's macro in the editor with the check offered. On OK
// the macro becomes the editor's text, the form is marked changed and its compiled program is
// dropped, so the next run compiles the new text; true then.
bool EditMacroSource(ZeugnisFormular& form);

// The host's text editing: the editor without the check. A caption, help or error text that is
// absent leaves the editor's own; a positive line or column places the caret (and, with an error
// text, marks that place). The edited text on OK, nothing on cancel.
struct PlainTextEdit {
    std::u16string Text;
    std::optional<std::u16string> Caption, Help, Error;
    int32_t Line = 0, Column = 0;
};
std::optional<std::u16string> EditPlainText(const PlainTextEdit& request);

} // namespace brimvale
