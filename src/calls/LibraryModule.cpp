// The shared library's own entry: module start and end, and the two exported functions.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "calls/Library.h"

#include <cstdint>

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
    brimvale::entry::Load(library);
}

extern "C" __attribute__((visibility("default"))) void DES_SetLevel(int32_t level) {
    brimvale::entry::SetLevel(level);
}
