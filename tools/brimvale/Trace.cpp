/*
 * Holds the process-wide trace target and routes library log lines and host notices to trace lines
 * on stdout, to stderr, or nowhere, with helpers that keep each event on one line.
 * InstallLogHandler hooks the bridge's log into Log, which first hands the line to any observer
 * and then writes it according to the target. Event writes only while the target is Script.
 */
#include "Trace.h"

#include <monocall_host.h>

#include <cstdio>

namespace brimvale {

namespace {

// A plain value with no destructor: the library may still log from its own static destructors
// while the process exits, after everything else of ours is gone.
Trace::Target Current = Trace::Target::Log;
// Set together with its context by ObserveLog; a null observer stops the forwarding.
void (*LogObserver)(void*, const char*) = nullptr;
void* LogObserverContext = nullptr;

void LogHandler(void*, const char* line) {
    Trace::Log(line);
}

} // namespace

void Trace::SetTarget(Target target) {
    Current = target;
}

bool Trace::Tracing() {
    return Current == Target::Script;
}

void Trace::Event(const std::string& line) {
    if (!Tracing()) return;
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

void Trace::InstallLogHandler() {
    mch_set_log(&LogHandler, nullptr);
}

void Trace::ObserveLog(void (*observer)(void* context, const char* line), void* context) {
    LogObserver = observer;
    LogObserverContext = context;
}

void Trace::Log(const char* line) {
    // A null line counts as empty, both for the observer and for the output.
    std::string_view text = line ? line : "";
    if (LogObserver) LogObserver(LogObserverContext, line ? line : "");
    switch (Current) {
    case Target::Script:
        Event("log " + LogText(text));
        break;
    case Target::Log:
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        break;
    case Target::Quiet:
        break;
    }
}

Trace::Target Trace::CurrentTarget() {
    return Current;
}

void Trace::Notice(const std::string& text) {
    switch (Current) {
    case Target::Script:
        Event("! " + LogText(text));
        break;
    case Target::Log:
        std::fprintf(stderr, "brimvale: %s\n", text.c_str());
        break;
    case Target::Quiet:
        break;
    }
}

std::string Trace::Quote(std::string_view utf8) {
    std::string result = "\"";
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        // Only the named escapes and bytes below 32 change; bytes of 128 and up pass through
        // untouched so UTF-8 survives, e.g. a tab becomes \t and byte 1 becomes \x01.
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '"':
            result += "\\\"";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        default:
            if (byte < 32) {
                char escape[5];
                // Four characters plus the terminator fit the five bytes.
                std::snprintf(escape, sizeof escape, "\\x%02X", byte);
                result += escape;
            } else {
                result += c;
            }
        }
    }
    return result + "\"";
}

std::string Trace::LogText(std::string_view utf8) {
    std::string result;
    result.reserve(utf8.size());
    for (char c : utf8) {
        // Unlike Quote, only line breaks are escaped; backslashes, quotes and other control bytes
        // stay verbatim.
        if (c == '\n')
            result += "\\n";
        else if (c == '\r')
            result += "\\r";
        else
            result += c;
    }
    return result;
}

std::string Trace::Real(double value) {
    char text[64];
    // Always two decimals: 1.5 gives 1.50, and -0.004 gives -0.00, which is mapped below.
    std::snprintf(text, sizeof text, "%.2f", value);
    // A value that rounds to zero from below would read "-0.00"; the sign says nothing there.
    if (std::string_view(text) == "-0.00") return "0.00";
    return text;
}

} // namespace brimvale
