/*
 * Checks the embedded picture object. Its record is a kind line, the proportional flag, the six
 * base lines and, for an embedded picture, a Base64 block ended by an empty line. A kind line that
 * names a file loads that file instead, and the picture is then saved as an embedded block. The
 * tests cover round trips, the aspect ratio, sizes taken from files, lenient block decoding, the
 * block size limit, the writer's line width, errors sent to the fake host's Log, and clones.
 */
#include "objects/PictureObject.h"

#include "calls/Library.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace brimvale {
namespace {

using namespace std::string_view_literals;
using testing::Bytes;
using testing::EncodedPicture;
using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;
using testing::TempFolder;

// A PNG of one pixel, as its Base64 block stands in a form.
const std::string OnePixelPngBlock = Lines({
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAA",
    "AABJRU5ErkJggg==",
    "",
});
// X 10, Y 20, width and height 30, an empty condition and colour 0.
const std::string BaseLines = Lines({"10.0", "20.0", "30.0", "30.0", "", "0"});

// Decodes with GLib, copies the result into a vector, and releases GLib's buffer.
std::vector<uint8_t> Decoded(const std::string& base64) {
    gsize size = 0;
    guchar* data = g_base64_decode(base64.c_str(), &size);
    std::vector<uint8_t> bytes(data, data + size);
    g_free(data);
    return bytes;
}

// The bytes of the Base64 block that follows the base lines of a saved record.
std::vector<uint8_t> EmbeddedBytes(const std::string& saved, size_t ownLines) {
    // Skips the object's own lines plus the six base lines, each ended by CR LF. For a picture
    // object ownLines is 2: the kind line and the proportional flag.
    size_t position = 0;
    for (size_t i = 0; i < ownLines + 6; ++i)
        position = saved.find("\r\n", position) + 2;
    std::string base64;
    // Joins lines until the next CR LF sits at the current position, which is the empty line that
    // closes the block.
    for (size_t end; (end = saved.find("\r\n", position)) != position; position = end + 2)
        base64 += saved.substr(position, end - position);
    return Decoded(base64);
}

class PictureObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
    TempFolder folder;
    testing::PointOutput output;
};

TEST_F(PictureObjectTest, EmbeddedPngRecordReadsAndSavesToTheSameBytes) {
    const std::string record = Lines({"$PNG", "TRUE"}) + BaseLines + OnePixelPngBlock;
    auto [object, next] = ReadRecord<PictureObject>(11, record + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    ASSERT_NE(object->Bild, nullptr);
    EXPECT_EQ(object->Bild->Kind(), KindPng);
    EXPECT_EQ(object->Bild->GetWidth(), 1);
    EXPECT_EQ(object->Bild->GetHeight(), 1);
    EXPECT_TRUE(object->Proportional);
    // The ratio is height over width in pixels: 1 / 1 = 1.0 here, and 50 / 100 = 0.5 for the 100 ×
    // 50 file below.
    EXPECT_EQ(object->AspectRatio, 1.0);
    EXPECT_EQ(object->X, 10);
    EXPECT_EQ(object->Height, 30);
    EXPECT_EQ(object->FileTag(), "@Picture");

    EXPECT_EQ(SaveRecord(*object), record);
}

TEST_F(PictureObjectTest, WithoutProportionsThereIsNoAspectRatio) {
    auto [object, next] = ReadRecord<PictureObject>(11, Lines({"$PNG", "FALSE"}) + BaseLines +
                                                            OnePixelPngBlock + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_FALSE(object->Proportional);
    // With the proportional flag off, the ratio stays -1 even though the picture has a size.
    EXPECT_EQ(object->AspectRatio, -1.0);
    EXPECT_EQ(object->Bild->GetWidth(), 1);
}

TEST_F(PictureObjectTest, EmptyPictureHasAnEmptyKindLineAndNoBlock) {
    // No kind means no block at all, not even the closing empty line, so "@Next" follows the base
    // lines directly.
    const std::string record = Lines({"", "TRUE"}) + BaseLines;
    auto [object, next] = ReadRecord<PictureObject>(11, record + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_TRUE(object->Bild->IsEmpty());
    EXPECT_EQ(object->AspectRatio, -1.0);
    EXPECT_EQ(SaveRecord(*object), record);
}

TEST_F(PictureObjectTest, PictureFromAFileTakesOnePointPerPixel) {
    const std::vector<uint8_t> png = EncodedPicture(100, 50, "png");
    PictureObject object(output, folder.Write("logo.png", png), 10, 20);
    EXPECT_EQ(object.X, 10);
    EXPECT_EQ(object.Y, 20);
    // 100 pixels at 72 dpi are 100 × 25.4 / 72 ≈ 35.28 mm, and 50 pixels give ≈ 17.64 mm.
    EXPECT_NEAR(object.Width, 35.28, 0.01);
    EXPECT_NEAR(object.Height, 17.64, 0.01);
    EXPECT_EQ(object.AspectRatio, 0.5);
    EXPECT_TRUE(object.Proportional);

    const std::string saved = SaveRecord(object);
    EXPECT_EQ(saved.substr(0, 6), "$PNG\r\n");
    // The file's bytes are embedded unchanged, not encoded again.
    EXPECT_EQ(EmbeddedBytes(saved, 2), png);
    auto [reread, next] = ReadRecord<PictureObject>(11, saved + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(SaveRecord(*reread), saved);
}

TEST_F(PictureObjectTest, PictureFromAMissingFileIsEmptyWithoutSize) {
    PictureObject object(output, folder.File("missing.png"), 10, 20);
    EXPECT_TRUE(object.Bild->IsEmpty());
    EXPECT_LE(object.Width, 0);
    EXPECT_EQ(object.AspectRatio, -1.0);
}

struct KindCase {
    std::string FileName;
    std::string Content;
    std::string KindLine;
};

class PictureObjectKinds : public PictureObjectTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PictureObjectKinds, AreSavedWithTheirKindAndOriginalBytes) {
    const KindCase& c = GetParam();
    const std::vector<uint8_t> bytes =
        c.Content == "emf" ? Bytes("\x01\x00\x00\x00 metafile"sv) : EncodedPicture(30, 20, c.Content.c_str());
    PictureObject object(output, folder.Write(c.FileName, bytes), 0, 0);
    // A metafile has no pixel size, so the object would have none either.
    object.Width = 30;
    object.Height = 20;
    const std::string saved = SaveRecord(object);
    // The kind follows the file name: .png gives $PNG, .jpg gives $JPG, and both .emf and .wmf
    // give $WMF.
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), c.KindLine);
    EXPECT_EQ(EmbeddedBytes(saved, 2), bytes);

    auto [reread, next] = ReadRecord<PictureObject>(11, saved + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(SaveRecord(*reread), saved);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureObjectKinds,
                         ::testing::Values(KindCase{"a.png", "png", "$PNG"},
                                           KindCase{"b.jpg", "jpeg", "$JPG"},
                                           KindCase{"c.emf", "emf", "$WMF"},
                                           KindCase{"d.wmf", "emf", "$WMF"}));

TEST_F(PictureObjectTest, EmbeddedBytesThatDoNotDecodeAreReportedAndLeaveAnEmptyPicture) {
    const std::vector<uint8_t> notAPicture = Bytes("not a picture at all");
    for (const std::string kind : {"$PNG", "$JPG"}) {
        SCOPED_TRACE(kind);
        std::string decoderMessage;
        // The decoder's own message for the same bytes is taken first, so the expected log text
        // does not depend on its wording. It must not be empty, or the log check would prove
        // nothing.
        try {
            BildDaten probe;
            if (kind == "$PNG")
                probe.LoadPng(notAPicture);
            else
                probe.LoadJpeg(notAPicture);
        } catch (const BrimvaleError& error) {
            decoderMessage = error.Message();
        }
        ASSERT_FALSE(decoderMessage.empty());

        // Only lines logged during this read are compared.
        const size_t mark = host.Log.size();
        auto [object, next] = ReadRecord<PictureObject>(
            11, Lines({kind, "TRUE"}) + BaseLines + Lines({"bm90IGEgcGljdHVyZSBhdCBhbGw=", "", "@Next"}));
        EXPECT_EQ(next, "@Next");
        EXPECT_TRUE(object->Bild->IsEmpty());
        EXPECT_EQ(object->AspectRatio, -1.0);
        const std::string message = "Fehler beim Laden des Formulares: " + decoderMessage;
        // The error is logged once plainly and once as an error message box, both with the
        // form-loading prefix.
        EXPECT_EQ(
            std::vector<std::string>(host.Log.begin() + static_cast<long>(mark), host.Log.end()),
            (std::vector<std::string>{"Brimvale: " + message, "Brimvale: MessageBox(error): " + message}));
        // A picture that failed to decode is saved as no picture: an empty kind line and no block.
        EXPECT_EQ(SaveRecord(*object), Lines({"", "TRUE"}) + BaseLines);
    }
}

struct BlockCase {
    std::string Name;
    std::string KindLine;
    std::vector<std::string> BlockLines;
    std::string Emf; // the EMF bytes expected, empty for an empty picture
};

class PictureObjectBlocks : public PictureObjectTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PictureObjectBlocks, AreConsumedUpToTheEmptyLine) {
    const BlockCase& c = GetParam();
    std::string record = Lines({c.KindLine, "TRUE"}) + BaseLines;
    for (const std::string& line : c.BlockLines)
        record += line + "\r\n";
    // The reader must take the block and its closing empty line whatever the block holds, so
    // "@Next" comes next in every case.
    auto [object, next] = ReadRecord<PictureObject>(11, record + Lines({"", "@Next"}));
    EXPECT_EQ(next, "@Next");
    // An empty Emf means an empty picture is expected.
    if (c.Emf.empty()) {
        EXPECT_TRUE(object->Bild->IsEmpty());
    } else {
        ASSERT_NE(object->Bild->EmfBytes(), nullptr);
        EXPECT_EQ(*object->Bild->EmfBytes(), Bytes(c.Emf));
    }
}

// Each line is decoded by itself, up to its first blank, "=" or other character outside the
// alphabet. A single letter left over is dropped, and a line that yields nothing is skipped while
// later lines still count. A $WMF block needs at least five bytes to become a picture. An unknown
// kind such as $GIF gives an empty picture, but its block is still consumed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureObjectBlocks,
    ::testing::Values(BlockCase{"UnknownKind", "$GIF", {"QUJDREVGR0g="}, ""},
                      BlockCase{"FourBytesAreNoPicture", "$WMF", {"QUJDRA=="}, ""},
                      BlockCase{"FiveBytesAre", "$WMF", {"QUJDREU="}, "ABCDE"},
                      BlockCase{"EachLineIsDecodedByItself", "$WMF", {"QUJD", "REU", "Rg"}, "ABCDEF"},
                      BlockCase{"TrailingBlanksDoNotCount", "$WMF", {"QUJDREVG  "}, "ABCDEF"},
                      // A line is decoded up to its first character outside the alphabet.
                      BlockCase{"LetterOutsideTheAlphabet", "$WMF", {"QUJDREVG", "R0*I"}, "ABCDEFG"},
                      BlockCase{"FillInTheMiddle", "$WMF", {"QUJDREU=QUJD"}, "ABCDE"},
                      BlockCase{"BlankInTheMiddle", "$WMF", {"QUJDREVG R0hJ"}, "ABCDEF"},
                      BlockCase{"SingleLetterLeftOver", "$WMF", {"QUJDREVGR"}, "ABCDEF"},
                      BlockCase{"BadLineBeforeGoodOnes", "$WMF", {"!!!!", "QUJDREVG"}, "ABCDEF"},
                      BlockCase{"NothingDecodable", "$WMF", {"*QUJDREVG", "=QUJD"}, ""}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.Name; });

// Without a closing empty line, the block ends with the data: the next read gives an empty string,
// and the six bytes are kept.
TEST_F(PictureObjectTest, BlockAtTheEndOfTheDataEndsThere) {
    auto [object, next] =
        ReadRecord<PictureObject>(11, Lines({"$WMF", "TRUE"}) + BaseLines + Lines({"QUJDREVG"}));
    EXPECT_EQ(next, "");
    ASSERT_NE(object->Bild->EmfBytes(), nullptr);
    EXPECT_EQ(*object->Bild->EmfBytes(), Bytes("ABCDEF"));
}

TEST_F(PictureObjectTest, OversizedBlockIsSkippedWhole) {
    Objects().FileVersion = 11;
    MemoryStream stream(Lines({"QUJD", "QUJD", "QUJD", "", "@Next"}));
    TTextReader reader(stream, 11);
    // Three lines decode to 9 bytes, over the limit of 6, so the whole block is skipped, still up
    // to its empty line.
    EXPECT_EQ(PictureObject::ReadBase64Block(reader, 6), std::nullopt);
    EXPECT_EQ(reader.ReadLine(), "@Next");

    MemoryStream fitting(Lines({"QUJD", "QUJD", ""}));
    TTextReader fittingReader(fitting, 11);
    // Two lines give exactly 6 bytes, which the limit allows.
    EXPECT_EQ(PictureObject::ReadBase64Block(fittingReader, 6), Bytes("ABCABC"));
}

TEST_F(PictureObjectTest, BlockOfWholeLinesStillEndsWithAnEmptyLine) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        // 120 bytes make 160 Base64 characters, all "/" here, written as two full lines of 80.
        PictureObject::WriteBase64Block(writer, std::vector<uint8_t>(120, 0xFF));
    }
    const std::string slashes(80, '/');
    // An empty line follows even a full last line, so a reader still finds the block's end.
    EXPECT_EQ(std::string(stream.Data().begin(), stream.Data().end()), Lines({slashes, slashes, ""}));
}

TEST_F(PictureObjectTest, NamesOfPictureFilesAreLoadedAndThenEmbedded) {
    const std::vector<uint8_t> png = EncodedPicture(4, 2, "png");
    // "#" names a file in the "pic" folder below the working directory.
    Host().WorkDir = folder.Path() + "/work/";
    std::filesystem::create_directories(folder.Path() + "/work/pic");
    folder.Write("work/pic/logo.png", png);
    const std::string plainName = folder.Write("plain.png", png);

    // A "#" name and a plain path both load the file, which is then saved as an embedded $PNG
    // block holding the file's bytes. No block follows a file-name kind line in the record read
    // here.
    for (const std::string& kindLine : {std::string("#logo.png"), plainName}) {
        auto [object, next] =
            ReadRecord<PictureObject>(11, Lines({kindLine, "TRUE"}) + BaseLines + Lines({"@Next"}));
        EXPECT_EQ(next, "@Next") << kindLine;
        EXPECT_EQ(object->Bild->Kind(), KindPng);
        // 2 / 4 = 0.5.
        EXPECT_EQ(object->AspectRatio, 0.5);
        const std::string saved = SaveRecord(*object);
        EXPECT_EQ(saved.substr(0, 6), "$PNG\r\n");
        EXPECT_EQ(EmbeddedBytes(saved, 2), png);
    }

    // A "#" name whose file is missing gives an empty picture, and reading still stops before
    // "@Next".
    auto [missing, next] =
        ReadRecord<PictureObject>(11, Lines({"#gone.png", "TRUE"}) + BaseLines + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_TRUE(missing->Bild->IsEmpty());
}

TEST_F(PictureObjectTest, CloneHasItsOwnCopyOfThePicture) {
    auto [object, next] = ReadRecord<PictureObject>(11, Lines({"$PNG", "TRUE"}) + BaseLines +
                                                            OnePixelPngBlock + Lines({"@Next"}));
    object->Condition = u"<A>=1";
    std::unique_ptr<ObjectRec> clone = object->Clone();
    auto* copy = dynamic_cast<PictureObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // Distinct pointers, and a width that survives Clear, show the picture was copied; the
    // condition, ratio and size come along with it.
    ASSERT_NE(copy->Bild, object->Bild);
    object->Bild->Clear();
    EXPECT_EQ(copy->Bild->GetWidth(), 1);
    EXPECT_EQ(copy->AspectRatio, 1.0);
    EXPECT_EQ(copy->Condition, u"<A>=1");
    EXPECT_EQ(copy->Width, 30);
}

TEST_F(PictureObjectTest, BareObjectHasNoPictureAndNoSize) {
    PictureObject bare;
    EXPECT_EQ(bare.Bild, nullptr);
    EXPECT_EQ(bare.Width, 0);
    EXPECT_EQ(bare.Height, 0);
    EXPECT_TRUE(bare.Proportional);
    // Saved like an empty picture: an empty kind line, no block, and base lines of zeros with an
    // empty condition.
    EXPECT_EQ(SaveRecord(bare), Lines({"", "TRUE", "0.0", "0.0", "0.0", "0.0", "", "0"}));
    std::unique_ptr<ObjectRec> clone = bare.Clone();
    auto* copy = dynamic_cast<PictureObject*>(clone.get());
    // The clone gets an empty picture where the original had none.
    ASSERT_NE(copy->Bild, nullptr);
    EXPECT_TRUE(copy->Bild->IsEmpty());
}

TEST_F(PictureObjectTest, PicturesFollowTheLineLock) {
    PictureObject object;
    Objects().LockTexts = true;
    // Like lines, pictures are locked by LockLines, not by LockTexts.
    EXPECT_FALSE(object.IsLocked());
    Objects().LockLines = true;
    EXPECT_TRUE(object.IsLocked());
    EXPECT_TRUE(object.CanResize());
    EXPECT_FALSE(object.IsInput());
}

} // namespace
} // namespace brimvale
