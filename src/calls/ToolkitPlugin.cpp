/*
 * Finds the window toolkit and keeps it per module: either one that the program linked in through
 * ToolkitPlugin::Link, or one taken from a shared plugin opened with dlopen. Get keeps the first
 * toolkit it finds and asks it to install its window state. That state is held until the
 * ToolkitPlugin is destroyed. Link therefore only has an effect if it comes before the first Get.
 * RequireWindowToolkit turns a missing toolkit into an error for the calls that cannot work
 * without a window.
 */
#include "calls/ToolkitPlugin.h"

#include "host/Errors.h"
#include "host/Log.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace brimvale {

namespace {

constexpr const char* PluginFile = "libBrimvaleGtk.so";
constexpr const char* PluginEntry = "BrimvaleWindowToolkit";

const WindowToolkit* linkedToolkit = nullptr;

// Loaded once per process and never unloaded: a started toolkit cannot be taken down again. A
// failed load is not retried, so the log says why once.
const WindowToolkit* LoadPlugin() {
    // A function-local static is initialised once even if several threads call at the same time,
    // and a nullptr result stays as well, so the load is never retried.
    static const WindowToolkit* loaded = []() -> const WindowToolkit* {
        const std::string path = ToolkitPlugin::PluginPath();
        // RTLD_NOW resolves all of the plugin's symbols at load, so a missing one fails here
        // rather than at a later call. RTLD_LOCAL keeps the plugin's symbols out of the lookup of
        // libraries loaded after it.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            LogLine("Fensterbibliothek nicht geladen: " + std::string(error ? error : path));
            return nullptr;
        }
        using Entry = const WindowToolkit* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, PluginEntry));
        if (!entry) {
            const char* error = dlerror();
            LogLine("Fensterbibliothek nicht geladen: " + std::string(error ? error : path));
            return nullptr;
        }
        // The plugin's exported function is called once, and its answer is what every later Get
        // sees.
        return entry();
    }();
    return loaded;
}

} // namespace

ToolkitPlugin::~ToolkitPlugin() {
    state.reset();
}

const WindowToolkit* ToolkitPlugin::Get() {
    if (toolkit) return toolkit;
    toolkit = linkedToolkit ? linkedToolkit : LoadPlugin();
    // The window state is installed only with the first successful Get, because later calls return
    // at the check above.
    if (toolkit) state = toolkit->InstallWindowState();
    return toolkit;
}

void ToolkitPlugin::Link(const WindowToolkit& linked) {
    linkedToolkit = &linked;
}

std::string ToolkitPlugin::PluginPath() {
    if (const char* chosen = std::getenv("BRIMVALE_TOOLKIT_PLUGIN"); chosen && *chosen) return chosen;
    Dl_info info{};
    // dladdr on a function of this library gives the file of the shared object that holds it. For
    // example, /a/b/libcore.so leads to /a/b/libBrimvaleGtk.so.
    if (dladdr(reinterpret_cast<const void*>(&ToolkitPlugin::PluginPath), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) return path.substr(0, slash + 1) + PluginFile;
    }
    // Without a directory, the bare file name leaves the search to dlopen's usual library path.
    return PluginFile;
}

const WindowToolkit* Toolkit() {
    return ModuleState<ToolkitPlugin>::Get().Get();
}

const WindowToolkit& RequireWindowToolkit() {
    const WindowToolkit* toolkit = Toolkit();
    // The error carries NoDisplayMessage for every cause: no display and a plugin that failed to
    // load look the same to the caller.
    if (!toolkit) throw BrimvaleError(std::u16string(NoDisplayMessage));
    return *toolkit;
}

} // namespace brimvale
