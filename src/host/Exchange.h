// The exchange buffers through which the host answers the library's requests, and the request
// helpers for every "zez" command. The host answers inside CallBack by calling the exchange
// entry points, which only touch these buffers.
#pragma once

#include "host/HostBridge.h"
#include "host/ModuleState.h"

#include <string>

namespace brimvale {

struct ExchangeBuffers {
    std::u16string MacroResultText;
    // Holds the host's last byte answer or the form last saved to the host, until the next
    // SetMacroResultBytes, SaveForm or OpenBuf.
    Bytes MacroResultBytes;
    Bytes LastSaved;
    std::u16string MacroDataText;
    std::u16string MacroDataBuffer;
    int32_t MacroDataLength = -1;
    std::u16string LastDefineBasic;
};

inline ExchangeBuffers& Exchange() {
    return ModuleState<ExchangeBuffers>::Get();
}

// The answer of a request that returns a text; `Ok` is the host's success flag. The text is
// whatever the host left in MacroResultText, also on failure.
struct HostAnswer {
    bool Ok = false;
    std::u16string Text;
};

namespace host {

HostAnswer Get(std::u16string_view expression);
bool Check(std::u16string_view expression);
bool Set(std::u16string_view name, std::u16string_view value);
// Sends "DefineBasic" only when the text differs from the one sent last.
void DefineBasic(std::u16string_view info);
HostAnswer DoSQL(std::u16string_view sql);
HostAnswer Query(std::u16string_view sql);
bool Exec(std::u16string_view sql);
bool RunModule(std::u16string_view module);
// The bytes the host handed over (MacroResultBytes, not emptied before the request).
bool LoadForm(int32_t id);
bool SaveForm(int32_t id, const Bytes& form);
bool PHGroups(int32_t id, std::u16string_view groupList, std::u16string_view varList);

} // namespace host
} // namespace brimvale
