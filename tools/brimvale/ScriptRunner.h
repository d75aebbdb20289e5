// Runs a host script: one directive per line (env, cd, load, call, host ...), every event traced
// on stdout. A malformed line stops the script with exit status 2; what the library does is
// only traced, never judged.
#pragma once

#include "CallInvoker.h"
#include "HostPrinter.h"
#include "HostRequests.h"
#include "LibraryHandle.h"
#include "PrinterBridge.h"
#include "ScriptLine.h"

#include <string>
#include <vector>

namespace brimvale {

class ScriptRunner {
  public:
    explicit ScriptRunner(std::string libraryPath);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    ~ScriptRunner();

    // The exit status: 0 when the script ran to its end, 2 for a malformed line or an unreadable
    // script, 1 when the library cannot be loaded.
    int Run(const std::string& scriptPath);

  private:
    // An argument as the script wrote it, checked against the entry's signature; it becomes a
    // managed value only right before the call.
    struct Argument {
        char Kind = 0; // the signature letter
        bool IsNull = false;
        std::u16string Text;
        std::string Bytes;
        CallValue Value;
    };

    void RunLine(ScriptLine& line);
    void Env(ScriptLine& line);
    void Cd(ScriptLine& line);
    void Call(ScriptLine& line);
    void Host(ScriptLine& line);
    // The host directives about the printer class (raise, lack, metrics, named, hyphenate, pdf);
    // false when `what` is none of them.
    bool HostPrinterDirective(const std::string& what, ScriptLine& line);
    std::vector<Argument> ReadArguments(ScriptLine& line, std::string_view signature);
    Argument ReadArgument(ScriptLine& line, char kind, size_t position);
    static CallValue Materialise(const Argument& argument);
    void EnsureLoaded();
    void Finish();

    std::string LibraryPath;
    LibraryHandle Library;
    HostRequests Requests;
    HostPrinter Printer;
    PrinterBridge PrinterMethods{Printer};
};

} // namespace brimvale
