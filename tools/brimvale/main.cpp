// brimvale: the host program. It plays the managed host of libBrimvale.so: loads the library
// through our bridge and runs a command against it.
#include "CommandLine.h"
#include "LibraryHandle.h"
#include "ScriptRunner.h"
#include "Trace.h"
#include "UserCommand.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using brimvale::CommandLine;
    // A command line that does not parse prints the usage text and exits with status 2.
    CommandLine commandLine;
    try {
        commandLine = CommandLine::Parse(argc, argv);
    } catch (const CommandLine::UsageError& error) {
        std::fprintf(stderr, "brimvale: %s\n\n%s", error.what(), CommandLine::Usage());
        return 2;
    }

    try {
        switch (commandLine.Which) {
        case CommandLine::Command::Help:
            std::fputs(CommandLine::Usage(), stdout);
            return 0;
        case CommandLine::Command::Run: {
            brimvale::Trace::SetTarget(brimvale::Trace::Target::Script);
            brimvale::ScriptRunner runner(brimvale::LibraryHandle::Locate(commandLine.LibraryPath));
            return runner.Run(commandLine.Script);
        }
        case CommandLine::Command::Print:
            return brimvale::UserCommand(commandLine).Print();
        case CommandLine::Command::Export:
            return brimvale::UserCommand(commandLine).Export();
        case CommandLine::Command::Design:
            return brimvale::UserCommand(commandLine).Design();
        case CommandLine::Command::Fill:
            return brimvale::UserCommand(commandLine).Fill();
        }
    } catch (const CommandLine::UsageError& error) {
        std::fprintf(stderr, "brimvale: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        // Flushing first keeps output already written to stdout ahead of the error line when both
        // go to one terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "brimvale: %s\n", error.what());
        return 1;
    }
    // Reached only when Which holds a value that none of the cases handles.
    return 1;
}
