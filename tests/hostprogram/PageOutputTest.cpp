// The host printer's real output: pages recorded until Eject or JobEnde, then written as PDF
// or as one PNG per page.
#include "HostPrinter.h"
#include "PdfSink.h"
#include "PngSink.h"

#include <cairo.h>
#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::ReadAll;
using testing::ToolOutput;

// A4 measured in PDF points of 1/72 inch; pdfinfo rounds these to "595.276 x 841.89", which the
// first PDF test expects.
constexpr double A4Width = 595.2756;
constexpr double A4Height = 841.8898;

// Takes the page count from the "Pages:" line of pdfinfo; atoi skips the blanks after the label,
// so "Pages:          3" gives 3. Returns -1 when no such line appears, as when pdfinfo cannot
// read the file.
int PdfPages(const std::string& path) {
    std::string info = ToolOutput("pdfinfo '" + path + "'");
    size_t at = info.find("\nPages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 8);
}

// The colour channels of one pixel, each 0 to 255, or all -1 when PixelAt could not read the
// pixel.
struct Pixel {
    int Red, Green, Blue;
};

// Decodes the whole PNG on every call. cairo keeps each pixel as a native 32-bit word with red in
// bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so the pixel sits y strides into the data
// plus four bytes per column.
Pixel PixelAt(const std::string& pngPath, int x, int y) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(pngPath.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << pngPath;
    // Flushing makes the surface's bytes current before they are read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    Pixel pixel{-1, -1, -1};
    // A missing image or a pixel past the right or bottom edge leaves the -1 channels in place.
    if (data && x < cairo_image_surface_get_width(image) && y < cairo_image_surface_get_height(image)) {
        uint32_t value =
            *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4);
        pixel = Pixel{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>(value & 0xFF)};
    }
    cairo_surface_destroy(image);
    return pixel;
}

// Width and height of a PNG file, in pixels.
std::pair<int, int> PngSize(const std::string& path) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    std::pair<int, int> size{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    cairo_surface_destroy(image);
    return size;
}

// Each test gets a fresh printer, and every notice it reports is collected in order. The temporary
// folder is shared, so tests that depend on a file being absent remove it first.
class PageOutputTest : public ::testing::Test {
  protected:
    std::string Dir = ::testing::TempDir();
    HostPrinter Printer;
    std::vector<std::string> Notices;

    void SetUp() override {
        Printer.OnNotice([this](const std::string& text) { Notices.push_back(text); });
    }
};

// A ".png" extension is replaced by "-N.png". A name with no extension after its last slash gets
// "-N.png" appended, so the dot in "out.d" is not taken for an extension, and neither is ".png"
// when it is the whole name.
TEST(PngSinkNames, NumberThePagesBeforeTheExtension) {
    EXPECT_EQ(PngSink::PageFile("out/zeugnis.png", 1), "out/zeugnis-1.png");
    EXPECT_EQ(PngSink::PageFile("out/zeugnis.png", 12), "out/zeugnis-12.png");
    EXPECT_EQ(PngSink::PageFile("out.d/zeugnis", 2), "out.d/zeugnis-2.png");
    EXPECT_EQ(PngSink::PageFile(".png", 1), ".png-1.png");
}

// Eject ends pages 1 and 2 and JobEnde ends the third; Finish completes the file before it is
// inspected.
TEST_F(PageOutputTest, PdfHasOnePagePerEjectAndTheLastFromJobEnde) {
    std::string path = Dir + "/three-pages.pdf";
    // Removed first so that a file left by an earlier run cannot satisfy the checks.
    std::remove(path.c_str());
    Printer.RenderInto(std::make_unique<PdfSink>(path));
    int font = Printer.SetFont(PrinterFont{"Liberation Sans", true, false, false, false, 14});
    for (int page = 1; page <= 3; ++page) {
        // The page digit is '0' plus the page number, which holds for pages 1 to 9.
        Printer.Text(font, 0, u"Halbjahreszeugnis Seite " + std::u16string(1, char16_t(u'0' + page)), 56, 56);
        Printer.Line(0, {56, 80, 500, 80}, 0.57);
        if (page < 3) Printer.Eject(A4Width, A4Height);
    }
    Printer.JobEnde(A4Width, A4Height);
    Printer.Finish();
    EXPECT_EQ(Printer.Canvas()->Sink().Error(), "");
    ASSERT_EQ(ReadAll(path).substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(path), 3);
    EXPECT_EQ(Printer.Canvas()->PagesFinished(), 3);
    EXPECT_NE(ToolOutput("pdfinfo '" + path + "'").find("595.276 x 841.89 pts (A4)"), std::string::npos);
    // The font travels with the file: pdffonts lists it with "emb" yes.
    std::string fonts = ToolOutput("pdffonts '" + path + "'");
    EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes yes "), std::string::npos) << fonts;
}

TEST_F(PageOutputTest, AnEjectedEmptyPageCountsButAJobWithoutDrawingHasNoPage) {
    std::string path = Dir + "/blank.pdf";
    std::remove(path.c_str());
    Printer.RenderInto(std::make_unique<PdfSink>(path));
    Printer.JobEnde(A4Width, A4Height); // a selection without records
    // A JobEnde with nothing drawn since the last page end finishes no page.
    EXPECT_EQ(Printer.Canvas()->PagesFinished(), 0);
    Printer.Eject(A4Width, A4Height); // the host ends a page on which nothing was drawn
    Printer.JobEnde(A4Width, A4Height);
    Printer.Finish();
    // Eject finished a page although nothing was drawn on it; the JobEnde after it had nothing new
    // and added none, so there is one page in all.
    EXPECT_EQ(Printer.Canvas()->PagesFinished(), 1);
    EXPECT_EQ(PdfPages(path), 1);
}

TEST_F(PageOutputTest, PngPagesShowColoursWhereTheyWereDrawn) {
    std::string path = Dir + "/colours.png";
    // 144 dpi against 72 points per inch doubles every length: the 200 by 100 point page becomes
    // 400 by 200 pixels, and pixel (60, 60) is point (30, 30), inside the red square 10..50.
    Printer.RenderInto(std::make_unique<PngSink>(path, 144));
    Printer.Fill(255, {10, 10, 50, 50}); // red: 0x0000FF in the library's order
    Printer.Eject(200, 100);
    Printer.Fill(0xFF0000, {100, 50, 150, 90}); // blue
    Printer.JobEnde(200, 100);
    Printer.Finish();
    ASSERT_EQ(Printer.Canvas()->Sink().Error(), "");
    std::string first = PngSink::PageFile(path, 1);
    std::string second = PngSink::PageFile(path, 2);
    EXPECT_EQ(PngSize(first), (std::pair<int, int>{400, 200}));
    Pixel red = PixelAt(first, 60, 60);
    EXPECT_EQ(red.Red, 255);
    EXPECT_EQ(red.Blue, 0);
    // Pixel (300, 150) is point (150, 75), outside the only fill on page 1, so it stays white.
    Pixel white = PixelAt(first, 300, 150);
    EXPECT_EQ(white.Red + white.Green + white.Blue, 3 * 255);
    // Pixel (250, 140) is point (125, 70), inside page 2's fill of 100..150 by 50..90.
    Pixel blue = PixelAt(second, 250, 140);
    EXPECT_EQ(blue.Blue, 255);
    EXPECT_EQ(blue.Red, 0);
}

TEST_F(PageOutputTest, OnlySelectedPagesAreWritten) {
    std::string path = Dir + "/selected.png";
    // Both page files are removed first, so the check that page 1 is absent means something.
    std::remove(PngSink::PageFile(path, 1).c_str());
    std::remove(PngSink::PageFile(path, 2).c_str());
    PageCanvas& canvas = Printer.RenderInto(std::make_unique<PngSink>(path, 72));
    // Pages count from 1. Page 1 is still drawn and counted in PagesFinished, but no file is
    // written for it.
    canvas.SelectPages({2});
    Printer.Fill(0, {0, 0, 10, 10});
    Printer.Eject(20, 20);
    Printer.Fill(255, {0, 0, 10, 10});
    Printer.JobEnde(20, 20);
    Printer.Finish();
    EXPECT_EQ(canvas.PagesFinished(), 2);
    // At 72 dpi a pixel is a point, so (5, 5) lies inside page 2's red fill.
    EXPECT_EQ(PixelAt(PngSink::PageFile(path, 2), 5, 5).Red, 255);
    EXPECT_FALSE(std::ifstream(PngSink::PageFile(path, 1)).good());
}

TEST_F(PageOutputTest, ClippedTextStaysInsideItsBox) {
    std::string path = Dir + "/clip.png";
    Printer.RenderInto(std::make_unique<PngSink>(path, 72));
    int font = Printer.SetFont(PrinterFont{"Liberation Sans", true, false, false, false, 40});
    // Clip box as the library sends it: left, right, bottom, top. Only x 0..20 may be painted.
    Printer.TextClip(font, 0, u"MMMMMMMM", 0, 0, 0, 20, 60, 0);
    Printer.JobEnde(200, 60);
    Printer.Finish();
    std::string page = PngSink::PageFile(path, 1);
    bool inkInside = false, inkOutside = false;
    // Scans every column and every second row. Ink is any pixel with red below 128, and the column
    // at x 20, on the box edge, is counted on neither side.
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 60; y += 2) {
            Pixel p = PixelAt(page, x, y);
            bool ink = p.Red < 128;
            if (x < 20) inkInside = inkInside || ink;
            if (x >= 21) inkOutside = inkOutside || ink;
        }
    }
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkOutside);
}

// Neither picture can be drawn. Each becomes a box and is reported through the notice callback, in
// drawing order.
TEST_F(PageOutputTest, EmfAndBrokenPicturesShowAGreyBoxAndTheHostSaysWhy) {
    std::string path = Dir + "/emf.png";
    Printer.RenderInto(std::make_unique<PngSink>(path, 72));
    Printer.DrawEmf("abc", "\x01\x00\x00\x00", {10, 10, 50, 50});
    Printer.DrawImage("def", "not a picture", {60, 10, 90, 50});
    Printer.JobEnde(100, 60);
    Printer.Finish();
    std::string page = PngSink::PageFile(path, 1);
    // Grey has equal channels; a value between 200 and 250 is light grey, neither white nor black.
    Pixel inside = PixelAt(page, 30, 30);
    EXPECT_EQ(inside.Red, inside.Blue);
    EXPECT_GT(inside.Red, 200);
    EXPECT_LT(inside.Red, 250);
    // Pixel (75, 30) lies in the second box, 60..90 by 10..50, so it is not white either.
    EXPECT_LT(PixelAt(page, 75, 30).Red, 250);
    ASSERT_EQ(Notices.size(), 2u);
    EXPECT_EQ(Notices[0], "EMF picture abc drawn as a grey box: this host cannot render WMF or EMF pictures");
    // Only the prefix is fixed; the decoder's own message follows it.
    EXPECT_EQ(Notices[1].rfind("picture def drawn as a grey box: cannot decode picture: ", 0), 0u);
}

// A file that cannot be opened does not throw: the sink keeps the error, starting with the path,
// for the caller to read after Finish.
TEST_F(PageOutputTest, APdfThatCannotBeWrittenSaysSo) {
    Printer.RenderInto(std::make_unique<PdfSink>("/nonexistent-dir/x.pdf"));
    Printer.Fill(0, {0, 0, 1, 1});
    Printer.JobEnde(10, 10);
    Printer.Finish();
    EXPECT_EQ(Printer.Canvas()->Sink().Error().rfind("cannot write /nonexistent-dir/x.pdf: ", 0), 0u);
}

// Without RenderInto the printer has no canvas. Drawing and page ends are accepted and dropped,
// while DrawNamed still looks the name up and throws for an unknown one.
TEST_F(PageOutputTest, WithoutOutputNothingIsDrawnButNamedPicturesAreStillChecked) {
    Printer.Fill(0, {0, 0, 1, 1});
    Printer.Eject(10, 10);
    EXPECT_EQ(Printer.Canvas(), nullptr);
    EXPECT_THROW(Printer.DrawNamed("$Fehlt", {0, 0, 1, 1}), std::runtime_error);
}

} // namespace
} // namespace brimvale
