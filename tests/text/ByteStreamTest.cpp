/*
 * Exercises the byte streams under the text reader and writer: a memory stream that reads from its
 * position but appends writes at the end, and a file stream whose opening errors throw with the
 * path while write errors are only recorded for Failed and ErrorNumber. The fixture makes a fresh
 * temporary folder for each test and removes it with everything in it afterwards.
 */
#include "text/FileStream.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace brimvale {
namespace {

namespace fs = std::filesystem;

class ByteStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimvale-text-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string PathOf(const char* name) const { return (directory / name).string(); }

    fs::path directory;
};

TEST_F(ByteStreamTest, MemoryStreamReadsInPiecesAndAppendsWrites) {
    MemoryStream stream(std::string_view("abcdef"));
    uint8_t piece[4] = {};
    EXPECT_EQ(stream.Read(piece, 4), 4u);
    EXPECT_EQ(std::string(piece, piece + 4), "abcd");
    const uint8_t more[] = {'x', 'y'};
    // The write lands after f, not at the read position, so the next read yields efxy.
    stream.Write(more, 2);
    EXPECT_EQ(stream.Read(piece, 4), 4u);
    EXPECT_EQ(std::string(piece, piece + 4), "efxy");
    EXPECT_EQ(stream.Read(piece, 4), 0u);
    stream.Seek(100);
    // Seeking beyond the end stops at the size, 6 + 2 = 8.
    EXPECT_EQ(stream.Position(), 8u);
    stream.Seek(6);
    EXPECT_EQ(stream.Read(piece, 4), 2u);
    const std::vector<uint8_t> taken = stream.TakeData();
    EXPECT_EQ(taken.size(), 8u);
    EXPECT_TRUE(stream.Data().empty());
    EXPECT_EQ(stream.Position(), 0u);
}

TEST_F(ByteStreamTest, FileRoundTripThroughWriterAndReader) {
    const std::string path = PathOf("Zeugnis.tmp");
    {
        FileStream file(path, FileMode::Write);
        {
            TTextWriter writer(file);
            writer.WriteString(u"DB2014");
            writer.WriteText(u"Zeile 1\r\nZeile \u00E4");
            writer.WriteNumber(-1.25f, 1);
        }
        file.Close();
        EXPECT_FALSE(file.Failed());
        EXPECT_EQ(file.ErrorNumber(), 0);
    }
    std::ifstream raw(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // The text ends with a line holding @, ä is written as the two UTF-8 bytes C3 A4, and -1.25
    // with one decimal is written as -1.3.
    EXPECT_EQ(bytes, "DB2014\r\nZeile 1\r\nZeile \xC3\xA4\r\n@\r\n-1.3\r\n");

    FileStream file(path, FileMode::Read);
    TTextReader reader(file);
    EXPECT_EQ(reader.ReadString(), u"DB2014");
    EXPECT_EQ(reader.ReadText(), u"Zeile 1\r\nZeile \u00E4");
    // The number comes back as written, -1.3, not as the -1.25 passed in.
    EXPECT_EQ(reader.ReadNumber(), -1.3f);
}

TEST_F(ByteStreamTest, WritingTruncatesAnExistingFile) {
    const std::string path = PathOf("old.zez");
    std::ofstream(path) << "a much longer old content";
    {
        FileStream file(path, FileMode::Write);
        const uint8_t data[] = {'n', 'e', 'w'};
        file.Write(data, 3);
    }
    // Only the three new bytes remain of the 25 old ones.
    EXPECT_EQ(fs::file_size(path), 3u);
}

TEST_F(ByteStreamTest, OpeningFailuresThrowWithThePath) {
    const std::string missing = PathOf("missing.zez");
    try {
        FileStream file(missing, FileMode::Read);
        FAIL() << "opened a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    const std::string inMissingDirectory = PathOf("no/such/dir/Zeugnis.tmp");
    try {
        FileStream file(inMissingDirectory, FileMode::Write);
        FAIL() << "created a file in a missing directory";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(inMissingDirectory), std::string::npos) << error.what();
    }
}

TEST_F(ByteStreamTest, WriteFailureIsRememberedNotThrown) {
    // Opening /dev/full succeeds, but every write to it fails with ENOSPC.
    FileStream file("/dev/full", FileMode::Write);
    {
        TTextWriter writer(file);
        writer.WriteLine("does not fit");
        EXPECT_NO_THROW(writer.Flush());
    }
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(file.ErrorNumber(), ENOSPC);
    file.Close();
    EXPECT_TRUE(file.Failed());
}

TEST_F(ByteStreamTest, ReadingADirectoryThrows) {
    // A folder opens for reading; the error only shows on the first read.
    FileStream file(directory.string(), FileMode::Read);
    TTextReader reader(file);
    EXPECT_THROW(reader.ReadLine(), std::runtime_error);
}

} // namespace
} // namespace brimvale
