#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "host/Library.h"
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
    ZeugnisFormular& document = CurrentDocument();
};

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

INSTANTIATE_TEST_SUITE_P(Table, PageFormat,
                         ::testing::Values(FormatCase{0, 0, 297, 420, 0}, FormatCase{1, 0, 210, 297, 1},
                                           FormatCase{3, 1, 148, 105, 3}, FormatCase{4, 0, 215.9, 279.4, 4},
                                           FormatCase{7, 1, 177.8, 215.9, 7}, FormatCase{9, 0, 210, 297, 1},
                                           FormatCase{-1, 0, 210, 297, 1}));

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
    EXPECT_THROW(document.Page(0), std::exception);
    EXPECT_THROW(document.Page(21), std::exception);
    EXPECT_EQ(document.PageIfAny(21), nullptr);
}

} // namespace
} // namespace brimvale
