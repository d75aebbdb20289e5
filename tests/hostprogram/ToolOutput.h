// Helpers of the host program's tests: what a command-line tool prints, and a file's bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace brimvale::testing {

// Standard output and error of `command` run by the shell.
inline std::string ToolOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A new folder below /tmp, removed with everything in it when the object goes.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& stem) {
        std::string pattern = "/tmp/" + stem + "-XXXXXX";
        if (mkdtemp(pattern.data())) Path = pattern;
    }
    ~TemporaryFolder() {
        if (!Path.empty()) ToolOutput("rm -rf '" + Path + "'");
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string Path; // empty when it could not be made
};

} // namespace brimvale::testing
