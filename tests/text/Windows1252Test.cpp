#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace brimvale {
namespace {

// Sample bytes and the UTF-16 unit Windows1252ToUnicode must return for each.
TEST(Windows1252Test, Positions) {
    const struct {
        unsigned char byte;
        char16_t unit;
    } cases[] = {
        {0x00, 0x0000},
        {0x41, u'A'},
        {0x7F, 0x007F},
        {0x80, 0x20AC},
        {0x82, 0x201A},
        {0x83, 0x0192},
        {0x85, 0x2026},
        {0x8A, 0x0160},
        {0x8C, 0x0152},
        {0x8E, 0x017D},
        {0x91, 0x2018},
        {0x93, 0x201C},
        {0x96, 0x2013},
        {0x97, 0x2014},
        {0x99, 0x2122},
        {0x9A, 0x0161},
        {0x9C, 0x0153},
        {0x9E, 0x017E},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xA4, 0x00A4},
        {0xC4, 0x00C4},
        {0xDF, 0x00DF},
        {0xFC, 0x00FC},
        {0xFF, 0x00FF},
        // The positions the code page leaves undefined keep their own number.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(Windows1252ToUnicode(c.byte)), static_cast<int>(c.unit))
            << std::hex << int(c.byte);
}

// In 0x80 to 0x9F, every defined position maps above 0xFF, so only the five undefined bytes yield
// a unit below 0x100.
TEST(Windows1252Test, OnlyTheUndefinedPositionsStayC1Controls) {
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        const char16_t unit = Windows1252ToUnicode(static_cast<unsigned char>(byte));
        const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        EXPECT_EQ(unit < 0x100, undefined) << std::hex << byte;
    }
}

// All 256 bytes give 256 units, each equal to the single-byte mapping, so the string decoder never
// merges or drops bytes. Empty input gives empty output.
TEST(Windows1252Test, StringDecodesByteByByte) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    const std::u16string text = Windows1252ToUtf16(bytes);
    ASSERT_EQ(text.size(), 256u);
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(text[static_cast<size_t>(byte)], Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    EXPECT_EQ(Windows1252ToUtf16("Gr\xFC\xDF"
                                 "e \x80"),
              u"Gr\u00FC\u00DFe \u20AC");
    EXPECT_EQ(Windows1252ToUtf16(""), u"");
}

} // namespace
} // namespace brimvale
