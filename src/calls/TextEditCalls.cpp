// The calls with which the host lets a user edit a piece of text in the library's code editor.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "calls/ToolkitPlugin.h"
#include "designer/TEditSource.h"
#include "host/HostBridge.h"

#include <optional>

namespace brimvale::entry {

namespace {

// A managed null stays "not given", unlike StringIn, which reads it as the empty text.
std::optional<std::u16string> OptionalString(McObject* string) {
    if (!string) return std::nullopt;
    return StringIn(string);
}

McObject* EditTextGuarded(McObject* text, McObject* caption, McObject* help, McObject* error, int32_t line,
                          int32_t column) {
    return Guarded("DES_EditText", static_cast<McObject*>(nullptr), [&]() -> McObject* {
        // On a display the editor shows; without one the headless answers stay.
        if (const WindowToolkit* toolkit = Toolkit()) {
            toolkit->EnsureToolkit();
            toolkit->RunPendingEvents();
        }
        PlainTextEdit request;
        request.Text = StringIn(text);
        request.Caption = OptionalString(caption);
        request.Help = OptionalString(help);
        request.Error = OptionalString(error);
        request.Line = line;
        request.Column = column;
        std::optional<std::u16string> edited = EditPlainText(request);
        return edited ? StringOut(*edited) : nullptr;
    });
}

} // namespace

McObject* EditText(McObject* text) {
    return EditTextGuarded(text, nullptr, nullptr, nullptr, 0, 0);
}

McObject* EditText2(McObject* text, McObject* caption, McObject* help) {
    return EditTextGuarded(text, caption, help, nullptr, 0, 0);
}

McObject* EditText3(McObject* text, McObject* caption, McObject* help, McObject* error, int32_t line,
                    int32_t column) {
    return EditTextGuarded(text, caption, help, error, line, column);
}

} // namespace brimvale::entry
