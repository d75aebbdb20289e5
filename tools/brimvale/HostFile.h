// Whole-file reading and writing for the host program (scripts, forms, byte arrays).
#pragma once

#include <optional>
#include <string>

namespace brimvale {

class HostFile {
  public:
    // The file's bytes; nullopt when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    static bool Write(const std::string& path, const std::string& bytes);
};

} // namespace brimvale
