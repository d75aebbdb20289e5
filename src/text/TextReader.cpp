#include "text/TextReader.h"

#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace brimvale {

namespace {

constexpr uint8_t LineFeed = 10;
constexpr uint8_t CarriageReturn = 13;

bool IsLineEnd(uint8_t byte) {
    return byte == LineFeed || byte == CarriageReturn;
}

// The first CR or LF, or `end`. memchr is vectorised; the data is looked at in windows so that a
// file with only one kind of line end is not searched to its end for the other kind on every line.
const uint8_t* FindLineEnd(const uint8_t* from, const uint8_t* end) {
    constexpr size_t Window = 256;
    while (from < end) {
        const size_t count = std::min(static_cast<size_t>(end - from), Window);
        const auto* lineFeed = static_cast<const uint8_t*>(std::memchr(from, LineFeed, count));
        const uint8_t* limit = lineFeed ? lineFeed : from + count;
        const auto* carriageReturn =
            static_cast<const uint8_t*>(std::memchr(from, CarriageReturn, static_cast<size_t>(limit - from)));
        if (carriageReturn) return carriageReturn;
        if (lineFeed) return lineFeed;
        from += count;
    }
    return end;
}

size_t TrimmedLength(std::string_view text) {
    size_t length = text.size();
    while (length > 0 && static_cast<unsigned char>(text[length - 1]) <= 32)
        --length;
    return length;
}

} // namespace

TTextReader::TTextReader(ByteStream& stream, int fileVersion) : FileVersion(fileVersion), stream(&stream) {}

TTextReader::TTextReader(std::span<const uint8_t> bytes, int fileVersion)
    : FileVersion(fileVersion), data(bytes.data()), size(bytes.size()) {}

void TTextReader::Load() {
    ByteStream* source = stream;
    stream = nullptr;
    // Sized once when the stream knows its length (one byte more to see the end without growing);
    // a stream that delivers more grows the buffer. Not zero-filled: every byte kept is read.
    size_t capacity = std::max(source->RemainingHint() + 1, BufferSize);
    owned = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    size_t filled = 0;
    for (;;) {
        if (filled == capacity) {
            auto larger = std::make_unique_for_overwrite<uint8_t[]>(capacity * 2);
            std::memcpy(larger.get(), owned.get(), filled);
            owned = std::move(larger);
            capacity *= 2;
        }
        const size_t got = source->Read(owned.get() + filled, capacity - filled);
        if (got == 0) break;
        filled += got;
    }
    data = owned.get();
    size = filled;
}

size_t TTextReader::Size() {
    if (stream) Load();
    return size;
}

void TTextReader::Return(Place place) {
    position = place.Position;
    atEnd = place.AtEnd;
}

uint8_t TTextReader::ReadByte() {
    if (stream) Load();
    if (position >= size) {
        atEnd = true;
        return 0;
    }
    return data[position++];
}

std::string_view TTextReader::ReadLineView() {
    if (stream) Load();
    if (position >= size) {
        atEnd = true;
        return {};
    }
    const uint8_t* start = data + position;
    const uint8_t* end = data + size;
    const uint8_t* stop = FindLineEnd(start, end);
    const std::string_view line(reinterpret_cast<const char*>(start),
                                std::min(static_cast<size_t>(stop - start), LineLimit));
    position = static_cast<size_t>(stop - data);
    if (stop == end) {
        atEnd = true;
        return line;
    }
    ++position;
    if (position >= size) {
        // The end of the data was found while looking past the line end: the line is complete.
        atEnd = true;
        return line;
    }
    // CR LF and LF CR are one line end; CR CR and LF LF are two, so the second byte starts the
    // next line, as does any ordinary byte.
    const uint8_t next = data[position];
    if (IsLineEnd(next) && next != *stop) ++position;
    return line;
}

std::string TTextReader::ReadLine() {
    return std::string(ReadLineView());
}

float TTextReader::ReadNumber() {
    float value = 0;
    return ParseDecimalField(ReadLineView(), value) ? value : 0.0f;
}

int32_t TTextReader::ReadInt() {
    int32_t value = 0;
    return ParseIntField(ReadLineView(), value) ? value : 0;
}

bool TTextReader::ReadBool() {
    return ReadLineView() == "TRUE";
}

std::u16string TTextReader::ReadString() {
    return Decode(ReadLineView());
}

std::u16string TTextReader::ReadText() {
    std::string block;
    const auto appendLimited = [&](const char* bytes, size_t count) {
        if (block.size() < LineLimit) block.append(bytes, std::min(count, LineLimit - block.size()));
    };
    for (;;) {
        const std::string_view line = ReadLineView();
        if (line == "@" || (atEnd && line.empty())) break;
        if (FileVersion >= 8) {
            appendLimited(line.data(), TrimmedLength(line));
            appendLimited("\r\n", 2);
        } else {
            std::string joined(line);
            std::replace(joined.begin(), joined.end(), '\x01', '\n');
            std::replace(joined.begin(), joined.end(), '\x02', '\r');
            appendLimited(joined.data(), joined.size());
        }
    }
    block.resize(TrimmedLength(block));
    return Decode(block);
}

std::string TTextReader::ReadRawString() {
    return ReadLine();
}

std::u16string TTextReader::Decode(std::string_view bytes) const {
    return FileVersion >= Utf8FileVersion ? Utf8ToUtf16(bytes) : Windows1252ToUtf16(bytes);
}

} // namespace brimvale
