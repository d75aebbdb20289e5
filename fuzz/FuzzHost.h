// What every fuzz target runs the library in: a freshly started library for each input (so an
// input that fails does so again on its own), and a host that answers every request at once from
// two texts the target may take from its input, and keeps nothing between inputs.
#pragma once

#include "calls/Library.h"
#include "host/Exchange.h"
#include "macro/MacroState.h"
#include "text/Unicode.h"

#include <monocall_host.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brimvale::fuzzing {

// Loop passes one macro run may make; generated macros loop forever easily, which says nothing
// about the library. A text built up pass by pass copies and allocates quadratically (seconds
// under the sanitizers, and gigabytes resident through the address sanitizer's quarantine):
// so few passes, and a small quarantine when running (see README).
inline constexpr int64_t MacroLoopPasses = 1000;

class FuzzHost {
  public:
    FuzzHost() {
        mch_set_log(&DiscardLine, nullptr);
        mch_set_callback(&Answer, this);
    }
    ~FuzzHost() {
        mch_set_callback(nullptr, nullptr);
        mch_set_log(nullptr, nullptr);
    }
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    // The answer to "Query" (a table: rows, columns, type codes and cells separated by U+0001).
    std::u16string QueryAnswer = u"2\x01"
                                 u"2\x01"
                                 u"1\x01"
                                 u"0\x01"
                                 u"1\x01Anna\x01"
                                 u"2\x01"
                                 u"Ben";
    // The answer to every other request that returns a text ("Get", "DoSQL", ...).
    std::u16string TextAnswer = u"Wert";
    // The host's success flag for every request.
    bool Succeeds = true;

  private:
    static void DiscardLine(void*, const char*) {}

    static int32_t Answer(void* context, const char*, const char* command, const char*) {
        const auto& host = *static_cast<FuzzHost*>(context);
        Exchange().MacroResultText =
            std::string_view(command) == "Query" ? host.QueryAnswer : host.TextAnswer;
        return host.Succeeds ? 1 : 0;
    }
};

// A started library with the fuzz host for one input; the macro loop bound is set.
class FuzzSession {
  public:
    FuzzSession() { MacroLanguage().LoopPassLimit = MacroLoopPasses; }

    FuzzHost Host; // first, so the library's start and end lines go to it
    Library Module;
};

// The input as text: UTF-8 where it is valid, each other byte as the character of its value.
inline std::u16string InputText(const uint8_t* data, size_t size) {
    return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
}

} // namespace brimvale::fuzzing
