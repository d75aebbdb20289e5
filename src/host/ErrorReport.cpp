/*
 * Turns the exception currently being handled into a class name, a message and a list of stack
 * frames, writes a one-line notice and a fuller report to the log, then passes the message to the
 * host through CallBack. ReportCurrentException is meant to be called from inside a catch handler.
 */
#include "host/ErrorReport.h"

#include "host/Errors.h"
#include "host/Log.h"

#include <monocall.h>

#include <cxxabi.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace brimvale {

namespace {

struct Described {
    std::string className;
    std::string message;
    std::vector<void*> frames;
};

// Falls back to the raw type name when demangling fails.
std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && demangled) ? demangled : name;
    std::free(demangled);
    return result;
}

// Rethrows the active exception to sort it by type, so it needs one in flight. Only a
// BrimvaleError brings stack frames; every other kind leaves the list empty.
Described DescribeCurrent() {
    Described d;
    try {
        throw;
    } catch (const BrimvaleError& e) {
        d.className = e.ClassName();
        d.message = e.Message();
        d.frames = e.Frames();
    } catch (const std::bad_alloc&) {
        d.className = "EOutOfMemory";
        d.message = "Out of memory";
    } catch (const std::exception& e) {
        d.className = Demangle(typeid(e).name());
        d.message = e.what();
    } catch (...) {
        d.className = "Exception";
        d.message = "Unknown exception";
    }
    return d;
}

std::string Address(void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "  at 0x%016" PRIxPTR, reinterpret_cast<uintptr_t>(address));
    return text;
}

} // namespace

void ReportCurrentException(std::string_view reportName) noexcept {
    try {
        Described d = DescribeCurrent();
        LogLine("RaiseError (" + std::string(reportName) + "): " + d.message);
        std::string report = "Program exception! \nStacktrace:\nException class: " + d.className +
                             "\nMessage: " + d.message + "\n";
        // With no frames, the report still ends with one address line, printed as zero.
        report += Address(d.frames.empty() ? nullptr : d.frames.front());
        for (size_t i = 1; i < d.frames.size(); ++i)
            report += "\n" + Address(d.frames[i]);
        LogLine(report);
        CallBack("SYS", "RAISE", d.message.c_str());
    } catch (...) {
        // Out of memory while reporting: nothing more can be said.
    }
}

} // namespace brimvale
