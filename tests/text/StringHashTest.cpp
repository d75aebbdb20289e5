/*
 * Checks a table of owned entries keyed by UTF-16 strings: Find matches keys ignoring the case of
 * A to Z only and, among equal keys, gives the one added last, while Remove matches the exact key
 * and takes the last added. Items() keeps entries in the order they were added, and removing an
 * entry or destroying the table destroys it. CountedItem lets the tests count the entries still
 * alive, and FindAs picks entries of one derived type.
 */
#include "text/StringHash.h"

#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brimvale {
namespace {

// An entry that counts how many of its kind are alive.
class CountedItem : public StringHashItem {
  public:
    // Each entry raises the caller's counter when made and lowers it when destroyed, so the
    // counter equals the entries not yet destroyed; Tag tells equal keys apart.
    CountedItem(std::u16string key, int& alive, int tag = 0)
        : StringHashItem(std::move(key)), Tag(tag), alive(alive) {
        ++alive;
    }
    ~CountedItem() override { --alive; }

    int Tag;

  private:
    int& alive;
};

// A second entry type, so FindAs can be shown to refuse an entry of the wrong type.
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
    // Remove does not fold case, so DATUM leaves Datum in place.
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
    // ü and Ü are not folded, but the ASCII letters after ü are, so üBUNG still matches.
    EXPECT_EQ(table.Find(u"\u00DCbung"), nullptr);
    EXPECT_NE(table.Find(u"\u00FCBUNG"), nullptr);
    ASSERT_NE(table.Find(u"Note"), nullptr);
    EXPECT_EQ(table.Find(u"Note")->Key, u"NOTE");
    // Only whole keys match: a prefix or a longer key finds nothing.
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
    // Remove takes the entry added last, so the older one becomes visible again.
    table.Remove(u"A");
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(table.Find(u"A"), first);
    EXPECT_EQ(table.Items()[0].get(), first);
}

TEST(StringHashTest, KeysInTheSameBucketStayFindable) {
    // ab and ba land in one bucket, so the lookups and removals below work on keys sharing a
    // chain.
    ASSERT_EQ(StringHash::BucketOf(u"ab"), StringHash::BucketOf(u"ba"));
    StringHash table;
    auto* ab = table.Add(std::make_unique<StringHashItem>(u"ab"));
    auto* ba = table.Add(std::make_unique<StringHashItem>(u"ba"));
    auto* aB = table.Add(std::make_unique<StringHashItem>(u"Ba"));
    EXPECT_EQ(table.Find(u"ab"), ab);
    // Ba equals ba ignoring case and was added later, so it hides ba from this lookup.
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

TEST(StringHashTest, TheEmptyKeyCanBeAddedFoundAndRemoved) {
    StringHash table;
    auto* empty = table.Add(std::make_unique<StringHashItem>(u""));
    table.Add(std::make_unique<StringHashItem>(u"a"));
    EXPECT_EQ(table.Find(u""), empty);
    table.Remove(u"");
    EXPECT_EQ(table.Find(u""), nullptr);
    EXPECT_EQ(KeysInOrder(table), std::vector<std::u16string>{u"a"});
}

// Every distinct arrangement of the given letters: keys of equal letters share one chain.
std::vector<std::u16string> Arrangements(std::u16string letters) {
    std::vector<std::u16string> keys;
    // next_permutation visits every arrangement only when started from the sorted order; aabbccdd
    // gives 8! / 2^4 = 2520 keys.
    std::sort(letters.begin(), letters.end());
    do
        keys.push_back(letters);
    while (std::next_permutation(letters.begin(), letters.end()));
    return keys;
}

TEST(StringHashTest, ThousandsOfKeysOfOneChainStayApart) {
    int alive = 0;
    StringHash table;
    const std::vector<std::u16string> keys = Arrangements(u"aabbccdd");
    ASSERT_EQ(keys.size(), 2520u);
    std::vector<CountedItem*> added;
    for (size_t i = 0; i < keys.size(); ++i)
        added.push_back(table.Add(std::make_unique<CountedItem>(keys[i], alive, static_cast<int>(i))));
    for (size_t i = 0; i < keys.size(); ++i) {
        std::u16string upper = keys[i];
        for (char16_t& c : upper)
            c = static_cast<char16_t>(c - u'a' + u'A');
        ASSERT_EQ(table.Find(upper), added[i]) << i;
    }
    // A prefix, a longer key and one changed letter of a key in the chain find nothing.
    EXPECT_EQ(table.Find(u"aabbccd"), nullptr);
    EXPECT_EQ(table.Find(u"aabbccdda"), nullptr);
    EXPECT_EQ(table.Find(u"aabbccde"), nullptr);

    // Removing every second key keeps the others findable and in the order they were added.
    for (size_t i = 0; i < keys.size(); i += 2)
        table.Remove(keys[i]);
    // Removing the even indices leaves 2520 / 2 = 1260 entries alive.
    EXPECT_EQ(alive, 1260);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(table.Find(keys[i]), i % 2 ? added[i] : nullptr) << i;
    for (size_t i = 0; i < table.size(); ++i)
        ASSERT_EQ(table.Items()[i].get(), added[2 * i + 1]);
}

TEST(StringHashTest, ThousandsOfDistinctKeysAreEachFoundUnderTheirOwnName) {
    int alive = 0;
    StringHash table;
    std::vector<CountedItem*> added;
    const auto key = [](int i) { return u"Feld" + Utf8ToUtf16(std::to_string(i)); };
    for (int i = 0; i < 5000; ++i)
        added.push_back(table.Add(std::make_unique<CountedItem>(key(i), alive, i)));
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(table.Find(key(i)), added[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(table.Find(u"Feld5000"), nullptr);
    EXPECT_EQ(table.Find(u"Feld"), nullptr);
    // Tag % 3 is non-zero for every tag but the 1667 multiples of 3 from 0 to 4998, so 5000 - 1667
    // = 3333 entries go.
    EXPECT_EQ(table.RemoveIf(
                  [](const StringHashItem& item) { return static_cast<const CountedItem&>(item).Tag % 3; }),
              3333u);
    EXPECT_EQ(alive, 1667);
    // 4998 is a multiple of 3 and stays; 4999 is not and was removed.
    EXPECT_EQ(table.FindAs<CountedItem>(u"FELD4998")->Tag, 4998);
    EXPECT_EQ(table.Find(u"feld4999"), nullptr);
}

TEST(StringHashTest, KeysLongerThanAnyFormAreFoundAndToldApart) {
    // The sum of so many units no longer fits 32 bits; the keys must still be told apart.
    const std::u16string longKey(65538, u'\uFFFF');
    std::u16string almost = longKey;
    almost.back() = u'\uFFFE';
    StringHash table;
    auto* whole = table.Add(std::make_unique<StringHashItem>(longKey));
    EXPECT_EQ(table.Find(longKey), whole);
    EXPECT_EQ(table.Find(almost), nullptr);
    auto* other = table.Add(std::make_unique<StringHashItem>(almost));
    EXPECT_EQ(table.Find(almost), other);
    EXPECT_EQ(table.Find(longKey), whole);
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
    // i-- > 0 runs i from size - 1 down to 0 without wrapping below zero; walking from the back
    // means a removal only shifts entries already visited.
    for (size_t i = table.size(); i-- > 0;) {
        auto* item = static_cast<CountedItem*>(table.Items()[i].get());
        // Tags 0 to 11 name keya to keyl; only the multiples of 3, keys a, d, g and j, stay.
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
    // RemoveItem matches by pointer, so it can take the older of two equal keys, which Remove by
    // key would not.
    table.RemoveItem(older);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(table.Find(u"name"), newer);
    table.RemoveItem(nullptr);
    EXPECT_EQ(table.size(), 1u);
    StringHashItem stranger(u"Name");
    // A null pointer or an entry the table does not hold changes nothing, even with an equal key.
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
    // Only tags with Tag % 4 == 1 stay: 1, 5, 9, 13 and 17, whose keys are k1, k5, k9, k3 and k7
    // in order of adding.
    const size_t removed = table.RemoveIf(
        [](const StringHashItem& item) { return static_cast<const CountedItem&>(item).Tag % 4 != 1; });
    EXPECT_EQ(removed, 15u);
    EXPECT_EQ(alive, 5);
    EXPECT_EQ(KeysInOrder(table), (std::vector<std::u16string>{u"k1", u"k5", u"k9", u"k3", u"k7"}));
    // The k3 left is the second one added, tag 13; tag 3 was removed.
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
    // FindAs gives null both for an entry of another type and for a missing key.
    EXPECT_EQ(table.FindAs<CountedItem>(u"Anderes"), nullptr);
    EXPECT_NE(table.FindAs<OtherItem>(u"anderes"), nullptr);
    EXPECT_EQ(table.FindAs<OtherItem>(u"missing"), nullptr);
}

} // namespace
} // namespace brimvale
