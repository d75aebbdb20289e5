/*
 * Tests PngCheck::Check, which answers the header's width and height for a whole PNG a decoder
 * takes, and nothing otherwise. The helpers alter a picture from EncodedPicture byte by byte,
 * keeping each chunk's length and CRC right. A refusal then comes from the changed content, not
 * just from a broken CRC. Offsets follow the PNG layout: 8 signature bytes, then IHDR with its 13
 * data bytes at 16 and its CRC at 29.
 */
#include "drawing/PngCheck.h"

#include "objects/ObjectRecordTesting.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::EncodedPicture;

// PNG lengths and CRCs are big-endian: bytes 0,0,1,2 read as 258.
uint32_t BigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A chunk with its length and CRC, as a PNG holds it.
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data) {
    // A chunk is 4 length bytes, 4 type bytes, the data and 4 CRC bytes, so 3 data bytes make a
    // 15-byte chunk.
    std::vector<uint8_t> chunk(8 + data.size() + 4);
    PutBigEndian(chunk, 0, static_cast<uint32_t>(data.size()));
    std::memcpy(chunk.data() + 4, type, 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    // The CRC covers type and data but not the length, as PNG requires.
    PutBigEndian(chunk, 8 + data.size(), static_cast<uint32_t>(crc32(0, chunk.data() + 4, 4 + data.size())));
    return chunk;
}

// The picture with `chunk` put in right after IHDR (signature 8 bytes, IHDR 25).
std::vector<uint8_t> WithChunkAfterHeader(std::vector<uint8_t> png, const std::vector<uint8_t>& chunk) {
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// The picture with one IHDR byte changed and the CRC made right again.
std::vector<uint8_t> WithHeaderByte(std::vector<uint8_t> png, size_t offset, uint8_t value) {
    // Offsets count from the IHDR data: 0-3 width, 4-7 height, 8 depth, 9 colour type, 10
    // compression, 11 filter, 12 interlace.
    png[16 + offset] = value;
    // Recomputes the CRC over the 17 bytes of type and data starting at 12.
    PutBigEndian(png, 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

TEST(PngCheckTest, AWholePictureGivesTheSizeOfItsHeader) {
    const std::optional<PngCheck::Size> size = PngCheck::Check(EncodedPicture(12, 7, "png"));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Width, 12);
    EXPECT_EQ(size->Height, 7);
    // Ancillary chunks of any name are no concern.
    const std::vector<uint8_t> annotated =
        WithChunkAfterHeader(EncodedPicture(3, 5, "png"), Chunk("tEXt", {'a', 0, 'b'}));
    ASSERT_TRUE(PngCheck::Check(annotated));
    EXPECT_EQ(PngCheck::Check(annotated)->Height, 5);
}

TEST(PngCheckTest, EveryCutAndEveryChangedByteIsFound) {
    const std::vector<uint8_t> png = EncodedPicture(9, 4, "png");
    // Every prefix shorter than the picture, the empty one included, is refused.
    for (size_t length = 0; length < png.size(); ++length)
        EXPECT_FALSE(PngCheck::Check(std::span(png.data(), length))) << "first " << length << " bytes";
    for (size_t at = 0; at < png.size(); ++at) {
        // Flips the lowest and then the highest bit of each byte in turn.
        for (uint8_t flip : {0x01, 0x80}) {
            std::vector<uint8_t> changed = png;
            changed[at] ^= flip;
            EXPECT_FALSE(PngCheck::Check(changed)) << "byte " << at << " ^ " << int(flip);
        }
    }
    // A single trailing byte after the end is refused as well.
    std::vector<uint8_t> longer = png;
    longer.push_back(0);
    EXPECT_FALSE(PngCheck::Check(longer));
}

TEST(PngCheckTest, HeadersAndChunksNoDecoderTakesAreRefused) {
    const std::vector<uint8_t> png = EncodedPicture(2, 2, "png"); // 8-bit RGB
    const struct {
        std::string Name;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"width 0", WithHeaderByte(WithHeaderByte(png, 2, 0), 3, 0)},
        {"width beyond 2^31", WithHeaderByte(png, 0, 0x80)},
        {"height beyond the decoder's limit", WithHeaderByte(WithHeaderByte(png, 5, 0x0F), 6, 0x43)},
        {"depth 4 for RGB", WithHeaderByte(png, 8, 4)},
        {"colour type 5", WithHeaderByte(png, 9, 5)},
        {"compression 1", WithHeaderByte(png, 10, 1)},
        {"filter 1", WithHeaderByte(png, 11, 1)},
        {"interlace 2", WithHeaderByte(png, 12, 2)},
        {"palette type without palette", WithHeaderByte(png, 9, 3)},
        {"unknown critical chunk", WithChunkAfterHeader(png, Chunk("ABCD", {1, 2, 3}))},
        {"second header",
         WithChunkAfterHeader(png, Chunk("IHDR", std::vector<uint8_t>(png.begin() + 16, png.begin() + 29)))},
        {"palette of 4 bytes", WithChunkAfterHeader(png, Chunk("PLTE", {1, 2, 3, 4}))},
    };
    // Each case changes one thing while keeping the CRC right; width 0, for instance, zeroes bytes
    // 2 and 3, which together hold the width of 2.
    for (const auto& c : cases)
        EXPECT_FALSE(PngCheck::Check(c.Bytes)) << c.Name;
    // The same way of changing the header gives a whole picture when the values are valid.
    EXPECT_TRUE(PngCheck::Check(WithHeaderByte(png, 12, 1)));
}

TEST(PngCheckTest, ImageDataMustStartWithAZlibHeader) {
    std::vector<uint8_t> png = EncodedPicture(2, 2, "png");
    size_t at = 8;
    // Walks the chunks from after the signature; each spans 12 bytes plus its data length.
    while (std::memcmp(png.data() + at + 4, "IDAT", 4) != 0)
        at += 12 + BigEndianAt(png, at);
    const uint32_t length = BigEndianAt(png, at);
    png[at + 8] = 0x79; // compression method 9
    // The CRC is made right again so that only the zlib header is wrong.
    PutBigEndian(png, at + 8 + length, static_cast<uint32_t>(crc32(0, png.data() + at + 4, 4 + length)));
    EXPECT_FALSE(PngCheck::Check(png));
}

} // namespace
} // namespace brimvale
