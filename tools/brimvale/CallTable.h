// Every call a host can make into the library: the two exported functions and the registered
// entry points, each with the C signature of its entry (see CallInvoker for the notation).
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

class CallTable {
  public:
    struct Call {
        std::string_view Name;      // the registered name, or the symbol of an export
        std::string_view Signature; // "ARGS>RESULT"
        bool Exported;              // reached with dlsym, not through the bridge
    };

    // The name a script's NAME stands for: exports as they are, NAME with "::" as it is,
    // anything else in the namespace "Utils.Brimvale".
    static std::string FullName(std::string_view scriptName);
    // Null when the host does not know the call.
    static const Call* Find(std::string_view fullName);
};

} // namespace brimvale
