/*
 * Tests MPAusgabe, the drawing output that forwards text, lines, rectangles, fills, pictures,
 * pages and jobs to the host's printer class. Each test builds a Library, a FakeHost and a
 * FakePrinter, then drives MPAusgabe or the free services. It compares the printer's recorded call
 * lines and the host log. The log shows when method groups are looked up: the base group once, the
 * higher groups by Host().HostLevel at the next host call. Tests that remove a method call Lack
 * before the output is made, because that lookup logs it.
 */
#include "drawing/MPAusgabe.h"

#include "calls/Library.h"
#include "drawing/BildDaten.h"
#include "drawing/FakePrinter.h"
#include "drawing/OutputModule.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brimvale {
namespace {

using testing::EncodedPicture;

// A braced list cannot be passed whole into EXPECT_EQ, whose macro would split it at the commas.
// This turns it into a vector comparable with printer.Calls.
std::vector<std::string> Calls(std::initializer_list<std::string> calls) {
    return calls;
}

class MPAusgabeTest : public ::testing::Test {
  protected:
    // Counts lines equal to the text in full, so the base message does not count the "- Level=1"
    // and "- Level=2" lines that begin with it.
    size_t LogCount(const std::string& line) const {
        return std::count(host.Log.begin(), host.Log.end(), line);
    }
    // Passes only when the operation throws a BrimvaleError with exactly this message. No throw
    // adds a failure, and other exception types are not caught here.
    void ExpectHostError(const std::function<void()>& operation, const std::string& message) {
        try {
            operation();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const BrimvaleError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }

    // Members are built in declaration order, so the printer's methods are installed before the
    // test body makes any MPAusgabe. The printer is destroyed first.
    Library library;
    testing::FakeHost host;
    testing::FakePrinter printer;
};

// The fields in order are face, size, style flags and colour.
FontInfo Arial(double size, int32_t style, int32_t color) {
    return FontInfo{u"Arial", size, style, color};
}

// Two outputs and one host call log the base group once. At host level 0, no higher group is
// looked up.
TEST_F(MPAusgabeTest, ConstructionLooksUpTheBaseGroupOnceAndNothingOfTheHigherLevelsAtLevelZero) {
    MPAusgabe first;
    MPAusgabe second;
    second.Line(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden"), 1u);
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden - Level=1"), 0u);
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden - Level=2"), 0u);
    EXPECT_EQ(first.Zoom, 1.0);
    EXPECT_EQ(first.Resolution, 72.0);
}

TEST_F(MPAusgabeTest, TextSendsTheFontThenTheTextWithItsArgumentsInOrder) {
    MPAusgabe output;
    // Bold and italic appear as "1 1 0 0" in SetFont. The second text's font is F2 because the
    // fake numbers each SetFont.
    output.Text(false, u"Max", 56.69, 85.04, Arial(12, StyleBold | StyleItalic, 255), 1, 2, 3, 4);
    // The colour 0x102030 reaches the host as the integer 1056816. An empty text is still sent, as
    // "".
    output.Text(false, u"", 1, 2, Arial(9.5, StyleUnderline | StyleStrikeOut, 0x102030), 0, 0, 0, 0);
    EXPECT_EQ(printer.Calls, Calls({"SetFont \"Arial\" 1 1 0 0 12.00", "Text F1 255 \"Max\" 56.69 85.04",
                                    "SetFont \"Arial\" 0 0 1 1 9.50", "Text F2 1056816 \"\" 1.00 2.00"}));
}

TEST_F(MPAusgabeTest, ClippedTextSendsTheClipAsLeftRightBottomTop) {
    MPAusgabe output;
    // The four trailing arguments 10, 20, 110, 40 arrive as left 10, right 110, bottom 40, top 20:
    // the first, third, fourth and second.
    output.Text(true, u"Zeugnis", 5, 6, Arial(10, 0, 0), 10, 20, 110, 40);
    EXPECT_EQ(printer.Calls, Calls({"SetFont \"Arial\" 0 0 0 0 10.00",
                                    "TextClip F1 0 \"Zeugnis\" 5.00 6.00 10.00 110.00 40.00 20.00"}));
}

TEST_F(MPAusgabeTest, TextAusmessenAnswersWhatTheHostMeasured) {
    MPAusgabe output;
    output.Suppress = true; // measuring goes on while drawing is suppressed
    double width = -1, height = -1;
    // The fake measures 0.5 x size x UTF-16 units and 1.2 x size. "Größe" has 5 units, so 0.5 x 10
    // x 5 = 25 and 1.2 x 10 = 12.
    output.TextAusmessen(u"Größe", width, height, Arial(10, 0, 0));
    EXPECT_DOUBLE_EQ(width, 25.0);
    EXPECT_DOUBLE_EQ(height, 12.0);
    EXPECT_EQ(printer.Calls, Calls({"SetFont \"Arial\" 0 0 0 0 10.00", "TextAusmessen F1 \"Größe\""}));
}

TEST_F(MPAusgabeTest, LinesRectanglesFillsAndPagesPassTheirArgumentsUnchanged) {
    MPAusgabe output;
    output.Rect(255, 1, 2, 3, 4, 0.2);
    output.Line(65280, 10.5, 20.25, 30, 40, 2.5);
    // Negative and large coordinates pass unchanged; the fake writes each with two decimals.
    output.Fill(16777215, -1, -2, 16000, 3);
    output.Eject(595.28, 841.89);
    output.JobEnde(595.28, 841.89);
    EXPECT_EQ(
        printer.Calls,
        Calls({"Rect 255 1.00 2.00 3.00 4.00 0.20", "Line 65280 10.50 20.25 30.00 40.00 2.50",
               "Fill 16777215 -1.00 -2.00 16000.00 3.00", "Eject 595.28 841.89", "JobEnde 595.28 841.89"}));
}

TEST_F(MPAusgabeTest, SuppressStopsTheDrawingCallsButNotPagesAndJobs) {
    MPAusgabe output;
    BildDaten picture;
    picture.LoadPng(EncodedPicture(2, 2, "png"));
    // Suppress is set after the picture loads. With it set, not even SetFont goes out for the text
    // calls.
    output.Suppress = true;
    output.Text(false, u"x", 0, 0, Arial(10, 0, 0), 0, 0, 0, 0);
    output.Text(true, u"x", 0, 0, Arial(10, 0, 0), 0, 0, 0, 0);
    output.Rect(0, 0, 0, 1, 1, 1);
    output.Line(0, 0, 0, 1, 1, 1);
    output.Fill(0, 0, 0, 1, 1);
    output.DrawImage(&picture, 0, 0, 1, 1);
    EXPECT_TRUE(printer.Calls.empty());
    output.Eject(10, 20);
    output.JobEnde(10, 20);
    EXPECT_EQ(printer.Calls, Calls({"Eject 10.00 20.00", "JobEnde 10.00 20.00"}));
}

TEST_F(MPAusgabeTest, PicturesGoToTheMethodOfTheirKindWithKeyAndBytes) {
    // Level 1 lets a "$" name reach DrawNamed; the next test shows level 0 treating it as a file
    // name.
    Host().HostLevel = 1;
    MPAusgabe output;
    const std::vector<uint8_t> png = EncodedPicture(3, 2, "png");
    const std::vector<uint8_t> jpeg = EncodedPicture(3, 2, "jpeg");
    BildDaten pngPicture, jpegPicture, emfPicture, namedPicture, emptyPicture;
    pngPicture.LoadPng(png);
    jpegPicture.LoadJpeg(jpeg);
    emfPicture.LoadEmf(testing::Bytes("message digest"));
    namedPicture.LoadFromFile("$Siegel");

    // LastBytes is checked after each draw because each byte-passing call overwrites it.
    output.DrawImage(&emfPicture, 1, 2, 3, 4);
    EXPECT_EQ(printer.LastBytes, testing::Bytes("message digest"));
    output.DrawImage(&jpegPicture, 1, 2, 3, 4);
    EXPECT_EQ(printer.LastBytes, jpeg);
    output.DrawImage(&pngPicture, 1, 2, 3, 4);
    EXPECT_EQ(printer.LastBytes, png);
    output.DrawImage(&namedPicture, 5, 6, 7, 8);
    // An empty picture and a null pointer both give DrawImage with an empty key and null bytes.
    output.DrawImage(&emptyPicture, 1, 2, 3, 4);
    output.DrawImage(nullptr, 1, 2, 3, 4);

    const std::string size = [](size_t n) { return std::to_string(n); }(png.size());
    // EMF goes to DrawEMF with 14 bytes, the length of "message digest". JPEG and PNG both go to
    // DrawImage keyed by HashKey. The named picture goes to DrawNamed with no bytes.
    EXPECT_EQ(
        printer.Calls,
        Calls({"DrawEMF \"f96b697d7cb7938d525a2f31aaf161d0\" bytes 14 1.00 2.00 3.00 4.00",
               "DrawImage \"" + jpegPicture.HashKey() + "\" bytes " + std::to_string(jpeg.size()) +
                   " 1.00 2.00 3.00 4.00",
               "DrawImage \"" + pngPicture.HashKey() + "\" bytes " + size + " 1.00 2.00 3.00 4.00",
               "DrawNamed \"$Siegel\" 5.00 6.00 7.00 8.00", "DrawImage \"\" null 1.00 2.00 3.00 4.00"}));
    // The key has 32 characters and differs between the two encodings of the same size.
    EXPECT_EQ(jpegPicture.HashKey().size(), 32u);
    EXPECT_NE(jpegPicture.HashKey(), pngPicture.HashKey());
}

TEST_F(MPAusgabeTest, AtLevelZeroADollarNameIsAFileNameAndDrawNamedIsNeverLookedUp) {
    MPAusgabe output;
    BildDaten picture;
    picture.LoadFromFile("$Siegel");
    // It draws like the empty picture above: DrawImage with an empty key and null bytes.
    output.DrawImage(&picture, 1, 2, 3, 4);
    EXPECT_EQ(printer.Calls, Calls({"DrawImage \"\" null 1.00 2.00 3.00 4.00"}));
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden - Level=1"), 0u);
}

TEST_F(MPAusgabeTest, RaisingTheHostLevelLoadsEachHigherGroupOnceAtTheNextHostCall) {
    {
        // A complete job at level 0 runs in its own scope, so that output is gone before the level
        // changes.
        MPAusgabe job;
        job.Eject(1, 1);
        job.JobEnde(1, 1);
    }
    // Raising the level alone looks nothing up, as the next check confirms.
    Host().HostLevel = 2;
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden - Level=1"), 0u);
    MPAusgabe next;
    // Fill and Hyphenate are the first host calls after the change; they load level 1 and then
    // level 2, once each. The base group stays at one lookup across both outputs.
    next.Fill(0, 0, 0, 1, 1);
    EXPECT_EQ(Hyphenate(u"Zeugnis"), u"Zeugnis");
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden"), 1u);
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden - Level=1"), 1u);
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden - Level=2"), 1u);
    // The groups in order: the level-1 group before the level-2 group.
    const auto level1 =
        std::find(host.Log.begin(), host.Log.end(), "Brimvale: MP - Procedurpointer laden - Level=1");
    const auto level2 =
        std::find(host.Log.begin(), host.Log.end(), "Brimvale: MP - Procedurpointer laden - Level=2");
    EXPECT_LT(level1, level2);
}

TEST_F(MPAusgabeTest, AHostExceptionBecomesAnErrorWithExactlyTheHostsText) {
    MPAusgabe output;
    // The text, with its non-ASCII dash, must come back unaltered.
    printer.Raise("Rect", "Drucker nicht bereit: Schacht 2 – Papier fehlt");
    ExpectHostError([&] { output.Rect(0, 1, 2, 3, 4, 1); }, "Drucker nicht bereit: Schacht 2 – Papier fehlt");
    try {
        output.Rect(0, 1, 2, 3, 4, 1);
    } catch (const BrimvaleError& error) {
        EXPECT_EQ(error.ClassName(), "EHostException");
    }
    // Nothing is retried.
    EXPECT_EQ(printer.Count("Rect"), 2u);
}

TEST_F(MPAusgabeTest, AnExceptionInSetFontStopsTheTextBeforeItsHostCall) {
    MPAusgabe output;
    printer.Raise("SetFont", "Schrift fehlt");
    ExpectHostError([&] { output.Text(false, u"a", 0, 0, Arial(10, 0, 0), 0, 0, 0, 0); }, "Schrift fehlt");
    ExpectHostError(
        [&] {
            double w, h;
            output.TextAusmessen(u"a", w, h, Arial(10, 0, 0));
        },
        "Schrift fehlt");
    // Only the two SetFont lines appear: a failed SetFont stops Text and TextAusmessen from being
    // sent.
    EXPECT_EQ(printer.Calls, Calls({"SetFont \"Arial\" 0 0 0 0 10.00", "SetFont \"Arial\" 0 0 0 0 10.00"}));
}

TEST_F(MPAusgabeTest, AMethodTheHostLacksIsRefusedWithAnErrorNamingIt) {
    // Lack comes before construction because the lookup happens then and logs the missing method
    // once.
    printer.Lack("TextClip");
    MPAusgabe output;
    EXPECT_EQ(LogCount("Brimvale: Mono-Methode nicht gefunden: VuzedIruzid.MetaFileDrucker:TextClip"), 1u);
    ExpectHostError([&] { output.Text(true, u"a", 0, 0, Arial(10, 0, 0), 0, 0, 1, 1); },
                    "Mono-Methode nicht gefunden: VuzedIruzid.MetaFileDrucker:TextClip");
    // The unclipped text has its method.
    output.Text(false, u"a", 0, 0, Arial(10, 0, 0), 0, 0, 1, 1);
    // Count matches "Text" exactly, so this counts the unclipped call; the refused clipped text
    // never reached the host.
    EXPECT_EQ(printer.Count("Text"), 1u);
}

TEST_F(MPAusgabeTest, WithoutTextAusmessenTheBaseGroupIsLookedUpAgainAtEveryHostCall) {
    printer.Lack("TextAusmessen");
    MPAusgabe output;
    output.Line(0, 0, 0, 1, 1, 1);
    output.Fill(0, 0, 0, 1, 1);
    // Three lookups: one at construction and one at each of the two host calls, which still draw.
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden"), 3u);
    EXPECT_EQ(printer.Count("Line") + printer.Count("Fill"), 2u);
    ExpectHostError(
        [&] {
            double w, h;
            output.TextAusmessen(u"a", w, h, Arial(10, 0, 0));
        },
        "Mono-Methode nicht gefunden: VuzedIruzid.MetaFileDrucker:TextAusmessen");
}

TEST_F(MPAusgabeTest, HyphenateAnswersTheHostsWordFromLevelTwoAndIsRefusedBelow) {
    printer.Hyphenations[u"Halbjahreszeugnis"] = u"Halb-jah-res-zeug-nis";
    Host().HostLevel = 1;
    // At level 1 the call is refused before it reaches the host.
    ExpectHostError([] { Hyphenate(u"Halbjahreszeugnis"); },
                    "Mono-Methode nicht gefunden: VuzedIruzid.MetaFileDrucker:Hyphenate");
    EXPECT_EQ(printer.Count("Hyphenate"), 0u);
    Host().HostLevel = 2;
    EXPECT_EQ(Hyphenate(u"Halbjahreszeugnis"), u"Halb-jah-res-zeug-nis");
    EXPECT_EQ(printer.Calls, Calls({"Hyphenate \"Halbjahreszeugnis\""}));
}

TEST_F(MPAusgabeTest, ThePictureConversionsCreateOneSharedPrinterOutput) {
    printer.ConvertedPng = EncodedPicture(4, 3, "png");
    const std::vector<uint8_t> jpeg = EncodedPicture(4, 3, "jpeg");
    // A conversion works before the shared output is taken. The fake answers ConvertedPng and
    // keeps the JPEG bytes in LastBytes.
    EXPECT_EQ(MPAusgabe::ConvertToPng(jpeg), printer.ConvertedPng);
    EXPECT_EQ(printer.LastBytes, jpeg);
    MPAusgabe& shared = SharedPrinterOutput();
    EXPECT_EQ(MPAusgabe::ConvertToPng(jpeg), printer.ConvertedPng);
    // SharedPrinterOutput answers the same object each time, and the base group is looked up once
    // over both conversions.
    EXPECT_EQ(&SharedPrinterOutput(), &shared);
    EXPECT_EQ(LogCount("Brimvale: MP - Procedurpointer laden"), 1u);
}

TEST_F(MPAusgabeTest, NamedPictureServicesPassTheNameAndAnswerTheHostsValues) {
    Host().HostLevel = 1;
    // Level 1 again, as for DrawNamed; the fake answers the PNG, 50 and 70.
    printer.Named["$Wappen"] = {EncodedPicture(5, 7, "png"), 50, 70};
    EXPECT_EQ(MPAusgabe::NamedToPng("$Wappen"), printer.Named["$Wappen"].Png);
    EXPECT_EQ(MPAusgabe::NamedWidth("$Wappen"), 50);
    EXPECT_EQ(MPAusgabe::NamedHeight("$Wappen"), 70);
    EXPECT_EQ(printer.Calls,
              Calls({"NamedToPNG \"$Wappen\"", "NamedWidth \"$Wappen\"", "NamedHeight \"$Wappen\""}));
}

} // namespace
} // namespace brimvale
