// The calls with which the host opens, closes and asks after the designer window.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "calls/ToolkitPlugin.h"
#include "host/Log.h"

namespace brimvale::entry {

void OpenDesigner(uint8_t fillMode, uint8_t noFileNames) {
    Guarded("DES_OpenDesigner", [&] {
        LogLine(std::string("DES_OpenDesigner, FillMode=") + (fillMode ? "1" : "0") +
                ", NoFileNames: " + (noFileNames ? "1" : "0"));
        RequireWindowToolkit().RunDesigner(fillMode != 0, noFileNames != 0);
    });
}

void CloseDesigner() {
    Guarded("DES_CloseDesigner", [] {
        LogLine("DES_CloseDesigner");
        // Without the toolkit loaded there is no window to close.
        if (const WindowToolkit* toolkit = ModuleState<ToolkitPlugin>::Get().Loaded())
            toolkit->CloseDesignerWindow();
    });
}

uint8_t DES_DesignerOffen() {
    return Guarded("DES_DesignerOffen", uint8_t{0}, [] {
        const WindowToolkit* toolkit = ModuleState<ToolkitPlugin>::Get().Loaded();
        return static_cast<uint8_t>(toolkit && toolkit->DesignerWindowExists() ? 1 : 0);
    });
}

void Preview(uint8_t on) {
    Guarded("DES_Preview", [&] {
        LogLine("DES_Preview");
        RequireWindowToolkit().PreviewDesigner(on != 0);
    });
}

} // namespace brimvale::entry
