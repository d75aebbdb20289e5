/*
 * Tests picture data loaded from files, byte buffers and streams. Files are sorted by extension:
 * PNG, JPEG and EMF/WMF bytes are kept as loaded, and other formats are converted to PNG. PNGs are
 * decoded only when their image is first needed, and a header announcing too large a size is never
 * decoded. Failed loads leave the picture empty and raise the decoder's message. The helpers build
 * PNGs by hand, patching header numbers or writing chunks with their CRCs computed here, so that
 * only decoding can reject them.
 */
#include "drawing/BildDaten.h"

#include "calls/Library.h"
#include "drawing/PngCheck.h"
#include "drawing/SurfacePixels.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "objects/ObjectRecordTesting.h"
#include "text/MemoryStream.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <functional>
#include <utility>

namespace brimvale {
namespace {

using namespace std::string_view_literals;
using testing::Bytes;
using testing::EncodedPicture;
using testing::TempFolder;

// The smallest GIF there is: one transparent pixel.
std::vector<uint8_t> OnePixelGif() {
    // GLib allocates the decoded buffer, and it is freed with g_free once its bytes are copied.
    gsize size = 0;
    guchar* data = g_base64_decode("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7", &size);
    std::vector<uint8_t> bytes(data, data + size);
    g_free(data);
    return bytes;
}

// Bitwise CRC-32 as PNG chunks use it, starting from all ones and inverting at the end. 0u - (crc
// & 1u) is all ones only when the low bit is set, so the polynomial is XORed in just then.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the most significant byte first into at to at + 3, which must already exist.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A valid PNG whose header announces width x height pixels, followed by the image data of a
// 2 x 2 picture.
std::vector<uint8_t> PngAnnouncing(uint32_t width, uint32_t height) {
    // Starting from a real 2 x 2 PNG means only the announced size changes. Width sits at 16,
    // height at 20, and the CRC at 29, which is 12 + 4 + 13 after the 13-byte header data.
    std::vector<uint8_t> bytes = EncodedPicture(2, 2, "png");
    // Signature (8), IHDR length (4) and type (4), then width and height; the chunk's CRC
    // covers type and data (17 bytes) and follows them.
    PutBigEndian(bytes, 16, width);
    PutBigEndian(bytes, 20, height);
    PutBigEndian(bytes, 29, Crc32(bytes.data() + 12, 17));
    return bytes;
}

// An 8-bit RGB PNG made chunk by chunk, whose rows start with `filter`: whole and with every CRC
// right whatever the filter, so only decoding finds a filter that does not exist (5 and above).
std::vector<uint8_t> PngWithRowFilter(uint32_t width, uint32_t height, uint8_t filter) {
    // The fixed eight-byte PNG signature.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        // Each chunk takes 12 bytes beyond its data: length, type and CRC. The CRC covers type and
        // data from at + 4, so the empty IEND chunk is exactly 12 bytes.
        const size_t at = png.size();
        png.resize(at + 12 + data.size());
        PutBigEndian(png, at, static_cast<uint32_t>(data.size()));
        std::copy(type, type + 4, png.begin() + static_cast<long>(at) + 4);
        std::copy(data.begin(), data.end(), png.begin() + static_cast<long>(at) + 8);
        PutBigEndian(png, at + 8 + data.size(), Crc32(png.data() + at + 4, 4 + data.size()));
    };
    // The compression, filter-method and interlace bytes stay 0.
    std::vector<uint8_t> header(13, 0);
    PutBigEndian(header, 0, width);
    PutBigEndian(header, 4, height);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    chunk("IHDR", header);
    std::vector<uint8_t> rows;
    // Every row is one filter byte followed by width RGB triples, so 6 x 4 gives 4 * (1 + 18) = 76
    // bytes.
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(filter);
        for (uint32_t x = 0; x < width; ++x)
            rows.insert(rows.end(), {0x33, 0x66, 0xAA});
    }
    // compressBound gives room for the worst case. compress then lowers packedSize to the real
    // length before the resize.
    uLongf packedSize = compressBound(rows.size());
    std::vector<uint8_t> packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, rows.data(), rows.size()), Z_OK);
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

// The bytes SaveToStream writes, which is empty for an empty or host picture.
std::vector<uint8_t> Saved(const BildDaten& picture) {
    MemoryStream stream;
    picture.SaveToStream(stream);
    return stream.Data();
}

class BildDatenTest : public ::testing::Test {
  protected:
    Library library;
    TempFolder folder;
};

// Width and Height are -1 for pictures that are not decoded here.
struct FileCase {
    std::string Name;
    std::string Content; // "png", "jpeg", "bmp", "gif" or "emf"
    PictureKind Kind;
    int32_t Width, Height;
    bool KeptAsLoaded; // false: converted to PNG
};

class BildDatenFiles : public BildDatenTest, public ::testing::WithParamInterface<FileCase> {};

// The file name alone decides how the content is loaded. Converted pictures must then match their
// PNG bytes.
TEST_P(BildDatenFiles, AreLoadedByTheirExtension) {
    const FileCase& c = GetParam();
    std::vector<uint8_t> content = c.Content == "gif"   ? OnePixelGif()
                                   : c.Content == "emf" ? Bytes("\x01\x00\x00\x00 not decoded here"sv)
                                                        : EncodedPicture(12, 7, c.Content.c_str());
    BildDaten picture;
    picture.LoadFromFile(folder.Write(c.Name, content));
    EXPECT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.Kind(), c.Kind);
    EXPECT_EQ(picture.GetWidth(), c.Width);
    EXPECT_EQ(picture.GetHeight(), c.Height);
    const std::vector<uint8_t> saved = Saved(picture);
    if (c.KeptAsLoaded) {
        EXPECT_EQ(saved, content);
    } else {
        ASSERT_GE(saved.size(), 8u);
        // Bytes 1 to 3 of a PNG signature read "PNG".
        EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 4), "PNG");
        ASSERT_NE(picture.PngBytes(), nullptr);
        EXPECT_EQ(*picture.PngBytes(), saved);
    }
}

// Extensions match in any case. .bmp, .gif, a name with no extension and .tif are converted to
// PNG, while .WMF loads as EMF bytes without decoding.
INSTANTIATE_TEST_SUITE_P(Extensions, BildDatenFiles,
                         ::testing::Values(FileCase{"a.png", "png", KindPng, 12, 7, true},
                                           FileCase{"b.PNG", "png", KindPng, 12, 7, true},
                                           FileCase{"c.jpg", "jpeg", KindJpeg, 12, 7, true},
                                           FileCase{"d.JPEG", "jpeg", KindJpeg, 12, 7, true},
                                           FileCase{"e.bmp", "bmp", KindPng, 12, 7, false},
                                           FileCase{"f.gif", "gif", KindPng, 1, 1, false},
                                           FileCase{"g.emf", "emf", KindEmf, -1, -1, true},
                                           FileCase{"h.WMF", "emf", KindEmf, -1, -1, true},
                                           FileCase{"scan", "jpeg", KindPng, 12, 7, false},
                                           FileCase{"scan.tif", "bmp", KindPng, 12, 7, false}));

// Each load starts from a picture holding EMF bytes, so the test also checks that the old picture
// is cleared.
TEST_F(BildDatenTest, MissingFileOrEmptyNameLeaveAnEmptyPicture) {
    BildDaten picture;
    picture.LoadEmf(Bytes("old picture"));
    for (const std::string& name : {folder.File("missing.png"), std::string(), folder.Path()}) {
        picture.LoadFromFile(name);
        EXPECT_TRUE(picture.IsEmpty()) << name;
        EXPECT_EQ(picture.Kind(), KindNone);
        EXPECT_EQ(picture.GetWidth(), -1);
        EXPECT_EQ(picture.HashKey(), "");
        EXPECT_TRUE(Saved(picture).empty());
    }
}

// A leading "$" names a picture of the host only once HostLevel is 1. Such a picture has no kind,
// no saved bytes and no hash key.
TEST_F(BildDatenTest, DollarNamesArePicturesOfTheHostOnlyFromHostLevelOne) {
    BildDaten picture;
    picture.LoadFromFile("$Siegel");
    EXPECT_TRUE(picture.IsEmpty());

    Host().HostLevel = 1;
    picture.LoadFromFile("$Siegel");
    EXPECT_FALSE(picture.IsEmpty());
    EXPECT_EQ(picture.NamedPicture(), "$Siegel");
    EXPECT_EQ(picture.Kind(), KindNone);
    EXPECT_TRUE(Saved(picture).empty());
    EXPECT_EQ(picture.HashKey(), "");
}

TEST_F(BildDatenTest, BytesThatDoNotDecodeRaiseTheDecodingErrorAndLeaveThePictureEmpty) {
    // A valid PNG signature followed by bytes that cannot decode.
    const std::vector<uint8_t> garbage = Bytes("\x89PNG\r\n\x1a\n but nothing else");
    const std::string pngFile = folder.Write("kaputt.png", garbage);
    const std::string jpegFile = folder.Write("kaputt.JPG", garbage);
    const std::vector<std::pair<std::string, std::function<void(BildDaten&)>>> loads = {
        {"LoadPng", [&](BildDaten& picture) { picture.LoadPng(garbage); }},
        {"LoadJpeg", [&](BildDaten& picture) { picture.LoadJpeg(garbage); }},
        {"LoadPng stream",
         [&](BildDaten& picture) {
             MemoryStream stream(garbage);
             picture.LoadPng(stream);
         }},
        {"png file", [&](BildDaten& picture) { picture.LoadFromFile(pngFile); }},
        {"jpeg file", [&](BildDaten& picture) { picture.LoadFromFile(jpegFile); }},
    };
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        BildDaten picture;
        // Loading starts from a non-empty picture, so a failed load must also clear it.
        picture.LoadEmf(Bytes("old picture"));
        std::string message;
        try {
            load(picture);
        } catch (const BrimvaleError& error) {
            message = error.Message();
        }
        // The decoder's own words, not a text of ours.
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find("Picture"), std::string::npos) << message;
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(picture.Kind(), KindNone);
        EXPECT_EQ(picture.GetWidth(), -1);
        EXPECT_TRUE(Saved(picture).empty());
    }
}

// A 10000 x 10000 header is stored unchanged but never decoded, and its width reads 0 where a
// decoded picture would give its size.
TEST_F(BildDatenTest, PicturesTooLargeToDecodeAreKeptWithoutBeingDecoded) {
    const std::vector<uint8_t> announced = PngAnnouncing(10000, 10000);
    BildDaten picture;
    picture.LoadPng(announced);
    EXPECT_EQ(picture.PngImage(), nullptr);
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(Saved(picture), announced);

    // The same way of patching gives a picture that decodes when it stays small enough.
    picture.LoadPng(PngAnnouncing(2, 2));
    EXPECT_EQ(picture.GetWidth(), 2);
}

// Loading reads width and height from the header without decoding, and GetPng decodes on first
// use.
TEST_F(BildDatenTest, AWholePngIsDecodedWhenItsImageIsFirstNeeded) {
    const std::vector<uint8_t> png = EncodedPicture(5, 3, "png");
    BildDaten picture;
    picture.LoadPng(png);
    EXPECT_EQ(picture.PngImage(), nullptr);
    EXPECT_EQ(picture.GetWidth(), 5);
    EXPECT_EQ(picture.GetHeight(), 3);

    // A copy made before the decoding decodes by itself.
    BildDaten copy;
    // The copy is taken while undecoded, so it stays undecoded until its own GetSurface.
    copy.Assign(picture);
    GdkPixbuf* image = picture.GetPng();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(image), 5);
    EXPECT_EQ(picture.PngImage(), image);
    EXPECT_EQ(copy.PngImage(), nullptr);
    ASSERT_NE(copy.GetSurface(), nullptr);
    EXPECT_EQ(cairo_image_surface_get_height(copy.GetSurface()), 3);
    EXPECT_EQ(Saved(copy), png);
}

TEST_F(BildDatenTest, AWholePngThatDoesNotDecodeRaisesTheDecodersErrorWhenFirstDrawn) {
    BildDaten sound;
    // Filter 0 yields a picture that decodes, so the one with filter 9 fails only because of its
    // filter.
    sound.LoadPng(PngWithRowFilter(6, 4, 0));
    ASSERT_NE(sound.GetSurface(), nullptr); // the way the picture is made is right
    // The bottom-right pixel holds exactly the RGB bytes written into every row.
    EXPECT_EQ(testing::SurfacePixel(sound.GetSurface(), 5, 3), 0x3366AAu);

    const std::vector<uint8_t> damaged = PngWithRowFilter(6, 4, 9);
    ASSERT_TRUE(PngCheck::Check(damaged)); // else this would be found at load
    BildDaten picture;
    // PngCheck accepts the chunks, so loading must not throw and still reads the size from the
    // header.
    ASSERT_NO_THROW(picture.LoadPng(damaged));
    EXPECT_EQ(picture.Kind(), KindPng);
    EXPECT_EQ(picture.GetWidth(), 6);
    EXPECT_EQ(picture.GetHeight(), 4);

    std::string message;
    try {
        picture.GetSurface();
    } catch (const BrimvaleError& error) {
        message = error.Message();
    }
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("Picture"), std::string::npos) << message; // the decoder's own words
    // Said once: afterwards the picture has no image and keeps its bytes as loaded.
    EXPECT_EQ(picture.GetSurface(), nullptr);
    EXPECT_EQ(picture.GetPng(), nullptr);
    EXPECT_EQ(Saved(picture), damaged);
}

TEST_F(BildDatenTest, ConvertedFormatsThatDoNotDecodeRaiseAndLeaveTheFormerPictureEmpty) {
    BildDaten picture;
    picture.LoadEmf(Bytes("old picture"));
    // A broken BMP and a text file both throw, and each clears the EMF picture loaded before.
    EXPECT_THROW(picture.LoadFromFile(folder.Write("broken.bmp", Bytes("BM broken"))), BrimvaleError);
    EXPECT_TRUE(picture.IsEmpty());
    picture.LoadEmf(Bytes("old picture"));
    EXPECT_THROW(picture.LoadFromFile(folder.Write("notes.txt", Bytes("just some text"))), BrimvaleError);
    EXPECT_TRUE(picture.IsEmpty());
}

TEST_F(BildDatenTest, StreamsAreCopiedFromTheirStartAndBoundedInSize) {
    const std::vector<uint8_t> png = EncodedPicture(3, 4, "png");
    MemoryStream stream(png);
    std::array<uint8_t, 10> skipped;
    // Ten bytes are consumed first, yet the picture must still hold the whole PNG.
    stream.Read(skipped.data(), skipped.size());
    BildDaten picture;
    picture.LoadPng(stream);
    EXPECT_EQ(*picture.PngBytes(), png);
    EXPECT_EQ(picture.GetHeight(), 4);

    // One byte over MaxPictureBytes is refused, and the picture is emptied.
    MemoryStream tooLarge(std::vector<uint8_t>(BildDaten::MaxPictureBytes + 1, 0));
    EXPECT_THROW(picture.LoadJpeg(tooLarge), BrimvaleError);
    EXPECT_TRUE(picture.IsEmpty());
}

// The hash is taken over the EMF bytes, and clearing the picture returns the key to the empty
// text.
TEST_F(BildDatenTest, HashKeyIsTheLowercaseMd5OfThePrimaryBytes) {
    BildDaten picture;
    picture.LoadEmf(Bytes("abc"));
    EXPECT_EQ(picture.HashKey(), "900150983cd24fb0d6963f7d28e17f72");
    picture.LoadEmf(Bytes("message digest"));
    EXPECT_EQ(picture.HashKey(), "f96b697d7cb7938d525a2f31aaf161d0");
    picture.Clear();
    EXPECT_EQ(picture.HashKey(), "");
}

TEST_F(BildDatenTest, AssignMakesAnIndependentCopy) {
    const std::vector<uint8_t> jpeg = EncodedPicture(8, 6, "jpeg");
    BildDaten source;
    source.LoadJpeg(jpeg);
    ASSERT_EQ(source.GetWidth(), 8);

    BildDaten copy;
    copy.LoadEmf(Bytes("to be replaced"));
    // The copy must not share data with the source, because the source is cleared right after.
    copy.Assign(source);
    source.Clear();
    EXPECT_EQ(copy.Kind(), KindJpeg);
    EXPECT_EQ(Saved(copy), jpeg);
    EXPECT_EQ(copy.GetWidth(), 8);
    EXPECT_EQ(copy.GetHeight(), 6);
    // Assigning a JPEG drops the EMF bytes the copy held before.
    EXPECT_EQ(copy.EmfBytes(), nullptr);
    // Copies of host pictures ask the host for their size: tests/drawing/BildDatenHostTest.cpp.
}

TEST_F(BildDatenTest, SaveToFileWritesThePictureBytes) {
    const std::vector<uint8_t> png = EncodedPicture(2, 2, "png");
    BildDaten picture;
    picture.LoadPng(png);
    // Reloading the written file by its .png name must give back exactly the loaded bytes.
    picture.SaveToFile(folder.File("out.png"));
    BildDaten reloaded;
    reloaded.LoadFromFile(folder.File("out.png"));
    EXPECT_EQ(Saved(reloaded), png);

    // A path in a folder that does not exist must throw.
    EXPECT_THROW(picture.SaveToFile(folder.File("no/such/folder.png")), std::exception);
}

} // namespace
} // namespace brimvale
