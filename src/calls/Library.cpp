#include "calls/Library.h"

#include "calls/EntryGuard.h"
#include "calls/ToolkitPlugin.h"
#include "designer/DesignerState.h"
#include "designer/DialogState.h"
#include "designer/HeadlessDialogPresenter.h"
#include "designer/PropertyDialogs.h"
#include "document/ObjectModule.h"
#include "document/ObjectTypes.h"
#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/Exchange.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "macro/MacroState.h"
#include "objects/Hyphenation.h"
#include "objects/ObjectFactory.h"
#include "print/PrintModule.h"
#include "ui/HeadlessUi.h"

#include <monocall.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace brimvale {

namespace {

bool DbMenusSwitch() {
    const char* value = std::getenv("QX-DBMENUES");
    if (!value) return false;
    std::string lower = value;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "on";
}

std::string CurrentDirectory() {
    std::string directory;
    if (char* cwd = getcwd(nullptr, 0)) {
        directory = cwd;
        std::free(cwd);
    }
    if (!directory.empty() && directory.back() == '\\') directory.pop_back();
    return directory;
}

// "pattern.dat" of the current directory; without one there, the file installed beside the
// library, so that hyphenation works whatever directory the host runs in.
std::string PatternFilePath() {
    if (access(PatternFileName, R_OK) == 0) return PatternFileName;
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&PatternFilePath), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) return path.substr(0, slash + 1) + PatternFileName;
    }
    return PatternFileName;
}

} // namespace

Library::Library() {
    try {
        Start();
    } catch (...) {
        ReportCurrentException("DES_ModuleInit");
    }
}

void Library::Start() {
    LogRaw("Tools.initialization");
    HostState& host = Install<HostState>();
    Install<ExchangeBuffers>();
    Install<ParameterStore>();
    Install<UiState>().Current = std::make_unique<HeadlessUi>();
    Install<ObjectModule>();
    RegisterObjectTypes(Install<ObjectTypes>());
    Install<Documents>();
    Install<OutputModule>();
    host.DbMenus = DbMenusSwitch();
    host.WorkDir = CurrentDirectory();
    Install<HyphenationModule>().Patterns.LoadPatterns(PatternFilePath());
    Install<MacroState>();
    Install<DialogState>().Presenter = std::make_unique<HeadlessDialogPresenter>();
    InstallPropertyDialogs();
    // Last, so that a job's output goes before the state the outputs use.
    Install<PrintModule>();
    // Last of all: its page image draws with the state of every layer below.
    Install<DesignerState>();
    // After the designer state: the window's model leaves it when the window goes. The toolkit
    // itself is loaded only when a call needs a window.
    Install<ToolkitPlugin>();
    pending = RegisteredCalls();
}

Library::~Library() {
    while (!modules.empty())
        modules.pop_back();
    LogRaw("Tools.finalisation");
    LogRaw("\xC3\x9C"
           "beriggebliebene Objekte: 0");
    LogRaw("Freigabe beendet");
}

void Library::RegisterPendingCalls() {
    LogRaw("DoRegisterCalls: " + std::to_string(pending.size()));
    for (const auto& call : pending)
        RegisterMonoCall(call.Name.c_str(), call.Entry);
    pending.clear();
}

} // namespace brimvale
