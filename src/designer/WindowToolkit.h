// The window toolkit as the host calls reach it: the few entries of the toolkit's plugin, which is
// loaded only when a window is needed, so that processes that never show one stay light.
#pragma once

#include <memory>

namespace brimvale {

// The message of the calls that need a window when there is no display (or no toolkit).
extern const char16_t* const NoDisplayMessage;

struct WindowToolkit {
    // Starts the toolkit once and makes it show the library's messages and dialogs; false
    // without a display.
    bool (*EnsureToolkit)();
    void (*RunPendingEvents)();
    // The designer window: run modally, closed, asked after, switched into preview.
    void (*RunDesigner)(bool fillMode, bool noFileNames);
    void (*CloseDesignerWindow)();
    bool (*DesignerWindowExists)();
    void (*PreviewDesigner)(bool on);
    // Makes the toolkit's own module state (the designer window's life); whoever holds the
    // result keeps it installed, and must release it before the designer state goes.
    std::shared_ptr<void> (*InstallWindowState)();
};

} // namespace brimvale
