// The window toolkit's plugin: found beside the library and loaded the first time a window is
// needed, so that processes that never show one do not pay for binding the toolkit's libraries.
#pragma once

#include "designer/WindowToolkit.h"
#include "host/ModuleState.h"

#include <memory>

namespace brimvale {

class ToolkitPlugin {
  public:
    ToolkitPlugin() = default;
    ~ToolkitPlugin(); // the toolkit's state (a designer window) goes first
    ToolkitPlugin(const ToolkitPlugin&) = delete;
    ToolkitPlugin& operator=(const ToolkitPlugin&) = delete;

    // The toolkit, loaded on first use; nullptr when it cannot be loaded (the log says why, once).
    const WindowToolkit* Get();

    // The toolkit if it is there already, without loading it.
    const WindowToolkit* Loaded() const { return toolkit; }

    // For programs that link the toolkit in: it is used instead of the plugin.
    static void Link(const WindowToolkit& linked);

    // The plugin's file: $BRIMVALE_TOOLKIT_PLUGIN when set, else libBrimvaleGtk.so beside the
    // library's core.
    static std::string PluginPath();

  private:
    const WindowToolkit* toolkit = nullptr;
    std::shared_ptr<void> state;
};

// The installed plugin's toolkit, loaded if needed; nullptr when it cannot be loaded.
const WindowToolkit* Toolkit();

// The toolkit for a call that needs a window; throws NoDisplayMessage when there is none.
const WindowToolkit& RequireWindowToolkit();

} // namespace brimvale
