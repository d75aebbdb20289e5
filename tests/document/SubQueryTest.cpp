// Sub-queries of the database definitions: chained derivations, and stores that stay the same
// size however often a form with self-feeding sub-queries is evaluated.
#include "FormFileTesting.h"

#include "document/ParameterStore.h"

#include <gtest/gtest.h>

#include <string>

namespace brimvale {
namespace {

class SubQueries : public testing::FormFileTest {
  protected:
    void SetUp() override {
        // Every "DoSQL" succeeds with the query text itself, so derivations are visible.
        host.Fallback = [](const testing::Request& request) {
            Exchange().MacroResultText = Utf8ToUtf16(request.Argument);
            return request.Command == "DoSQL";
        };
    }
    static std::u16string Value(std::u16string_view name) { return Parameters().GetParameter(name); }
    static size_t StoreSize() { return Parameters().Fields->size(); }
};

TEST_F(SubQueries, ChainedSubQueriesDeriveFromEarlierOutputsAlike) {
    Parameters().SetParameter(u"S1", u"a");
    Parameters().SetParameter(u"S2", u"b");
    document.UnterAbfragen = {{u"N(@)", u"S", u"N"}, {u"M(@)", u"N", u"M"}};
    document.EvaluateDatabaseDefinitions(false);
    EXPECT_EQ(Value(u"N1"), u"N(a)");
    EXPECT_EQ(Value(u"M2"), u"M(N(b))");
    const size_t size = StoreSize();
    for (int i = 0; i < 3; ++i)
        document.EvaluateDatabaseDefinitions(false);
    EXPECT_EQ(StoreSize(), size);
    EXPECT_EQ(Value(u"M2"), u"M(N(b))");
}

TEST_F(SubQueries, SubQueriesFeedingEachOtherDoNotGrowTheStoreFromLoadToLoad) {
    // fuzz_formfile: three sub-queries with empty stems made every evaluation (each load and
    // save) derive from what the one before had derived, and the next load took seconds.
    const std::string form("DB2009\r\r\r\r0\r\r\r1\r0\r\r\n\r\n\n@\r\r\n\n3\n\n\n\x1f"
                           "0\n\n\r\n\r0\n\r\n\r\nU");
    ASSERT_EQ(form.size(), 46u);
    Load(form);
    const size_t size = StoreSize();
    EXPECT_GT(size, 3u);
    for (int i = 0; i < 5; ++i)
        Load(Save());
    EXPECT_EQ(StoreSize(), size);
}

TEST_F(SubQueries, AnEvaluationAsksTheHostForSubQueriesAtMostTwentyThousandTimes) {
    // Empty stems match everything, so every sub-query doubles the store: 1000 parameters and
    // five sub-queries would take 31000 requests.
    for (int i = 0; i < 1000; ++i)
        Parameters().SetParameter(u"P" + Utf8ToUtf16(std::to_string(i)), u"x");
    for (char16_t stem = u'A'; stem < u'F'; ++stem)
        document.UnterAbfragen.push_back({u"@", u"", std::u16string(1, stem)});
    const size_t mark = Mark();
    document.EvaluateDatabaseDefinitions(false);
    EXPECT_EQ(host.Count("DoSQL"), 20000u);
    EXPECT_EQ(LogSince(mark),
              std::vector<std::string>{"Brimvale: Unterabfragen abgebrochen: mehr als 20000 Abfragen"});
}

} // namespace
} // namespace brimvale
