// Buffered line writer over a byte stream it does not own, the counterpart of TTextReader:
// UTF-8, CR LF line ends, typed helpers for numbers, integers, booleans, strings and text blocks.
#pragma once

#include "text/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace brimvale {

class TTextWriter {
  public:
    static constexpr size_t BufferSize = 4096;
    // For whole forms written to files: fewer, larger writes.
    static constexpr size_t FileBufferSize = 64 * 1024;

    explicit TTextWriter(ByteStream& stream, size_t bufferSize = BufferSize);
    // Flushes; errors of the stream are swallowed here, call Flush first to see them.
    ~TTextWriter();
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // The bytes (UTF-8) as one line, then CR LF. A CR or LF inside the text is written as a
    // blank: it would split the line and shift every later line of the file.
    void WriteLine(std::string_view line);
    void WriteString(std::u16string_view text);
    // Exactly `decimals` places, "." as separator, never "-0.0" (see FormatDecimal).
    void WriteNumber(float value, int decimals);
    void WriteInt(int32_t value);
    // "TRUE" or "FALSE".
    void WriteBool(bool value);
    // A non-empty text as it is (its line breaks go out unchanged), then the line "@". A line
    // of the text that is just "@" is written as "@ " so that it does not end the block; the
    // reader drops the trailing blank again.
    void WriteText(std::u16string_view text);
    // The bytes as they are, line ends included, without adding one.
    void WriteRaw(const char* data, size_t count) { Append(data, count); }
    // Hands the pending bytes to the stream.
    void Flush();

  private:
    void Append(const char* data, size_t count);
    void AppendLineEnd();

    ByteStream& stream;
    size_t bufferSize;
    std::unique_ptr<uint8_t[]> buffer;
    size_t pendingCount = 0;
};

} // namespace brimvale
