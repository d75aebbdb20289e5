// Calls a library entry through a function pointer of its exact C type, chosen by the entry's
// signature from CallTable.
#pragma once

#include <monocall.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

// One argument, already a value the entry can take: `Object` for s and b, `Integer` for i,
// `Real` for d, `Flag` for z and for the initial value of R.
struct CallValue {
    McObject* Object = nullptr;
    int32_t Integer = 0;
    double Real = 0;
    uint8_t Flag = 0;
};

struct CallResult {
    enum class Kind { None, Object, Flag };
    Kind ResultKind = Kind::None;
    McObject* Object = nullptr;
    uint8_t Flag = 0;
    bool HasRemember = false; // the by-reference flag of the call, after it returned
    uint8_t Remember = 0;

    // The result line of the trace, or empty for a call without result.
    std::string TraceLine() const;
};

class CallInvoker {
  public:
    // `arguments` holds one value per argument letter of `signature`.
    static CallResult Invoke(const void* entry, std::string_view signature,
                             const std::vector<CallValue>& arguments);
    // Calls the registered entry `fullName` (a name of CallTable); false when it is not registered.
    static bool InvokeRegistered(std::string_view fullName, const std::vector<CallValue>& arguments,
                                 CallResult& result);
    static size_t ArgumentCount(std::string_view signature);
};

} // namespace brimvale
