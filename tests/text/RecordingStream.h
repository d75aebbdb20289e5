// A test stream that records every write the text writer makes, and can fail them.
#pragma once

#include "text/ByteStream.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace brimvale::texttest {

class RecordingStream : public ByteStream {
  public:
    size_t Read(uint8_t*, size_t) override { return 0; }
    void Write(const uint8_t* data, size_t count) override {
        if (FailWrites) throw std::runtime_error("disk gone");
        WriteSizes.push_back(count);
        Bytes.append(reinterpret_cast<const char*>(data), count);
    }

    bool FailWrites = false;
    std::vector<size_t> WriteSizes;
    std::string Bytes;
};

} // namespace brimvale::texttest
