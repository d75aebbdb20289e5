// The command line of `brimvale`: which command to run and its options.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brimvale {

class CommandLine {
  public:
    enum class Command { Help, Run, Print, Export, Design, Fill };

    // A command line that cannot be understood; main prints it with the usage and exits with 2.
    class UsageError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    static CommandLine Parse(int argc, char** argv);
    static const char* Usage();

    Command Which = Command::Help;
    std::string Script;      // run
    std::string LibraryPath; // --lib, empty for the default places

    // print, export, design and fill
    std::string Form;
    std::string Output;                                      // -o
    std::vector<std::pair<std::string, std::string>> Sets;   // --set NAME=VALUE, in order
    std::vector<std::pair<std::string, std::string>> Values; // --value EXPR=VALUE
    std::string ParamsFile;                                  // --params
    std::string Database;                                    // --db
    std::string FormsFolder;                                 // --forms
    std::string NamedFolder;                                 // --named
    std::optional<int> Level;                                // --level
    bool Quiet = false;
    std::string Pages;    // --pages LIST (print)
    double Dpi = 150;     // --dpi (print into PNG)
    std::string Each;     // --each SQL (export)
    bool Fill = false;    // --fill (design)
    bool DbMenus = false; // --db-menus (design, fill): QX-DBMENUES=on before the library loads
    std::string Record;   // --record ID (fill): only this record of the selection
};

} // namespace brimvale
