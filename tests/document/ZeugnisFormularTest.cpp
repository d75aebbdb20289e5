/*
 * Checks the form document that CurrentDocument() returns. Covered are page formats from a paper
 * table, the Unchanged flag, Clear, the 1 to 20 page range, dissolving groups, refreshing input
 * fields, clamping objects to the page and the load sequence. The FakeHost records each request,
 * so tests can check what the document asked for and in what order. Place positions an object and
 * adds it to any object list, whether a page or a group's members.
 */
#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"
#include "objects/Ungroup.h"
#include "support/FakeHost.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

class ZeugnisFormularTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
    // Members are built in declaration order, so the library and the fake host exist before
    // CurrentDocument() is called for this reference.
    ZeugnisFormular& document = CurrentDocument();
};

// One row of the paper table: the format and landscape flag passed in, the page width and height
// expected back (in millimetres, as in the A6 case below), and the format the document then
// stores.
struct FormatCase {
    int32_t format, landscape;
    double width, height;
    int32_t stored;
};

class PageFormat : public ZeugnisFormularTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PageFormat, FollowsThePaperTable) {
    const FormatCase& c = GetParam();
    document.SetPageFormat(c.format, c.landscape);
    EXPECT_DOUBLE_EQ(document.PageWidth, c.width);
    EXPECT_DOUBLE_EQ(document.PageHeight, c.height);
    EXPECT_EQ(document.PaperFormat, c.stored);
}

// Landscape swaps the pair: format 3 gives 148 by 105 here, against 105 by 148 upright. Formats 9
// and -1 are not in the table and fall back to format 1 at 210 by 297.
INSTANTIATE_TEST_SUITE_P(Table, PageFormat,
                         ::testing::Values(FormatCase{0, 0, 297, 420, 0}, FormatCase{1, 0, 210, 297, 1},
                                           FormatCase{3, 1, 148, 105, 3}, FormatCase{4, 0, 215.9, 279.4, 4},
                                           FormatCase{7, 1, 177.8, 215.9, 7}, FormatCase{9, 0, 210, 297, 1},
                                           FormatCase{-1, 0, 210, 297, 1}));

// Setting format 1 upright again leaves the flag true; only the switch to landscape clears it.
TEST_F(ZeugnisFormularTest, SettingTheSameFormatKeepsUnchangedAndAnyChangeClearsIt) {
    ASSERT_TRUE(document.Unchanged);
    document.SetPageFormat(1, 0);
    EXPECT_TRUE(document.Unchanged);
    document.SetPageFormat(1, 1);
    EXPECT_FALSE(document.Unchanged);
}

TEST_F(ZeugnisFormularTest, ClearResetsEverySetting) {
    document.OffsetX = 5;
    document.GridX = 3;
    document.PageCount = 3;
    document.Page(3);
    document.MacroSource = u"x";
    document.Abfragen.push_back({u"SELECT 1", u"S"});
    document.Unchanged = false;
    document.Clear();
    // After Clear only page 1 remains. The grid is back to 1, and the macro source, the queries
    // and the Unchanged flag are reset.
    EXPECT_EQ(document.PageCount, 1);
    EXPECT_NE(document.PageIfAny(1), nullptr);
    EXPECT_EQ(document.PageIfAny(3), nullptr);
    EXPECT_EQ(document.OffsetX, 0);
    EXPECT_EQ(document.GridX, 1.0);
    EXPECT_TRUE(document.MacroSource.empty());
    EXPECT_TRUE(document.Abfragen.empty());
    EXPECT_TRUE(document.Unchanged);
}

TEST_F(ZeugnisFormularTest, PageNumbersOutsideOneToTwentyAreRefused) {
    // Page throws for numbers outside 1 to 20, while PageIfAny answers null instead of throwing.
    EXPECT_THROW(document.Page(0), std::exception);
    EXPECT_THROW(document.Page(21), std::exception);
    EXPECT_EQ(document.PageIfAny(21), nullptr);
}

// Sets the position before adding, then casts the reference Add returns back to T. This lets tests
// keep placing into the object, for example into a group's member list.
template <class T> T& Place(ObjektListe& list, std::unique_ptr<T> object, double x, double y) {
    object->X = x;
    object->Y = y;
    return static_cast<T&>(list.Add(std::move(object)));
}

TEST_F(ZeugnisFormularTest, UngroupAllLeavesThePlainMembersAtTheEndInMemberOrder) {
    ObjektListe& page = document.Page(1);
    Place(page, std::make_unique<StringObject>(u"A", 0, 0), 1, 1);
    auto& outer = Place(page, std::make_unique<GroupObject>(0, 0, 0, 0), 50, 100);
    Place(page, std::make_unique<LineObject>(0, 0), 2, 2);
    Place(outer.Mitglieder, std::make_unique<BarcodeObject>(0, 0), 0, 0);
    auto& inner = Place(outer.Mitglieder, std::make_unique<GroupObject>(0, 0, 0, 0), 10, 20);
    Place(inner.Mitglieder, std::make_unique<StringObject>(u"C", 0, 0), 1, 1);
    Place(outer.Mitglieder, std::make_unique<BarcodeObject>(0, 0), 5, 5);
    document.PageCount = 2;
    auto& second = Place(document.Page(2), std::make_unique<GroupObject>(0, 0, 0, 0), 3, 4);
    Place(second.Mitglieder, std::make_unique<LineObject>(0, 0), 1, 1);

    // The outer group at (50, 100) holds a barcode at (0, 0), an inner group at (10, 20) with a
    // text at (1, 1), and a barcode at (5, 5). Dissolving adds each enclosing group's position,
    // giving (50, 100), (61, 121) and (55, 105). These are appended after the plain text and the
    // line, in member order.
    EXPECT_TRUE(UngroupAll(document));
    EXPECT_FALSE(document.Unchanged);
    struct Expected {
        std::string Tag;
        double X, Y;
    };
    const std::vector<Expected> expected{{"@String", 1, 1},
                                         {"@Line", 2, 2},
                                         {"@Barcode", 50, 100},
                                         {"@String", 61, 121},
                                         {"@Barcode", 55, 105}};
    ASSERT_EQ(page.Count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page[i].FileTag(), expected[i].Tag);
        EXPECT_EQ(page[i].X, expected[i].X);
        EXPECT_EQ(page[i].Y, expected[i].Y);
        EXPECT_FALSE(page[i].Selected);
    }
    // Page 2's group at (3, 4) is dissolved too, and its line moves from x 1 to 4.
    ASSERT_EQ(document.Page(2).Count(), 1u);
    EXPECT_EQ(document.Page(2)[0].X, 4.0);

    // Nothing left to dissolve: the document is not touched.
    document.Unchanged = true;
    EXPECT_FALSE(UngroupAll(document));
    EXPECT_TRUE(document.Unchanged);
}

TEST_F(ZeugnisFormularTest, RefreshAllWalksEachPageFromTheLastObjectToTheFirst) {
    ObjektListe& page = document.Page(1);
    page.Add(std::make_unique<InputStringObject>(u"", u"!erst", 0, 0));
    page.Add(std::make_unique<InputStringObject>(u"", u"!dann", 0, 0));
    document.PageCount = 2;
    document.Page(2).Add(std::make_unique<InputStringObject>(u"", u"!zweite", 0, 0));
    document.RefreshAll();
    std::vector<std::string> asked;
    for (const auto& request : host.Requests)
        asked.push_back(request.Argument);
    // Each argument is the field text after its leading '!'. Page 1's fields are asked last-added
    // first, and page 2 comes after.
    EXPECT_EQ(asked, (std::vector<std::string>{"dann", "erst", "zweite"}));
}

TEST_F(ZeugnisFormularTest, ChangingThePageFormatClampsEveryObject) {
    auto& text = Place(document.Page(1), std::make_unique<StringObject>(u"x", 0, 0), 150, 200);
    text.Width = 40;
    document.SetPageFormat(3, 0); // A6, 105 x 148
    // Trace: the width is cut from 40 to 20 and x moved to 85, so 85 + 20 = 105. Likewise 145.5 +
    // 2.5 = 148, keeping the text inside the page.
    EXPECT_DOUBLE_EQ(text.X, 85);
    EXPECT_DOUBLE_EQ(text.Width, 20);
    EXPECT_DOUBLE_EQ(text.Y, 145.5);
    EXPECT_DOUBLE_EQ(text.Height, 2.5);
}

TEST_F(ZeugnisFormularTest, TheLoadSequenceEvaluatesHandsOverRefreshesAndClamps) {
    std::vector<std::string> order;
    host.Fallback = [&](const testing::Request& request) {
        order.push_back(request.Command);
        return false;
    };
    document.AuswahlAbfrage = u"SELECT 1";
    document.PlatzhalterOptionen = u"Optionen";
    auto& field = Place(document.Page(1), std::make_unique<InputStringObject>(u"", u"!Wert", 0, 0), 300, 10);
    document.Unchanged = false;
    document.RunLoadSequence();
    // The host answers every command false, yet the three requests still come in this order.
    // Afterwards Unchanged is set again and the field has moved from x 300 to 205.
    EXPECT_EQ(order, (std::vector<std::string>{"DoSQL", "DefineBasic", "Get"}));
    EXPECT_TRUE(document.Unchanged);
    EXPECT_DOUBLE_EQ(field.X, 205);
}

} // namespace
} // namespace brimvale
