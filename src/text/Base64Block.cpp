#include "text/Base64Block.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace brimvale {

namespace {

constexpr uint8_t NoLetter = 0x80;

// The value of each Base64 letter, NoLetter for every other byte.
constexpr std::array<uint8_t, 256> LetterValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(NoLetter);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<uint8_t>(alphabet[i])] = static_cast<uint8_t>(i);
    return values;
}();

// Decodes one line into `out` (room for line.size() / 4 * 3 + 2 bytes) and returns the bytes
// written. GLib's decoder skips characters outside the alphabet instead of stopping at them, so
// the line is decoded here; checking and decoding go together in one pass.
size_t DecodeLine(std::string_view line, uint8_t* out) {
    const auto* letters = reinterpret_cast<const uint8_t*>(line.data());
    const size_t count = line.size();
    uint8_t* const start = out;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint32_t a = LetterValues[letters[i]], b = LetterValues[letters[i + 1]],
                       c = LetterValues[letters[i + 2]], d = LetterValues[letters[i + 3]];
        if ((a | b | c | d) & NoLetter) break;
        const uint32_t group = a << 18 | b << 12 | c << 6 | d;
        out[0] = static_cast<uint8_t>(group >> 16);
        out[1] = static_cast<uint8_t>(group >> 8);
        out[2] = static_cast<uint8_t>(group);
        out += 3;
    }
    // Up to three letters before the line's end or its first other character.
    uint32_t group = 0;
    size_t tail = 0;
    while (tail < 3 && i + tail < count && !(LetterValues[letters[i + tail]] & NoLetter)) {
        group |= static_cast<uint32_t>(LetterValues[letters[i + tail]]) << (18 - 6 * tail);
        ++tail;
    }
    if (tail >= 2) *out++ = static_cast<uint8_t>(group >> 16);
    if (tail == 3) *out++ = static_cast<uint8_t>(group >> 8);
    return static_cast<size_t>(out - start);
}

} // namespace

std::optional<std::vector<uint8_t>> Base64Block::Read(TTextReader& reader, size_t maxBytes) {
    // The block is looked through once for its length, which bounds its bytes, so that the buffer
    // is allocated once at its final size instead of growing (and being copied) as lines come.
    const TTextReader::Place blockStart = reader.Tell();
    size_t letters = 0;
    for (std::string_view line; !(line = reader.ReadLineView()).empty();)
        letters += line.size();
    const TTextReader::Place blockEnd = reader.Tell();
    reader.Return(blockStart);

    std::vector<uint8_t> bytes;
    // Each line gives at most three bytes for four of its characters.
    bytes.reserve(std::min(letters / 4 * 3 + 2, maxBytes + 1));
    // Lines are decoded into a small buffer that is appended when full, which spares
    // zero-filling the whole buffer before it is written.
    std::array<uint8_t, 16 * 1024> pending;
    size_t pendingCount = 0;
    bool tooLarge = false;
    const auto flush = [&] {
        tooLarge = tooLarge || bytes.size() + pendingCount > maxBytes;
        if (!tooLarge) bytes.insert(bytes.end(), pending.data(), pending.data() + pendingCount);
        pendingCount = 0;
    };
    for (std::string_view line; !tooLarge && !(line = reader.ReadLineView()).empty();) {
        while (!line.empty() && !tooLarge) {
            // Room for this many characters, in whole groups; a long line goes in pieces.
            const size_t room = (pending.size() - pendingCount) / 3 * 4;
            if (room < std::min(line.size() + 4, pending.size() / 2)) {
                flush();
                continue;
            }
            const std::string_view piece = line.substr(0, std::min(line.size(), room));
            const size_t decoded = DecodeLine(piece, pending.data() + pendingCount);
            pendingCount += decoded;
            // A piece that gave less than all its groups met a character outside the alphabet,
            // which ends the line; so does a piece with a partial group, which is the line's last.
            const bool lineDone = piece.size() % 4 != 0 || decoded < piece.size() / 4 * 3;
            line = lineDone ? std::string_view() : line.substr(piece.size());
        }
    }
    flush();
    reader.Return(blockEnd);
    if (tooLarge) return std::nullopt;
    return bytes;
}

void Base64Block::Write(TTextWriter& writer, std::span<const uint8_t> bytes, size_t lineLength) {
    // Whole lines are encoded into a small buffer and handed to the writer together; a line of
    // lineLength letters holds lineLength / 4 * 3 bytes, so every line but the last starts on a
    // whole group and is encoded by itself.
    const size_t bytesPerLine = lineLength / 4 * 3;
    std::array<char, 16 * 1024> encoded;
    // GLib asks for a few characters more room than a line takes.
    const size_t linesPerPiece = (encoded.size() - 8) / (lineLength + 2);
    while (!bytes.empty()) {
        size_t used = 0;
        for (size_t line = 0; line < linesPerPiece && !bytes.empty(); ++line) {
            const size_t taken = std::min(bytes.size(), bytesPerLine);
            gint state = 0;
            gint save = 0;
            char* out = encoded.data() + used;
            gsize written = g_base64_encode_step(bytes.data(), taken, FALSE, out, &state, &save);
            written += g_base64_encode_close(FALSE, out + written, &state, &save);
            out[written] = '\r';
            out[written + 1] = '\n';
            used += written + 2;
            bytes = bytes.subspan(taken);
        }
        writer.WriteRaw(encoded.data(), used);
    }
    writer.WriteLine("");
}

} // namespace brimvale
