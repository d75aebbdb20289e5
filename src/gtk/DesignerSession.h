// The designer window's life as the host calls see it: opened and run modally, closed, asked
// whether it exists, switched into preview before it is shown.
#pragma once

#include "host/ModuleState.h"

#include <memory>

namespace brimvale {

class TDesignFenster;

struct GtkState {
    GtkState();
    ~GtkState();
    GtkState(const GtkState&) = delete;
    GtkState& operator=(const GtkState&) = delete;

    std::unique_ptr<TDesignFenster> Window; // the designer window while it exists
};

// Creates the window if needed and runs it modally in the given modes; returns when it has
// closed, with the window destroyed and the previous fill mode back. Throws without a display.
void RunDesigner(bool fillMode, bool noFileNames);

// Destroys the window; a window running its modal loop is closed and destroyed by RunDesigner.
void CloseDesignerWindow();

bool DesignerWindowExists();

// Creates the window without showing it and leaves it in preview mode (`on`) or editing mode.
void PreviewDesigner(bool on);

} // namespace brimvale
