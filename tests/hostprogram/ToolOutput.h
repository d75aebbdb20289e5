// Helpers of the host program's tests: what a command-line tool prints, and a file's bytes.
#pragma once

#include <cstdio>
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

} // namespace brimvale::testing
