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
};

} // namespace brimvale
