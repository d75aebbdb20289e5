// What the entry points share about the host and where the current document came from.
#pragma once

#include "host/ModuleState.h"

#include <cstdint>
#include <string>

namespace brimvale {

struct HostState {
    std::string FileName; // form file the document came from or was last saved to (UTF-8)
    int32_t DbFormId = 0; // 0 file or nothing, -1 byte buffer, else the host's form record
    std::u16string DbFormName;
    std::u16string UserName;
    bool UserFlag = false; // accepted with the user name; nothing depends on it
    bool PlanMode = false;
    bool MetaMode = false;
    int32_t HostLevel = 0;
    bool DbMenus = false;
    std::string WorkDir;
    std::string HelpFile; // kept until a window needs it
};

inline HostState& Host() {
    return ModuleState<HostState>::Get();
}

} // namespace brimvale
