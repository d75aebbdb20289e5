#include "CommandLine.h"

#include <string_view>
#include <vector>

namespace brimvale {

const char* CommandLine::Usage() {
    return "Usage: brimvale run SCRIPT [--lib PATH]\n"
           "       brimvale --help\n"
           "\n"
           "Commands:\n"
           "  run SCRIPT     run a host script; the trace goes to stdout\n"
           "\n"
           "Options:\n"
           "  --lib PATH     libBrimvale.so to load (default: beside this program, else the\n"
           "                 one in the build tree)\n"
           "  --help         show this help\n";
}

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine result;
    std::vector<std::string_view> positional;
    bool help = false;
    for (int k = 1; k < argc; ++k) {
        std::string_view word = argv[k];
        auto value = [&](std::string_view option) -> std::string {
            if (k + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
            return argv[++k];
        };
        if (word == "--help" || word == "-h")
            help = true;
        else if (word == "--lib")
            result.LibraryPath = value(word);
        else if (word.size() > 1 && word.front() == '-')
            throw UsageError("unknown option " + std::string(word));
        else
            positional.push_back(word);
    }
    if (help) {
        result.Which = Command::Help;
        return result;
    }
    if (positional.empty()) throw UsageError("no command given");

    std::string_view command = positional.front();
    if (command == "run") {
        if (positional.size() != 2) throw UsageError("run needs exactly one SCRIPT");
        result.Which = Command::Run;
        result.Script = std::string(positional[1]);
        return result;
    }
    throw UsageError("unknown command " + std::string(command));
}

} // namespace brimvale
