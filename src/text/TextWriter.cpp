#include "text/TextWriter.h"

#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace brimvale {

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

TTextWriter::TTextWriter(ByteStream& stream, size_t bufferSize)
    : stream(stream), bufferSize(bufferSize), buffer(std::make_unique_for_overwrite<uint8_t[]>(bufferSize)) {}

TTextWriter::~TTextWriter() {
    try {
        Flush();
    } catch (...) {
        // A destructor must not throw; callers that care flush explicitly before.
    }
}

void TTextWriter::Append(const char* data, size_t count) {
    while (count > 0) {
        // The buffer goes out only when it is full and another byte arrives, so the stream sees
        // blocks of exactly the buffer's size until the final Flush.
        if (pendingCount == bufferSize) {
            pendingCount = 0;
            stream.Write(buffer.get(), bufferSize);
        }
        const size_t taken = std::min(count, bufferSize - pendingCount);
        std::memcpy(buffer.get() + pendingCount, data, taken);
        pendingCount += taken;
        data += taken;
        count -= taken;
    }
}

void TTextWriter::AppendLineEnd() {
    Append("\r\n", 2);
}

void TTextWriter::WriteLine(std::string_view line) {
    while (!line.empty()) {
        const auto lineEnd = std::find_if(line.begin(), line.end(), IsLineEnd);
        const size_t runLength = static_cast<size_t>(lineEnd - line.begin());
        Append(line.data(), runLength);
        if (lineEnd == line.end()) break;
        Append(" ", 1);
        line.remove_prefix(runLength + 1);
    }
    AppendLineEnd();
}

void TTextWriter::WriteString(std::u16string_view text) {
    WriteLine(Utf16ToUtf8(text));
}

void TTextWriter::WriteNumber(float value, int decimals) {
    WriteLine(FormatDecimal(value, decimals));
}

void TTextWriter::WriteInt(int32_t value) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error; // 16 characters always hold an int32
    WriteLine(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void TTextWriter::WriteBool(bool value) {
    WriteLine(value ? "TRUE" : "FALSE");
}

void TTextWriter::WriteText(std::u16string_view text) {
    if (!text.empty()) {
        const std::string bytes = Utf16ToUtf8(text);
        // A line starts at the beginning and after every CR or LF (the second byte of a CR LF
        // pair is no line start, but it is no "@" either).
        size_t runStart = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const bool lineStart = i == 0 || IsLineEnd(bytes[i - 1]);
            const bool loneAt =
                lineStart && bytes[i] == '@' && (i + 1 == bytes.size() || IsLineEnd(bytes[i + 1]));
            if (!loneAt) continue;
            Append(bytes.data() + runStart, i + 1 - runStart);
            Append(" ", 1);
            runStart = i + 1;
        }
        Append(bytes.data() + runStart, bytes.size() - runStart);
        AppendLineEnd();
    }
    Append("@", 1);
    AppendLineEnd();
}

void TTextWriter::Flush() {
    if (pendingCount == 0) return;
    // Reset first so that a throwing stream does not get the same bytes again from the destructor.
    const size_t count = pendingCount;
    pendingCount = 0;
    stream.Write(buffer.get(), count);
}

} // namespace brimvale
