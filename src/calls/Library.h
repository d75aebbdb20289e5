// The library object: owns every process-wide state struct, builds them in a fixed order when
// the module starts and releases them in reverse order when it ends.
#pragma once

#include "calls/CallTable.h"
#include "host/ModuleState.h"

#include <memory>
#include <vector>

namespace brimvale {

class Library {
  public:
    Library();  // module start; failures are reported as "DES_ModuleInit"
    ~Library(); // module end
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // DES_Load: registers every pending call with the host and empties the list.
    void RegisterPendingCalls();

  private:
    struct InstalledBase {
        virtual ~InstalledBase() = default;
    };
    template <class T> struct Installed : InstalledBase {
        T State{};
        typename ModuleState<T>::Scope Scope{State};
    };

    template <class T> T& Install() {
        auto installed = std::make_unique<Installed<T>>();
        T& state = installed->State;
        modules.push_back(std::move(installed));
        return state;
    }

    void Start();

    std::vector<std::unique_ptr<InstalledBase>> modules;
    std::vector<CallRegistration> pending;
};

} // namespace brimvale
