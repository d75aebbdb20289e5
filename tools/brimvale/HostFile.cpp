/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged. Failure shows as nullopt
 * or false.
 */
#include "HostFile.h"

#include <fstream>
#include <iterator>

namespace brimvale {

std::optional<std::string> HostFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool HostFile::Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is closed before its state is checked, so a failed final flush also reports
    // false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace brimvale
