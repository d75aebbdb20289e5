// A test stream that hands out a single byte per read, so that every line end the reader sees
// is split across buffer refills.
#pragma once

#include "text/ByteStream.h"

#include <string>
#include <string_view>

namespace brimvale::texttest {

class TrickleStream : public ByteStream {
  public:
    explicit TrickleStream(std::string_view bytes) : bytes(bytes) {}
    size_t Read(uint8_t* buffer, size_t count) override {
        if (count == 0 || position == bytes.size()) return 0;
        buffer[0] = static_cast<uint8_t>(bytes[position++]);
        return 1;
    }
    void Write(const uint8_t*, size_t) override {}

  private:
    std::string bytes;
    size_t position = 0;
};

} // namespace brimvale::texttest
