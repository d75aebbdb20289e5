// The printer class of the host program as the library reaches it: methods found through the
// bridge, called with their C signatures, each call one trace line.
#include "HostPrinter.h"
#include "PrinterBridge.h"
#include "TextCodec.h"
#include "Trace.h"

#include <monocall_host.h>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using SetFontFn = McObject* (*)(McObject*, bool, bool, bool, bool, double, McObject**);
using TextAusmessenFn = void (*)(McObject*, McObject*, double*, double*, McObject**);
using TextFn = void (*)(McObject*, int32_t, McObject*, double, double, McObject**);
using TextClipFn = void (*)(McObject*, int32_t, McObject*, double, double, double, double, double, double,
                            McObject**);
using RectFn = void (*)(int32_t, double, double, double, double, double, McObject**);
using FillFn = void (*)(int32_t, double, double, double, double, McObject**);
using DrawImageFn = void (*)(McObject*, McObject*, double, double, double, double, McObject**);
using DrawNamedFn = void (*)(McObject*, double, double, double, double, McObject**);
using PageFn = void (*)(double, double, McObject**);
using ConvertFn = McObject* (*)(McObject*, McObject**);
using NamedSizeFn = int32_t (*)(McObject*, McObject**);
using HyphenateFn = McObject* (*)(McObject*, McObject**);

// Looks the method up by the bridge's class prefix plus its name and casts it to the given
// function type. The caller must name the type whose C signature matches that method.
template <class Function> Function Method(const char* name) {
    return reinterpret_cast<Function>(
        GetMonoMethod((std::string(PrinterBridge::ClassPrefix) + name).c_str()));
}

// A managed string made from UTF-8 text, as the library would pass it.
McObject* Str(const std::string& utf8) {
    return mch_string_utf8(utf8.c_str());
}

// A managed string read back as UTF-8 by way of UTF-16.
std::string Utf8(McObject* string) {
    return TextCodec::Utf16ToUtf8(TextCodec::StringOf(string));
}

// Splits text at newlines; a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A JPEG of the given size filled with one colour, so only its size and format matter to the
// tests.
std::string Jpeg(int width, int height) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0x3366ccff);
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, nullptr);
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

// SetUp sends the trace to standard output and starts capturing it. Traced() ends that capture, so
// every test calls it once, even when it ignores the lines. TearDown sends the trace back to the
// log and releases the managed objects.
class PrinterBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Trace::SetTarget(Trace::Target::Script);
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override {
        Trace::SetTarget(Trace::Target::Log);
        mch_release_all();
    }
    std::vector<std::string> Traced() { return Lines(::testing::internal::GetCapturedStdout()); }

    // A font that is neither italic, underlined nor struck out; any exception fails the test.
    McObject* Font(const char* name, bool bold, double size) {
        McObject* exception = nullptr;
        McObject* handle = Method<SetFontFn>("SetFont")(Str(name), bold, 0, 0, 0, size, &exception);
        EXPECT_EQ(exception, nullptr);
        return handle;
    }

    HostPrinter Printer;
    // Declared after Printer because members are built in declaration order, so the printer exists
    // before the bridge takes it.
    PrinterBridge Bridge{Printer};
};

TEST_F(PrinterBridgeTest, EveryMethodOfThePrinterClassIsFound) {
    // Called first only to end the stdout capture; the lookups below are not checked against the
    // trace.
    Traced();
    // Every method the library looks up, in its three groups: the base group, level 1, level 2.
    const std::vector<std::string> looked_up = {
        "TextAusmessen", "SetFont",   "Line",       "Rect",        "Fill",       "Text",
        "TextClip",      "Eject",     "JobEnde",    "DrawImage",   "DrawEMF",    "GetBitmap",
        "ConvertToPNG",  "DrawNamed", "NamedToPNG", "NamedHeight", "NamedWidth", "Hyphenate"};
    for (const std::string& name : looked_up)
        EXPECT_NE(GetMonoMethod(("VuzedIruzid.MetaFileDrucker:" + name).c_str()), nullptr) << name;
    // Lookup is case-sensitive, and a name the library never asks for is not found.
    EXPECT_EQ(GetMonoMethod("VuzedIruzid.MetaFileDrucker:textausmessen"), nullptr);
    EXPECT_EQ(GetMonoMethod("VuzedIruzid.MetaFileDrucker:Print"), nullptr);
}

// Font handles are numbered F1, F2 and F3 in the order new fonts appear. Every number is traced
// with two decimals, so 56.692 gives 56.69 and Line's width of 0.004 gives 0.00, and quotes inside
// a string are escaped with a backslash.
TEST_F(PrinterBridgeTest, TracesFontsTextsAndShapesInTheLibrarysArgumentOrder) {
    McObject* exception = nullptr;
    McObject* bold = Method<SetFontFn>("SetFont")(Str("Arial"), 1, 1, 0, 0, 12.0, &exception);
    Method<TextFn>("Text")(bold, 255, Str("Max"), 56.692, 85.039, &exception);
    McObject* plain = Font("Arial", false, 10.0);
    McObject* boldAgain = Font("Arial", true, 12.0); // same font as bold but not italic: a new one
    Method<TextClipFn>("TextClip")(plain, 0, Str("Zeile \"1\""), 1, 2, 10, 110, 40, 20, &exception);
    Method<RectFn>("Rect")(16777215, 1.5, 2.5, 3.5, 4.5, 0.57, &exception);
    // Line is called with Rect's signature: colour, four coordinates, then width.
    Method<RectFn>("Line")(0, 0, 0, 100, 0.004, 1, &exception);
    Method<FillFn>("Fill")(14540253, 1, 2, 3, 4, &exception);
    Method<PageFn>("Eject")(595.2756, 841.8898, &exception);
    Method<PageFn>("JobEnde")(595.2756, 841.8898, &exception);
    // One check covers all the calls, since any failure would have set the exception.
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(Utf8(bold), "F1");
    EXPECT_EQ(Utf8(plain), "F2");
    EXPECT_EQ(Utf8(boldAgain), "F3");
    EXPECT_EQ(Traced(), (std::vector<std::string>{
                            "printer SetFont \"Arial\" 1 1 0 0 12.00 -> F1",
                            "printer Text F1 255 \"Max\" 56.69 85.04",
                            "printer SetFont \"Arial\" 0 0 0 0 10.00 -> F2",
                            "printer SetFont \"Arial\" 1 0 0 0 12.00 -> F3",
                            "printer TextClip F2 0 \"Zeile \\\"1\\\"\" 1.00 2.00 10.00 110.00 40.00 20.00",
                            "printer Rect 16777215 1.50 2.50 3.50 4.50 0.57",
                            "printer Line 0 0.00 0.00 100.00 0.00 1.00",
                            "printer Fill 14540253 1.00 2.00 3.00 4.00",
                            "printer Eject 595.28 841.89",
                            "printer JobEnde 595.28 841.89",
                        }));
}

// Asking for a font that is already known returns its handle and makes no new one.
TEST_F(PrinterBridgeTest, TheSameFontKeepsItsHandle) {
    McObject* first = Font("Arial", false, 12.0);
    McObject* second = Font("Arial", false, 12.0);
    Traced();
    EXPECT_EQ(Utf8(first), "F1");
    EXPECT_EQ(Utf8(second), "F1");
}

// Fixed metrics take width as 0.5 times the size for each UTF-16 unit and height as 1.2 times the
// size: 7 units times 12 times 0.5 gives 42, and 1.2 times 12 gives 14.4.
TEST_F(PrinterBridgeTest, FixedMetricsCountUtf16Units) {
    McObject* font = Font("Arial", false, 12.0);
    double width = -1, height = -1;
    McObject* exception = nullptr;
    // "Übung" has five units; the musical symbol after it is a surrogate pair, two more.
    Method<TextAusmessenFn>("TextAusmessen")(font,
                                             Str("\xC3\x9C"
                                                 "bung\xF0\x9D\x84\x9E"),
                                             &width, &height, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_DOUBLE_EQ(width, 0.5 * 12 * 7);
    EXPECT_DOUBLE_EQ(height, 1.2 * 12);
    // lines[0] is the SetFont call made by Font.
    std::vector<std::string> lines = Traced();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "printer TextAusmessen F1 \"\xC3\x9C"
                        "bung\xF0\x9D\x84\x9E\" -> 42.00 14.40");
}

// Pango metrics lay the text out with the real font, so the widths of the glyphs decide.
TEST_F(PrinterBridgeTest, PangoMetricsMeasureTheRealFont) {
    Printer.SetMetrics(HostPrinter::Metrics::Pango);
    McObject* font = Font("Liberation Sans", false, 12.0);
    double narrow = 0, wide = 0, height = 0;
    McObject* exception = nullptr;
    Method<TextAusmessenFn>("TextAusmessen")(font, Str("iiii"), &narrow, &height, &exception);
    Method<TextAusmessenFn>("TextAusmessen")(font, Str("MMMM"), &wide, &height, &exception);
    Traced();
    EXPECT_EQ(exception, nullptr);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, 2 * narrow);
    // Liberation Sans "M" is 0.833 em wide.
    EXPECT_NEAR(wide, 4 * 0.833 * 12, 0.5);
    EXPECT_GT(height, 12);
    EXPECT_LT(height, 16);
}

// Raise makes the named method fail with the given text each time it is called. The call is still
// traced with its arguments, and "!!" and the quoted message take the place of a result. Unraise
// restores normal calls.
TEST_F(PrinterBridgeTest, RaisedMethodsFailWithTheScriptsMessageUntilSwitchedOff) {
    Bridge.Raise("Rect", "Drucker \"offline\"");
    McObject* exception = nullptr;
    Method<RectFn>("Rect")(0, 1, 2, 3, 4, 1, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(Utf8(GetExceptionString(exception)), "Drucker \"offline\"");
    Bridge.Unraise("Rect");
    exception = nullptr;
    Method<RectFn>("Rect")(0, 1, 2, 3, 4, 1, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(Traced(), (std::vector<std::string>{
                            "printer Rect 0 1.00 2.00 3.00 4.00 1.00 !! \"Drucker \\\"offline\\\"\"",
                            "printer Rect 0 1.00 2.00 3.00 4.00 1.00",
                        }));
}

// When it is raised, a method that returns a handle returns null along with the exception.
TEST_F(PrinterBridgeTest, ARaisedMethodWithAResultReturnsNoHandle) {
    Bridge.Raise("SetFont", "keine Schrift");
    McObject* exception = nullptr;
    McObject* handle = Method<SetFontFn>("SetFont")(Str("Arial"), 0, 0, 0, 0, 12.0, &exception);
    EXPECT_EQ(handle, nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(Traced(), (std::vector<std::string>{
                            "printer SetFont \"Arial\" 0 0 0 0 12.00 !! \"keine Schrift\"",
                        }));
}

// A handle that is not of the form F and a number gives "invalid font handle"; F7, which no font
// was given, gives the message with the number 7. The second call overwrites the exception from
// the first.
TEST_F(PrinterBridgeTest, AForeignFontHandleIsAHostException) {
    McObject* exception = nullptr;
    Method<TextFn>("Text")(Str("Arial"), 0, Str("x"), 1, 2, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(Utf8(GetExceptionString(exception)), "invalid font handle");
    Method<TextFn>("Text")(Str("F7"), 0, Str("x"), 1, 2, &exception);
    EXPECT_EQ(Utf8(GetExceptionString(exception)), "invalid font handle 7");
    Traced();
}

// Lack answers true for a method the library looks up and false for any other name. The lacking
// method can no longer be found, while the others still are.
TEST_F(PrinterBridgeTest, ALackingMethodIsNotFound) {
    EXPECT_TRUE(Bridge.Lack("DrawNamed"));
    EXPECT_FALSE(Bridge.Lack("Print"));
    EXPECT_EQ(GetMonoMethod("VuzedIruzid.MetaFileDrucker:DrawNamed"), nullptr);
    EXPECT_NE(GetMonoMethod("VuzedIruzid.MetaFileDrucker:NamedToPNG"), nullptr);
    Traced();
}

// The result must begin with the PNG signature, and the trace gives the byte counts of input and
// output.
TEST_F(PrinterBridgeTest, ConvertsJpegToPng) {
    std::string jpeg = Jpeg(30, 20);
    McObject* exception = nullptr;
    McObject* png = Method<ConvertFn>("ConvertToPNG")(
        mch_byte_array(reinterpret_cast<const uint8_t*>(jpeg.data()), static_cast<int32_t>(jpeg.size())),
        &exception);
    ASSERT_EQ(exception, nullptr);
    ASSERT_NE(png, nullptr);
    std::string bytes(reinterpret_cast<const char*>(GetMonoArrayBytes(png)), GetMonoArrayLen(png));
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::vector<std::string> lines = Traced();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "printer ConvertToPNG bytes " + std::to_string(jpeg.size()) + " -> bytes " +
                            std::to_string(bytes.size()));
}

// Bytes that cannot be decoded give the decoder's message after a fixed prefix; a null array gives
// its own message. lines[0] is the first call's trace.
TEST_F(PrinterBridgeTest, ConvertingBytesThatAreNoPictureIsAHostException) {
    McObject* exception = nullptr;
    McObject* png = Method<ConvertFn>("ConvertToPNG")(
        mch_byte_array(reinterpret_cast<const uint8_t*>("xyz"), 3), &exception);
    EXPECT_EQ(png, nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(Utf8(GetExceptionString(exception)).rfind("cannot decode picture: ", 0), 0u);
    Method<ConvertFn>("ConvertToPNG")(nullptr, &exception);
    EXPECT_EQ(Utf8(GetExceptionString(exception)), "the picture has no data");
    std::vector<std::string> lines = Traced();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "printer ConvertToPNG null !! \"the picture has no data\"");
}

// A named picture is registered with its file. Width and height are its size in pixels, and an
// unknown name returns 0 with an exception. lines[2], the NamedToPNG call, is not checked.
TEST_F(PrinterBridgeTest, NamedPicturesAnswerTheirSizeAndPng) {
    std::string path = ::testing::TempDir() + "/named-logo.jpg";
    std::string jpeg = Jpeg(40, 25);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(jpeg.data(), 1, jpeg.size(), file);
    std::fclose(file);
    Printer.Named().Add("$Logo", path);

    McObject* exception = nullptr;
    EXPECT_EQ(Method<NamedSizeFn>("NamedWidth")(Str("$Logo"), &exception), 40);
    EXPECT_EQ(Method<NamedSizeFn>("NamedHeight")(Str("$Logo"), &exception), 25);
    EXPECT_EQ(exception, nullptr);
    McObject* png = Method<ConvertFn>("NamedToPNG")(Str("$Logo"), &exception);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(Method<NamedSizeFn>("NamedWidth")(Str("$Wappen"), &exception), 0);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(Utf8(GetExceptionString(exception)), "unknown picture $Wappen");
    std::vector<std::string> lines = Traced();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "printer NamedWidth \"$Logo\" -> 40");
    EXPECT_EQ(lines[1], "printer NamedHeight \"$Logo\" -> 25");
    EXPECT_EQ(lines[3], "printer NamedWidth \"$Wappen\" !! \"unknown picture $Wappen\"");
}

// With a folder set, "$Wappen" is found as Wappen.jpg in that folder, while "$../Wappen", which
// climbs out of it, fails.
TEST_F(PrinterBridgeTest, NamedPicturesComeFromAFolderToo) {
    std::string folder = ::testing::TempDir();
    std::string jpeg = Jpeg(7, 9);
    FILE* file = std::fopen((folder + "/Wappen.jpg").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(jpeg.data(), 1, jpeg.size(), file);
    std::fclose(file);
    Printer.Named().SetFolder(folder);
    McObject* exception = nullptr;
    EXPECT_EQ(Method<NamedSizeFn>("NamedHeight")(Str("$Wappen"), &exception), 9);
    EXPECT_EQ(exception, nullptr);
    Method<NamedSizeFn>("NamedHeight")(Str("$../Wappen"), &exception);
    EXPECT_NE(exception, nullptr);
    Traced();
}

// One test for all words: loading the German patterns takes seconds.
TEST_F(PrinterBridgeTest, HyphenationAnswersTheUnitsBeforeEachBreak) {
    struct Case {
        const char* Word;
        const char* List;
    };
    const Case cases[] = {
        {"Zeugnis", "4"},
        {"Halbjahreszeugnis", "4,7,10,14"},
        {"Mathematik", "2,5,7"},
        {"ZEUGNIS", "4"},
        // Punctuation and the blank after a word take no part, but positions count from the
        // word's start.
        {"Zeugnis, ", "4"},
        {"\xE2\x80\x9EZeugnis\xE2\x80\x9C", "5"},
        {"ab", ""},
        {"", ""},
        // No German pattern has Cyrillic letters.
        {"\xD0\xBC\xD0\xB0\xD1\x82\xD0\xB5\xD0\xBC", ""},
    };
    std::vector<std::string> answers;
    bool failed = false;
    for (const Case& test : cases) {
        McObject* exception = nullptr;
        McObject* list = Method<HyphenateFn>("Hyphenate")(Str(test.Word), &exception);
        failed = failed || exception != nullptr;
        answers.push_back(list ? Utf8(list) : "(null)");
    }
    std::vector<std::string> lines = Traced();
    EXPECT_FALSE(failed);
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(answers[k], cases[k].List) << cases[k].Word;
    // lines[0] is the trace of "Zeugnis", so the second word is lines[1].
    EXPECT_EQ(lines[1], "printer Hyphenate \"Halbjahreszeugnis\" -> \"4,7,10,14\"");
}

// A canned answer set for a word is returned in place of the patterns' answer and traced like any
// other.
TEST_F(PrinterBridgeTest, ACannedHyphenationWins) {
    Printer.SetHyphenation(u"Zeugnis", u"1,2");
    McObject* exception = nullptr;
    McObject* list = Method<HyphenateFn>("Hyphenate")(Str("Zeugnis"), &exception);
    EXPECT_EQ(Utf8(list), "1,2");
    EXPECT_EQ(Traced(), (std::vector<std::string>{"printer Hyphenate \"Zeugnis\" -> \"1,2\""}));
}

// Building the hyphenator does not fail; the missing pattern file surfaces as a runtime_error at
// the first Hyphenate.
TEST_F(PrinterBridgeTest, AMissingPatternFileIsAHostException) {
    GermanHyphenator hyphenator("/nonexistent/hyph.dic");
    EXPECT_THROW(hyphenator.Hyphenate(u"Zeugnis"), std::runtime_error);
    Traced();
}

} // namespace
} // namespace brimvale
