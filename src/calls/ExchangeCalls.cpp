// The four calls with which the host answers the library's requests.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "host/Exchange.h"
#include "host/Log.h"

namespace brimvale::entry {

// If StringIn throws, the assignment never happens, so the text stored earlier stays and the
// failure is only reported.
void SetMacroResult(McObject* text) {
    Guarded("DES_SetMacroResult_", [&] {
        auto& exchange = Exchange();
        exchange.MacroResultText = StringIn(text);
        LogLine("DES_SetMacroResult, len=" + std::to_string(exchange.MacroResultText.size()));
    });
}

void SetMacroResultBytes(McObject* data) {
    Guarded("DES_SetMacroResultBytes", [&] {
        auto& exchange = Exchange();
        exchange.MacroResultBytes = BytesIn(data);
        LogLine("DES_SetMacroResultBytes, len=" + std::to_string(exchange.MacroResultBytes.size()));
    });
}

McObject* GetMacroData() {
    // A failure answers null here, whereas GetMacroBytes answers an empty array.
    return Guarded("DES_GetMacroData", static_cast<McObject*>(nullptr), [] {
        LogLine("DES_GetMacroData");
        auto& exchange = Exchange();
        // A negative MacroDataLength selects the text form. Otherwise the buffer is cut to that
        // length, capped at its size: a length of 10 with a 4-character buffer gives all 4
        // characters.
        if (exchange.MacroDataLength < 0) return StringOut(exchange.MacroDataText);
        size_t length = std::min<size_t>(exchange.MacroDataLength, exchange.MacroDataBuffer.size());
        return StringOut(exchange.MacroDataBuffer.substr(0, length));
    });
}

McObject* GetMacroBytes() {
    // Like GetLastSaved, a failed call answers an empty array rather than null.
    return GuardedMakingDefault(
        "DES_GetMacroBytes", [] { return BytesOut({}); },
        [] {
            LogLine("DES_GetMacroBytes");
            return BytesOut(Exchange().MacroResultBytes);
        });
}

} // namespace brimvale::entry
