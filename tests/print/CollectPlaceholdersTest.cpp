/*
 * Checks what each object kind puts into a StringHash through CollectPlaceholders. It covers the
 * collected names, the optional format after "@", and the two limits: characters that fit across
 * and lines that fit down. Limits are measured on a RecordingOutput, where an "8" is half the font
 * size wide. Collect turns the hash into a map sorted by name, so a whole expected set can be
 * compared at once regardless of insertion order.
 */
#include "document/DumpHashItem.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTextObject.h"
#include "objects/ObjectRecordTesting.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"
#include "print/PrintFixture.h"

#include <map>
#include <tuple>

namespace brimvale {
namespace {

using testing::RecordingOutput;

// name -> (format, limit 1, limit 2)
using Entries = std::map<std::u16string, std::tuple<std::u16string, int32_t, int32_t>>;

class CollectTest : public testing::PrintFixture {
  protected:
    // A fresh StringHash per call keeps earlier calls from leaking entries. Every item is read as
    // a DumpHashItem.
    Entries Collect(ObjectRec& object, bool includeHost = false, bool strip = false) {
        StringHash collection;
        object.CollectPlaceholders(output, collection, includeHost, strip);
        Entries entries;
        for (const auto& item : collection.Items()) {
            auto* entry = static_cast<const DumpHashItem*>(item.get());
            entries[entry->Key] = {entry->Format, entry->Limit1, entry->Limit2};
        }
        return entries;
    }

    RecordingOutput output; // the width of "8" is half the font size
};

// The 50 mm width is 141.7 points; at 6 points per "8" about 23.6 fit, so Limit1 is 23 and one
// line gives Limit2 1. The text after "@" becomes the format.
TEST_F(CollectTest, ATextLineGivesAsManyCharactersAsEightsFitAcrossAndOneLine) {
    StringObject field(u"<Name> <Vorname@Vorname des Kindes> <!Schule>", 0, 0);
    field.Width = 50; // 141.7 points; "8" is 6 points wide in 12 points
    // A name in the condition is collected even without angle brackets, and it gets no limits (-1,
    // -1).
    field.Condition = u"Klasse = \"5a\"";
    EXPECT_EQ(Collect(field), (Entries{{u"Klasse", {u"", -1, -1}},
                                       {u"Name", {u"", 23, 1}},
                                       {u"Vorname", {u"Vorname des Kindes", 23, 1}}}));
    // Only with includeHost set does the "!" placeholder appear, and its key keeps the "!".
    EXPECT_EQ(Collect(field, true).count(u"!Schule"), 1u);
}

// The "@" of the data field name is dropped from the key. 40 mm is 113.39 points, and 113.39 /
// 5.67 ≈ 19.998, which floors to 19.
TEST_F(CollectTest, AnInputLineAddsItsDataFieldWithTheRoomItHas) {
    InputStringObject field(u"", u"@Name", 0, 0);
    field.Width = 40;
    field.FontSize = 11.34; // "8" is 5.67 points wide
    EXPECT_EQ(Collect(field), (Entries{{u"Name", {u"", 19, 1}}}));

    // Unlike the text placeholder above, a "!" field name comes back without its "!" when
    // includeHost is set.
    field.Feldname = u"!Bemerkung";
    EXPECT_EQ(Collect(field), Entries{});
    EXPECT_EQ(Collect(field, true), (Entries{{u"Bemerkung", {u"", 19, 1}}}));
}

// 56.7 / 14.4 ≈ 3.9, so three whole lines fit.
TEST_F(CollectTest, ATextBlockCountsTheLinesOfItsPitch) {
    TextObject block(u"<Bemerkung>", 0, 0);
    block.Width = 50;
    block.Height = 20; // 56.7 points; a line of 12 points is 14.4 points high
    EXPECT_EQ(Collect(block), (Entries{{u"Bemerkung", {u"", 23, 3}}}));
    // A LineSpacing of 10 widens the pitch so that only two lines fit in the same height.
    block.LineSpacing = 10;
    EXPECT_EQ(Collect(block), (Entries{{u"Bemerkung", {u"", 23, 2}}}));

    // An input block of the same size gets the same 23 by 3, keyed by its field name without "@".
    InputTextObject input(u"", u"@Zusatz", 0, 0);
    input.Width = 50;
    input.Height = 20;
    EXPECT_EQ(Collect(input), (Entries{{u"Zusatz", {u"", 23, 3}}}));
}

TEST_F(CollectTest, AnOutputThatMeasuresNothingGivesNoLimits) {
    testing::PointOutput blind;
    StringObject field(u"<Name>", 0, 0);
    StringHash collection;
    field.CollectPlaceholders(blind, collection, false, false);
    // The assertion guards the dereference below if the name was not collected.
    auto* entry = collection.FindAs<DumpHashItem>(u"Name");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Limit1, -1);
}

// Each cell's "#1" takes the row variable and "#2" the column variable, giving NA1 to NB2. The
// "|..." alternatives are cut from the key. The condition template expands to ZeigeA and ZeigeB,
// with the repeats across columns merged. Neither the "!Host" placeholder nor the table's own
// condition name appears, even with includeHost set, and every cell gets limits 1 and 1.
TEST_F(CollectTest, APlaceholderTableCollectsEveryCellWithAlternativesStripped) {
    pTabObject table(0, 0);
    table.RowCount = 2;
    table.ColCount = 2;
    table.RowVars[0] = u"A";
    table.RowVars[1] = u"B";
    table.ColVars[0] = u"1";
    table.ColVars[1] = u"2";
    table.CellText = u"<N#1#2|1|ja|nein> <!Host>";
    table.CellCondition = u"<Zeige#1>";
    table.Condition = u"Klasse = \"5a\"";
    EXPECT_EQ(Collect(table, true, false), (Entries{{u"NA1", {u"", 1, 1}},
                                                    {u"NA2", {u"", 1, 1}},
                                                    {u"NB1", {u"", 1, 1}},
                                                    {u"NB2", {u"", 1, 1}},
                                                    {u"ZeigeA", {u"", 1, 1}},
                                                    {u"ZeigeB", {u"", 1, 1}}}));
}

// Substitution also reaches into the inserted text. Row variable "X#2" has its "#2" filled by
// column "7", giving "<NX7>". Column "#1c" has its "#1" filled by row "R", giving "<Rc>". Indices
// are 1-based.
TEST_F(CollectTest, TheCellSourceGivesEachVariableTheOtherFirst) {
    pTabObject table(0, 0);
    table.RowVars[0] = u"X#2";
    table.ColVars[0] = u"7";
    table.CellText = u"<N#1>";
    EXPECT_EQ(table.CellSource(1, 1, pTabObject::CellPart::Content), u"<NX7>");
    table.RowVars[0] = u"R";
    table.ColVars[0] = u"#1c";
    table.CellText = u"<#2>";
    EXPECT_EQ(table.CellSource(1, 1, pTabObject::CellPart::Content), u"<Rc>");
}

// Without a TabellenName nothing is collected. With "T", cells run column by column: rows 1, 2,
// then 0, for columns 1 to 3, then column 0. Each entry's format is its own name, with no limits.
TEST_F(CollectTest, ATableCollectsWhatItPublishes) {
    TabObject table(0, 0);
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 3;
    table.ZeilenGesamtsumme = true;
    table.SpaltenGesamtsumme = true;
    EXPECT_EQ(Collect(table), Entries{});

    table.TabellenName = u"T";
    std::vector<std::u16string> names;
    for (const auto& cell : table.PublishedCells())
        names.push_back(cell.Name);
    EXPECT_EQ(names,
              (std::vector<std::u16string>{u"T_1_1", u"T_2_1", u"T_0_1", u"T_1_2", u"T_2_2", u"T_0_2",
                                           u"T_1_3", u"T_2_3", u"T_0_3", u"T_1_0", u"T_2_0", u"T_0_0"}));
    const Entries entries = Collect(table);
    EXPECT_EQ(entries.size(), 12u);
    EXPECT_EQ(entries.at(u"T_0_0"), std::make_tuple(std::u16string(u"T_0_0"), -1, -1));
}

// A group collects for its members: the barcode's content and its condition name, both without
// limits. Add takes ownership of the moved member.
TEST_F(CollectTest, ABarcodeCollectsItsContentWithoutLimitsAndAGroupItsMembers) {
    auto barcode = std::make_unique<BarcodeObject>(0, 0);
    barcode->Inhalt = u"<Schuelernummer>";
    barcode->Condition = u"Druck = \"1\"";
    GroupObject group(0, 0, 30, 30);
    group.Mitglieder.Add(std::move(barcode));
    EXPECT_EQ(Collect(group), (Entries{{u"Druck", {u"", -1, -1}}, {u"Schuelernummer", {u"", -1, -1}}}));
}

} // namespace
} // namespace brimvale
