/*
 * Turns the program's arguments into a CommandLine in two stages. One pass over argv stores every
 * option's value and collects the remaining words as positionals. Then the first positional picks
 * the command, and the options are checked against what that command accepts. Malformed input of
 * any kind is reported by throwing CommandLine::UsageError with a message naming the offending
 * word. Usage supplies the help text describing each command and option.
 */
#include "CommandLine.h"

#include <charconv>
#include <string_view>

namespace brimvale {

// The text is a single literal, so it has to be kept in step by hand with the option branches of
// Parse and its per-command checks.
const char* CommandLine::Usage() {
    return "Usage: brimvale print FORM [OPTIONS] -o OUT.pdf|OUT.png\n"
           "       brimvale export FORM [OPTIONS] -o OUT.csv\n"
           "       brimvale design FORM [--fill] [--db-menus] [OPTIONS]\n"
           "       brimvale fill FORM --db FILE.sqlite [--record ID] [OPTIONS]\n"
           "       brimvale run SCRIPT [--lib PATH]\n"
           "       brimvale --help\n"
           "\n"
           "Commands:\n"
           "  print FORM     print the form (once per record of its selection query) into a PDF,\n"
           "                 or into PNG files OUT-1.png, OUT-2.png, ... one per page\n"
           "  export FORM    write the form's placeholder values into a CSV file\n"
           "                 (BeginExport, ExportData per record, EndExport)\n"
           "  design FORM    open the designer on the form (needs a display); saving in the\n"
           "                 designer writes the form file; ends when the window is closed\n"
           "  fill FORM      fill the form in pupil by pupil: the fill window opens once per\n"
           "                 record of its selection query with that record's data; the values\n"
           "                 typed into bound fields (\"!name\", \"@name\") are kept in the\n"
           "                 database for that record only, the form file is not changed;\n"
           "                 after each window a question names the next record (OK goes on,\n"
           "                 another ID goes there, empty or Abbrechen stops)\n"
           "  run SCRIPT     run a host script; the trace goes to stdout\n"
           "\n"
           "Options of print, export, design and fill:\n"
           "  -o OUT               print and export: the file to write\n"
           "  --set NAME=VALUE     set a parameter (repeatable)\n"
           "  --params FILE        load a placeholder file (LoadParameter)\n"
           "  --db FILE.sqlite     the host's database for DoSQL, Query and Exec\n"
           "  --value EXPR=VALUE   the host's answer to \"Get\" EXPR (repeatable)\n"
           "  --level N            the host level announced with DES_SetLevel (default 2: named\n"
           "                       pictures and the host's German hyphenation)\n"
           "  --forms DIR          the host's form store: form ID is DIR/ID.zez\n"
           "  --named DIR          pictures the host knows by name: $Logo is DIR/Logo.png\n"
           "  --lib PATH           libBrimvale.so to load (default: beside this program, else the\n"
           "                       one in the build tree)\n"
           "  --quiet              no host log and no progress on stderr\n"
           "  --pages LIST         print: write only these pages, e.g. 1-2,5\n"
           "  --dpi N              print into PNG: pixels per inch (default 150)\n"
           "  --each SQL           export: one record per row of SQL on the database; each\n"
           "                       column is set as a parameter of its name, the first also as\n"
           "                       PageDef (the form's database definitions are not evaluated\n"
           "                       per row: name the columns like the placeholders they fill)\n"
           "  --fill               design: open the form in fill mode (only input fields react);\n"
           "                       the values are saved into the form when the window closes\n"
           "  --record ID          fill: only the record ID of the form's selection query\n"
           "  --db-menus           design and fill: show the database menus \"Tabelle\", \"Datenbank\" and\n"
           "                       \"Code\" (sets QX-DBMENUES=on for the library, as a host does)\n"
           "  --help               show this help\n";
}

namespace {

// Splits at the first '=', so the value may itself contain '=' or be empty: "A=b=c" gives ("A",
// "b=c") and "A=" gives ("A", ""). A missing '=' or an empty name such as "=x" is a usage error.
std::pair<std::string, std::string> Assignment(std::string_view option, const std::string& text) {
    size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw CommandLine::UsageError(std::string(option) + " needs NAME=VALUE, not " + text);
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// std::from_chars must consume the whole text, so "12x", an empty string and a leading '+' are
// rejected, as is a number outside int's range (result_out_of_range). A leading '-' is accepted,
// and range checks are left to the caller, as --dpi does.
int Integer(std::string_view option, const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw CommandLine::UsageError(std::string(option) + " needs a whole number, not " + text);
    return value;
}

} // namespace

// Options may appear anywhere among the positionals and are applied in order, so a repeated scalar
// option keeps its last value while --set and --value accumulate.
CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine result;
    std::vector<std::string_view> positional;
    std::vector<std::string> userOptions; // options that only print and export take
    bool help = false;
    // Starts at 1 to skip the program name.
    for (int k = 1; k < argc; ++k) {
        std::string_view word = argv[k];
        // Advances k past the value so the value word is never seen as an option or positional; a
        // value is taken as is, even when it begins with '-'.
        auto value = [&](std::string_view option) -> std::string {
            if (k + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
            return argv[++k];
        };
        // Records the option's spelling as written, so later errors name it the way the user typed
        // it, e.g. -q rather than --quiet.
        auto user = [&](std::string_view option) { userOptions.emplace_back(option); };
        if (word == "--help" || word == "-h") {
            help = true;
        } else if (word == "--lib") {
            result.LibraryPath = value(word);
        } else if (word == "-o") {
            user(word);
            result.Output = value(word);
        } else if (word == "--set") {
            user(word);
            result.Sets.push_back(Assignment(word, value(word)));
        } else if (word == "--value") {
            user(word);
            result.Values.push_back(Assignment(word, value(word)));
        } else if (word == "--params") {
            user(word);
            result.ParamsFile = value(word);
        } else if (word == "--db") {
            user(word);
            result.Database = value(word);
        } else if (word == "--forms") {
            user(word);
            result.FormsFolder = value(word);
        } else if (word == "--named") {
            user(word);
            result.NamedFolder = value(word);
        } else if (word == "--level") {
            user(word);
            result.Level = Integer(word, value(word));
        } else if (word == "--quiet" || word == "-q") {
            user(word);
            result.Quiet = true;
        } else if (word == "--pages") {
            user(word);
            result.Pages = value(word);
        } else if (word == "--dpi") {
            user(word);
            result.Dpi = Integer(word, value(word));
            // Checked at parse time with inclusive bounds: 10 and 1200 pass, 9 does not.
            if (result.Dpi < 10 || result.Dpi > 1200) throw UsageError("--dpi must lie between 10 and 1200");
        } else if (word == "--each") {
            user(word);
            result.Each = value(word);
        } else if (word == "--fill") {
            user(word);
            result.Fill = true;
        } else if (word == "--record") {
            user(word);
            result.Record = value(word);
        } else if (word == "--db-menus") {
            user(word);
            result.DbMenus = true;
        } else if (word.size() > 1 && word.front() == '-') {
            throw UsageError("unknown option " + std::string(word));
        } else {
            positional.push_back(word);
        }
    }
    // Help wins over everything else, even a missing or unknown command, but only once the loop
    // has finished without an error; an unknown option or a missing value still throws first.
    if (help) {
        result.Which = Command::Help;
        return result;
    }
    if (positional.empty()) throw UsageError("no command given");

    std::string_view command = positional.front();
    if (command == "run") {
        if (positional.size() != 2) throw UsageError("run needs exactly one SCRIPT");
        // Only the first offending option is named.
        if (!userOptions.empty()) throw UsageError("run does not take " + userOptions.front());
        result.Which = Command::Run;
        result.Script = std::string(positional[1]);
        return result;
    }
    // Design and fill share checks: neither prints, so -o, --pages, --dpi and --each are refused;
    // --record belongs only to fill and --fill only to design.
    if (command == "design" || command == "fill") {
        const bool fill = command == "fill";
        result.Which = fill ? Command::Fill : Command::Design;
        if (positional.size() != 2) throw UsageError(std::string(command) + " needs exactly one FORM");
        result.Form = std::string(positional[1]);
        for (const std::string& option : userOptions)
            if (option == "-o" || option == "--pages" || option == "--dpi" || option == "--each" ||
                (option == "--record" && !fill) || (option == "--fill" && fill))
                throw UsageError(std::string(command) + " does not take " + option);
        return result;
    }
    // The order of checks decides which error is shown: options meant for design and fill are
    // reported before a wrong number of positionals, and a missing -o after that.
    if (command == "print" || command == "export") {
        result.Which = command == "print" ? Command::Print : Command::Export;
        if (result.Fill) throw UsageError(std::string(command) + " does not take --fill");
        if (result.DbMenus) throw UsageError(std::string(command) + " does not take --db-menus");
        if (!result.Record.empty()) throw UsageError(std::string(command) + " does not take --record");
        if (positional.size() != 2) throw UsageError(std::string(command) + " needs exactly one FORM");
        result.Form = std::string(positional[1]);
        if (result.Output.empty()) throw UsageError(std::string(command) + " needs -o OUT");
        // --each belongs to export and --pages to print, so each is refused by the other command.
        if (result.Which == Command::Print && !result.Each.empty())
            throw UsageError("print does not take --each");
        if (result.Which == Command::Export && (!result.Pages.empty()))
            throw UsageError("export does not take --pages");
        return result;
    }
    // Reached for any first positional other than the five command words, including a form path
    // given without a command.
    throw UsageError("unknown command " + std::string(command));
}

} // namespace brimvale
