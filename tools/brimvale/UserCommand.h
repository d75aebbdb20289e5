// The user commands `print`, `export`, `design` and `fill`: the host program as a product. It plays the whole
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

#include <optional>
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
    // Opens the fill window once per record of the form's selection query (or for --record
    // only), each time with that record's data; asks between two records which comes next.
    int Fill();

    // "1-3,5" -> {1, 2, 3, 5}; throws CommandLine::UsageError for anything else.
    static std::set<int> ParsePages(const std::string& list);

  private:
    void CheckInputs();
    // The library loaded, registered, told the host level; the form open with its parameters.
    void Start();
    // `Open` of the form, then its placeholder file and --set parameters: the library evaluates
    // the form's database definitions for the record its selection query names.
    void OpenForm();
    // The library's parameter NAME.
    std::string Parameter(const std::string& name);
    // The selection query of the form and its records, learnt from the load; nullopt for a form
    // without one.
    struct Selection {
        std::string Sql;
        std::vector<std::string> Records;
    };
    std::optional<Selection> LearnSelection(const std::string& recordAfterOpen);
    // Which record to fill in after `current`: the index, or nullopt to stop.
    std::optional<size_t> AskNextRecord(const std::vector<std::string>& records, size_t current);
    // Opens the fill window and returns when it is closed.
    void FillWindow();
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
    // fill: "PageDef" right after `Open`, before the placeholder file and --set could change it.
    std::string RecordAfterOpen;
};

} // namespace brimvale
