// The picture conversions that go through the host's printer class, and the cairo surfaces made
// from a picture's PNG form.
#include "drawing/BildDaten.h"

#include "calls/Library.h"
#include "drawing/FakePrinter.h"
#include "drawing/SurfacePixels.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstring>

namespace brimvale {
namespace {

using testing::Bytes;
using testing::EncodedPicture;
using testing::SurfacePixel;

// Copies glib's newly allocated hex MD5 digest into a std::string and frees glib's buffer. The
// text is compared with HashKey.
std::string Md5(const std::vector<uint8_t>& bytes) {
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_MD5, bytes.data(), bytes.size());
    std::string text = digest;
    g_free(digest);
    return text;
}

class BildDatenHostTest : public ::testing::Test {
  protected:
    // Runs the operation and returns the message of any BrimvaleError it throws, or "no error" if
    // it returns normally. Other exception types pass through.
    std::string ErrorOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const BrimvaleError& error) {
            return error.Message();
        }
        return "no error";
    }

    Library library;
    testing::FakeHost host;
    // Records each printer call the pictures make and serves the canned answers set on it, such as
    // ConvertedPng and the Named entries.
    testing::FakePrinter printer;
};

TEST_F(BildDatenHostTest, APngPictureGivesItsSurfaceWithoutTheHost) {
    BildDaten picture;
    picture.LoadPng(EncodedPicture(4, 3, "png")); // colour 0x3366aa
    EXPECT_NE(picture.GetPng(), nullptr);
    cairo_surface_t* surface = picture.GetSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 4);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 3);
    EXPECT_EQ(SurfacePixel(surface, 3, 2), 0x3366AAu);
    // The second call returns the same surface, and no printer call is made because PNG bytes are
    // decoded locally.
    EXPECT_EQ(picture.GetSurface(), surface); // made once
    EXPECT_TRUE(printer.Calls.empty());

    // Clear drops the cached surface along with the picture's data.
    picture.Clear();
    EXPECT_EQ(picture.GetSurface(), nullptr);
}

TEST_F(BildDatenHostTest, AJpegIsConvertedByTheHostOnceAndKeepsItsJpegBytesFirst) {
    const std::vector<uint8_t> jpeg = EncodedPicture(6, 4, "jpeg");
    printer.ConvertedPng = EncodedPicture(6, 4, "png");
    BildDaten picture;
    picture.LoadJpeg(jpeg);
    // Loading a JPEG converts nothing yet; PNG bytes appear only once a raster form is first asked
    // for.
    ASSERT_EQ(picture.PngBytes(), nullptr);

    GdkPixbuf* png = picture.GetPng();
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(png), 6);
    // The conversion receives exactly the JPEG bytes, and the host's answer becomes the picture's
    // PNG bytes.
    EXPECT_EQ(printer.Calls, std::vector<std::string>{"ConvertToPNG bytes " + std::to_string(jpeg.size())});
    EXPECT_EQ(printer.LastBytes, jpeg);
    ASSERT_NE(picture.PngBytes(), nullptr);
    EXPECT_EQ(*picture.PngBytes(), printer.ConvertedPng);

    EXPECT_EQ(picture.GetPng(), png);
    cairo_surface_t* surface = picture.GetSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(SurfacePixel(surface, 0, 0), 0x3366AAu);
    EXPECT_EQ(printer.Count("ConvertToPNG"), 1u);

    // The JPEG stays the primary form. The kind, the hash key and the saved bytes all come from
    // it, not from the converted PNG.
    EXPECT_EQ(picture.Kind(), KindJpeg);
    EXPECT_EQ(picture.HashKey(), Md5(jpeg));
    MemoryStream saved;
    picture.SaveToStream(saved);
    EXPECT_EQ(saved.Data(), jpeg);
}

TEST_F(BildDatenHostTest, AHostErrorInTheConversionLeavesThePictureAsItWasAndIsAskedAgainLater) {
    BildDaten picture;
    picture.LoadJpeg(EncodedPicture(6, 4, "jpeg"));
    printer.Raise("ConvertToPNG", "Konvertierung fehlgeschlagen");
    // The host's error reaches the caller unchanged, and nothing is cached.
    EXPECT_EQ(ErrorOf([&] { picture.GetSurface(); }), "Konvertierung fehlgeschlagen");
    EXPECT_EQ(picture.PngBytes(), nullptr);
    EXPECT_EQ(picture.PngImage(), nullptr);
    EXPECT_NE(picture.JpegBytes(), nullptr);

    testing::FakePrinter working; // a host whose conversion works again
    working.ConvertedPng = EncodedPicture(6, 4, "png");
    // With no cached result, the next GetSurface converts again, and the request goes to the newly
    // made printer.
    EXPECT_NE(picture.GetSurface(), nullptr);
    EXPECT_EQ(working.Count("ConvertToPNG"), 1u);
}

TEST_F(BildDatenHostTest, AHostAnswerThatIsNoPngGivesNoSurface) {
    printer.ConvertedPng = Bytes("kein PNG");
    BildDaten picture;
    picture.LoadJpeg(EncodedPicture(6, 4, "jpeg"));
    // A host answer that does not decode as PNG gives null for both forms, without an error.
    EXPECT_EQ(picture.GetPng(), nullptr);
    EXPECT_EQ(picture.GetSurface(), nullptr);
}

TEST_F(BildDatenHostTest, AHostPictureComesFromNamedToPngWithItsSizeFromTheHost) {
    Host().HostLevel = 1;
    printer.Named["$Siegel"] = {EncodedPicture(8, 5, "png"), 80, 50};
    BildDaten picture;
    picture.LoadFromFile("$Siegel");
    // The size the host announces wins over the PNG's.
    EXPECT_EQ(picture.GetWidth(), 80);
    EXPECT_EQ(picture.GetHeight(), 50);
    cairo_surface_t* surface = picture.GetSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 8);
    // Width and height are each asked once, first. NamedToPNG is called only when the surface is
    // needed, and the surface keeps the PNG's own 8 pixels.
    EXPECT_EQ(printer.Calls, (std::vector<std::string>{"NamedWidth \"$Siegel\"", "NamedHeight \"$Siegel\"",
                                                       "NamedToPNG \"$Siegel\""}));
    EXPECT_EQ(picture.GetWidth(), 80); // cached
    EXPECT_EQ(printer.Count("NamedWidth"), 1u);
}

TEST_F(BildDatenHostTest, ACopyOfAHostPictureAsksTheHostForItsSizeAgain) {
    Host().HostLevel = 1;
    printer.Named["$Wappen"] = {EncodedPicture(2, 2, "png"), 20, 30};
    BildDaten source;
    source.LoadFromFile("$Wappen");
    ASSERT_EQ(source.GetWidth(), 20);
    BildDaten copy;
    // Assign carries over the host picture's name but not its cached size, so the copy's first
    // GetWidth makes a second NamedWidth call.
    copy.Assign(source);
    EXPECT_EQ(copy.NamedPicture(), "$Wappen");
    EXPECT_EQ(copy.JpegBytes(), nullptr);
    EXPECT_EQ(printer.Count("NamedWidth"), 1u);
    EXPECT_EQ(copy.GetWidth(), 20);
    EXPECT_EQ(printer.Count("NamedWidth"), 2u);
}

TEST_F(BildDatenHostTest, HostPicturesNeedTheLevelOneMethods) {
    Host().HostLevel = 1;
    printer.Lack("NamedToPNG");
    BildDaten picture;
    picture.LoadFromFile("$Siegel");
    // With NamedToPNG missing, the error names the host method. A raising NamedWidth surfaces as
    // that message from GetWidth.
    EXPECT_EQ(ErrorOf([&] { picture.GetSurface(); }),
              "Mono-Methode nicht gefunden: VuzedIruzid.MetaFileDrucker:NamedToPNG");
    printer.Raise("NamedWidth", "Bild unbekannt");
    EXPECT_EQ(ErrorOf([&] { picture.GetWidth(); }), "Bild unbekannt");
}

TEST_F(BildDatenHostTest, AMetafileOrEmptyPictureHasNoRasterForm) {
    BildDaten metafile, empty;
    metafile.LoadEmf(Bytes("EMF bytes"));
    EXPECT_EQ(metafile.GetPng(), nullptr);
    EXPECT_EQ(metafile.GetSurface(), nullptr);
    EXPECT_EQ(empty.GetPng(), nullptr);
    EXPECT_EQ(empty.GetSurface(), nullptr);
    // Neither metafiles nor empty pictures ever reach the host.
    EXPECT_TRUE(printer.Calls.empty());
}

TEST_F(BildDatenHostTest, PngBytesThatDoNotDecodeAreNotTakenAndGiveNoSurface) {
    BildDaten broken;
    // The failed load leaves the picture without a surface and without any host call.
    EXPECT_THROW(broken.LoadPng(Bytes("\x89PNG but nothing more")), BrimvaleError);
    EXPECT_EQ(broken.GetSurface(), nullptr);
    EXPECT_TRUE(printer.Calls.empty());
}

TEST_F(BildDatenHostTest, HostBytesHoldThePrimaryBytes) {
    BildDaten picture;
    EXPECT_EQ(picture.HostBytes(), nullptr);
    picture.LoadEmf(Bytes("EMF"));
    McObject* bytes = picture.HostBytes();
    ASSERT_NE(bytes, nullptr);
    // An empty picture has no host array; after loading, it holds exactly the three bytes given.
    EXPECT_EQ(GetMonoArrayLen(bytes), 3);
    EXPECT_EQ(std::memcmp(GetMonoArrayBytes(bytes), "EMF", 3), 0);
}

} // namespace
} // namespace brimvale
