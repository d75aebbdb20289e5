// A byte stream over an owned in-memory buffer: reads from a read position, writes append.
// Used for forms exchanged with the host as byte buffers.
#pragma once

#include "text/ByteStream.h"

#include <string_view>
#include <vector>

namespace brimvale {

class MemoryStream : public ByteStream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes);
    explicit MemoryStream(std::string_view bytes);

    size_t Read(uint8_t* buffer, size_t count) override;
    // Appends at the end of the data, whatever the read position is.
    void Write(const uint8_t* data, size_t count) override;
    size_t RemainingHint() const override { return bytes.size() - position; }

    const std::vector<uint8_t>& Data() const { return bytes; }
    // Hands the data over and leaves the stream empty with the read position at 0.
    std::vector<uint8_t> TakeData();

    // Makes room for this many bytes in all, so that writes up to there do not move the data.
    void Reserve(size_t count) { bytes.reserve(count); }

    size_t Position() const { return position; }
    // Positions past the end are clamped to the end.
    void Seek(size_t newPosition);

  private:
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

} // namespace brimvale
