/*
 * Tests text block layout through TextObject::Draw. They cover word wrapping in four alignments,
 * line feeds, bracketed format codes that switch style and size, raised and lowered text, the
 * editing view against printing, hyphenation at pattern breaks, overflow and clipping, guide
 * lines, the Z stroke of an empty box, height measurement and placeholder collection. Block builds
 * a 10-point Arial object whose width is given in points. The recorded Text calls are then
 * compared by string and position in device points. SetUp sets printing mode and clears the shared
 * hyphenation table, so only the patterns a test inserts through UsePatterns are in force.
 */
#include "calls/Library.h"
#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "objects/Hyphenation.h"
#include "objects/TextObject.h"
#include "text/StringHash.h"
#include "textblock/RecordingAusgabe.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace brimvale {
namespace {

using testing::DrawCall;
using testing::RecordingAusgabe;

// Millimetres of a length in points (the outputs' device units).
double Mm(double points) {
    // 72 points make 25.4 mm, so 72 points give 25.4 mm and 12 points about 4.23 mm.
    return points / 72.0 * 25.4;
}

// With the fixed metrics, a 10-point font is 5 points wide per character and 12 points high.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Objects().OutputMode = OutputPrinting;
        // The Library member is built before SetUp runs, so clearing here drops any patterns it
        // loaded.
        Hyphenation().Patterns.Clear();
    }

    std::unique_ptr<TextObject> Block(std::u16string text, double widthPoints,
                                      int32_t alignment = AlignLeft) {
        auto object = std::make_unique<TextObject>(std::move(text), 0, 0);
        object->FontName = u"Arial";
        object->FontSize = 10;
        object->FontStyle = 0;
        // The object holds millimetres while the tests reason in points, so the width is
        // converted; the height is fixed at 30 mm.
        object->Width = Mm(widthPoints);
        object->Height = 30;
        object->Alignment = alignment;
        return object;
    }

    void UsePatterns(std::initializer_list<std::u16string_view> lines) {
        for (std::u16string_view line : lines) {
            Pattern pattern;
            // An ASSERT here leaves only this helper, so the calling test carries on after a
            // refused line.
            ASSERT_TRUE(PatternTable::ParsePattern(line, pattern));
            Hyphenation().Patterns.Insert(pattern);
        }
    }

    Library library;
    RecordingAusgabe output;
};

struct Placed {
    std::u16string Text;
    double X, Y;
};

// The Text calls must match in number, order, string and position to 1e-6.
void ExpectTexts(const RecordingAusgabe& output, const std::vector<Placed>& expected) {
    const auto texts = output.Of("Text");
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].Text, expected[i].Text);
        EXPECT_NEAR(texts[i].X1, expected[i].X, 1e-6);
        EXPECT_NEAR(texts[i].Y1, expected[i].Y, 1e-6);
    }
}

TEST_F(TextLayoutTest, FourWordsInABoxForThreeMakeTwoLinesInEachAlignment) {
    struct Case {
        int32_t Alignment;
        std::vector<Placed> Expected;
    };
    // The line is 70 points wide; "aaa bbb ccc" is 55 points without its trailing blank.
    const Case cases[] = {
        {AlignLeft, {{u"aaa ", 0, 0}, {u"bbb ", 20, 0}, {u"ccc ", 40, 0}, {u"ddd", 0, 12}}},
        {AlignRight, {{u"aaa ", 15, 0}, {u"bbb ", 35, 0}, {u"ccc ", 55, 0}, {u"ddd", 55, 12}}},
        {AlignCenter, {{u"aaa ", 7.5, 0}, {u"bbb ", 27.5, 0}, {u"ccc ", 47.5, 0}, {u"ddd", 27.5, 12}}},
        // Justified: the first line reaches the right edge, the last line stays left.
        {AlignJustified, {{u"aaa ", 0, 0}, {u"bbb ", 27.5, 0}, {u"ccc ", 55, 0}, {u"ddd", 0, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Alignment);
        output.Calls.clear();
        auto block = Block(u"aaa bbb ccc ddd", 70, c.Alignment);
        block->Draw(output, 0, 0);
        ExpectTexts(output, c.Expected);
    }
}

TEST_F(TextLayoutTest, ALineFeedEndsTheLineWithoutJustifyingItAndATrailingOneAddsAnEmptyLine) {
    auto block = Block(u"aaa bbb\r\nccc ddd\r\n", 200, AlignJustified);
    // A trailing feed adds an empty third line, and Draw returns the height used in millimetres.
    const double used = block->Draw(output, 0, 0);
    // The first line is justified text ended by a feed, yet "bbb" stays right after "aaa " at 20.
    ExpectTexts(output, {{u"aaa ", 0, 0}, {u"bbb", 20, 0}, {u"ccc ", 0, 12}, {u"ddd", 20, 12}});
    const double pitch = Mm(12);
    EXPECT_NEAR(used, 3 * pitch, 1e-9);

    auto withoutFeed = Block(u"aaa bbb\r\nccc ddd", 200, AlignJustified);
    EXPECT_NEAR(withoutFeed->Draw(output, 0, 0), 2 * pitch, 1e-9);
}

TEST_F(TextLayoutTest, BlanksCarriageReturnsAndTabsSeparateOrVanishAsWordsRequire) {
    auto block = Block(u"  aa\tbb   cc\r", 200);
    block->Draw(output, 0, 0);
    // Leading blanks and the carriage return vanish, the tab joins "aa" and "bb" into one word,
    // and three blanks shrink to one; "aabb " is 25 wide, which places "cc".
    ExpectTexts(output, {{u"aabb ", 0, 0}, {u"cc", 25, 0}});
}

TEST_F(TextLayoutTest, FormatCodesSwitchTheFontWordByWordWithoutBlanks) {
    auto block = Block(u"a[f]b[]c", 200);
    block->Draw(output, 0, 0);
    // Each style change starts a new Text call; the pieces follow each other at 5-point steps with
    // no blank between them.
    ExpectTexts(output, {{u"a", 0, 0}, {u"b", 5, 0}, {u"c", 10, 0}});
    const auto texts = output.Of("Text");
    EXPECT_EQ(texts[0].Font.Style, 0);
    EXPECT_EQ(texts[1].Font.Style, StyleBold);
    EXPECT_EQ(texts[2].Font.Style, 0);
}

TEST_F(TextLayoutTest, EveryCodeLetterSetsItsStyleAndAnObjectStyleIsTheStart) {
    auto block = Block(u"x [ku]y [d]z [fkud]w", 400);
    block->FontStyle = StyleItalic;
    block->Draw(output, 0, 0);
    const auto texts = output.Of("Text");
    ASSERT_EQ(texts.size(), 4u);
    // The object's italic style holds until the first code.
    EXPECT_EQ(texts[0].Font.Style, StyleItalic);
    EXPECT_EQ(texts[1].Font.Style, StyleItalic | StyleUnderline);
    // A code sets the whole style to its letters, so [d] drops the italic and underline of the
    // words before it.
    EXPECT_EQ(texts[2].Font.Style, StyleStrikeOut);
    EXPECT_EQ(texts[3].Font.Style, StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut);
}

TEST_F(TextLayoutTest, ABlankAfterAClosingCodeStaysBetweenTheWords) {
    auto block = Block(u"[f]fett[] normal", 200);
    block->Draw(output, 0, 0);
    // The blank after the closing code is printed with the bold word, so "normal" starts at 5 x 5
    // = 25.
    ExpectTexts(output, {{u"fett ", 0, 0}, {u"normal", 25, 0}});
    EXPECT_EQ(output.Of("Text")[0].Font.Style, StyleBold);
}

TEST_F(TextLayoutTest, BracketGroupsThatAreNoCodePrintAsWritten) {
    struct Case {
        std::u16string Text, Printed;
    };
    const Case cases[] = {
        {u"[x]", u"[x]"},
        {u"a[fx]b", u"a[fx]b"},
        {u"a]b", u"a]b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()));
        output.Calls.clear();
        auto block = Block(c.Text, 400);
        block->Draw(output, 0, 0);
        std::u16string printed;
        double nextX = 0;
        for (const DrawCall& call : output.Of("Text")) {
            EXPECT_NEAR(call.X1, nextX, 1e-9); // the pieces follow each other without a gap
            printed += call.Text;
            nextX = call.X1 + 5.0 * static_cast<double>(call.Text.size());
        }
        EXPECT_EQ(printed, c.Printed);
    }
}

TEST_F(TextLayoutTest, ACodeLeftOpenAtTheEndOfTheTextIsACode) {
    struct Case {
        std::u16string Text;
        std::vector<std::u16string> Printed;
    };
    const Case cases[] = {
        {u"xy [f", {u"xy "}},           {u"xy [", {u"xy "}},           {u"a[f", {u"a"}},
        {u"a [^]b [_", {u"a ", u"b "}}, {u"xy [fx", {u"xy ", u"[fx"}}, // another letter: text, as a closed
                                                                       // group would be
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()));
        output.Calls.clear();
        Block(c.Text, 400)->Draw(output, 0, 0);
        std::vector<std::u16string> printed;
        for (const DrawCall& call : output.Of("Text"))
            printed.push_back(call.Text);
        EXPECT_EQ(printed, c.Printed);
    }
}

TEST_F(TextLayoutTest, TheLastWordOfALineIsAlignedByItsOwnFormat) {
    // Each line's last word is followed by a code that changes the size: it must be measured at
    // the size it prints in, not at the one in force when its line ends.
    struct Case {
        std::u16string Text;
        double SizeOfLast;
    };
    const Case cases[] = {
        {u"ab cd [^", 10},              // a code open at the end
        {u"ab [^]cd []", 10 * 0.66666}, // a closed code at the end
        {u"ab [^]cd[]\n", 10 * 0.66666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text.begin(), c.Text.end()));
        output.Calls.clear();
        Block(c.Text, 100, AlignRight)->Draw(output, 0, 0);
        const auto texts = output.Of("Text");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].Text.substr(0, 2), u"cd");
        EXPECT_NEAR(texts[1].Font.Size, c.SizeOfLast, 1e-9);
        // Right-aligned: the last word, without its blank, ends at the right edge.
        EXPECT_NEAR(texts[1].X1 + 2 * 0.5 * c.SizeOfLast, 100, 1e-9);
    }
}

TEST_F(TextLayoutTest, SuperscriptIsSmallerAndRaisedSubscriptSmallerAndLowered) {
    // Five pieces: "x", the raised "2 ", "H", the lowered "2" and "O".
    auto block = Block(u"x[^]2[] H[_]2[]O", 400);
    block->Draw(output, 0, 0);
    const auto texts = output.Of("Text");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[1].Text, u"2 ");
    EXPECT_NEAR(texts[1].Font.Size, 10 * 0.66666, 1e-9);
    // The raised piece sits a third of a millimetre above the line, converted to device units.
    EXPECT_NEAR(texts[1].Y1, output.MmToDev(-10.0 / 30.0), 1e-9);
    EXPECT_EQ(texts[3].Text, u"2");
    EXPECT_NEAR(texts[3].Font.Size, 10 * 0.66666, 1e-9);
    EXPECT_NEAR(texts[3].Y1, 6.0, 1e-9); // half the height of "Mj" at the full size
    EXPECT_EQ(texts[4].Text, u"O");
    // The closing code returns to the full size on the baseline.
    EXPECT_EQ(texts[4].Font.Size, 10);
    EXPECT_NEAR(texts[4].Y1, 0, 1e-9);
}

TEST_F(TextLayoutTest, TheEditingViewShowsCodesAndPlaceholdersAsTypedAndClipsToTheBox) {
    Parameters().SetParameter(u"Name", u"Anna");
    // In the editing view the codes and the placeholder print as typed, in the object's style and
    // clipped to the box; "a[f]b " is 30 wide, which places "<Name>".
    Objects().OutputMode = OutputDesigner;
    auto block = Block(u"a[f]b <Name>", 200);
    block->Draw(output, 0, 0);
    ExpectTexts(output, {{u"a[f]b ", 0, 0}, {u"<Name>", 30, 0}});
    EXPECT_TRUE(output.Of("Text")[0].Clip);
    EXPECT_EQ(output.Of("Text")[1].Font.Style, 0);

    output.Calls.clear();
    Objects().OutputMode = OutputPrinting;
    block->Draw(output, 0, 0);
    // When printing, the code splits the text and the placeholder expands: "b " at 5 is 10 wide,
    // so "Anna" starts at 15.
    ExpectTexts(output, {{u"a", 0, 0}, {u"b ", 5, 0}, {u"Anna", 15, 0}});
    EXPECT_FALSE(output.Of("Text")[0].Clip);
}

TEST_F(TextLayoutTest, AWordThatDoesNotFitIsBrokenAtTheRightmostBreakWhoseFirstPartFits) {
    UsePatterns({u"n1t", u"n1n"}); // Silben-tren-nung
    auto block = Block(u"Die Silbentrennung", 60, AlignJustified);
    block->Draw(output, 0, 0);
    // "Silbentren-" would need 55 points of the 40 left; "Silben-" needs 35.
    ExpectTexts(output, {{u"Die ", 0, 0}, {u"Silben-", 25, 0}, {u"trennung", 0, 12}});
}

TEST_F(TextLayoutTest, AWordLongerThanTwoLinesIsBrokenAgainOnTheNextLine) {
    UsePatterns({u"n1t", u"n1n"});
    auto block = Block(u"Silbentrennungen", 40);
    block->Draw(output, 0, 0);
    // 40 points: "Silben-" (35) fits, the rest "trennungen" (50) does not, so it is broken again
    // into "tren-" (25) and "nungen" (30).
    ExpectTexts(output, {{u"Silben-", 0, 0}, {u"tren-", 0, 12}, {u"nungen", 0, 24}});
}

TEST_F(TextLayoutTest, AWordWhoseFirstPartsAllFailStartsTheNextLineWhole) {
    UsePatterns({u"n1t"});
    // With n1t alone, the only break in the word is after "Silben".
    auto block = Block(u"Die Silbentrennung", 75);
    block->Draw(output, 0, 0);
    // 55 points are left after "Die "; "Silben-" fits, so the word is broken.
    ExpectTexts(output, {{u"Die ", 0, 0}, {u"Silben-", 20, 0}, {u"trennung", 0, 12}});

    output.Calls.clear();
    auto narrow = Block(u"Die Silbentrennung", 40);
    narrow->Draw(output, 0, 0);
    // 20 points are left; no first part fits, so the line ends and the word starts the next one
    // whole, 70 points on a line of 40, though "Silben-" would fit there.
    ExpectTexts(output, {{u"Die ", 0, 0}, {u"Silbentrennung", 0, 12}});
}

TEST_F(TextLayoutTest, AnUnbreakableWordLongerThanALineOverflowsAndIsClippedOnlyWhenAsked) {
    // With the cleared table the long word has no break, so it takes a line of its own and
    // overflows.
    auto block = Block(u"Die Donaudampfschifffahrt endet", 40);
    block->Draw(output, 0, 0);
    ExpectTexts(output, {{u"Die ", 0, 0}, {u"Donaudampfschifffahrt ", 0, 12}, {u"endet", 0, 24}});
    EXPECT_FALSE(output.Of("Text")[1].Clip);

    output.Calls.clear();
    block->ClipOverlong = true;
    block->Draw(output, 0, 0);
    const auto texts = output.Of("Text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[1].Clip);
    EXPECT_NEAR(texts[1].ClipX1, 0, 1e-9);
    // The clip box ends one device unit inside the right and bottom edges: 40 - 1 = 39, and the 30
    // mm height less 1.
    EXPECT_NEAR(texts[1].ClipX2, 39, 1e-9);
    EXPECT_NEAR(texts[1].ClipY2, output.MmToDev(30) - 1, 1e-9);
}

TEST_F(TextLayoutTest, GuideLinesAreRuledEveryPitchThatFitsBeforeTheText) {
    struct Case {
        double Height;
        size_t Lines;
    };
    // A rule at k times 5 mm is drawn only if it and the 0.2 mm rule width fit in the height: 15.2
    // fits in 16 but not in 15.1, and 5.2 does not fit in 4.9.
    for (const Case& c : {Case{16, 3}, Case{15.1, 2}, Case{4.9, 0}}) {
        SCOPED_TRACE(c.Height);
        output.Calls.clear();
        auto block = Block(u"Zeile", 100);
        block->X = 10;
        block->Y = 20;
        block->Height = c.Height;
        block->RuledLines = true;
        block->LineSpacing = 5;
        block->RuleWidth = 0.2;
        block->Color = 255;
        block->Draw(output, 3, 4);
        const auto lines = output.Of("Line");
        ASSERT_EQ(lines.size(), c.Lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            // Rule k lies at k x 5 mm below the block's top at Y = 20 mm, plus the draw offset of
            // 4; it spans from X = 10 mm plus 3 across the 100-point width.
            const double y = output.MmToDev(5.0 * static_cast<double>(i + 1)) + output.MmToDev(20) + 4;
            EXPECT_NEAR(lines[i].Y1, y, 1e-9);
            EXPECT_NEAR(lines[i].Y2, y, 1e-9);
            EXPECT_NEAR(lines[i].X1, output.MmToDev(10) + 3, 1e-9);
            EXPECT_NEAR(lines[i].X2, output.MmToDev(10) + 3 + 100, 1e-9);
            EXPECT_NEAR(lines[i].PenWidth, output.MmToDev(0.2), 1e-9);
            EXPECT_EQ(lines[i].Color, 255);
        }
        // The text is drawn after the rules, so it lies over them.
        EXPECT_EQ(output.Calls.back().Kind, "Text");
    }
}

TEST_F(TextLayoutTest, GuideLinesOfATinyPitchAreRuledOneDeviceUnitApart) {
    // fuzz_textlayout: a text block record with line spacing 1e-30 mm and guide lines ruled
    // without end.
    auto block = Block(u"Zeile", 100);
    block->Height = 10;
    block->RuledLines = true;
    block->RuleWidth = 0.2;
    // Both spacings are below one point (25.4 / 72 mm), so both are raised to one device unit and
    // give the same rules at y = 1, 2, ... 27.
    for (double spacing : {1e-30, 0.1}) {
        SCOPED_TRACE(spacing);
        output.Calls.clear();
        block->LineSpacing = spacing;
        block->Draw(output, 0, 0);
        const auto lines = output.Of("Line");
        // (10 mm - 0.2 mm) / (25.4 / 72 mm) = 27.8 rules fit.
        ASSERT_EQ(lines.size(), 27u);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NEAR(lines[i].Y1, static_cast<double>(i + 1), 1e-9);
    }
}

TEST_F(TextLayoutTest, AnEmptyBoxIsCancelledWithAZStrokeOnlyWithAPositiveStrikeWidth) {
    // An empty value leaves the box with no text, which is the case cancelled with a Z.
    Parameters().SetParameter(u"Leer", u"");
    auto block = Block(u"<Leer>", 100);
    block->X = 10;
    block->Y = 20;
    block->Height = 10;
    block->StrikeWidth = 0.5;
    block->Draw(output, 0, 0);
    const double l = output.MmToDev(10), t = output.MmToDev(20);
    // The right and bottom edges are pulled in by one device unit, like the clip box.
    const double r = 100 + l - 1, b = output.MmToDev(10) + t - 1;
    const auto lines = output.Of("Line");
    ASSERT_EQ(lines.size(), 3u);
    // Top edge left to right, the diagonal from top right to bottom left, then the bottom edge.
    const double expected[3][4] = {{l, t, r, t}, {r, t, l, b}, {l, b, r, b}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(lines[i].X1, expected[i][0], 1e-9);
        EXPECT_NEAR(lines[i].Y1, expected[i][1], 1e-9);
        EXPECT_NEAR(lines[i].X2, expected[i][2], 1e-9);
        EXPECT_NEAR(lines[i].Y2, expected[i][3], 1e-9);
        EXPECT_NEAR(lines[i].PenWidth, output.MmToDev(0.5), 1e-9);
    }

    // A zero or negative strike width draws no stroke.
    for (double width : {-1.0, 0.0}) {
        output.Calls.clear();
        block->StrikeWidth = width;
        block->Draw(output, 0, 0);
        EXPECT_TRUE(output.Of("Line").empty());
    }
}

TEST_F(TextLayoutTest, MeasureHeightAnswersTheTextsHeightOrTheBoxAndDrawsNothing) {
    auto block = Block(u"eins zwei drei", 30); // one word per line
    block->LineSpacing = 6;
    block->Height = 10;
    // Three lines of 6 mm, the first starting one letter height (12 points) below the pitch.
    const double needed = 4 * 6.0 - Mm(12);
    // 4 x 6 mm less 12 points is about 19.77 mm, more than the 10 mm box, so the text's height is
    // answered.
    EXPECT_NEAR(block->MeasureHeight(output), needed, 1e-9);
    EXPECT_TRUE(output.Calls.empty());
    // Measuring suppresses output and must switch Suppress back off afterwards.
    EXPECT_FALSE(output.Suppress);

    block->ClipOverlong = true;
    // With ClipOverlong the text cannot grow the box, so the box height of 10 is answered.
    EXPECT_EQ(block->MeasureHeight(output), 10);

    block->ClipOverlong = false;
    block->Height = 25;
    // A box taller than its text answers its own height.
    EXPECT_EQ(block->MeasureHeight(output), 25);
    EXPECT_TRUE(output.Calls.empty());
}

TEST_F(TextLayoutTest, PlaceholdersAreCollectedWithTheCharactersAndLinesTheBoxHolds) {
    // Width 0 in Block is overwritten here directly in millimetres.
    auto block = Block(u"<Name>, <Ort>", 0);
    block->Width = 40;  // 113.4 points: 22 characters of 5 points
    block->Height = 10; // 28.3 points: 2 lines of 12 points
    block->Condition = u"Klasse = \"5a\"";
    StringHash collection;
    block->CollectPlaceholders(output, collection, false, false);
    auto* name = collection.FindAs<DumpHashItem>(u"Name");
    ASSERT_NE(name, nullptr);
    // Limits are whole numbers rounded down: 113.4 / 5 = 22.68 gives 22 characters, 28.3 / 12 =
    // 2.36 gives 2 lines.
    EXPECT_EQ(name->Limit1, 22);
    EXPECT_EQ(name->Limit2, 2);
    EXPECT_NE(collection.Find(u"Ort"), nullptr);
    // Placeholders in the condition are collected too.
    EXPECT_NE(collection.Find(u"Klasse"), nullptr);

    block->LineSpacing = 3;
    StringHash spaced;
    block->CollectPlaceholders(output, spaced, false, false);
    // With a 3 mm spacing the line count comes from the spacing: 10 / 3 = 3.33 gives 3 lines.
    EXPECT_EQ(spaced.FindAs<DumpHashItem>(u"Name")->Limit2, 3);
}

} // namespace
} // namespace brimvale
