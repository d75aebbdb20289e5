// The shared library's own entry: module start and end, and the two exported functions.
#include "host/EntryGuard.h"
#include "host/HostState.h"
#include "host/Library.h"
#include "host/Log.h"

#include <cstdint>
#include <string>

namespace {

// Created when the host maps the library and destroyed when it unmaps it. A plain pointer, not
// a static object, so that the order against other static destructors cannot matter.
brimvale::Library* library = nullptr;

__attribute__((constructor)) void ModuleStart() {
    try {
        library = new brimvale::Library();
    } catch (...) {
        brimvale::ReportCurrentException("DES_ModuleInit");
    }
}

__attribute__((destructor)) void ModuleEnd() {
    delete library;
    library = nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void DES_Load() {
    brimvale::Guarded("DES_Load", [] {
        brimvale::LogLine("DES_Load");
        if (library) library->RegisterPendingCalls();
    });
}

extern "C" __attribute__((visibility("default"))) void DES_SetLevel(int32_t level) {
    brimvale::Guarded("DES_SetLevel", [&] {
        brimvale::LogLine("DES_SetLevel: " + std::to_string(level));
        brimvale::Host().HostLevel = level;
    });
}
