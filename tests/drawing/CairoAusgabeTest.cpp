/*
 * Draws into CairoAusgabe surfaces sized in device pixels and reads pixels back as 0xRRGGBB.
 * Helpers find the box of non-white ink or a pixel near a colour. A new surface starts black, so
 * tests call Eject first to whiten it before judging ink. The tests pin down colour byte order,
 * zoom scaling, the minimum pen width, text placement and measuring, the font cache and the shared
 * underline and strike-out lists. They also cover clipping, picture stretching and placeholders,
 * suppression, copying into a GdkPixbuf, and the shared measure output.
 */
#include "drawing/CairoAusgabe.h"

#include "calls/Library.h"
#include "drawing/BildDaten.h"
#include "drawing/OutputModule.h"
#include "drawing/SurfacePixels.h"
#include "host/Errors.h"
#include "objects/ObjectRecordTesting.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace brimvale {
namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

// The pixel as 0xRRGGBB.
uint32_t Pixel(const CairoAusgabe& output, int x, int y) {
    // Goes through the shared helper, so every check reads the surface the same way.
    return testing::SurfacePixel(output.Surface(), x, y);
}

std::vector<uint8_t> Pixels(const CairoAusgabe& output) {
    // cairo requires a flush before direct access to an image surface's data, so pending drawing
    // is in memory when the bytes are copied.
    cairo_surface_t* surface = output.Surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Copies stride times height bytes, row padding included, so two snapshots compare as whole
    // buffers.
    return {data, data + cairo_image_surface_get_stride(surface) * cairo_image_surface_get_height(surface)};
}

struct Box {
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1; // inclusive; Right -1 = nothing
    int Count = 0;
};

// Where pixels differ from white.
Box Inked(const CairoAusgabe& output) {
    // Scans every pixel row by row. Count includes anti-aliased edge pixels, since anything not
    // pure white counts. With no ink, Right stays -1.
    Box box;
    for (int y = 0; y < output.SurfaceHeight(); ++y)
        for (int x = 0; x < output.SurfaceWidth(); ++x)
            if (Pixel(output, x, y) != White) {
                box.Left = std::min(box.Left, x);
                box.Right = std::max(box.Right, x);
                box.Top = std::min(box.Top, y);
                box.Bottom = std::max(box.Bottom, y);
                ++box.Count;
            }
    return box;
}

// Red, green and blue are the high, middle and low bytes of a 0xRRGGBB value.
int Red(uint32_t pixel) {
    return (pixel >> 16) & 255;
}
int Green(uint32_t pixel) {
    return (pixel >> 8) & 255;
}
int Blue(uint32_t pixel) {
    return pixel & 255;
}

// Whether some pixel is (nearly) the given colour: text edges are blended with white.
bool HasPixelOf(const CairoAusgabe& output, uint32_t color) {
    for (int y = 0; y < output.SurfaceHeight(); ++y)
        for (int x = 0; x < output.SurfaceWidth(); ++x) {
            // Allows up to 39 per channel. For example, (230, 20, 25) counts as red 0xFF0000,
            // since 25, 20 and 25 are all under 40.
            const uint32_t p = Pixel(output, x, y);
            if (std::abs(Red(p) - Red(color)) < 40 && std::abs(Green(p) - Green(color)) < 40 &&
                std::abs(Blue(p) - Blue(color)) < 40)
                return true;
        }
    return false;
}

// FontInfo takes name, size, style and colour in that order; style 0 and colour 0 give plain black
// text.
FontInfo Arial(double size, int32_t style = 0, int32_t color = 0) {
    return FontInfo{u"Arial", size, style, color};
}

void DrawText(CairoAusgabe& output, const std::u16string& text, double x, double y, const FontInfo& font) {
    // Passes the clip flag off with four zeros; the clipped-text test passes those four values as
    // the clip rectangle.
    output.Text(false, text, x, y, font, 0, 0, 0, 0);
}

class CairoAusgabeTest : public ::testing::Test {
  protected:
    Library library;
};

TEST_F(CairoAusgabeTest, ASurfaceIsBlackUntilEjectWhitesAllOfItWhateverThePageSize) {
    // At zoom 1 the surface has exactly the page size given, and it stays black until Eject
    // whitens it.
    CairoAusgabe output(595, 842, 1.0);
    EXPECT_EQ(output.SurfaceWidth(), 595);
    EXPECT_EQ(output.SurfaceHeight(), 842);
    EXPECT_EQ(output.Resolution, 72.0);
    EXPECT_EQ(Pixel(output, 300, 400), Black);
    output.Eject(1, 1);
    EXPECT_EQ(Inked(output).Count, 0);
}

TEST_F(CairoAusgabeTest, ColoursAreRedGreenBlueFromTheLowByteUp) {
    CairoAusgabe output(30, 10, 1.0);
    // Value 0x0000FF comes out as pure red, so the low byte is red. Likewise 0x332211 shows as
    // 0x112233, with the high byte 0x7F ignored.
    output.Fill(0x0000FF, 0, 0, 10, 10);
    output.Fill(0x00FF00, 10, 0, 20, 10);
    output.Fill(0x332211 | 0x7F000000, 20, 0, 30, 10); // the high byte is ignored
    EXPECT_EQ(Pixel(output, 5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(output, 15, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(output, 25, 5), 0x112233u);
}

TEST_F(CairoAusgabeTest, DrawingCoordinatesArePointsScaledByTheZoom) {
    CairoAusgabe output(100, 100, 2.0);
    output.Eject(0, 0);
    // At zoom 2 the fill from 10 to 20 points covers pixels 20 to 39 inclusive.
    output.Fill(255, 10, 10, 20, 20);
    const Box box = Inked(output);
    EXPECT_EQ(box.Left, 20);
    EXPECT_EQ(box.Top, 20);
    EXPECT_EQ(box.Right, 39);
    EXPECT_EQ(box.Bottom, 39);
    EXPECT_EQ(Pixel(output, 30, 30), 0xFF0000u);
}

TEST_F(CairoAusgabeTest, LineWidthsBelowOneAreDrawnOneUnitWide) {
    CairoAusgabe output(60, 60, 1.0);
    output.Eject(0, 0);
    // A pen of 1 centred on x = 10.5 covers exactly the pixel column 10; one of 0.2 would only
    // tint it.
    output.Rect(0, 10.5, 10.5, 40.5, 40.5, 0.2);
    EXPECT_EQ(Pixel(output, 10, 25), Black);
    EXPECT_EQ(Pixel(output, 11, 25), White);
    EXPECT_EQ(Pixel(output, 9, 25), White);

    // 2.5 stays 2.5: from 48.75 to 51.25, two whole columns and two quarter-covered ones.
    output.Line(0, 50, 0, 50, 60, 2.5);
    EXPECT_EQ(Pixel(output, 49, 30), Black);
    EXPECT_EQ(Pixel(output, 50, 30), Black);
    EXPECT_NE(Pixel(output, 48, 30), Black);
    EXPECT_NE(Pixel(output, 48, 30), White);
    EXPECT_EQ(Pixel(output, 47, 30), White);
}

TEST_F(CairoAusgabeTest, AfterATextTheColourIsSetAgainEvenWhenItIsTheSame) {
    CairoAusgabe output(200, 60, 1.0);
    output.Eject(0, 0);
    // Colour 255 is red by the byte order above.
    DrawText(output, u"Rot", 0, 0, Arial(20, 0, 255));
    EXPECT_TRUE(HasPixelOf(output, 0xFF0000));
    // The line asks for the same colour 255 as the text and must come out pure red. The black line
    // after it must be pure black.
    output.Line(255, 100, 10.5, 190, 10.5, 1);
    EXPECT_EQ(Pixel(output, 150, 10), 0xFF0000u);
    output.Line(0, 100, 30.5, 190, 30.5, 1);
    EXPECT_EQ(Pixel(output, 150, 30), Black);
}

TEST_F(CairoAusgabeTest, ATextIsDrawnWithTheTopLeftOfItsMeasuredBoxAtThePosition) {
    CairoAusgabe output(300, 100, 1.0);
    output.Eject(0, 0);
    double width = 0, height = 0;
    // The measured width and height bound the ink. The one-pixel slack allows anti-aliasing to
    // spill into the next pixel.
    output.TextAusmessen(u"Zeugnis", width, height, Arial(24));
    DrawText(output, u"Zeugnis", 40, 30, Arial(24));
    const Box box = Inked(output);
    ASSERT_GT(box.Count, 0);
    EXPECT_GE(box.Left, 40);
    EXPECT_GE(box.Top, 30);
    EXPECT_LE(box.Right, 40 + width + 1);
    EXPECT_LE(box.Bottom, 30 + height + 1);
    // The glyphs fill most of the box's width and sit in its upper part (a capital Z starts near
    // the top, nothing goes below the descender line).
    EXPECT_GT(box.Right - box.Left, 0.8 * width);
    EXPECT_LT(box.Top, 30 + height / 3);
}

TEST_F(CairoAusgabeTest, MeasuringGivesTheLogicalExtentsIndependentOfTheZoom) {
    CairoAusgabe plain(10, 10, 1.0);
    CairoAusgabe zoomed(10, 10, 3.0);
    double width = 0, height = 0, zoomedWidth = 0, zoomedHeight = 0, doubleWidth = 0, doubleHeight = 0;
    plain.TextAusmessen(u"Halbjahreszeugnis", width, height, Arial(12));
    zoomed.TextAusmessen(u"Halbjahreszeugnis", zoomedWidth, zoomedHeight, Arial(12));
    plain.TextAusmessen(u"Halbjahreszeugnis", doubleWidth, doubleHeight, Arial(24));
    // The text has 17 characters at 12 points, so these bounds allow an average glyph of 3.6 to
    // 8.4 points. The height must lie between 12 and 16.8.
    EXPECT_GT(width, 12 * 17 * 0.3);
    EXPECT_LT(width, 12 * 17 * 0.7);
    EXPECT_GT(height, 12 * 1.0);
    EXPECT_LT(height, 12 * 1.4);
    // Zoom 3 changes nothing in the measure. Doubling the size doubles the width within 2 percent.
    EXPECT_NEAR(zoomedWidth, width, 0.01);
    EXPECT_NEAR(zoomedHeight, height, 0.01);
    EXPECT_NEAR(doubleWidth, 2 * width, 0.02 * width);

    double boldWidth = 0, boldHeight = 0;
    plain.TextAusmessen(u"Halbjahreszeugnis", boldWidth, boldHeight, Arial(12, StyleBold));
    EXPECT_GT(boldWidth, width);
}

// The font's layout keeps its text between a measure and a draw of the same text; another text,
// measured or drawn, must replace it.
TEST_F(CairoAusgabeTest, MeasuringAndDrawingAlwaysUseTheTextJustPassed) {
    // Measuring "ii", then the long text, then "ii" again must give the first width exactly, so no
    // layout keeps an older text.
    CairoAusgabe output(400, 60, 1.0);
    double shortWidth = 0, longWidth = 0, height = 0, again = 0;
    output.TextAusmessen(u"ii", shortWidth, height, Arial(24));
    output.TextAusmessen(u"WWWWWWWW", longWidth, height, Arial(24));
    output.TextAusmessen(u"ii", again, height, Arial(24));
    EXPECT_GT(longWidth, 4 * shortWidth);
    EXPECT_DOUBLE_EQ(again, shortWidth);

    // Measured short, drawn long: the drawing is the long text.
    output.Eject(0, 0);
    DrawText(output, u"WWWWWWWW", 10, 10, Arial(24));
    const Box drawn = Inked(output);
    EXPECT_GT(drawn.Right - drawn.Left, 0.8 * longWidth);
    // Drawn long, then measured and drawn short: the short text only.
    output.Eject(0, 0);
    output.TextAusmessen(u"ii", again, height, Arial(24));
    DrawText(output, u"ii", 10, 10, Arial(24));
    const Box shortDrawn = Inked(output);
    ASSERT_GT(shortDrawn.Count, 0);
    EXPECT_LE(shortDrawn.Right - shortDrawn.Left, shortWidth + 1);
}

TEST_F(CairoAusgabeTest, OnlyTheEmptinessTestTrimsTheText) {
    CairoAusgabe output(200, 60, 1.0);
    output.Eject(0, 0);
    const std::vector<uint8_t> before = Pixels(output);
    // Blanks, tabs, line breaks and the empty text draw nothing at all, so the raw buffer is byte
    // for byte unchanged.
    DrawText(output, u" \t  \r\n", 0, 0, Arial(20));
    DrawText(output, u"", 0, 0, Arial(20));
    EXPECT_EQ(Pixels(output), before);
    double width = -1, height = -1;
    output.TextAusmessen(u" \t ", width, height, Arial(20));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(output.FontCacheSize(), 0u); // no font was selected for blank texts

    double plainWidth = 0, blankFirstWidth = 0;
    // Once a text is not blank, its leading blank is kept: " A" is measured over 2 points wider
    // and drawn over 2 pixels further right than "A".
    output.TextAusmessen(u"A", plainWidth, height, Arial(20));
    output.TextAusmessen(u" A", blankFirstWidth, height, Arial(20));
    EXPECT_GT(blankFirstWidth, plainWidth + 2);
    DrawText(output, u" A", 0, 0, Arial(20));
    const Box withBlank = Inked(output);
    output.Eject(0, 0);
    DrawText(output, u"A", 0, 0, Arial(20));
    EXPECT_GT(withBlank.Left, Inked(output).Left + 2);
}

TEST_F(CairoAusgabeTest, EachFontIsBuiltOnceAndFoundAgainByExactNameSizeAndStyle) {
    CairoAusgabe output(10, 10, 1.0);
    double w, h;
    output.TextAusmessen(u"a", w, h, Arial(12, StyleBold));
    const CairoFont* bold = output.CurrentFontEntry();
    output.TextAusmessen(u"a", w, h, Arial(12, StyleItalic));
    EXPECT_EQ(output.FontCacheSize(), 2u);
    // Drawing bold again in red finds the cached bold entry, since colour is no part of the key.
    DrawText(output, u"a", 0, 0, Arial(12, StyleBold, 255)); // the colour is no part of the font
    EXPECT_EQ(output.FontCacheSize(), 2u);
    EXPECT_EQ(output.CurrentFontEntry(), bold);

    output.TextAusmessen(u"a", w, h, FontInfo{u"arial", 12, StyleBold, 0});
    output.TextAusmessen(u"a", w, h, Arial(12.5, StyleBold));
    output.TextAusmessen(u"a", w, h, Arial(12, StyleBold | StyleUnderline));
    // Trace: bold and italic make 2. Lower-case "arial", size 12.5 and the added underline each
    // miss, making 5, so the name match is case-sensitive.
    EXPECT_EQ(output.FontCacheSize(), 5u);
    const CairoFont* underlined = output.CurrentFontEntry();
    EXPECT_EQ(underlined->Name, u"Arial");
    EXPECT_EQ(underlined->Size, 12);
    EXPECT_EQ(underlined->Style, StyleBold | StyleUnderline);

    // A size that is not a number gets one entry, not one per text.
    output.TextAusmessen(u"a", w, h, Arial(std::nan("")));
    output.TextAusmessen(u"a", w, h, Arial(std::nan("")));
    // NaN compares unequal to itself, yet a second NaN size must still find the first entry,
    // giving 6 and not 7.
    EXPECT_EQ(output.FontCacheSize(), 6u);
}

TEST_F(CairoAusgabeTest, UnderlineAndStrikeOutUseListsSharedByEveryOutput) {
    SharedTextAttributes& shared = Output().Attributes;
    // Styles without underline or strike-out get no list. The lists live in the shared Output()
    // and are built on first use.
    EXPECT_EQ(shared.ForStyle(0), nullptr);
    EXPECT_EQ(shared.ForStyle(StyleBold | StyleItalic), nullptr);
    EXPECT_EQ(shared.UnderlineOnly, nullptr); // made on first use

    struct Case {
        int32_t Style;
        PangoUnderline Underline;
        bool StrikeOut;
    };
    for (const Case& c : {Case{StyleUnderline, PANGO_UNDERLINE_SINGLE, false},
                          Case{StyleStrikeOut, PANGO_UNDERLINE_NONE, true},
                          Case{StyleUnderline | StyleStrikeOut | StyleBold, PANGO_UNDERLINE_SINGLE, true}}) {
        PangoAttrList* list = shared.ForStyle(c.Style);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(shared.ForStyle(c.Style), list);
        // The iterator starts at the list's first range; each attribute looked up covers the text,
        // and the iterator must be destroyed afterwards.
        PangoAttrIterator* it = pango_attr_list_get_iterator(list);
        auto* underline = reinterpret_cast<PangoAttrInt*>(pango_attr_iterator_get(it, PANGO_ATTR_UNDERLINE));
        auto* strikeOut =
            reinterpret_cast<PangoAttrInt*>(pango_attr_iterator_get(it, PANGO_ATTR_STRIKETHROUGH));
        ASSERT_NE(underline, nullptr);
        ASSERT_NE(strikeOut, nullptr); // also where it is off: explicitly off
        EXPECT_EQ(underline->value, c.Underline) << c.Style;
        EXPECT_EQ(strikeOut->value != 0, c.StrikeOut) << c.Style;
        pango_attr_iterator_destroy(it);
    }

    // Drawn: an underline adds ink below the plain text.
    CairoAusgabe output(100, 40, 1.0);
    output.Eject(0, 0);
    DrawText(output, u"xx", 5, 5, Arial(16));
    const Box plain = Inked(output);
    output.Eject(0, 0);
    DrawText(output, u"xx", 5, 5, Arial(16, StyleUnderline));
    // Drawn at the same place, the underlined text's ink reaches lower than the plain text's.
    EXPECT_GT(Inked(output).Bottom, plain.Bottom);
}

TEST_F(CairoAusgabeTest, AClippedTextPaintsNothingOutsideTheClipAndDropsTheClipAfterwards) {
    CairoAusgabe output(300, 60, 1.0);
    output.Eject(0, 0);
    // The clip rectangle passed here ends at x 60, so the ten wide glyphs are cut there.
    output.Text(true, u"WWWWWWWWWW", 10, 10, Arial(20), 0, 0, 60, 60);
    const Box box = Inked(output);
    ASSERT_GT(box.Count, 0);
    EXPECT_LT(box.Right, 60);
    // The full-surface fill reaching the far corner shows the clip was removed after the text.
    output.Fill(255, 0, 0, 300, 60);
    EXPECT_EQ(Pixel(output, 299, 59), 0xFF0000u);
}

TEST_F(CairoAusgabeTest, SetClipLimitsDrawingUntilResetClip) {
    CairoAusgabe output(100, 100, 2.0);
    output.Eject(0, 0);
    // The clip is given in points and scaled by the zoom, so the fill stops at pixel 49 until
    // ResetClip.
    output.SetClip(0, 0, 25, 25); // 50 x 50 pixels at zoom 2
    output.Fill(0, 0, 0, 50, 50);
    const Box box = Inked(output);
    EXPECT_EQ(box.Right, 49);
    EXPECT_EQ(box.Bottom, 49);
    output.ResetClip();
    output.Fill(255, 0, 0, 50, 50);
    EXPECT_EQ(Pixel(output, 99, 99), 0xFF0000u);
}

// 100 x 50 pixels: the left half red, the right half blue.
std::vector<uint8_t> TwoColourPng() {
    // gdk_pixbuf_fill takes 0xRRGGBBAA, so the whole image is first opaque blue.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 100, 50);
    gdk_pixbuf_fill(pixbuf, 0x0000ffff);
    // The sub-pixbuf shares the parent's pixels, so filling it paints the left 50 columns red in
    // the parent. Dropping the sub-pixbuf does not free them.
    GdkPixbuf* left = gdk_pixbuf_new_subpixbuf(pixbuf, 0, 0, 50, 50);
    gdk_pixbuf_fill(left, 0xff0000ff);
    g_object_unref(left);
    gchar* buffer = nullptr;
    gsize size = 0;
    EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", nullptr, nullptr));
    g_object_unref(pixbuf);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    // The PNG buffer is allocated by gdk-pixbuf and released with g_free once copied.
    g_free(buffer);
    return bytes;
}

TEST_F(CairoAusgabeTest, APictureIsStretchedToTheRectangle) {
    CairoAusgabe output(250, 80, 1.0);
    output.Eject(0, 0);
    BildDaten picture;
    picture.LoadPng(TwoColourPng());
    output.DrawImage(&picture, 10, 10, 210, 60); // twice as wide, as high as the picture
    // The 100 by 50 picture fills exactly x 10 to 209 and y 10 to 59, scaled 2 across and 1 down.
    const Box box = Inked(output);
    EXPECT_EQ(box.Left, 10);
    EXPECT_EQ(box.Top, 10);
    EXPECT_EQ(box.Right, 209);
    EXPECT_EQ(box.Bottom, 59);
    EXPECT_EQ(Pixel(output, 12, 35), 0xFF0000u);
    EXPECT_EQ(Pixel(output, 105, 35), 0xFF0000u); // the picture's x 47.5
    EXPECT_EQ(Pixel(output, 115, 35), 0x0000FFu); // the picture's x 52.5
    EXPECT_EQ(Pixel(output, 207, 35), 0x0000FFu);
}

TEST_F(CairoAusgabeTest, PicturesWithoutARasterFormAndEmptyRectanglesDrawNoImage) {
    CairoAusgabe output(100, 100, 1.0);
    output.Eject(0, 0);
    BildDaten empty, undecodable, picture;
    EXPECT_THROW(undecodable.LoadPng(testing::Bytes("kein Bild")), BrimvaleError);
    picture.LoadPng(TwoColourPng());
    // A null pointer, an empty picture, an undecodable one and rectangles of zero width or height
    // all leave the surface white.
    output.DrawImage(nullptr, 0, 0, 100, 100);
    output.DrawImage(&empty, 0, 0, 100, 100);
    output.DrawImage(&undecodable, 0, 0, 100, 100);
    output.DrawImage(&picture, 10, 10, 10, 90);
    output.DrawImage(&picture, 10, 10, 90, 10);
    EXPECT_EQ(Inked(output).Count, 0);
    // The context is still usable.
    output.DrawImage(&picture, 0, 0, 100, 100);
    EXPECT_EQ(Pixel(output, 10, 50), 0xFF0000u);
}

TEST_F(CairoAusgabeTest, AMetafilePictureShowsAsAGreyBoxWithAFrame) {
    CairoAusgabe output(100, 100, 1.0);
    output.Eject(0, 0);
    BildDaten metafile;
    metafile.LoadEmf(testing::Bytes("EMF data that nothing here renders"));
    output.DrawImage(&metafile, 20, 20, 80, 80);
    // The inside is filled grey 0xEEEEEE, the edge at x 20 is a frame neither grey nor white, and
    // outside stays white.
    EXPECT_EQ(Pixel(output, 50, 50), 0xEEEEEEu);
    EXPECT_NE(Pixel(output, 20, 50), 0xEEEEEEu);
    EXPECT_NE(Pixel(output, 20, 50), White);
    EXPECT_EQ(Pixel(output, 10, 50), White);
}

TEST_F(CairoAusgabeTest, SuppressStopsTheDrawingButNotMeasuringOrEject) {
    CairoAusgabe output(100, 100, 1.0);
    BildDaten picture;
    picture.LoadPng(TwoColourPng());
    output.Suppress = true;
    output.Eject(0, 0);
    DrawText(output, u"Text", 0, 0, Arial(20));
    output.Rect(0, 10, 10, 90, 90, 3);
    output.Line(0, 0, 0, 100, 100, 3);
    output.Fill(0, 0, 0, 100, 100);
    output.DrawImage(&picture, 0, 0, 100, 100);
    // No ink also shows that Eject ran despite Suppress, since the surface starts black. Measuring
    // still gives real sizes.
    EXPECT_EQ(Inked(output).Count, 0);
    double width = 0, height = 0;
    output.TextAusmessen(u"Text", width, height, Arial(20));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

TEST_F(CairoAusgabeTest, CopyToBitmapConvertsThePixelsIntoAnRgbBitmap) {
    CairoAusgabe output(40, 30, 1.0);
    output.Eject(0, 0);
    // In 0xBBGGRR order the bitmap bytes are AA, 66, 33 for red, green and blue.
    output.Fill(0x3366AA, 0, 0, 20, 30); // red AA, green 66, blue 33

    GdkPixbuf* bitmap = nullptr;
    output.CopyToBitmap(bitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(bitmap), 40);
    EXPECT_EQ(gdk_pixbuf_get_height(bitmap), 30);
    EXPECT_FALSE(gdk_pixbuf_get_has_alpha(bitmap));
    const guchar* pixels = gdk_pixbuf_get_pixels(bitmap);
    const int stride = gdk_pixbuf_get_rowstride(bitmap);
    // Rows use the rowstride, which may be padded, and pixels are 3 bytes without alpha. This
    // reads row 29 (the last) at x 5, inside the fill, and at x 39, still white.
    const guchar* left = pixels + 29 * stride + 3 * 5;
    const guchar* right = pixels + 29 * stride + 3 * 39;
    EXPECT_EQ(std::vector<int>(left, left + 3), (std::vector<int>{0xAA, 0x66, 0x33}));
    EXPECT_EQ(std::vector<int>(right, right + 3), (std::vector<int>{255, 255, 255}));

    // A matching bitmap is filled in place; one of another size or format is replaced.
    GdkPixbuf* same = bitmap;
    output.Fill(0, 0, 0, 40, 30);
    // A bitmap of the same size and format comes back as the same pointer, refilled with the now
    // black pixels.
    output.CopyToBitmap(bitmap);
    EXPECT_EQ(bitmap, same);
    EXPECT_EQ(gdk_pixbuf_get_pixels(bitmap)[0], 0);
    g_object_unref(bitmap);

    // One candidate differs by width and one by an alpha channel. Each comes back as a 40 by 30
    // bitmap without alpha.
    for (GdkPixbuf* other : {gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 41, 30),
                             gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 40, 30)}) {
        GdkPixbuf* replaced = other;
        output.CopyToBitmap(replaced);
        EXPECT_EQ(gdk_pixbuf_get_width(replaced), 40);
        EXPECT_FALSE(gdk_pixbuf_get_has_alpha(replaced));
        g_object_unref(replaced);
    }
}

TEST_F(CairoAusgabeTest, CopyToBitmapRefusesASurfaceCairoCouldNotMake) {
    // cairo image surfaces are limited to 32767 pixels per side. The fill does nothing, and
    // CopyToBitmap throws this message and leaves the pointer null.
    CairoAusgabe output(40000, 10, 1.0); // beyond cairo's largest image
    output.Fill(0, 0, 0, 10, 10);        // draws nothing, harmlessly
    GdkPixbuf* bitmap = nullptr;
    try {
        output.CopyToBitmap(bitmap);
        ADD_FAILURE() << "no error";
    } catch (const BrimvaleError& error) {
        EXPECT_EQ(error.Message(), "Image Surface required");
    }
    EXPECT_EQ(bitmap, nullptr);
}

TEST_F(CairoAusgabeTest, TheMeasureOutputIsASmallCairoOutputAtZoomOne) {
    // MeasureOutput is a CairoAusgabe of 100 by 100 pixels at zoom 1, used only for measuring
    // text.
    auto* measure = dynamic_cast<CairoAusgabe*>(&MeasureOutput());
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->SurfaceWidth(), 100);
    EXPECT_EQ(measure->SurfaceHeight(), 100);
    EXPECT_EQ(measure->Zoom, 1.0);
    double width = 0, height = 0;
    MeasureOutput().TextAusmessen(u"Schülerin", width, height, Arial(11));
    EXPECT_GT(width, 30);
    EXPECT_GT(height, 11);
}

} // namespace
} // namespace brimvale
