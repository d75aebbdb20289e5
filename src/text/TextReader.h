// Line reader over a form's bytes, with the typed line helpers every form record reader uses
// (numbers, integers, booleans, strings and multi-line text blocks). It works on the bytes in
// one piece: bytes it is given are read in place, a stream is read whole in large blocks.
#pragma once

#include "text/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace brimvale {

class TTextReader {
  public:
    // The smallest buffer a stream is read into; it doubles while the stream delivers more.
    static constexpr size_t BufferSize = 64 * 1024;
    // Form files are hostile input: a line or text block longer than this keeps only its first
    // bytes, the rest is skipped so that reading goes on at the next line.
    static constexpr size_t DefaultLineLimit = 16 * 1024 * 1024;
    // The newest file version, the first one stored as UTF-8.
    static constexpr int Utf8FileVersion = 11;

    // Reads the stream whole at the first read; a read error of the stream is raised then.
    explicit TTextReader(ByteStream& stream, int fileVersion = Utf8FileVersion);
    // Reads the bytes where they are; they must outlive the reader and stay unchanged.
    explicit TTextReader(std::span<const uint8_t> bytes, int fileVersion = Utf8FileVersion);
    TTextReader(const TTextReader&) = delete;
    TTextReader& operator=(const TTextReader&) = delete;

    // Decides how strings and texts are decoded: below 11 Windows-1252, from 11 on UTF-8;
    // below 8 a text block is one line with byte 1 for line feed and 2 for carriage return.
    int FileVersion;
    // Maximum bytes kept of one line and of one text block.
    size_t LineLimit = DefaultLineLimit;

    // The length of the data; a stream is read first.
    size_t Size();
    // Set once a read looked past the last byte; stays set.
    bool AtEnd() const { return atEnd; }

    // The next byte; 0 with AtEnd set at the end of the data.
    uint8_t ReadByte();
    // One line without its line end: CR, LF, CR LF and LF CR each end a line; the end of the data
    // ends the last line. At the end every further call returns an empty line.
    std::string ReadLine();
    // The same line as a view of the reader's bytes, valid as long as the reader lives.
    std::string_view ReadLineView();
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

    // Where the reader stands; reading on from a place taken earlier reads the same lines again,
    // so a block can be looked through once before it is read.
    struct Place {
        size_t Position;
        bool AtEnd;
    };
    Place Tell() const { return {position, atEnd}; }
    void Return(Place place);

  private:
    // Reads the stream whole on the first call.
    void Load();

    ByteStream* stream = nullptr;
    std::unique_ptr<uint8_t[]> owned;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool atEnd = false;
};

} // namespace brimvale
