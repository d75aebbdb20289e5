// The names the library registers with the host, in the order they are registered.
#pragma once

#include <string>
#include <vector>

namespace brimvale {

struct CallRegistration {
    std::string Name;
    const void* Entry;
};

// Every call that has an operation, in registration order (aliases first).
std::vector<CallRegistration> RegisteredCalls();

} // namespace brimvale
