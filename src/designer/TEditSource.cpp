#include "designer/TEditSource.h"

#include "designer/DialogState.h"
#include "document/ZeugnisFormular.h"

#include "macro/BasicProgramm.h"
#include "macro/FieldNamesOfRun.h"
#include "macro/MacroCompiler.h"
#include "macro/MacroState.h"
#include "text/TextRules.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace brimvale {

namespace {

const std::u16string FreeOfErrors = u"Das Programm ist fehlerfrei.";
const std::u16string RunCaption = u"Ergebnis der Programmausführung";

// The number after `key` in a compile message ("line:3, col:7: ..."), or 0.
int32_t NumberAfter(std::u16string_view message, std::u16string_view key) {
    size_t at = message.find(key);
    if (at == std::u16string_view::npos) return 0;
    int32_t value = 0;
    for (size_t i = at + key.size(); i < message.size() && IsAsciiDigit(message[i]) && value < 100000000; ++i)
        value = value * 10 + (message[i] - u'0');
    return value;
}

// The character column (from 1) of the byte column `byteColumn` (from 1) of line `line` of `text`.
int32_t CharacterColumn(std::u16string_view text, int32_t line, int32_t byteColumn) {
    size_t start = 0;
    for (int32_t l = 1; l < line; ++l) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) return byteColumn;
        start = end + 1;
    }
    size_t end = text.find(u'\n', start);
    const std::u16string_view lineText =
        text.substr(start, end == std::u16string_view::npos ? end : end - start);
    int32_t bytes = 0;
    int32_t characters = 0;
    for (size_t i = 0; i < lineText.size() && bytes + 1 < byteColumn; ++i) {
        const char16_t unit = lineText[i];
        if (unit >= 0xDC00 && unit < 0xE000) continue; // second half of a pair: counted with the first
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : (unit >= 0xD800 && unit < 0xDC00) ? 4 : 3;
        ++characters;
    }
    return characters + 1;
}

void ShowPanel(DialogField& panel, std::u16string text) {
    panel.Visible = !TrimControls(text).empty();
    panel.Text = std::move(text);
}

} // namespace

TEditSource::TEditSource() {
    Add("ErrorText", FieldKind::Label).Visible = false;
    // Code is read in columns: a fixed-pitch face.
    Add("Quelltext", FieldKind::Code).Font.Name = u"Courier New";
    Add("HelpText", FieldKind::Label).Visible = false;
    Add("Pruefen1", FieldKind::Button, u"Über&prüfen").Visible = false;
}

void TEditSource::SetText(std::u16string text) {
    Code().Text = std::move(text);
}

std::u16string TEditSource::GetText() {
    std::u16string text = Code().Text;
    while (!text.empty() && text.back() < 33)
        text.pop_back();
    return text;
}

void TEditSource::SetCheck(bool on) {
    check = on;
    Field("Pruefen1").Visible = on;
}

void TEditSource::SetHelpText(std::u16string text) {
    ShowPanel(Field("HelpText"), std::move(text));
}

void TEditSource::SetErrorText(std::u16string text) {
    ShowPanel(Field("ErrorText"), std::move(text));
}

void TEditSource::SetCaret(int32_t line, int32_t column) {
    if (line > 0) caretLine = line;
    if (column > 0) caretColumn = column;
}

bool TEditSource::CompileChecked(bool runIt) {
    errorPosition.reset();
    const std::u16string text = Code().Text;
    std::unique_ptr<BasicProgramm> program;
    try {
        program = CompileProgram(text);
    } catch (const std::exception& error) {
        // An integer literal beyond 32 bits: no program either, only with its own message.
        CurrentUi().ShowMessage(MessageKind::Info, Utf8ToUtf16(error.what()));
        return false;
    }
    if (!program) {
        // An empty text has nothing to compile and nothing to complain about.
        if (text.empty()) {
            if (runIt) CurrentUi().ShowMessage(MessageKind::Info, FreeOfErrors);
            return true;
        }
        const std::u16string& message = LastCompileMessage();
        const int32_t line = NumberAfter(message, u"line:");
        if (line > 0)
            errorPosition = Position{line, CharacterColumn(text, line, NumberAfter(message, u"col:"))};
        CurrentUi().ShowMessage(MessageKind::Info, message);
        return false;
    }
    if (!runIt) return true;

    // The check really runs the macro; an error raised by the run ends the check and reaches
    // whoever shows this editor. The program is freed either way.
    ResetMessages();
    {
        // The editor shows the current form's code: its objects answer the names.
        FieldNamesOfRun fieldNames(CurrentDocument());
        program->Run();
    }
    if (!ShowMessages(RunCaption)) CurrentUi().ShowMessage(MessageKind::Info, FreeOfErrors);
    return true;
}

std::optional<std::string> TEditSource::Confirm() {
    if (!check || GetText().empty()) return std::nullopt;
    if (CompileChecked(false)) return std::nullopt;
    return std::string("Quelltext");
}

void TEditSource::Clicked(std::string_view name) {
    if (name == "Pruefen1" && check) CompileChecked(true);
}

bool TEditSource::ConfirmDiscard() {
    return CurrentUi().AskQuestion(u"Änderungen verwerfen?");
}

bool EditMacroSource(ZeugnisFormular& form) {
    TEditSource editor;
    editor.SetText(form.MacroSource);
    editor.SetCheck(true);
    if (!ShowDialog(editor)) return false;
    form.MacroSource = editor.GetText();
    form.Unchanged = false;
    form.Program.reset();
    return true;
}

std::optional<std::u16string> EditPlainText(const PlainTextEdit& request) {
    TEditSource editor;
    editor.SetText(request.Text);
    if (request.Line > 0 || request.Column > 0) editor.SetCaret(request.Line, request.Column);
    editor.SetCheck(false);
    if (request.Caption) editor.SetCaption(*request.Caption);
    if (request.Help) editor.SetHelpText(*request.Help);
    if (request.Error) {
        editor.SetErrorText(*request.Error);
        if (request.Line > 0 && !TrimControls(*request.Error).empty())
            editor.MarkError({request.Line, std::max(request.Column, 1)});
    }
    if (!ShowDialog(editor)) return std::nullopt;
    return editor.GetText();
}

} // namespace brimvale
