/*
 * Tests for TTextWriter, which writes the same record formats TTextReader reads: numbers with
 * fixed decimals, integers, flags, UTF-8 strings and "@"-terminated text blocks, each ended by CR
 * LF. Several tests read the output back with TTextReader to show both sides agree.
 * RecordingStream logs each block the writer hands to the stream, which lets the tests check that
 * the buffer goes out only in full blocks until Flush or destruction, and that a failing stream
 * surfaces only through Flush.
 */
#include "text/TextWriter.h"

#include "text/MemoryStream.h"
#include "text/RecordingStream.h"
#include "text/TextReader.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace brimvale {
namespace {

using texttest::RecordingStream;

// Copies everything written so far into a string so it can be compared byte for byte.
std::string Bytes(const MemoryStream& stream) {
    return std::string(stream.Data().begin(), stream.Data().end());
}

TEST(TextWriterTest, WriteNumber) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0f, 1, "0.0"},
        {-3.0f, 1, "-3.0"},
        {12.34f, 1, "12.3"},
        {12.36f, 1, "12.4"},
        {-12.34f, 1, "-12.3"},
        // Half-way cases round away from zero, judged on the shortest form of the single value.
        {12.25f, 1, "12.3"},
        {-12.25f, 1, "-12.3"},
        {0.35f, 1, "0.4"},
        {0.05f, 1, "0.1"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {9.96f, 1, "10.0"},
        {99.95f, 1, "100.0"},
        {-99.95f, 1, "-100.0"},
        // Never a negative zero.
        {-0.0f, 1, "0.0"},
        {-0.04f, 1, "0.0"},
        {-1e-30f, 1, "0.0"},
        {1e-7f, 1, "0.0"},
        {0.06f, 1, "0.1"},
        {1234567.0f, 1, "1234567.0"},
        {1e10f, 1, "10000000000.0"},
        {210.0f, 1, "210.0"},
        {1.0f, 3, "1.000"},
        {3.14159f, 2, "3.14"},
        {-7.0f, 0, "-7"},
        // Callers that pass a negative count get no places rather than garbage.
        {4.6f, -2, "5"},
        {std::numeric_limits<float>::infinity(), 1, "0.0"},
        {-std::numeric_limits<float>::infinity(), 1, "0.0"},
        {std::numeric_limits<float>::quiet_NaN(), 1, "0.0"},
    };
    for (const auto& c : cases) {
        MemoryStream stream;
        {
            TTextWriter writer(stream);
            writer.WriteNumber(c.value, c.decimals);
        }
        EXPECT_EQ(Bytes(stream), std::string(c.text) + "\r\n") << "value " << c.value;
    }
}

// FLT_MAX with one decimal must not round past single range, or ReadNumber would reject it and
// return 0.
TEST(TextWriterTest, LargestSingleReadsBackUnchanged) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        writer.WriteNumber(FLT_MAX, 1);
        writer.WriteNumber(-FLT_MAX, 1);
    }
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadNumber(), FLT_MAX);
    EXPECT_EQ(reader.ReadNumber(), -FLT_MAX);
}

TEST(TextWriterTest, PlainLines) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        writer.WriteLine("abc");
        writer.WriteLine("");
        writer.WriteInt(-42);
        writer.WriteInt(INT32_MIN);
        writer.WriteInt(INT32_MAX);
        writer.WriteBool(true);
        writer.WriteBool(false);
        writer.WriteString(u"\u00C4rger \u20AC \U0001F600");
    }
    EXPECT_EQ(Bytes(stream), "abc\r\n\r\n-42\r\n-2147483648\r\n2147483647\r\nTRUE\r\nFALSE\r\n"
                             "\xC3\x84rger \xE2\x82\xAC \xF0\x9F\x98\x80\r\n");
}

// In a one-line value each CR and each LF becomes a space, so CR LF gives two spaces ("Name
// FROM"). The value then reads back as one line and later records stay aligned.
TEST(TextWriterTest, LineBreaksInsideAOneLineValueDoNotSplitIt) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        writer.WriteString(u"SELECT Name\r\nFROM Schueler\nWHERE 1");
        writer.WriteLine("a\rb");
        writer.WriteInt(7);
    }
    EXPECT_EQ(Bytes(stream), "SELECT Name  FROM Schueler WHERE 1\r\na b\r\n7\r\n");
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadString(), u"SELECT Name  FROM Schueler WHERE 1");
    EXPECT_EQ(reader.ReadLine(), "a b");
    EXPECT_EQ(reader.ReadInt(), 7);
}

// WriteText writes the text with its line ends unchanged, then CR LF and the "@" line. A line that
// is exactly "@" gets a trailing space so the reader does not end the block there. "@@" and "x@"
// stay as they are.
TEST(TextWriterTest, WriteText) {
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", "@\r\n"},
        {u"one line", "one line\r\n@\r\n"},
        {u"a\r\nb", "a\r\nb\r\n@\r\n"},
        {u"a\nb\rc", "a\nb\rc\r\n@\r\n"},
        {u"\u00E4", "\xC3\xA4\r\n@\r\n"},
        // Lines that are just "@" would end the block early and the rest of the text would be
        // read as the following records.
        {u"@", "@ \r\n@\r\n"},
        {u"x\r\n@\r\ny", "x\r\n@ \r\ny\r\n@\r\n"},
        {u"x\r@\n@", "x\r@ \n@ \r\n@\r\n"},
        {u"@@\r\n@x\r\nx@", "@@\r\n@x\r\nx@\r\n@\r\n"},
    };
    for (const auto& c : cases) {
        MemoryStream stream;
        {
            TTextWriter writer(stream);
            writer.WriteText(c.text);
        }
        EXPECT_EQ(Bytes(stream), c.bytes);
    }
}

// Every text comes back unchanged: an "@" line written as "@ " reads back as "@" because the
// reader trims trailing blanks. The final plain line shows each block ended where it should.
TEST(TextWriterTest, TextBlocksReadBack) {
    const std::u16string texts[] = {
        u"",
        u"one",
        u"a\r\nb",
        u"\r\n\r\nafter two empty lines",
        u"  indented\r\n\r\nlast",
        u"@",
        u"before\r\n@\r\nafter",
        u"@\r\n@",
        u"Gr\u00FC\u00DFe \u20AC",
    };
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        for (const auto& text : texts)
            writer.WriteText(text);
        writer.WriteLine("end");
    }
    TTextReader reader(stream);
    for (const auto& text : texts)
        EXPECT_EQ(reader.ReadText(), text);
    EXPECT_EQ(reader.ReadLine(), "end");
}

// The first line fills exactly BufferSize bytes, yet nothing is written until "y" arrives. Then 3
// pending bytes plus 2 * BufferSize + 2 new ones give two more full blocks and leave 5 bytes for
// Flush. A second Flush with an empty buffer writes nothing.
TEST(TextWriterTest, BufferGoesOutInFullBlocksOnlyWhenMoreArrives) {
    RecordingStream stream;
    TTextWriter writer(stream);
    writer.WriteLine(std::string(TTextWriter::BufferSize - 2, 'x'));
    EXPECT_TRUE(stream.WriteSizes.empty());
    writer.WriteLine("y");
    EXPECT_EQ(stream.WriteSizes, std::vector<size_t>{TTextWriter::BufferSize});
    writer.WriteLine(std::string(2 * TTextWriter::BufferSize, 'z'));
    EXPECT_EQ(stream.WriteSizes, std::vector<size_t>(3, TTextWriter::BufferSize));
    writer.Flush();
    EXPECT_EQ(stream.WriteSizes.back(), 3u + 2u);
    EXPECT_EQ(stream.Bytes, std::string(TTextWriter::BufferSize - 2, 'x') + "\r\ny\r\n" +
                                std::string(2 * TTextWriter::BufferSize, 'z') + "\r\n");
    writer.Flush();
    EXPECT_EQ(stream.WriteSizes.size(), 4u);
}

TEST(TextWriterTest, ALargerBufferGoesOutInBlocksOfItsOwnSize) {
    RecordingStream stream;
    // A buffer size passed to the constructor sets both the capacity and the block size of each
    // write.
    TTextWriter writer(stream, TTextWriter::FileBufferSize);
    writer.WriteLine(std::string(TTextWriter::FileBufferSize - 2, 'x'));
    EXPECT_TRUE(stream.WriteSizes.empty());
    writer.WriteLine(std::string(TTextWriter::FileBufferSize, 'y'));
    EXPECT_EQ(stream.WriteSizes, std::vector<size_t>(2, TTextWriter::FileBufferSize));
    writer.Flush();
    EXPECT_EQ(stream.WriteSizes.back(), 2u);
    EXPECT_EQ(stream.Bytes, std::string(TTextWriter::FileBufferSize - 2, 'x') + "\r\n" +
                                std::string(TTextWriter::FileBufferSize, 'y') + "\r\n");
}

// Writes stay in the buffer until the writer is destroyed.
TEST(TextWriterTest, DestructionFlushes) {
    RecordingStream stream;
    {
        TTextWriter writer(stream);
        writer.WriteBool(true);
        EXPECT_TRUE(stream.Bytes.empty());
    }
    EXPECT_EQ(stream.Bytes, "TRUE\r\n");
}

// Flush throws the stream's runtime_error, the writer still accepts further writes, and
// destruction with pending data does not throw.
TEST(TextWriterTest, StreamFailureSurfacesInFlushButNotInTheDestructor) {
    RecordingStream stream;
    stream.FailWrites = true;
    {
        TTextWriter writer(stream);
        writer.WriteLine("pending");
        EXPECT_THROW(writer.Flush(), std::runtime_error);
        writer.WriteLine("more");
    }
    EXPECT_TRUE(stream.Bytes.empty());
}

// All record kinds interleaved across more than ten buffers, read back at version 11 to match the
// UTF-8 the writer emits.
TEST(TextWriterTest, RoundTripOfEveryKindAcrossManyBuffers) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        writer.WriteString(u"DB2014");
        for (int i = 0; i < 2000; ++i) {
            writer.WriteNumber(static_cast<float>(i) / 10.0f - 50.0f, 1);
            writer.WriteInt(i * 1000 - 7);
            writer.WriteBool(i % 3 == 0);
            writer.WriteString(u"Sch\u00FCler " + std::u16string(static_cast<size_t>(i % 7), u'\u20AC'));
            writer.WriteText(i % 5 == 0 ? u"" : u"first\r\nsecond");
        }
    }
    ASSERT_GT(stream.Data().size(), 10 * TTextWriter::BufferSize);
    TTextReader reader(stream, 11);
    EXPECT_EQ(reader.ReadString(), u"DB2014");
    for (int i = 0; i < 2000; ++i) {
        // The value written as i / 10 - 50 with one decimal reads back as the float nearest that
        // decimal. For i = 3, "-49.7" reads back as (float)(-497 / 10.0).
        ASSERT_EQ(reader.ReadNumber(), static_cast<float>((i - 500) / 10.0)) << i;
        ASSERT_EQ(reader.ReadInt(), i * 1000 - 7);
        ASSERT_EQ(reader.ReadBool(), i % 3 == 0);
        ASSERT_EQ(reader.ReadString(),
                  u"Sch\u00FCler " + std::u16string(static_cast<size_t>(i % 7), u'\u20AC'));
        ASSERT_EQ(reader.ReadText(), i % 5 == 0 ? u"" : u"first\r\nsecond");
    }
    // The data ends with the last block's CR LF, so one more read yields an empty line and reaches
    // the end.
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
} // namespace brimvale
