// The operations of the two exported functions. They stay reachable after a failed module
// start, so they must not rely on state that the start may not have set up.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "calls/Library.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "host/Log.h"

#include <string>

namespace brimvale::entry {

void Load(Library* library) {
    Guarded("DES_Load", [&] {
        LogLine("DES_Load");
        if (library) library->RegisterPendingCalls();
    });
}

void SetLevel(int32_t level) {
    Guarded("DES_SetLevel", [&] {
        LogLine("DES_SetLevel: " + std::to_string(level));
        if (!ModuleState<HostState>::Installed())
            throw BrimvaleError("Die Bibliothek wurde nicht vollständig initialisiert");
        Host().HostLevel = level;
    });
}

} // namespace brimvale::entry
