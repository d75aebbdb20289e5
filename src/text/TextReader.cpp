#include "text/TextReader.h"

#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "text/Windows1252.h"

#include <algorithm>

namespace brimvale {

namespace {

constexpr uint8_t LineFeed = 10;
constexpr uint8_t CarriageReturn = 13;

bool IsLineEnd(uint8_t byte) {
    return byte == LineFeed || byte == CarriageReturn;
}

void TrimTrailingControls(std::string& text) {
    size_t length = text.size();
    while (length > 0 && static_cast<unsigned char>(text[length - 1]) <= 32)
        --length;
    text.resize(length);
}

} // namespace

TTextReader::TTextReader(ByteStream& stream, int fileVersion) : FileVersion(fileVersion), stream(stream) {}

bool TTextReader::Refill() {
    if (atEnd) return false;
    bufferPosition = 0;
    bufferedCount = stream.Read(buffer.data(), buffer.size());
    if (bufferedCount == 0) atEnd = true;
    return !atEnd;
}

uint8_t TTextReader::ReadByte() {
    if (hasPushedBack) {
        hasPushedBack = false;
        return pushedBack;
    }
    if (bufferPosition >= bufferedCount && !Refill()) return 0;
    return buffer[bufferPosition++];
}

void TTextReader::AppendLimited(std::string& target, const char* data, size_t count) const {
    if (target.size() >= LineLimit) return;
    target.append(data, std::min(count, LineLimit - target.size()));
}

std::string TTextReader::ReadLine() {
    std::string line;
    for (;;) {
        uint8_t byte;
        if (hasPushedBack) {
            byte = ReadByte();
        } else {
            if (bufferPosition >= bufferedCount && !Refill()) return line;
            // Take the run up to the next line end in one step; the result is the same as byte
            // by byte.
            const uint8_t* start = buffer.data() + bufferPosition;
            const uint8_t* end = buffer.data() + bufferedCount;
            const uint8_t* stop = std::find_if(start, end, IsLineEnd);
            AppendLimited(line, reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
            bufferPosition += static_cast<size_t>(stop - start);
            if (stop == end) continue;
            byte = buffer[bufferPosition++];
        }
        if (!IsLineEnd(byte)) {
            const char c = static_cast<char>(byte);
            AppendLimited(line, &c, 1);
            continue;
        }
        const uint8_t next = ReadByte();
        if (atEnd) return line;
        // CR LF and LF CR are one line end; CR CR and LF LF are two, so the second byte starts
        // the next line, as does any ordinary byte.
        const bool pairedLineEnd = IsLineEnd(next) && next != byte;
        if (!pairedLineEnd) {
            pushedBack = next;
            hasPushedBack = true;
        }
        return line;
    }
}

float TTextReader::ReadNumber() {
    float value = 0;
    return ParseDecimalField(std::string_view(ReadLine()), value) ? value : 0.0f;
}

int32_t TTextReader::ReadInt() {
    int32_t value = 0;
    return ParseIntField(std::string_view(ReadLine()), value) ? value : 0;
}

bool TTextReader::ReadBool() {
    return ReadLine() == "TRUE";
}

std::u16string TTextReader::ReadString() {
    return Decode(ReadLine());
}

std::u16string TTextReader::ReadText() {
    std::string block;
    for (;;) {
        std::string line = ReadLine();
        if (line == "@" || (atEnd && line.empty())) break;
        if (FileVersion >= 8) {
            TrimTrailingControls(line);
            line += "\r\n";
        } else {
            std::replace(line.begin(), line.end(), '\x01', '\n');
            std::replace(line.begin(), line.end(), '\x02', '\r');
        }
        AppendLimited(block, line.data(), line.size());
    }
    TrimTrailingControls(block);
    return Decode(block);
}

std::string TTextReader::ReadRawString() {
    return ReadLine();
}

std::u16string TTextReader::Decode(std::string_view bytes) const {
    return FileVersion >= Utf8FileVersion ? Utf8ToUtf16(bytes) : Windows1252ToUtf16(bytes);
}

} // namespace brimvale
