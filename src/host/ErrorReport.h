// The exception report: what the library sends the host when an operation failed (two log lines
// and a "SYS"/"RAISE" request). Entry points and window event handlers report through it.
#pragma once

#include <string_view>

namespace brimvale {

// Reports the exception being handled under the call's report name. Call only from a handler.
void ReportCurrentException(std::string_view reportName) noexcept;

} // namespace brimvale
