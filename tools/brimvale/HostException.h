// A failure of a host printer method: the bridge hands its text to the library as the host's
// exception object instead of letting it out of the method.
#pragma once

#include <stdexcept>

namespace brimvale {

class HostException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace brimvale
