#include "text/FileReplacement.h"

#include "text/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>

namespace brimvale {

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename is only on the disk once its folder is; a failure here cannot undo the rename and
// leaves the old name at worst, so it is not reported.
void SyncFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

bool FileReplacement::KeepAsBackup(const std::string& target, const std::string& backup) {
    if (::link(target.c_str(), backup.c_str()) == 0) return true;
    // Some file systems have no hard links (EPERM), and a file may have too many (EMLINK).
    return CopyFile(target, backup);
}

bool FileReplacement::CopyFile(const std::string& from, const std::string& to) {
    bool copied = false;
    try {
        FileStream source(from, FileMode::Read);
        FileStream copy(to, FileMode::Write);
        try {
            std::array<uint8_t, 64 * 1024> chunk;
            for (size_t got; !copy.Failed() && (got = source.Read(chunk.data(), chunk.size())) > 0;)
                copy.Write(chunk.data(), got);
            copy.Close();
            copied = !copy.Failed();
        } catch (const std::exception&) {
            copied = false;
        }
        if (!copied) std::remove(to.c_str());
    } catch (const std::exception&) {
        // Either file could not be opened; nothing was created.
    }
    return copied;
}

int FileReplacement::MoveOver(const std::string& written, const std::string& target) {
    if (std::rename(written.c_str(), target.c_str()) != 0) return errno;
    SyncFolder(FolderOf(target));
    return 0;
}

} // namespace brimvale
