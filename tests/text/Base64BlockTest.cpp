#include "text/Base64Block.h"

#include "text/MemoryStream.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace brimvale {
namespace {

std::vector<uint8_t> RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// What a block must look like: GLib's Base64 of the whole, cut into lines, then the empty line.
std::string ExpectedBlock(const std::vector<uint8_t>& bytes, size_t lineLength) {
    gchar* encoded = g_base64_encode(bytes.data(), bytes.size());
    const std::string text = encoded;
    g_free(encoded);
    std::string block;
    for (size_t at = 0; at < text.size(); at += lineLength)
        block += text.substr(at, lineLength) + "\r\n";
    return block + "\r\n";
}

std::string Written(const std::vector<uint8_t>& bytes, size_t lineLength) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        Base64Block::Write(writer, bytes, lineLength);
    }
    return std::string(stream.Data().begin(), stream.Data().end());
}

TEST(Base64BlockTest, WritesGLibsEncodingInLinesAndReadsItBack) {
    // Sizes around a line (60 bytes for 80 letters), around a piece of lines handed to the
    // writer at once, and large ones.
    for (size_t count : {0, 1, 2, 3, 59, 60, 61, 119, 120, 121, 12000, 16384, 16500, 250001}) {
        SCOPED_TRACE(count);
        const std::vector<uint8_t> bytes = RandomBytes(count, static_cast<unsigned>(count));
        for (size_t lineLength : {80, 76, 4}) {
            const std::string block = Written(bytes, lineLength);
            ASSERT_EQ(block, ExpectedBlock(bytes, lineLength)) << lineLength;
            TTextReader reader(std::span(reinterpret_cast<const uint8_t*>(block.data()), block.size()));
            EXPECT_EQ(Base64Block::Read(reader, bytes.size()), bytes);
            EXPECT_TRUE(reader.AtEnd() || reader.ReadLine().empty());
        }
    }
}

TEST(Base64BlockTest, ReadsBlocksLargerThanItsDecodingBufferAndStopsAtTheEmptyLine) {
    const std::vector<uint8_t> bytes = RandomBytes(100000, 7);
    const std::string text = ExpectedBlock(bytes, 80) + "@Next\r\n";
    MemoryStream stream(text);
    TTextReader reader(stream);
    EXPECT_EQ(Base64Block::Read(reader, bytes.size()), bytes);
    EXPECT_EQ(reader.ReadLine(), "@Next");
    // One byte fewer allowed: nothing, and still the whole block consumed.
    TTextReader again(stream.Data());
    EXPECT_EQ(Base64Block::Read(again, bytes.size() - 1), std::nullopt);
    EXPECT_EQ(again.ReadLine(), "@Next");
}

TEST(Base64BlockTest, ALongLineIsDecodedInPiecesUpToItsFirstOtherCharacter) {
    // One line far longer than the decoding buffer, with a character outside the alphabet deep
    // inside: what stands before it counts, the rest of the line does not, the next line does.
    const std::vector<uint8_t> bytes = RandomBytes(60000, 3);
    gchar* encoded = g_base64_encode(bytes.data(), bytes.size());
    std::string line = encoded;
    g_free(encoded);
    const size_t cut = 50001 * 4 / 3 / 4 * 4 + 2; // two letters into a group
    line[cut] = '*';
    const std::string text = line + "\r\nQUJD\r\n\r\n";
    TTextReader reader(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + static_cast<long>(cut / 4 * 3));
    // Two letters before the stop carry one more byte.
    expected.push_back(bytes[cut / 4 * 3]);
    expected.insert(expected.end(), {'A', 'B', 'C'});
    EXPECT_EQ(Base64Block::Read(reader, 1 << 20), expected);
}

// The rule for one line, the plain way: count the letters up to the first other character, drop a
// single letter left over, pad with "=" and let GLib decode.
std::vector<uint8_t> DecodedByGLib(const std::vector<std::string>& lines) {
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        size_t letters = 0;
        while (letters < line.size() && (std::isalnum(static_cast<unsigned char>(line[letters])) ||
                                         line[letters] == '+' || line[letters] == '/'))
            ++letters;
        if (letters % 4 == 1) --letters;
        if (letters == 0) continue;
        std::string group = line.substr(0, letters);
        group.append((4 - letters % 4) % 4, '=');
        std::vector<uint8_t> decoded(group.size() / 4 * 3 + 3);
        gint state = 0;
        guint save = 0;
        decoded.resize(g_base64_decode_step(group.data(), group.size(), decoded.data(), &state, &save));
        bytes.insert(bytes.end(), decoded.begin(), decoded.end());
    }
    return bytes;
}

TEST(Base64BlockTest, DecodesAnyLinesAsGLibDoesLineByLine) {
    // Mostly letters, now and then a fill character, a blank, a byte outside ASCII or another
    // character; lines of every length up to a few groups.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string others = "= *\t\xC3\x80-_.";
    std::mt19937 random(2026);
    for (int block = 0; block < 300; ++block) {
        std::vector<std::string> lines(1 + random() % 6);
        std::string text;
        for (std::string& line : lines) {
            const size_t length = 1 + random() % 30;
            for (size_t i = 0; i < length; ++i)
                line += random() % 12 == 0 ? others[random() % others.size()] : alphabet[random() % 64];
            if (line.find_first_not_of(" \t") == std::string::npos) line = "A";
            text += line + (random() % 2 ? "\r\n" : "\n");
        }
        text += "\r\n@Next\r\n";
        TTextReader reader(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        ASSERT_EQ(Base64Block::Read(reader, 1 << 20), DecodedByGLib(lines)) << ::testing::PrintToString(text);
        ASSERT_EQ(reader.ReadLine(), "@Next");
    }
}

TEST(TextReaderPlacesTest, ABlockCanBeReadAgainFromAPlaceTakenBefore) {
    const std::string text = "a\r\nb\n\rc";
    MemoryStream stream(text);
    TTextReader reader(stream);
    EXPECT_EQ(reader.ReadLine(), "a");
    const TTextReader::Place place = reader.Tell();
    EXPECT_EQ(reader.ReadLine(), "b");
    EXPECT_EQ(reader.ReadLine(), "c");
    EXPECT_TRUE(reader.AtEnd());
    reader.Return(place);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLineView(), "b");
    EXPECT_EQ(reader.ReadLineView(), "c");
    EXPECT_TRUE(reader.AtEnd());
}

} // namespace
} // namespace brimvale
