#include "text/StringHash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brimvale {
namespace {

// An entry that counts how many of its kind are alive.
class CountedItem : public StringHashItem {
  public:
    CountedItem(std::u16string key, int& alive, int tag = 0)
        : StringHashItem(std::move(key)), Tag(tag), alive(alive) {
        ++alive;
    }
    ~CountedItem() override { --alive; }

    int Tag;

  private:
    int& alive;
};

class OtherItem : public StringHashItem {
  public:
    using StringHashItem::StringHashItem;
};

std::vector<std::u16string> KeysInOrder(const StringHash& table) {
    std::vector<std::u16string> keys;
    for (const auto& item : table.Items())
        keys.push_back(item->Key);
    return keys;
}

TEST(StringHashTest, FindIgnoresTheCaseOfAToZButRemoveDoesNot) {
    StringHash table;
    StringHashItem* datum = table.Add(std::make_unique<StringHashItem>(u"Datum"));
    EXPECT_EQ(table.Find(u"DATUM"), datum);
    EXPECT_EQ(table.Find(u"datum"), datum);
    table.Remove(u"DATUM");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.Find(u"Datum"), datum);
    table.Remove(u"Datum");
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.Find(u"Datum"), nullptr);
}

TEST(StringHashTest, OtherLettersKeepTheirCase) {
    StringHash table;
    table.Add(std::make_unique<StringHashItem>(u"\u00FCbung"));
    table.Add(std::make_unique<StringHashItem>(u"NOTE"));
    EXPECT_EQ(table.Find(u"\u00DCbung"), nullptr);
    EXPECT_NE(table.Find(u"\u00FCBUNG"), nullptr);
    ASSERT_NE(table.Find(u"Note"), nullptr);
    EXPECT_EQ(table.Find(u"Note")->Key, u"NOTE");
    EXPECT_EQ(table.Find(u"Not"), nullptr);
    EXPECT_EQ(table.Find(u"NOTES"), nullptr);
}

TEST(StringHashTest, EqualKeysHideEachOtherButBothStay) {
    int alive = 0;
    StringHash table;
    auto* first = table.Add(std::make_unique<CountedItem>(u"A", alive, 1));
    auto* second = table.Add(std::make_unique<CountedItem>(u"A", alive, 2));
    EXPECT_EQ(table.Find(u"a"), second);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.Items()[0].get(), first);
    EXPECT_EQ(table.Items()[1].get(), second);
    table.Remove(u"A");
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(table.Find(u"A"), first);
    EXPECT_EQ(table.Items()[0].get(), first);
}

TEST(StringHashTest, KeysInTheSameBucketStayFindable) {
    ASSERT_EQ(StringHash::BucketOf(u"ab"), StringHash::BucketOf(u"ba"));
    StringHash table;
    auto* ab = table.Add(std::make_unique<StringHashItem>(u"ab"));
    auto* ba = table.Add(std::make_unique<StringHashItem>(u"ba"));
    auto* aB = table.Add(std::make_unique<StringHashItem>(u"Ba"));
    EXPECT_EQ(table.Find(u"ab"), ab);
    EXPECT_EQ(table.Find(u"BA"), aB);
    EXPECT_EQ(table.Items()[1].get(), ba);
    // Unlinking from the middle and from the head of the chain keeps the rest reachable.
    table.Remove(u"ba");
    EXPECT_EQ(table.Find(u"ab"), ab);
    EXPECT_EQ(table.Find(u"bA"), aB);
    table.Remove(u"Ba");
    EXPECT_EQ(table.Find(u"ab"), ab);
    EXPECT_EQ(table.Find(u"ba"), nullptr);
    EXPECT_EQ(KeysInOrder(table), std::vector<std::u16string>{u"ab"});
}

TEST(StringHashTest, EmptyKeyLivesInBucketZero) {
    EXPECT_EQ(StringHash::BucketOf(u""), 0u);
    StringHash table;
    auto* empty = table.Add(std::make_unique<StringHashItem>(u""));
    EXPECT_EQ(table.Find(u""), empty);
    table.Remove(u"");
    EXPECT_TRUE(table.empty());
}

TEST(StringHashTest, BucketIsTheFoldedSumModulo1009) {
    EXPECT_EQ(StringHash::BucketOf(u"a"), 97u);
    EXPECT_EQ(StringHash::BucketOf(u"A"), 97u);
    EXPECT_EQ(StringHash::BucketOf(u"\u00C4"), 0xC4u);
    EXPECT_EQ(StringHash::BucketOf(u"\u03F1"), 0u); // 1009
    EXPECT_EQ(StringHash::BucketOf(u"\u03F2"), 1u);
    // 65538 * 65535 wraps to 65534 in 32 bits; 65534 mod 1009 is 958.
    EXPECT_EQ(StringHash::BucketOf(std::u16string(65538, u'\uFFFF')), 958u);
}

TEST(StringHashTest, DestroyingTheTableDestroysEveryEntry) {
    int alive = 0;
    {
        StringHash table;
        table.Add(std::make_unique<CountedItem>(u"x", alive));
        table.Add(std::make_unique<CountedItem>(u"X", alive));
        table.Add(std::make_unique<CountedItem>(u"x", alive));
        table.Add(std::make_unique<CountedItem>(u"other", alive));
        EXPECT_EQ(alive, 4);
    }
    EXPECT_EQ(alive, 0);
}

TEST(StringHashTest, WalkingBackwardsWhileRemoving) {
    int alive = 0;
    StringHash table;
    for (int i = 0; i < 12; ++i)
        table.Add(std::make_unique<CountedItem>(u"key" + std::u16string(1, static_cast<char16_t>(u'a' + i)),
                                                alive, i));
    for (size_t i = table.size(); i-- > 0;) {
        auto* item = static_cast<CountedItem*>(table.Items()[i].get());
        if (item->Tag % 3 != 0) table.Remove(item->Key);
    }
    EXPECT_EQ(KeysInOrder(table), (std::vector<std::u16string>{u"keya", u"keyd", u"keyg", u"keyj"}));
    EXPECT_EQ(alive, 4);
    EXPECT_NE(table.Find(u"KEYJ"), nullptr);
    EXPECT_EQ(table.Find(u"keyb"), nullptr);
}

TEST(StringHashTest, RemoveItemTakesExactlyThatEntryAmongDuplicates) {
    int alive = 0;
    StringHash table;
    auto* older = table.Add(std::make_unique<CountedItem>(u"Name", alive, 1));
    auto* newer = table.Add(std::make_unique<CountedItem>(u"Name", alive, 2));
    table.RemoveItem(older);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(table.Find(u"name"), newer);
    table.RemoveItem(nullptr);
    EXPECT_EQ(table.size(), 1u);
    StringHashItem stranger(u"Name");
    table.RemoveItem(&stranger);
    EXPECT_EQ(table.Find(u"Name"), newer);
}

TEST(StringHashTest, RemoveIfTakesEveryMatchingEntryAndKeepsTheRestInOrder) {
    int alive = 0;
    StringHash table;
    // Keys "k0" .. "k9" twice, so that buckets hold duplicates and several keys.
    for (int i = 0; i < 20; ++i)
        table.Add(std::make_unique<CountedItem>(
            u"k" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)), alive, i));
    const size_t removed = table.RemoveIf(
        [](const StringHashItem& item) { return static_cast<const CountedItem&>(item).Tag % 4 != 1; });
    EXPECT_EQ(removed, 15u);
    EXPECT_EQ(alive, 5);
    EXPECT_EQ(KeysInOrder(table), (std::vector<std::u16string>{u"k1", u"k5", u"k9", u"k3", u"k7"}));
    EXPECT_EQ(table.FindAs<CountedItem>(u"K3")->Tag, 13);
    EXPECT_EQ(table.Find(u"k2"), nullptr);
    EXPECT_EQ(table.RemoveIf([](const StringHashItem&) { return false; }), 0u);
    EXPECT_EQ(table.RemoveIf([](const StringHashItem&) { return true; }), 5u);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Find(u"k1"), nullptr);
}

TEST(StringHashTest, TypedAccess) {
    int alive = 0;
    StringHash table;
    CountedItem* counted = table.Add(std::make_unique<CountedItem>(u"Feld", alive, 7));
    table.Add(std::make_unique<OtherItem>(u"Anderes"));
    ASSERT_EQ(table.FindAs<CountedItem>(u"FELD"), counted);
    EXPECT_EQ(table.FindAs<CountedItem>(u"FELD")->Tag, 7);
    EXPECT_EQ(table.FindAs<CountedItem>(u"Anderes"), nullptr);
    EXPECT_NE(table.FindAs<OtherItem>(u"anderes"), nullptr);
    EXPECT_EQ(table.FindAs<OtherItem>(u"missing"), nullptr);
}

} // namespace
} // namespace brimvale
