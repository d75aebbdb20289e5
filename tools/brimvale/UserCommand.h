// The user commands `print`, `export` and `design`: the host program as a product. It plays the whole
// host (printer, database, values, stored forms, named pictures), drives the library through
// its registered calls, and turns what the library reports (exception reports, error boxes)
// into one clear message and a non-zero exit status.
#pragma once

#include "CallInvoker.h"
#include "CommandLine.h"
#include "HostPrinter.h"
#include "HostRequests.h"
#include "LibraryHandle.h"
#include "PrinterBridge.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace brimvale {

class UserCommand {
  public:
    // A failure of the command; main prints "brimvale: " + its text and exits with 1.
    class Failure : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    explicit UserCommand(const CommandLine& line);
    ~UserCommand();
    UserCommand(const UserCommand&) = delete;
    UserCommand& operator=(const UserCommand&) = delete;

    // Exit status 0; every failure is thrown as Failure.
    int Print();
    int Export();
    // Opens the designer on the form and returns when its window has been closed.
    int Design();

    // "1-3,5" -> {1, 2, 3, 5}; throws CommandLine::UsageError for anything else.
    static std::set<int> ParsePages(const std::string& list);

  private:
    void CheckInputs();
    // The library loaded, registered, told the host level; the form open with its parameters.
    void Start();
    // Calls a registered call; the library's reports during it are returned (empty: success).
    std::vector<std::string> Call(const std::string& name, const std::vector<CallValue>& arguments,
                                  CallResult* result = nullptr);
    void CallOrFail(const std::string& name, const std::vector<CallValue>& arguments,
                    const std::string& what);
    static void ObserveLog(void* context, const char* line);
    void Progress(int page);
    void Remark(const std::string& text) const;

    const CommandLine& Line;
    LibraryHandle Library;
    HostRequests Requests;
    HostPrinter Printer;
    PrinterBridge PrinterMethods{Printer};
    std::vector<std::string> ErrorBoxes;
    bool ProgressShown = false;
};

} // namespace brimvale
