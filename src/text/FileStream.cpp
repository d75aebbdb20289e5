#include "text/FileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace brimvale {

namespace {

std::string SystemMessage(int error) {
    return std::system_category().message(error);
}

} // namespace

FileStream::FileStream(const std::string& path, FileMode mode) : path(path), mode(mode) {
    const int flags =
        mode == FileMode::Read ? O_RDONLY | O_CLOEXEC : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    do {
        descriptor = ::open(path.c_str(), flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        const int error = errno;
        if (mode == FileMode::Read)
            throw std::runtime_error("Cannot open file \"" + path + "\": " + SystemMessage(error));
        throw std::runtime_error("Cannot create file \"" + path + "\": " + SystemMessage(error));
    }
}

FileStream::~FileStream() {
    Close();
}

size_t FileStream::Read(uint8_t* buffer, size_t count) {
    if (descriptor < 0) throw std::runtime_error("Cannot read file \"" + path + "\": file is closed");
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, count);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR)
            throw std::runtime_error("Cannot read file \"" + path + "\": " + SystemMessage(errno));
    }
}

size_t FileStream::RemainingHint() const {
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const off_t offset = ::lseek(descriptor, 0, SEEK_CUR);
    return offset >= 0 && offset < info.st_size ? static_cast<size_t>(info.st_size - offset) : 0;
}

void FileStream::Write(const uint8_t* data, size_t count) {
    if (failed) return;
    if (descriptor < 0) {
        Fail(EBADF);
        return;
    }
    while (count > 0) {
        const ssize_t written = ::write(descriptor, data, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
            return;
        }
        data += written;
        count -= static_cast<size_t>(written);
    }
}

void FileStream::Close() noexcept {
    if (descriptor < 0) return;
    // A save renames the written file over the old one afterwards; the data must be on the disk
    // before that, or a crash can leave an empty file under the target name. Pipes and devices
    // cannot be synced, which is no failure.
    if (mode == FileMode::Write && ::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
    // Linux releases the descriptor even when close reports EINTR, so it must not be retried.
    if (::close(descriptor) != 0 && mode == FileMode::Write && errno != EINTR) Fail(errno);
    descriptor = -1;
}

void FileStream::Fail(int error) noexcept {
    if (!failed) errorNumber = error;
    failed = true;
}

} // namespace brimvale
