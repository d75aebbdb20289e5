/*
 * Writes host log lines through DoLogMsg, with or without the "Brimvale: " prefix; UTF-16 text is
 * converted to UTF-8 first.
 */
#include "host/Log.h"

#include "text/Unicode.h"

#include <monocall.h>

#include <string>

namespace brimvale {

void LogRaw(std::string_view utf8) {
    std::string line(utf8);
    DoLogMsg(line.c_str());
}

void LogLine(std::string_view utf8) {
    std::string line = "Brimvale: ";
    line += utf8;
    DoLogMsg(line.c_str());
}

void LogLine(std::u16string_view utf16) {
    LogLine(std::string_view(Utf16ToUtf8(utf16)));
}

} // namespace brimvale
