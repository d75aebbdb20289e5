// A host-script line the runner cannot carry out (malformed line, unusable setup); it stops the
// script with exit status 2.
#pragma once

#include <stdexcept>

namespace brimvale {

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace brimvale
