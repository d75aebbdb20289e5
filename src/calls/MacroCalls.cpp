// The calls with which the host runs the form's macro and asks the user for a single value.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "calls/ToolkitPlugin.h"
#include "document/ZeugnisFormular.h"
#include "host/Log.h"
#include "ui/Ui.h"

namespace brimvale::entry {

void RunCode() {
    Guarded("DES_RunCode", [] {
        LogLine("DES_RunCode");
        CurrentDocument().RunCheck();
    });
}

McObject* ParameterEingabe(McObject* caption, McObject* prompt, McObject* value, uint8_t* remember) {
    if (remember) *remember = 0;
    return Guarded("DES_ParameterEingabe", static_cast<McObject*>(nullptr), [&] {
        std::u16string title = StringIn(caption);
        std::u16string label = StringIn(prompt);
        std::u16string text = StringIn(value);
        LogLine("DES_ParameterEingabe");
        // On a display the real prompt shows; without one the headless answers stay.
        if (const WindowToolkit* toolkit = Toolkit()) toolkit->EnsureToolkit();
        bool keep = true; // the check box starts checked
        const bool confirmed = CurrentUi().PromptValue(title, label, text, keep);
        if (remember) *remember = confirmed && keep ? 1 : 0;
        return StringOut(confirmed ? text : std::u16string());
    });
}

} // namespace brimvale::entry
