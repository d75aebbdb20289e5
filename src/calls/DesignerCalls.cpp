// The calls with which the host opens, closes and asks after the designer window.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "gtk/DesignerSession.h"
#include "host/Log.h"

namespace brimvale::entry {

void OpenDesigner(uint8_t fillMode, uint8_t noFileNames) {
    Guarded("DES_OpenDesigner", [&] {
        LogLine(std::string("DES_OpenDesigner, FillMode=") + (fillMode ? "1" : "0") +
                ", NoFileNames: " + (noFileNames ? "1" : "0"));
        RunDesigner(fillMode != 0, noFileNames != 0);
    });
}

void CloseDesigner() {
    Guarded("DES_CloseDesigner", [] {
        LogLine("DES_CloseDesigner");
        CloseDesignerWindow();
    });
}

uint8_t DES_DesignerOffen() {
    return Guarded("DES_DesignerOffen", uint8_t{0},
                   [] { return static_cast<uint8_t>(DesignerWindowExists() ? 1 : 0); });
}

void Preview(uint8_t on) {
    Guarded("DES_Preview", [&] {
        LogLine("DES_Preview");
        PreviewDesigner(on != 0);
    });
}

} // namespace brimvale::entry
