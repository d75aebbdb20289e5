// Buffered line reader over a byte stream it does not own, with the typed line helpers every
// form record reader uses (numbers, integers, booleans, strings and multi-line text blocks).
#pragma once

#include "text/ByteStream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brimvale {

class TTextReader {
  public:
    static constexpr size_t BufferSize = 4096;
    // Form files are hostile input: a line or text block longer than this keeps only its first
    // bytes, the rest is skipped so that reading goes on at the next line.
    static constexpr size_t DefaultLineLimit = 16 * 1024 * 1024;
    // The newest file version, the first one stored as UTF-8.
    static constexpr int Utf8FileVersion = 11;

    explicit TTextReader(ByteStream& stream, int fileVersion = Utf8FileVersion);
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // Decides how strings and texts are decoded: below 11 Windows-1252, from 11 on UTF-8;
    // below 8 a text block is one line with byte 1 for line feed and 2 for carriage return.
    int FileVersion;
    // Maximum bytes kept of one line and of one text block.
    size_t LineLimit = DefaultLineLimit;

    // Set once the stream delivered no more bytes; stays set.
    bool AtEnd() const { return atEnd; }

    // The next byte; 0 with AtEnd set at the end of the data.
    uint8_t ReadByte();
    // One line without its line end: CR, LF, CR LF and LF CR each end a line; the end of the data
    // ends the last line. At the end every further call returns an empty line.
    std::string ReadLine();
    // A decimal number ("," or "." as decimal point, surrounding blanks allowed); anything else,
    // including values beyond single precision, gives 0.
    float ReadNumber();
    // A decimal integer (optional sign, surrounding blanks allowed); anything else, including
    // values beyond 32 bits, gives 0.
    int32_t ReadInt();
    // True only for the line "TRUE" exactly.
    bool ReadBool();
    // One line decoded by FileVersion.
    std::u16string ReadString();
    // A block of lines up to a line "@" (or the end of the data), trailing blanks and control
    // characters removed, lines joined by CR LF, decoded by FileVersion.
    std::u16string ReadText();
    // One line as raw bytes.
    std::string ReadRawString();

    std::u16string Decode(std::string_view bytes) const;

  private:
    bool Refill();
    void AppendLimited(std::string& target, const char* data, size_t count) const;

    ByteStream& stream;
    std::array<uint8_t, BufferSize> buffer{};
    size_t bufferedCount = 0;
    size_t bufferPosition = 0;
    uint8_t pushedBack = 0;
    bool hasPushedBack = false;
    bool atEnd = false;
};

} // namespace brimvale
