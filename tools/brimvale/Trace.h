// Where the host program's events go and how they are written: the line trace of `brimvale run`
// on stdout, or for the user commands just the host log on stderr.
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

class Trace {
  public:
    enum class Target {
        Script, // every event is a trace line on stdout
        Log,    // only log lines, verbatim, on stderr
        Quiet   // nothing
    };

    static void SetTarget(Target target);
    static bool Tracing();

    // One event line of the trace (dropped unless tracing).
    static void Event(const std::string& line);
    // Makes the bridge's DoLogMsg write through Log.
    static void InstallLogHandler();
    static void Log(const char* line);
    // Also hands every log line of the library to `observer` (null ends that); the user
    // commands watch it for the library's error boxes.
    static void ObserveLog(void (*observer)(void* context, const char* line), void* context);
    // A remark of the host itself (not of the library): a `! ` line of the trace, or a
    // "brimvale: " line of the host log.
    static void Notice(const std::string& text);
    static Target CurrentTarget();

    // A string in double quotes with the trace's escapes; the text is UTF-8 and stays so.
    static std::string Quote(std::string_view utf8);
    // A log text: verbatim but for line breaks, so that one log line stays one trace line.
    static std::string LogText(std::string_view utf8);
    static std::string Real(double value);
};

} // namespace brimvale
