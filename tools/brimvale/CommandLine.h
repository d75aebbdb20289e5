// The command line of `brimvale`: which command to run and its options.
#pragma once

#include <stdexcept>
#include <string>

namespace brimvale {

class CommandLine {
  public:
    enum class Command { Help, Run };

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
};

} // namespace brimvale
