/*
 * Checks TextObject, a multi-line text block, through its construction defaults, its record in
 * several file versions, copying, scaling and locking. In the newest layout the content runs over
 * as many lines as it needs, closed by a line holding only @. The block's own settings follow,
 * then the ten shared font and base lines. Records go through ReadRecord and SaveRecord, and the
 * line after each record shows whether exactly the right number of lines was consumed.
 */
#include "objects/TextObject.h"

#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "objects/ObjectRecordTesting.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

const std::string FontAndBaseLines =
    Lines({"Arial", "10.0", "1", "3", "20.0", "100.0", "170.0", "30.0", "", "0"});

class TextObjectTest : public ::testing::Test {
  protected:
    Library library;
};

// Font name, size and color follow the module, but Alignment stays AlignLeft although the module
// default is 2. The block starts 40 by 5, with LineSpacing -1, StrikeWidth 0 and RuleWidth 0.2.
TEST_F(TextObjectTest, NewTextBlockTakesTheFontDefaultsButNotTheDefaultAlignment) {
    auto& module = Objects();
    module.DefaultFontName = u"Courier";
    module.DefaultFontSize = 9.0;
    module.DefaultColor = 255;
    module.DefaultAlignment = 2;

    TextObject object(u"Bemerkungen", 5, 6);
    EXPECT_EQ(object.Content, u"Bemerkungen");
    EXPECT_EQ(object.X, 5);
    EXPECT_EQ(object.Y, 6);
    EXPECT_EQ(object.Width, 40);
    EXPECT_EQ(object.Height, 5);
    EXPECT_EQ(object.FontName, u"Courier");
    EXPECT_EQ(object.FontSize, 9.0);
    EXPECT_EQ(object.Color, 255);
    EXPECT_EQ(object.Alignment, AlignLeft);
    EXPECT_EQ(object.LineSpacing, -1);
    EXPECT_EQ(object.StrikeWidth, 0);
    EXPECT_EQ(object.RuleWidth, 0.2);
    EXPECT_FALSE(object.RuledLines);
    EXPECT_FALSE(object.ClipOverlong);
    EXPECT_EQ(object.FileTag(), "@Text");
}

// The content lines, the empty one included, are joined with CRLF up to the @ line. The five lines
// after it give RuleWidth, LineSpacing, RuledLines, StrikeWidth and ClipOverlong, in that order.
TEST_F(TextObjectTest, NewestRecordReadsEveryFieldAndSavesToTheSameBytes) {
    const std::string record = Lines({"Erste Zeile <Name>", "", "Dritte Zeile mit \xC3\xA4", "@", "0.3",
                                      "5.5", "TRUE", "0.8", "TRUE"}) +
                               FontAndBaseLines;
    auto [object, next] = ReadRecord<TextObject>(11, record + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(object->Content, u"Erste Zeile <Name>\r\n\r\nDritte Zeile mit \u00E4");
    EXPECT_FLOAT_EQ(object->RuleWidth, 0.3f);
    EXPECT_EQ(object->LineSpacing, 5.5);
    EXPECT_TRUE(object->RuledLines);
    EXPECT_FLOAT_EQ(object->StrikeWidth, 0.8f);
    EXPECT_TRUE(object->ClipOverlong);
    EXPECT_EQ(object->Alignment, AlignJustified);
    EXPECT_EQ(object->FontStyle, 1);
    EXPECT_EQ(object->Width, 170);

    EXPECT_EQ(SaveRecord(*object), record);
}

// An empty Content writes no content lines, only the @ terminator, and reads back empty rather
// than as one blank line.
TEST_F(TextObjectTest, EmptyTextIsSavedAsAnEmptyBlock) {
    TextObject object(u"", 0, 0);
    const std::string saved = SaveRecord(object);
    EXPECT_EQ(saved.substr(0, 3), "@\r\n");
    auto [reread, next] = ReadRecord<TextObject>(11, saved + Lines({"@Next"}));
    EXPECT_EQ(reread->Content, u"");
    EXPECT_EQ(next, "@Next");
}

struct OlderRecordCase {
    int32_t Version;
    std::vector<std::string> OwnLines;
    std::u16string Content;
    double StrikeWidth;
    bool ClipOverlong;
};

class TextObjectVersions : public TextObjectTest, public ::testing::WithParamInterface<OlderRecordCase> {};

// Every version here expects RuleWidth 0.4 from its own line, LineSpacing -1 and RuledLines false,
// whatever else it carries.
TEST_P(TextObjectVersions, ReadTheirOwnLinesAndDefaultTheRest) {
    const OlderRecordCase& c = GetParam();
    std::string record;
    for (const std::string& line : c.OwnLines)
        record += line + "\r\n";
    record += FontAndBaseLines + Lines({"@Next"});

    auto [object, next] = ReadRecord<TextObject>(c.Version, record);
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(object->Content, c.Content);
    EXPECT_FLOAT_EQ(object->RuleWidth, 0.4f);
    EXPECT_EQ(object->LineSpacing, -1);
    EXPECT_FALSE(object->RuledLines);
    EXPECT_FLOAT_EQ(object->StrikeWidth, c.StrikeWidth);
    EXPECT_EQ(object->ClipOverlong, c.ClipOverlong);
    EXPECT_EQ(object->FontSize, 10.0);

    // Reading the save as version 11 must keep content, strike width and clip flag, whichever
    // version the values came from.
    auto [reread, after] = ReadRecord<TextObject>(11, SaveRecord(*object) + Lines({"@Next"}));
    EXPECT_EQ(after, "@Next");
    EXPECT_EQ(reread->Content, c.Content);
    EXPECT_FLOAT_EQ(reread->StrikeWidth, c.StrikeWidth);
    EXPECT_EQ(reread->ClipOverlong, c.ClipOverlong);
}

// Version 4 has no strike-width line, so StrikeWidth defaults to 0.2; 5 adds that line and 6 the
// clip flag. Version 8 writes the content as the real lines eins and zwei, read back with CRLF
// between them.
INSTANTIATE_TEST_SUITE_P(
    FileVersions, TextObjectVersions,
    ::testing::Values(
        // Up to version 7 a text is one line with byte 1 for line feed and 2 for carriage return.
        OlderRecordCase{4, {"eins\x02\x01zwei", "@", "0.4", "-1.0", "FALSE"}, u"eins\r\nzwei", 0.2, false},
        OlderRecordCase{
            5, {"eins\x02\x01zwei", "@", "0.4", "-1.0", "FALSE", "0.6"}, u"eins\r\nzwei", 0.6, false},
        OlderRecordCase{
            6, {"eins\x02\x01zwei", "@", "0.4", "-1.0", "FALSE", "0.6", "TRUE"}, u"eins\r\nzwei", 0.6, true},
        OlderRecordCase{
            8, {"eins", "zwei", "@", "0.4", "-1.0", "FALSE", "0.0", "FALSE"}, u"eins\r\nzwei", 0, false}));

// Equal saved bytes cover every field; changing the copy's Content afterwards shows the copy has
// its own text.
TEST_F(TextObjectTest, CloneCopiesEveryFieldIntoAnIndependentTextBlock) {
    TextObject object(u"a\r\nb", 3, 4);
    object.RuledLines = true;
    object.LineSpacing = 6;
    object.RuleWidth = 0.5;
    object.StrikeWidth = 0.7;
    object.ClipOverlong = true;
    object.Alignment = AlignJustified;
    object.FontName = u"Verdana";
    object.Condition = u"<X>";

    std::unique_ptr<ObjectRec> clone = object.Clone();
    auto* copy = dynamic_cast<TextObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SaveRecord(*copy), SaveRecord(object));
    copy->Content = u"changed";
    EXPECT_EQ(object.Content, u"a\r\nb");
}

// Scale(2, 0.5) takes Width 40 to 80 and Height 5 to 2.5. FontSize 10 to 5, LineSpacing 5 to 2.5,
// RuleWidth 0.2 to 0.1 and StrikeWidth 0.5 to 0.25 follow the vertical factor.
TEST_F(TextObjectTest, ScaleScalesPitchRulesAndStrokeVertically) {
    TextObject object(u"", 10, 10);
    object.FontSize = 10;
    object.LineSpacing = 5;
    object.RuleWidth = 0.2;
    object.StrikeWidth = 0.5;
    object.Scale(2, 0.5);
    EXPECT_EQ(object.Width, 80);
    EXPECT_EQ(object.Height, 2.5);
    EXPECT_EQ(object.FontSize, 5);
    EXPECT_EQ(object.LineSpacing, 2.5);
    EXPECT_DOUBLE_EQ(object.RuleWidth, 0.1);
    EXPECT_EQ(object.StrikeWidth, 0.25);
}

// LockLines has no effect on a text block; LockTexts locks it.
TEST_F(TextObjectTest, IsLockedFollowsTheTextLock) {
    TextObject object(u"", 0, 0);
    Objects().LockLines = true;
    EXPECT_FALSE(object.IsLocked());
    Objects().LockTexts = true;
    EXPECT_TRUE(object.IsLocked());
}

} // namespace
} // namespace brimvale
