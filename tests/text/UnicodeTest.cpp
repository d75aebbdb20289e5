/*
 * Checks that Utf8ToUtf16 turns each zero byte into U+0000 rather than stopping, and each invalid
 * byte into U+FFFD. Where no replacement occurred, Utf16ToUtf8 must restore the exact bytes.
 */
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace brimvale {
namespace {

using namespace std::string_literals;

TEST(UnicodeTest, ZeroBytesAreTheCharacterZeroAndInvalidBytesTheReplacementCharacter) {
    struct Case {
        std::string Utf8;
        std::u16string Utf16;
    };
    const Case cases[] = {
        {""s, u""s},
        {"\0"s, u"\0"s},
        {"a\0b\0\0"s, u"a\0b\0\0"s},
        {"\xC3\xA4\0\xC3\xBC"s, u"\u00E4\0\u00FC"s},
        {"\xFF\0x"s, u"\uFFFD\0x"s},
        // A sequence cut by a zero byte is invalid on its own.
        {"\xC3\0\xA4"s, u"\uFFFD\0\uFFFD"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.Utf8), c.Utf16) << c.Utf8.size() << " bytes";
        if (c.Utf16.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(Utf16ToUtf8(c.Utf16), c.Utf8);
        }
    }
}

} // namespace
} // namespace brimvale
