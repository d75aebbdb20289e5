// A byte stream over a file on disk, opened either for reading or for writing (created or
// truncated). Write errors are remembered instead of thrown so that a save can check them.
#pragma once

#include "text/ByteStream.h"

#include <string>

namespace brimvale {

enum class FileMode { Read, Write };

class FileStream : public ByteStream {
  public:
    // Throws std::runtime_error naming the path and the system's reason when the file cannot be
    // opened (Read) or created (Write).
    FileStream(const std::string& path, FileMode mode);
    ~FileStream() override;

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Throws std::runtime_error when the operating system reports a read error.
    size_t Read(uint8_t* buffer, size_t count) override;
    // Never throws: a failure sets Failed() and later writes are skipped.
    void Write(const uint8_t* data, size_t count) override;
    // The rest of a plain file from the current offset; 0 for pipes and devices.
    size_t RemainingHint() const override;

    // Flushes a written file to the disk and closes it; a failure sets Failed(). Safe to call
    // more than once; the destructor calls it.
    void Close() noexcept;

    bool Failed() const { return failed; }
    // The system error number of the first failure, 0 when there was none.
    int ErrorNumber() const { return errorNumber; }
    const std::string& Path() const { return path; }

  private:
    void Fail(int error) noexcept;

    std::string path;
    FileMode mode;
    int descriptor = -1;
    bool failed = false;
    int errorNumber = 0;
};

} // namespace brimvale
