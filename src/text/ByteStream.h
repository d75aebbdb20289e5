// The minimal byte source/sink the text reader and writer work on, so that files on disk and
// in-memory buffers exchanged with the host go through the same code.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brimvale {

class ByteStream {
  public:
    virtual ~ByteStream();

    // Copies up to count bytes into buffer and returns how many were copied; 0 means the end of
    // the data. Streams throw when the data cannot be read at all.
    virtual size_t Read(uint8_t* buffer, size_t count) = 0;
    virtual void Write(const uint8_t* data, size_t count) = 0;
    // How many bytes Read will still deliver when the stream knows it, else 0; readers that take
    // the data whole size their buffer by it once.
    virtual size_t RemainingHint() const;
};

} // namespace brimvale
