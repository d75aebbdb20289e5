/*
 * Checks the line object against the shared object module. A new line registers itself in the
 * module's named-object list and leaves it when destroyed, and a read that throws registers
 * nothing. A record is read according to the form version and saved in the newest layout. Further
 * tests cover clones, scaling along the cross axis, the order of the colour rules in GetColor, and
 * the lock that applies to lines. Several tests set module fields directly before acting.
 */
#include "objects/LineObject.h"

#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "objects/ObjectRecordTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

// The six lines that end each record after the line's own fields: X, Y, width, height, an empty
// condition and the colour, which the tests read back as X 10 and Color 16711680.
const std::string BaseLines = Lines({"10.0", "20.0", "5.0", "5.0", "", "16711680"});

// Compares pointers only, so it may be given the address of an object that no longer exists.
bool IsNamed(const ObjectRec* object) {
    const auto& named = Objects().NamedObjects;
    return std::find(named.begin(), named.end(), object) != named.end();
}

class LineObjectTest : public ::testing::Test {
  protected:
    Library library;
};

TEST_F(LineObjectTest, NewLineIsAThinHorizontalRuleThatRegistersItselfUntilDestroyed) {
    ObjectRec* address = nullptr;
    {
        LineObject line(7, 8);
        // Kept past the end of the block only to be searched for by address; it is never
        // dereferenced after the line is destroyed.
        address = &line;
        EXPECT_EQ(line.X, 7);
        EXPECT_EQ(line.Y, 8);
        EXPECT_EQ(line.Width, 20);
        EXPECT_EQ(line.Height, 5);
        EXPECT_EQ(line.Dicke, 0.2);
        EXPECT_TRUE(line.Waagerecht);
        EXPECT_FALSE(line.Hilfslinie);
        EXPECT_FALSE(line.Wiederholung);
        EXPECT_EQ(line.Wdh, 0);
        EXPECT_FALSE(line.Rahmen);
        EXPECT_FALSE(line.IsCheckbox);
        EXPECT_FALSE(line.CheckBoxValue);
        EXPECT_EQ(line.Feldname, u"");
        EXPECT_EQ(line.FileTag(), "@Line");
        EXPECT_TRUE(IsNamed(address));
    }
    // The destructor must remove the entry, or the list would keep a dangling pointer.
    EXPECT_FALSE(IsNamed(address));
}

TEST_F(LineObjectTest, NewestRecordReadsEveryFieldAndSavesToTheSameBytes) {
    // In version 11 the line's own lines are, in order: name, tick box, tick-box value, thickness,
    // horizontal, guide line, repetition, repeat spacing and frame, followed by the base lines.
    const std::string record =
        Lines({"Zustimmung", "TRUE", "TRUE", "0.5", "FALSE", "TRUE", "TRUE", "8.0", "TRUE"}) + BaseLines;
    // The "@Next" line shows that the constructor read exactly the record's lines and no more.
    auto [line, next] = ReadRecord<LineObject>(11, record + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(line->Feldname, u"Zustimmung");
    EXPECT_EQ(line->GetName(), u"Zustimmung");
    EXPECT_TRUE(line->IsCheckbox);
    EXPECT_TRUE(line->CheckBoxValue);
    EXPECT_EQ(line->Dicke, 0.5);
    EXPECT_FALSE(line->Waagerecht);
    EXPECT_TRUE(line->Hilfslinie);
    EXPECT_TRUE(line->Wiederholung);
    EXPECT_EQ(line->Wdh, 8.0);
    EXPECT_TRUE(line->Rahmen);
    EXPECT_EQ(line->Color, 16711680);
    EXPECT_TRUE(IsNamed(line.get()));

    // Byte equality also pins the number format, such as "0.5" and "8.0", and the CR LF endings.
    EXPECT_EQ(SaveRecord(*line), record);
}

TEST_F(LineObjectTest, RecordsBeforeTheTickBoxHaveNoNameLines) {
    // Versions 1 and 2 have no name, tick-box or tick-box-value lines, so their records start with
    // the thickness.
    const std::string oldRecord = Lines({"0.3", "TRUE", "FALSE", "FALSE", "0.0", "FALSE"}) + BaseLines;
    for (int32_t version : {1, 2}) {
        auto [line, next] = ReadRecord<LineObject>(version, oldRecord + Lines({"@Next"}));
        EXPECT_EQ(next, "@Next") << version;
        EXPECT_EQ(line->Feldname, u"");
        EXPECT_FALSE(line->IsCheckbox);
        // Compared as floats, so a parsed 0.3 need not equal any particular double exactly.
        EXPECT_FLOAT_EQ(line->Dicke, 0.3f);
        EXPECT_TRUE(line->Waagerecht);
        EXPECT_EQ(line->X, 10);
        EXPECT_EQ(line->Color, 16711680);
        // Saved in the newest layout, with the three lines in front.
        EXPECT_EQ(SaveRecord(*line), Lines({"", "FALSE", "FALSE"}) + oldRecord);
    }
    // From version 3 on, the three leading lines are read; here they give the name "Feld" and a
    // set tick box.
    auto [line, next] =
        ReadRecord<LineObject>(3, Lines({"Feld", "TRUE", "FALSE"}) + oldRecord + Lines({"@Next"}));
    EXPECT_EQ(next, "@Next");
    EXPECT_EQ(line->Feldname, u"Feld");
    EXPECT_TRUE(line->IsCheckbox);
}

// Delivers its bytes and then fails, as a file whose disk goes away would.
class FailingStream : public ByteStream {
  public:
    explicit FailingStream(std::string bytes) : bytes(std::move(bytes)) {}
    // Hands out at most count bytes per call. Once every byte has been taken, it throws instead of
    // returning zero, so the reader meets an error rather than the end of the data.
    size_t Read(uint8_t* buffer, size_t count) override {
        if (position == bytes.size()) throw std::runtime_error("read error");
        const size_t taken = std::min(count, bytes.size() - position);
        std::memcpy(buffer, bytes.data() + position, taken);
        position += taken;
        return taken;
    }
    void Write(const uint8_t*, size_t) override {}

  private:
    std::string bytes;
    size_t position = 0;
};

// The stream holds only the first four lines of a version 11 record, so the constructor throws
// partway through. The partly built object must not stay in the named list afterwards.
TEST_F(LineObjectTest, RecordThatFailsWhileReadingLeavesNoNamedObjectBehind) {
    // Set by hand because this reader is built without ReadRecord, which would otherwise set it.
    Objects().FileVersion = 11;
    FailingStream stream(Lines({"Feld", "TRUE", "FALSE", "0.5"}));
    TTextReader reader(stream, 11);
    EXPECT_THROW(LineObject line(reader), std::runtime_error);
    EXPECT_TRUE(Objects().NamedObjects.empty());
}

TEST_F(LineObjectTest, CloneIsAnIndependentNamedCopy) {
    LineObject line(1, 2);
    line.Feldname = u"Haken";
    line.IsCheckbox = true;
    line.CheckBoxValue = true;
    line.Dicke = 0.7;
    line.Waagerecht = false;
    line.Hilfslinie = true;
    line.Wiederholung = true;
    line.Wdh = 4;
    line.Rahmen = true;
    line.Condition = u"<A>";
    line.Color = 5;

    std::unique_ptr<ObjectRec> clone = line.Clone();
    auto* copy = dynamic_cast<LineObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // Equal saved bytes show that every field in the record was copied.
    EXPECT_EQ(SaveRecord(*copy), SaveRecord(line));
    EXPECT_EQ(copy->GetName(), u"Haken");
    EXPECT_TRUE(IsNamed(copy));
    EXPECT_TRUE(IsNamed(&line));
    // Destroying the clone removes only its own entry; a count of one shows that nothing else was
    // left behind.
    clone.reset();
    EXPECT_TRUE(IsNamed(&line));
    EXPECT_EQ(Objects().NamedObjects.size(), 1u);
}

// A horizontal line scales thickness and spacing by the vertical factor: 0.5 × 3 = 1.5 and 4 × 3 =
// 12. Width and height scale as usual: 20 × 2 = 40 and 5 × 3 = 15.
TEST_F(LineObjectTest, ScaleScalesThicknessAndSpacingAlongTheLinesCrossAxis) {
    LineObject horizontal(10, 10);
    horizontal.Dicke = 0.5;
    horizontal.Wdh = 4;
    horizontal.Scale(2, 3);
    EXPECT_EQ(horizontal.Dicke, 1.5);
    EXPECT_EQ(horizontal.Wdh, 12);
    EXPECT_EQ(horizontal.Width, 40);
    EXPECT_EQ(horizontal.Height, 15);

    // A vertical line uses the horizontal factor instead: 0.5 × 2 = 1.0 and 4 × 2 = 8.
    LineObject vertical(10, 10);
    vertical.Waagerecht = false;
    vertical.Dicke = 0.5;
    vertical.Wdh = 4;
    vertical.Scale(2, 3);
    EXPECT_EQ(vertical.Dicke, 1.0);
    EXPECT_EQ(vertical.Wdh, 8);
}

// One row of the colour table: the module settings, the line's selection and guide flag, and the
// colour GetColor must return.
struct ColorCase {
    uint8_t OutputMode;
    bool LockLines, Selected, Hilfslinie, RedMode;
    int32_t Expected;
};

class LineObjectColor : public LineObjectTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(LineObjectColor, FirstMatchingRuleWins) {
    const ColorCase& c = GetParam();
    auto& module = Objects();
    module.OutputMode = c.OutputMode;
    module.LockLines = c.LockLines;
    module.RedMode = c.RedMode;
    // Differs from the line's own colour 77, so the result shows which rule chose it.
    module.RedModeColor = 255;
    LineObject line(0, 0);
    line.Color = 77;
    line.Hilfslinie = c.Hilfslinie;
    line.SetSelected(c.Selected);
    EXPECT_EQ(line.GetColor(), c.Expected);
}

// Each row lets one rule win while every later condition also holds. With printing output, the
// line keeps its own 77. In the designer a line lock does the same. An unlocked selected line
// gives 32768, and an unselected guide line gives 16776960. Red mode then gives RedModeColor 255,
// and otherwise 77 remains.
INSTANTIATE_TEST_SUITE_P(Rules, LineObjectColor,
                         ::testing::Values(ColorCase{OutputPrinting, false, true, true, true, 77},
                                           ColorCase{OutputDesigner, true, true, true, true, 77},
                                           ColorCase{OutputDesigner, false, true, true, true, 32768},
                                           ColorCase{OutputDesigner, false, false, true, true, 16776960},
                                           ColorCase{OutputDesigner, false, false, false, true, 255},
                                           ColorCase{OutputDesigner, false, false, false, false, 77}));

// LockTexts alone leaves a line unlocked; only LockLines locks it.
TEST_F(LineObjectTest, IsLockedFollowsTheLineLock) {
    LineObject line(0, 0);
    Objects().LockTexts = true;
    EXPECT_FALSE(line.IsLocked());
    Objects().LockLines = true;
    EXPECT_TRUE(line.IsLocked());
}

} // namespace
} // namespace brimvale
