// The guard every entry point runs its operation in: no exception ever reaches the host; it is
// reported (two log lines and a "SYS"/"RAISE" request) and the call returns its default.
#pragma once

#include "host/ErrorReport.h"

#include <string_view>
#include <utility>

namespace brimvale {

template <class Result, class Operation>
Result Guarded(std::string_view reportName, Result fallback, Operation&& operation) noexcept {
    try {
        return std::forward<Operation>(operation)();
    } catch (...) {
        ReportCurrentException(reportName);
        return fallback;
    }
}

// For results whose default is a new host object (an empty managed byte array): the default is
// made only when the operation failed, so a call that succeeds leaves no object behind that the
// host never receives.
template <class MakeFallback, class Operation>
auto GuardedMakingDefault(std::string_view reportName, MakeFallback&& makeFallback,
                          Operation&& operation) noexcept -> decltype(operation()) {
    try {
        return std::forward<Operation>(operation)();
    } catch (...) {
        ReportCurrentException(reportName);
    }
    try {
        return std::forward<MakeFallback>(makeFallback)();
    } catch (...) {
        return {};
    }
}

template <class Operation> void Guarded(std::string_view reportName, Operation&& operation) noexcept {
    try {
        std::forward<Operation>(operation)();
    } catch (...) {
        ReportCurrentException(reportName);
    }
}

} // namespace brimvale
