/*
 * Checks StringObject, a one-line text element, through its construction from the module-wide
 * defaults, its record in each file version, copying, scaling and locking. Records go through the
 * ReadRecord helper, which takes a file version and returns the object together with the line that
 * follows the record. Saved text goes through SaveRecord and is read back as version 11. Every
 * record ends with the ten font and base lines in FontAndBaseLines. Module settings are changed
 * through Objects() while the fixture's Library is alive.
 */
#include "objects/StringObject.h"

#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "objects/LineObject.h"
#include "objects/ObjectRecordTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

// Font name, size, style and alignment, then X, Y, Width, Height, the condition and the color, as
// the newest-record test reads them back.
const std::string FontAndBaseLines =
    Lines({"Times New Roman", "11.0", "3", "2", "12.5", "40.0", "60.0", "6.0", "<Klasse>=5a", "255"});

// gtest builds the fixture anew for each test, so every test starts with its own Library.
class StringObjectTest : public ::testing::Test {
  protected:
    Library library;
};

// Content and position come from the arguments and the size starts at 10 by 5. Font name, size,
// style, color and alignment follow the module defaults set above. The strike fields ignore the
// module and start at StrikeNone, width 0.2, length -1 and no replacement text.
TEST_F(StringObjectTest, NewTextLineTakesTheDefaultsForNewTextObjects) {
    auto& module = Objects();
    module.DefaultFontName = u"Courier";
    module.DefaultFontSize = 9.0;
    module.DefaultFontStyle = 6;
    module.DefaultColor = 255;
    module.DefaultAlignment = 2;

    StringObject object(u"<Name>", 15, 25);
    EXPECT_EQ(object.Content, u"<Name>");
    EXPECT_EQ(object.X, 15);
    EXPECT_EQ(object.Y, 25);
    EXPECT_EQ(object.Width, 10);
    EXPECT_EQ(object.Height, 5);
    EXPECT_EQ(object.FontName, u"Courier");
    EXPECT_EQ(object.FontSize, 9.0);
    EXPECT_EQ(object.FontStyle, 6);
    EXPECT_EQ(object.Color, 255);
    EXPECT_EQ(object.Alignment, 2);
    EXPECT_FALSE(object.ClipOverlong);
    EXPECT_EQ(object.StrikeMode, StrikeNone);
    EXPECT_EQ(object.StrikeWidth, 0.2);
    EXPECT_EQ(object.StrikeLength, -1);
    EXPECT_EQ(object.ReplacementText, u"");
    EXPECT_EQ(object.CharPitch, 0);
    EXPECT_FALSE(object.IsSelected());
    EXPECT_EQ(object.FileTag(), "@String");
}

// The eight own lines are content, two width lines around the strike mode, strike length,
// replacement text, the clip flag and the char pitch. From version 6 on StrikeWidth comes from the
// fourth line, as the 0.5 versus 0.7 version cases show. The content is UTF-8 here, so each
// two-byte pair becomes one UTF-16 unit.
TEST_F(StringObjectTest, NewestRecordReadsEveryFieldAndSavesToTheSameBytes) {
    const std::string record = Lines({"Name: <Vorname> Gr\xC3\xB6\xC3\x9F"
                                      "e",
                                      "0.3", "1", "0.3", "25.0", "---", "TRUE", "4.5"}) +
                               FontAndBaseLines;
    // next being @Next shows that all eight own lines and the ten shared lines were consumed, no
    // more and no fewer.
    auto [object, next] = ReadRecord<StringObject>(11, record + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(object->Content, u"Name: <Vorname> Gr\u00F6\u00DFe");
    EXPECT_FLOAT_EQ(object->StrikeWidth, 0.3f);
    EXPECT_EQ(object->StrikeMode, StrikeReplacementText);
    EXPECT_EQ(object->StrikeLength, 25.0);
    EXPECT_EQ(object->ReplacementText, u"---");
    EXPECT_TRUE(object->ClipOverlong);
    EXPECT_EQ(object->CharPitch, 4.5);
    EXPECT_EQ(object->FontName, u"Times New Roman");
    EXPECT_EQ(object->FontSize, 11.0);
    EXPECT_EQ(object->FontStyle, 3);
    EXPECT_EQ(object->Alignment, 2);
    EXPECT_EQ(object->X, 12.5);
    EXPECT_EQ(object->Height, 6.0);
    EXPECT_EQ(object->Condition, u"<Klasse>=5a");
    EXPECT_EQ(object->Color, 255);

    // Reading and saving must reproduce the bytes exactly, including number forms such as 25.0 and
    // the TRUE spelling.
    EXPECT_EQ(SaveRecord(*object), record);
}

// One older file version: the own lines it carries before the shared lines, and the value each
// strike, clip and pitch field must end with, whether read or defaulted.
struct OlderRecordCase {
    int32_t Version;
    std::vector<std::string> OwnLines;
    double StrikeWidth;
    int32_t StrikeMode;
    double StrikeLength;
    std::u16string ReplacementText;
    bool ClipOverlong;
    double CharPitch;
};

class StringObjectVersions : public StringObjectTest,
                             public ::testing::WithParamInterface<OlderRecordCase> {};

TEST_P(StringObjectVersions, ReadTheirOwnLinesAndDefaultTheRest) {
    const OlderRecordCase& c = GetParam();
    std::string record;
    for (const std::string& line : c.OwnLines)
        record += line + "\r\n";
    record += FontAndBaseLines + Lines({"@Next"});

    // Whatever number of own lines a version has, reading must stop right before @Next.
    auto [object, next] = ReadRecord<StringObject>(c.Version, record);
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(object->Content, u"<Name>");
    EXPECT_FLOAT_EQ(object->StrikeWidth, c.StrikeWidth);
    EXPECT_EQ(object->StrikeMode, c.StrikeMode);
    EXPECT_EQ(object->StrikeLength, c.StrikeLength);
    EXPECT_EQ(object->ReplacementText, c.ReplacementText);
    EXPECT_EQ(object->ClipOverlong, c.ClipOverlong);
    EXPECT_EQ(object->CharPitch, c.CharPitch);
    EXPECT_EQ(object->FontName, u"Times New Roman");
    EXPECT_EQ(object->Color, 255);

    // Saving always writes the newest layout: eight own lines, readable as version 11.
    const std::string saved = SaveRecord(*object);
    // Reading the saved text as version 11 must give the same values, so defaults filled in for
    // old versions survive a save.
    auto [reread, after] = ReadRecord<StringObject>(11, saved + Lines({"@Next"}));
    EXPECT_EQ(after, "@Next");
    EXPECT_EQ(reread->StrikeMode, c.StrikeMode);
    EXPECT_FLOAT_EQ(reread->StrikeWidth, c.StrikeWidth);
    EXPECT_EQ(reread->StrikeLength, c.StrikeLength);
    EXPECT_EQ(reread->ClipOverlong, c.ClipOverlong);
    EXPECT_EQ(reread->CharPitch, c.CharPitch);
}

// Versions 1 and 4 hold only the content; 5 adds a width; both default to StrikeLine. Version 6
// adds mode 1 as StrikeReplacementText, a second width that wins, length 30, the replacement text
// and the clip flag. Its lone \xE4 byte reads as U+00E4, unlike the UTF-8 pairs of version 11.
// Version 7 shows mode 2 as StrikeNone. Versions 8 and 10 add the char pitch and read mode 0 as
// StrikeLine.
INSTANTIATE_TEST_SUITE_P(
    FileVersions, StringObjectVersions,
    ::testing::Values(
        OlderRecordCase{1, {"<Name>"}, 0.2, StrikeLine, -1, u"", false, 0},
        OlderRecordCase{4, {"<Name>"}, 0.2, StrikeLine, -1, u"", false, 0},
        OlderRecordCase{5, {"<Name>", "0.5"}, 0.5, StrikeLine, -1, u"", false, 0},
        OlderRecordCase{6,
                        {"<Name>", "0.5", "1", "0.7", "30.0", "entf\xE4llt", "TRUE"},
                        0.7,
                        StrikeReplacementText,
                        30,
                        u"entf\u00E4llt",
                        true,
                        0},
        OlderRecordCase{
            7, {"<Name>", "0.5", "2", "0.7", "-1.0", "", "FALSE"}, 0.7, StrikeNone, -1, u"", false, 0},
        OlderRecordCase{8,
                        {"<Name>", "0.5", "0", "0.7", "-1.0", "", "FALSE", "2.5"},
                        0.7,
                        StrikeLine,
                        -1,
                        u"",
                        false,
                        2.5},
        OlderRecordCase{10,
                        {"<Name>", "0.5", "0", "0.7", "-1.0", "", "FALSE", "2.5"},
                        0.7,
                        StrikeLine,
                        -1,
                        u"",
                        false,
                        2.5}));

TEST_F(StringObjectTest, SavingTurnsControlCharactersOfTheTextIntoBlanks) {
    StringObject object(u"a\tb\u0001c\r\nd", 0, 0);
    object.ReplacementText = u"x";
    const std::string saved = SaveRecord(object);
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "a b c  d");
}

// Equal saved bytes cover every field the record holds. IsSelected is checked on its own beside
// that, and changing the copy's Content shows the copy has its own text.
TEST_F(StringObjectTest, CloneCopiesEveryFieldIntoAnIndependentTextLine) {
    StringObject object(u"<Name>", 3, 4);
    object.Width = 55;
    object.Height = 7;
    object.Condition = u"<A>=1";
    object.Color = 128;
    object.FontName = u"Verdana";
    object.FontSize = 14;
    object.FontStyle = 5;
    object.Alignment = 1;
    object.ClipOverlong = true;
    object.StrikeMode = StrikeReplacementText;
    object.StrikeWidth = 0.4;
    object.StrikeLength = 12;
    object.ReplacementText = u"-";
    object.CharPitch = 3.5;
    object.SetSelected(true);

    std::unique_ptr<ObjectRec> clone = object.Clone();
    auto* copy = dynamic_cast<StringObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SaveRecord(*copy), SaveRecord(object));
    EXPECT_TRUE(copy->IsSelected());
    copy->Content = u"changed";
    EXPECT_EQ(object.Content, u"<Name>");
}

// X, Width and Color take the LineObject's values, while Content and StrikeMode keep the text
// line's own.
TEST_F(StringObjectTest, AssignFromAnotherTypeTakesOnlyTheCommonFields) {
    StringObject object(u"<Name>", 0, 0);
    LineObject line(30, 40);
    line.Color = 99;
    object.Assign(line);
    EXPECT_EQ(object.X, 30);
    EXPECT_EQ(object.Width, 20);
    EXPECT_EQ(object.Color, 99);
    EXPECT_EQ(object.Content, u"<Name>");
    EXPECT_EQ(object.StrikeMode, StrikeNone);
}

// Scale(2, 3) multiplies X and Width by 2 and Y and Height by 3: X 10 to 20, Width 10 to 20, Y 20
// to 60, Height 5 to 15. FontSize and StrikeWidth follow the vertical factor only: 10 to 30 and
// 0.5 to 1.5.
TEST_F(StringObjectTest, ScaleStretchesGeometryAndScalesFontAndStrokeVertically) {
    StringObject object(u"", 10, 20);
    object.FontSize = 10;
    object.StrikeWidth = 0.5;
    object.Scale(2, 3);
    EXPECT_EQ(object.X, 20);
    EXPECT_EQ(object.Width, 20);
    EXPECT_EQ(object.Y, 60);
    EXPECT_EQ(object.Height, 15);
    EXPECT_EQ(object.FontSize, 30);
    EXPECT_DOUBLE_EQ(object.StrikeWidth, 1.5);
}

// LockLines alone leaves a text line unlocked; only LockTexts locks it.
TEST_F(StringObjectTest, IsLockedFollowsTheTextLockAndTheRestIsTheBaseBehaviour) {
    StringObject object(u"", 0, 0);
    Objects().LockLines = true;
    EXPECT_FALSE(object.IsLocked());
    Objects().LockTexts = true;
    EXPECT_TRUE(object.IsLocked());
    EXPECT_FALSE(object.IsInput());
    EXPECT_TRUE(object.CanResize());
    EXPECT_EQ(object.GetName(), u"");
}

} // namespace
} // namespace brimvale
