/*
 * Tests for TTextReader, which reads line-based records from a byte stream or an in-memory span
 * and turns lines into numbers, integers, flags, decoded strings and multi-line text blocks. Line
 * splitting is checked three ways from the shared LineCases table: whole data in one MemoryStream,
 * one byte per read through TrickleStream, and bytes read in place. Other tests cover the reader's
 * state after the end, pushback of a peeked byte, the LineLimit cap, and decoding chosen by
 * FileVersion. In these tests version 11 decodes UTF-8, while versions 1, 7 and 10 map each byte
 * to one Windows-1252 unit.
 */
#include "text/TextReader.h"

#include "text/MemoryStream.h"
#include "text/TrickleStream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using texttest::TrickleStream;

// Reads the way the form loader does: lines until the reader reports the end.
std::vector<std::string> ReadAllLines(TTextReader& reader) {
    std::vector<std::string> lines;
    // AtEnd is still false before the first read, even on empty data, so this loop always returns
    // at least one line. That is why "" yields one empty line.
    while (!reader.AtEnd())
        lines.push_back(reader.ReadLine());
    return lines;
}

// One input as raw bytes, with the lines ReadAllLines must return for it.
struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
};

// A CR LF or LF CR pair is one line end. Two equal ends in a row are two ends with an empty line
// between them. For example, "a\r\r\nb" is CR, then the pair CR LF, giving "a", "", "b".
const std::vector<LineCase> LineCases = {
    {"ab\r\ncd\n\nef", {"ab", "cd", "", "ef"}},
    {"a\rb", {"a", "b"}},
    {"a\nb", {"a", "b"}},
    {"a\r\nb", {"a", "b"}},
    {"a\n\rb", {"a", "b"}},
    {"a\r\rb", {"a", "", "b"}},
    {"a\n\nb", {"a", "", "b"}},
    {"a\r\n\r\nb", {"a", "", "b"}},
    {"a\n\r\n\rb", {"a", "", "b"}},
    {"a\r\n\nb", {"a", "", "b"}},
    {"a\r\r\nb", {"a", "", "b"}},
    {"last line without end", {"last line without end"}},
    // The end of the data is found while looking past a lone CR: the line is complete.
    {"a\r", {"a"}},
    {"a\n", {"a"}},
    // After a full CR LF the end is not known yet, so one more, empty, line is read.
    {"a\r\n", {"a", ""}},
    {"", {""}},
    {"\r\n", {"", ""}},
    {std::string("nul\0byte\r\n", 10), {std::string("nul\0byte", 8), ""}},
};

// All bytes come from one MemoryStream, so most pairs lie inside a single buffer fill.
TEST(TextReaderTest, LineEndsInOneBlock) {
    for (const LineCase& c : LineCases) {
        MemoryStream stream(c.bytes);
        TTextReader reader(stream);
        EXPECT_EQ(ReadAllLines(reader), c.lines) << "input: " << ::testing::PrintToString(c.bytes);
    }
}

// Each Read yields one byte, so after every CR or LF the reader must refill before it can tell a
// pair from a lone end. The expected lines are the same as for a single block.
TEST(TextReaderTest, LineEndsSplitAcrossRefills) {
    for (const LineCase& c : LineCases) {
        TrickleStream stream(c.bytes);
        TTextReader reader(stream);
        EXPECT_EQ(ReadAllLines(reader), c.lines) << "input: " << ::testing::PrintToString(c.bytes);
    }
}

TEST(TextReaderTest, LineEndsOfBytesReadInPlace) {
    for (const LineCase& c : LineCases) {
        // Span constructor: no stream is involved, and the bytes are read where they lie.
        TTextReader reader(std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
        EXPECT_EQ(ReadAllLines(reader), c.lines) << "input: " << ::testing::PrintToString(c.bytes);
    }
}

// A stream that announces a wrong length: the reader must take what it delivers, no more and no
// less.
class MisleadingStream : public MemoryStream {
  public:
    MisleadingStream(std::string_view bytes, size_t hint) : MemoryStream(bytes), hint(hint) {}
    // The reader must ignore this value and read until the stream returns nothing.
    size_t RemainingHint() const override { return hint; }

  private:
    size_t hint;
};

// About 30000 lines of "line N\r\n", more than four buffers long. Hints of zero, too short, off by
// one and far too long must all yield every line.
TEST(TextReaderTest, AStreamIsReadWholeWhateverLengthItAnnounces) {
    std::string bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    ASSERT_GT(bytes.size(), 4 * TTextReader::BufferSize);
    for (size_t hint :
         {size_t{0}, size_t{10}, bytes.size() - 1, bytes.size(), bytes.size() + 1, 10 * bytes.size()}) {
        SCOPED_TRACE(hint);
        MisleadingStream stream(bytes, hint);
        TTextReader reader(stream);
        int count = 0;
        while (!reader.AtEnd()) {
            const std::string line = reader.ReadLine();
            // The trailing CR LF makes one more empty line, read when the end is found. Skipping
            // it keeps count at the real lines only.
            if (reader.AtEnd()) break;
            ASSERT_EQ(line, "line " + std::to_string(count));
            ++count;
        }
        EXPECT_EQ(count, 30000);
    }
}

TEST(TextReaderTest, LineEndPairAtTheBufferBoundary) {
    // A line of BufferSize - 1 bytes puts its CR at index BufferSize - 1, the last slot of a first
    // buffer of BufferSize bytes, and the LF just after it.
    const std::string first(TTextReader::BufferSize - 1, 'x');
    MemoryStream stream(first + "\r\n" + "y\n\rz");
    TTextReader reader(stream);
    EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{first, "y", "z"}));
}

// Once at the end, every reader returns its empty value ("", 0, u"") instead of failing, and AtEnd
// stays true.
TEST(TextReaderTest, AfterTheEndEveryReadIsEmpty) {
    MemoryStream stream(std::string_view("ab"));
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadLine(), "ab");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadText(), u"");
    EXPECT_EQ(reader.ReadInt(), 0);
}

TEST(TextReaderTest, EmptyStreamIsAtEndAfterTheFirstRead) {
    MemoryStream stream;
    TTextReader reader(stream);
    // End is only known after a read finds no data, not from the stream's emptiness up front.
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_TRUE(reader.AtEnd());
}

// Trace: ReadLine reads "a", sees CR, peeks 'b', which does not complete a pair, and pushes it
// back, so ReadByte returns 'b'. The next ReadLine hits CR, peeks a second CR, which is not a pair
// either, pushes it back and returns "". ReadByte then yields '\r' and 'c'.
TEST(TextReaderTest, ReadByteReturnsThePushedBackByteFirst) {
    MemoryStream stream(std::string_view("a\rb\r\rc"));
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_EQ(reader.ReadByte(), 'b');
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_EQ(reader.ReadByte(), '\r');
    EXPECT_EQ(reader.ReadByte(), 'c');
    EXPECT_FALSE(reader.AtEnd());
}

// With LineLimit 8 the first line keeps "01234567". The rest up to its CR LF is dropped, so the
// next read starts at "next". The final lone CR ends "short" and reaches the end.
TEST(TextReaderTest, OverlongLineIsCutAndReadingGoesOnAtTheNextLine) {
    MemoryStream stream(std::string_view("0123456789abc\r\nnext\n\rshort\r"));
    TTextReader reader(stream);
    reader.LineLimit = 8;
    EXPECT_EQ(reader.ReadLine(), "01234567");
    EXPECT_EQ(reader.ReadLine(), "next");
    EXPECT_EQ(reader.ReadLine(), "short");
    EXPECT_TRUE(reader.AtEnd());
}

// The cap holds even when the dropped remainder spans several refills, whether the data arrives
// byte by byte or in blocks.
TEST(TextReaderTest, OverlongLineAcrossManyBuffers) {
    const std::string longLine(3 * TTextReader::BufferSize + 17, 'a');
    TrickleStream trickle(longLine + "\nz");
    MemoryStream block(longLine + "\nz");
    for (ByteStream* stream : {static_cast<ByteStream*>(&trickle), static_cast<ByteStream*>(&block)}) {
        TTextReader reader(*stream);
        reader.LineLimit = TTextReader::BufferSize + 5;
        EXPECT_EQ(reader.ReadLine(), std::string(TTextReader::BufferSize + 5, 'a'));
        EXPECT_EQ(reader.ReadLine(), "z");
    }
}

TEST(TextReaderTest, DefaultLimitBoundsALineOfHostileSize) {
    std::string bytes(TTextReader::DefaultLineLimit + 100, 'q');
    bytes += "\nafter";
    MemoryStream stream(bytes);
    bytes.clear();
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadLine().size(), TTextReader::DefaultLineLimit);
    EXPECT_EQ(reader.ReadLine(), "after");
}

// ReadNumber takes a comma or a point as the decimal mark but not both, so "1.234,5" gives 0. It
// allows a sign, an exponent and surrounding blanks. Anything else, and any result outside single
// range or not finite, gives 0.
TEST(TextReaderTest, ReadNumber) {
    const struct {
        const char* line;
        float value;
    } cases[] = {
        {"12,5", 12.5f},
        {"12.5", 12.5f},
        {"1.234,5", 0.0f},
        {"1,234.5", 0.0f},
        {"-3", -3.0f},
        {"+2,25", 2.25f},
        {"  7.5 ", 7.5f},
        {"\t8\t", 8.0f},
        {",5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"2,5E-1", 0.25f},
        {"3.4e38", 3.4e38f},
        {"", 0.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"abc", 0.0f},
        {"12abc", 0.0f},
        {"1 2", 0.0f},
        {"0x10", 0.0f},
        {"1e", 0.0f},
        {"--1", 0.0f},
        {"+-1", 0.0f},
        // Beyond single precision, and what a parser would otherwise turn into infinity or NaN.
        {"3.5e38", 0.0f},
        {"-1e39", 0.0f},
        {"1e400", 0.0f},
        {"inf", 0.0f},
        {"-infinity", 0.0f},
        {"nan", 0.0f},
    };
    std::string bytes;
    for (const auto& c : cases)
        bytes += std::string(c.line) + "\r\n";
    MemoryStream stream(bytes);
    TTextReader reader(stream);
    for (const auto& c : cases) {
        const float value = reader.ReadNumber();
        EXPECT_EQ(value, c.value) << "line: " << c.line;
        EXPECT_TRUE(std::isfinite(value)) << "line: " << c.line;
    }
}

// FLT_MAX written out in full digits is kept, while "3.5e38" above it gives 0, so the range check
// sits between the two.
TEST(TextReaderTest, ReadNumberKeepsTheLargestSingle) {
    MemoryStream stream(std::string_view("340282346638528859811704183484516925440\n"));
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadNumber(), FLT_MAX);
}

// ReadInt accepts exactly the signed 32-bit range with an optional sign, blanks and leading zeros.
// A decimal point, exponent, hex prefix, inner blank or overflow gives 0.
TEST(TextReaderTest, ReadInt) {
    const struct {
        const char* line;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 12 ", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"12.0", 0},
        {"1e3", 0},
        {"", 0},
        {"-", 0},
        {"--1", 0},
        {"+-1", 0},
        {"0x1F", 0},
        {"1 2", 0},
        {"abc", 0},
    };
    std::string bytes;
    for (const auto& c : cases)
        bytes += std::string(c.line) + "\n";
    MemoryStream stream(bytes);
    TTextReader reader(stream);
    for (const auto& c : cases)
        EXPECT_EQ(reader.ReadInt(), c.value) << "line: " << c.line;
}

// Only the exact line "TRUE" is true. Unlike numbers, a trailing blank is not trimmed, and case
// matters.
TEST(TextReaderTest, ReadBoolIsTrueOnlyForTRUE) {
    const struct {
        const char* line;
        bool value;
    } cases[] = {
        {"TRUE", true},   {"True", false}, {"true", false}, {"TRUE ", false},
        {"FALSE", false}, {"1", false},    {"", false},
    };
    std::string bytes;
    for (const auto& c : cases)
        bytes += std::string(c.line) + "\r\n";
    MemoryStream stream(bytes);
    TTextReader reader(stream);
    for (const auto& c : cases)
        EXPECT_EQ(reader.ReadBool(), c.value) << "line: " << c.line;
}

// The same bytes decoded at version 11 and at versions 1, 7, 10. In the older versions 0x80
// becomes U+20AC and 0x9F becomes U+0178, while undefined positions such as 0x81 keep their own
// value.
TEST(TextReaderTest, ReadStringDecodesByFileVersion) {
    const std::string bytes = "\xC3\xA4\r\n\x80\x81\x8D\x8F\x90\x9D\x9F\r\n\xFFx\r\n";
    {
        MemoryStream stream(bytes);
        TTextReader reader(stream, 11);
        EXPECT_EQ(reader.ReadString(), u"\u00E4");
        // Bytes that are no UTF-8 become the replacement character.
        EXPECT_EQ(reader.ReadString().find(u'\uFFFD'), 0u);
        // The invalid first byte becomes U+FFFD and the following 'x' is decoded normally.
        EXPECT_EQ(reader.ReadString(), u"\uFFFDx");
    }
    for (int version : {1, 7, 10}) {
        MemoryStream stream(bytes);
        TTextReader reader(stream, version);
        EXPECT_EQ(reader.ReadString(), u"\u00C3\u00A4") << "version " << version;
        EXPECT_EQ(reader.ReadString(), u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178")
            << "version " << version;
        EXPECT_EQ(reader.ReadString(), u"\u00FFx") << "version " << version;
    }
}

// A zero byte does not end the string in either decoding. Both the UTF-8 and Windows-1252 paths
// emit U+0000 for it and continue.
TEST(TextReaderTest, AZeroByteIsTheCharacterZeroInEveryVersion) {
    // Valid UTF-8 on both sides of the zero byte, and an invalid byte behind it.
    const std::string bytes("gr\xC3\xBC\0\xC3\x9F\0\xFF\r\n", 11);
    MemoryStream utf8(bytes);
    EXPECT_EQ(TTextReader(utf8, 11).ReadString(), std::u16string(u"gr\u00FC\0\u00DF\0\uFFFD", 7));
    MemoryStream latin(bytes);
    EXPECT_EQ(TTextReader(latin, 10).ReadString(),
              std::u16string(u"gr\u00C3\u00BC\0\u00C3\u0178\0\u00FF", 9));
}

// FileVersion is consulted on each read, so a caller can read a header at one version and switch
// before decoding the rest.
TEST(TextReaderTest, FileVersionCanBeChangedWhileReading) {
    MemoryStream stream(std::string_view("DB2014\r\n\xC3\xA4\r\n"));
    TTextReader reader(stream, 1);
    EXPECT_EQ(reader.ReadString(), u"DB2014");
    reader.FileVersion = 11;
    EXPECT_EQ(reader.ReadString(), u"\u00E4");
}

// ReadRawString returns the bytes undecoded, even at version 11 where 0xC4 followed by 'r' is not
// valid UTF-8.
TEST(TextReaderTest, ReadRawStringKeepsTheBytes) {
    MemoryStream stream(std::string_view("C:\\Bilder\\\xC4rger.bmp\r\nnext"));
    TTextReader reader(stream, 11);
    EXPECT_EQ(reader.ReadRawString(), "C:\\Bilder\\\xC4rger.bmp");
    EXPECT_EQ(reader.ReadRawString(), "next");
}

// From version 8, a block is lines up to one that is exactly "@". Each line loses trailing blanks
// but keeps leading ones, every line end becomes CR LF, and trailing empty lines are dropped. In
// the third case "a", "", " ", "" trim to just "a".
TEST(TextReaderTest, ReadTextFromVersion8OnTrimsEachLineAndTheBlock) {
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"line one  \r\n  line two\t\r\n@\r\n", u"line one\r\n  line two"},
        {"a\r\n\r\nb\r\n@\r\n", u"a\r\n\r\nb"},
        {"a\r\n\r\n \r\n\r\n@\r\n", u"a"},
        {"a\nb\rc\n\rd\r\n@\r\n", u"a\r\nb\r\nc\r\nd"},
        {"@\r\n", u""},
        // "@" ends the block only when it is the whole line.
        {"@ \r\n@@\r\nx@\r\n@\r\n", u"@\r\n@@\r\nx@"},
        // A truncated file ends the block at the end of the data.
        {"a\r\nb", u"a\r\nb"},
        {"a\r\n", u"a"},
        {"", u""},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.bytes);
        TTextReader reader(stream, 8);
        EXPECT_EQ(reader.ReadText(), c.text) << "input: " << ::testing::PrintToString(c.bytes);
    }
}

// Before version 8, a block is one line in which 0x01 stands for LF and 0x02 0x01 for CR LF.
// Trailing breaks are dropped, so "b" followed by two coded pairs ends the text at "b".
TEST(TextReaderTest, ReadTextBefore8IsOneLineWithCodedLineBreaks) {
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"Hallo\x01Welt\r\n@\r\n", u"Hallo\nWelt"},
        {"a\x02\x01"
         "b\x02\x01\x02\x01\r\n@\r\n",
         u"a\r\nb"},
        {"  lead\r\n@\r\n", u"  lead"},
        {"@\r\n", u""},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.bytes);
        TTextReader reader(stream, 7);
        EXPECT_EQ(reader.ReadText(), c.text) << "input: " << ::testing::PrintToString(c.bytes);
    }
}

// The closing "@" line is consumed, so the next read starts at "42".
TEST(TextReaderTest, ReadTextLeavesTheReaderAfterTheBlock) {
    MemoryStream stream(std::string_view("one\r\ntwo\r\n@\r\n42\r\n"));
    TTextReader reader(stream, 11);
    EXPECT_EQ(reader.ReadText(), u"one\r\ntwo");
    EXPECT_EQ(reader.ReadInt(), 42);
}

// Decoding by version applies to every line of the block, not only the first.
TEST(TextReaderTest, ReadTextDecodesByFileVersion) {
    const std::string bytes = "gr\xC3\xBC\xC3\x9F\r\n\x80\r\n@\r\n";
    MemoryStream utf8(bytes);
    EXPECT_EQ(TTextReader(utf8, 11).ReadText(), u"gr\u00FC\u00DF\r\n\uFFFD");
    MemoryStream latin(bytes);
    EXPECT_EQ(TTextReader(latin, 10).ReadText(), u"gr\u00C3\u00BC\u00C3\u0178\r\n\u20AC");
}

// LineLimit caps the whole block: 10 + 2 + 10 + 2 + 1 = 25 units. The remaining lines up to "@"
// are skipped, so ReadBool then finds "TRUE".
TEST(TextReaderTest, OverlongTextBlockIsCutAndReadingGoesOnAfterIt) {
    std::string bytes;
    for (int i = 0; i < 50; ++i)
        bytes += "0123456789\r\n";
    bytes += "@\r\nTRUE\r\n";
    MemoryStream stream(bytes);
    TTextReader reader(stream, 11);
    reader.LineLimit = 25;
    EXPECT_EQ(reader.ReadText(), u"0123456789\r\n0123456789\r\n0");
    EXPECT_TRUE(reader.ReadBool());
}

} // namespace
} // namespace brimvale
