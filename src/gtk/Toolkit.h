// Starts the toolkit once per process when a display is there, and then shows every message box
// and dialog of the library on it.
#pragma once

#include "designer/WindowToolkit.h"

#include <string>

namespace brimvale {

// Initialises GTK on the first call; on success installs the GTK Ui as the current Ui. Without a
// display it returns false and the headless Ui stays.
bool EnsureToolkit();

// EnsureToolkit, throwing NoDisplayMessage when there is no display.
void RequireToolkit();

// Lets every pending toolkit event run (no-op before the toolkit is started).
void RunPendingEvents();

// The toolkit's entries for the host calls (the plugin's whole interface).
const WindowToolkit& GtkWindowToolkit();

} // namespace brimvale
