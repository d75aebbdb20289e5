#include "calls/EntryPoints.h"
#include "document/DumpHashItem.h"
#include "host/Exchange.h"
#include "objects/LineObject.h"
#include "print/PlaceholderCollection.h"
#include "print/PrintFixture.h"
#include "print/Varlist.h"

namespace brimvale {
namespace {

using testing::RecordingOutput;

// The list's entries as "name limit1 limit2" in the order written.
std::vector<std::string> EntryLines(const std::u16string& entries) {
    std::vector<std::string> lines;
    const std::string text = Utf16ToUtf8(entries);
    size_t start = 0;
    std::vector<std::string> raw;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        raw.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(raw.size() % 3, 0u);
    for (size_t i = 0; i + 2 < raw.size(); i += 3)
        lines.push_back(raw[i] + " " + raw[i + 1] + " " + raw[i + 2]);
    return lines;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class VarlistTest : public testing::PrintFixture {
  protected:
    RecordingOutput measure;
};

TEST_F(VarlistTest, PagesPaperAndPageCountAreListedInTenthsOfAMillimetre) {
    document.PageCount = 2;
    document.OffsetX = 2;
    document.OffsetY = 3;
    auto line = std::make_unique<LineObject>(20, 30);
    line->Width = 50;
    line->Height = 10;
    document.Page(1).Add(std::move(line));
    const auto lines = EntryLines(BuildVarlist(document, measure, true).Entries);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_TRUE(Holds(lines, "@pMin1 220 330"));
    EXPECT_TRUE(Holds(lines, "@pMax1 720 430"));
    EXPECT_TRUE(Holds(lines, "@pMin2 20 30"));
    EXPECT_TRUE(Holds(lines, "@pMax2 20 30"));
    EXPECT_TRUE(Holds(lines, "@Paper 2100 2970"));
    EXPECT_TRUE(Holds(lines, "@pNum 2 2"));
}

TEST_F(VarlistTest, ContentIsKeptOnThePaperAndRoundedHalfToEven) {
    auto line = std::make_unique<LineObject>(-5, 290);
    line->Width = 10.25; // right edge 5.25 mm: 52.5 tenths
    line->Height = 20;
    document.Page(1).Add(std::move(line));
    const auto lines = EntryLines(BuildVarlist(document, measure, true).Entries);
    EXPECT_TRUE(Holds(lines, "@pMin1 0 2900"));
    EXPECT_TRUE(Holds(lines, "@pMax1 52 2970"));
}

TEST_F(VarlistTest, ListsTheFormsPlaceholdersAndTheQueriesAndTheGroupsInUse) {
    Parameters().AddField(u"Schüler", 1, u"Name", u"");
    Parameters().AddField(u"Noten", 4, u"Note#", u"");
    Parameters().AddField(u"Intern", 0, u"Kennung", u"");
    AddText(1, u"<Name|x|a|b> <Note12> <Kennung> <!Schulname>");
    document.Abfragen.push_back({u"SELECT x FROM t WHERE k=<Klasse>", u"S"});
    const Varlist list = BuildVarlist(document, measure, true);
    EXPECT_EQ(list.Groups, u"|1|4|");
    const auto lines = EntryLines(list.Entries);
    EXPECT_TRUE(Holds(lines, "Name 23 1"));
    EXPECT_TRUE(Holds(lines, "Note12 23 1"));
    EXPECT_TRUE(Holds(lines, "Klasse -1 -1"));
    for (const auto& line : lines)
        EXPECT_EQ(line.find("Schulname"), std::string::npos) << line;

    EXPECT_TRUE(Holds(EntryLines(BuildVarlist(document, measure, false).Entries), "Name|x|a|b 23 1"));
}

TEST_F(VarlistTest, AFormWithoutGroupsHandsOverASingleBar) {
    EXPECT_EQ(BuildVarlist(document, measure, true).Groups, u"|");
}

TEST_F(VarlistTest, EntriesGoBucketByBucketAndNewestFirstWithinABucket) {
    StringHash collection;
    for (const char16_t* name : {u"b", u"ab", u"a", u"ba"})
        AddPlaceholder(collection, name, u"", -1, -1);
    std::vector<std::u16string> order;
    for (const DumpHashItem* item : InBucketOrder(collection))
        order.push_back(item->Key);
    EXPECT_EQ(order, (std::vector<std::u16string>{u"a", u"b", u"ba", u"ab"}));
}

TEST_F(VarlistTest, TheHostCallHandsTheListOverUnderItsId) {
    Parameters().AddField(u"Schüler", 3, u"Name", u"");
    AddText(1, u"<Name>");
    entry::SaveVarlist(7);
    ASSERT_EQ(host.Count("PHGroups"), 1u);
    EXPECT_EQ(host.Requests.back().Argument, "7\x01|3|");
    const auto& exchange = Exchange();
    EXPECT_EQ(exchange.MacroDataLength, static_cast<int32_t>(exchange.MacroDataBuffer.size()));
    EXPECT_NE(Utf16ToUtf8(exchange.MacroDataBuffer).find("Name\r\n"), std::string::npos);
    EXPECT_EQ(host.Log.back(), "Brimvale: DES_SaveVarlist: 7");
}

TEST_F(VarlistTest, SavingToTheHostEndsWithTheList) {
    SaveFormToHost(document, 12);
    ASSERT_GE(host.Requests.size(), 2u);
    EXPECT_EQ(host.Requests[host.Requests.size() - 2].Command, "SaveForm");
    EXPECT_EQ(host.Requests.back().Command, "PHGroups");
    EXPECT_EQ(host.Requests.back().Argument, "12\x01|");
}

} // namespace
} // namespace brimvale
