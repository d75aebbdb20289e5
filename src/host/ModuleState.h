// Access to the process-wide state structs. The library object (Library.h) owns each struct and
// installs it here in a fixed order; code of every layer reaches its state through the
// struct's accessor without knowing who owns it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace brimvale {

template <class T> class ModuleState {
  public:
    static T& Get() {
        if (!current) {
            std::fputs("Brimvale: module state used before the library was set up\n", stderr);
            std::abort();
        }
        return *current;
    }
    static bool Installed() { return current != nullptr; }

    // Installs `state` for the lifetime of this object and puts back what was there before.
    class Scope {
      public:
        explicit Scope(T& state) : previous(current) { current = &state; }
        ~Scope() { current = previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        T* previous;
    };

  private:
    static inline T* current = nullptr;
};

} // namespace brimvale
