#include "drawing/PngCheck.h"

#include <zlib.h>

#include <cstring>

namespace brimvale {

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t LargestLength = 0x7FFFFFFFu; // chunk lengths
// The PNG decoder refuses wider or higher images by default; they are left to it, so that its
// refusal comes when the picture is loaded.
constexpr uint32_t LargestSide = 1000000;

uint32_t BigEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool ValidDepth(uint8_t colourType, uint8_t depth) {
    switch (colourType) {
    case 0: // grey
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: // palette
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: // RGB
    case 4: // grey with alpha
    case 6: // RGB with alpha
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

} // namespace

std::optional<PngCheck::Size> PngCheck::Check(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof Signature || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0)
        return std::nullopt;
    Size size{};
    uint8_t colourType = 0;
    bool header = false, palette = false, ended = false;
    // 0 before the image data, 1 inside it, 2 after it.
    int imageData = 0;
    size_t at = sizeof Signature;
    while (at < bytes.size()) {
        if (ended || bytes.size() - at < 12) return std::nullopt;
        const uint32_t length = BigEndian(bytes.data() + at);
        const uint8_t* type = bytes.data() + at + 4;
        if (length > LargestLength || bytes.size() - at - 12 < length) return std::nullopt;
        if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]))
            return std::nullopt;
        const uint8_t* data = type + 4;
        const uLong crc = crc32_z(0, type, length + 4);
        if (crc != BigEndian(data + length)) return std::nullopt;

        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        if (isHeader != !header) return std::nullopt; // IHDR first and only there
        if (imageData == 1 && std::memcmp(type, "IDAT", 4) != 0) imageData = 2;
        if (isHeader) {
            if (length != 13) return std::nullopt;
            const uint32_t width = BigEndian(data), height = BigEndian(data + 4);
            const uint8_t depth = data[8];
            colourType = data[9];
            if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) return std::nullopt;
            if (!ValidDepth(colourType, depth) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return std::nullopt;
            size = {static_cast<int32_t>(width), static_cast<int32_t>(height)};
            header = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            if (palette || imageData != 0 || colourType == 0 || colourType == 4) return std::nullopt;
            if (length == 0 || length % 3 != 0 || length / 3 > 256) return std::nullopt;
            palette = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (imageData == 2) return std::nullopt;
            if (imageData == 0) {
                // The zlib header: deflate, a window of at most 32 KB, no preset dictionary, and
                // its check bits.
                if (length < 2 || (data[0] & 0x0F) != 8 || (data[0] >> 4) > 7 || (data[1] & 0x20) != 0 ||
                    (data[0] << 8 | data[1]) % 31 != 0)
                    return std::nullopt;
                if (colourType == 3 && !palette) return std::nullopt;
            }
            imageData = 1;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (length != 0 || imageData == 0) return std::nullopt;
            ended = true;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            return std::nullopt; // a critical chunk no decoder would know
        }
        at += 12 + length;
    }
    if (!ended) return std::nullopt;
    return size;
}

} // namespace brimvale
