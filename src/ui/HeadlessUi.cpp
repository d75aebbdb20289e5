/*
 * Answers every Ui request without a display: each call writes lines to the host log, and each
 * question, chooser or dialog takes the next answer from a queue that NextAnswer fills from the
 * environment on its first use. Answers are matched exactly and case-sensitively; anything
 * unrecognised, an empty queue included, counts as No or Cancel. Each asking call consumes one
 * answer whether or not it matches, so the list must follow the order in which the questions come.
 */
#include "ui/HeadlessUi.h"

#include "host/Log.h"
#include "text/Unicode.h"

#include <cstdlib>

namespace brimvale {

std::string HeadlessUi::NextAnswer() {
    // The variable is read only once; changing it later has no effect, and answers left over stay
    // queued for the rest of the run.
    if (!answersRead) {
        answersRead = true;
        if (const char* given = std::getenv("BRIMVALE_ANSWERS")) {
            std::string all = given;
            size_t start = 0;
            // Using <= lets the piece after the last comma be read; for "yes,no" the pieces are
            // "yes" and "no", while a trailing comma or an empty value yields only an empty piece,
            // which is dropped.
            while (start <= all.size()) {
                size_t comma = all.find(',', start);
                if (comma == std::string::npos) comma = all.size();
                std::string token = all.substr(start, comma - start);
                // Only blanks are trimmed, so " ok " becomes "ok" but a tab stays and makes the
                // answer unknown.
                while (!token.empty() && token.front() == ' ')
                    token.erase(token.begin());
                while (!token.empty() && token.back() == ' ')
                    token.pop_back();
                if (!token.empty()) answers.push_back(token);
                start = comma + 1;
            }
        }
    }
    if (answers.empty()) return {};
    std::string next = answers.front();
    answers.pop_front();
    return next;
}

void HeadlessUi::ShowMessage(MessageKind kind, const std::u16string& text) {
    LogLine(std::string(kind == MessageKind::Error ? "MessageBox(error): " : "MessageBox(info): ") +
            Utf16ToUtf8(text));
}

bool HeadlessUi::AskQuestion(const std::u16string& text) {
    std::string answer = NextAnswer();
    bool yes = answer == "yes" || answer == "ok";
    LogLine("Question: " + Utf16ToUtf8(text) + (yes ? " -> yes" : " -> no"));
    return yes;
}

QuestionAnswer HeadlessUi::AskYesNoCancel(const std::u16string& text) {
    const std::string answer = NextAnswer();
    // Without an answer the step goes on without saving, as a plain question's No would.
    QuestionAnswer result = QuestionAnswer::No;
    const char* shown = " -> no";
    if (answer == "yes" || answer == "ok") {
        result = QuestionAnswer::Yes;
        shown = " -> yes";
    } else if (answer == "cancel") {
        result = QuestionAnswer::Cancel;
        shown = " -> cancel";
    }
    LogLine("Question: " + Utf16ToUtf8(text) + shown);
    return result;
}

std::optional<std::string> HeadlessUi::ChooseFile(FileChooserMode, const std::u16string& caption,
                                                  const std::u16string&) {
    std::string answer = NextAnswer();
    // A bare "file:" has no path and counts as cancel; the mode and filter are not used.
    if (answer.rfind("file:", 0) == 0 && answer.size() > 5) {
        std::string path = answer.substr(5);
        LogLine("FileChooser: " + Utf16ToUtf8(caption) + " -> " + path);
        return path;
    }
    LogLine("FileChooser: " + Utf16ToUtf8(caption) + " -> cancel");
    return std::nullopt;
}

bool HeadlessUi::ConfirmDialog(const std::u16string& caption) {
    std::string answer = NextAnswer();
    bool ok = answer == "ok" || answer == "yes";
    LogLine("Dialog: " + Utf16ToUtf8(caption) + (ok ? " -> ok" : " -> cancel"));
    return ok;
}

void HeadlessUi::ShowMacroMessages(const std::u16string& caption, const std::vector<std::u16string>& errors,
                                   const std::vector<std::u16string>& hints) {
    LogLine("Dialog: " + Utf16ToUtf8(caption));
    for (const auto& line : errors)
        LogLine("Fehlermeldung: " + Utf16ToUtf8(line));
    for (const auto& line : hints)
        LogLine("Hinweis: " + Utf16ToUtf8(line));
}

int32_t HeadlessUi::SelectFromList(const std::u16string& caption, const std::vector<std::u16string>&) {
    // The answer is consumed only for the log line; the entries are never looked at.
    ConfirmDialog(caption);
    return -1;
}

bool HeadlessUi::PromptValue(const std::u16string& caption, const std::u16string&, std::u16string&, bool&) {
    return ConfirmDialog(caption);
}

} // namespace brimvale
