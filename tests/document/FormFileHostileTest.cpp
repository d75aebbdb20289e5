// Forms that are cut short or made to hurt: every prefix of a form loads, and huge counts, deep
// group nesting, over-long lines, surplus pages and unknown tags end where the reader's bounds
// say, without a crash.
#include "FormFileTesting.h"

#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputTabObject.h"
#include "objects/ObjectRecordTesting.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/pTabObject.h"
#include "text/TextReader.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::FixturePath;
using testing::Lines;
using testing::ObjectAt;
using testing::ReadFileBytes;
using testing::Tags;
using Strings = std::vector<std::string>;

// A version-11 header without database definitions, macro or placeholder options.
std::string Header() {
    return Lines({"DB2014", "", "300", "300", "0.0", "0.0", "1", "0", "1.0", "1.0", "FALSE", "FALSE", "FALSE",
                  "", "0", "0", "@", ""});
}

std::string StringRecord(const std::string& content) {
    return Lines({"@String", content, "0.2", "2", "0.2", "-1.0", "", "FALSE", "0.0", "Arial", "12.0", "0",
                  "0", "10.0", "10.0", "50.0", "5.0", "", "0"});
}

// The objects of every page, group members included.
size_t CountObjects(const ObjektListe& list) {
    size_t count = 0;
    for (const auto& object : list) {
        ++count;
        if (auto* group = dynamic_cast<const GroupObject*>(object.get()))
            count += CountObjects(group->Mitglieder);
    }
    return count;
}

size_t CountObjects(const ZeugnisFormular& document) {
    size_t count = 0;
    for (int p = 1; p <= document.PageCount; ++p)
        if (const ObjektListe* page = document.PageIfAny(p)) count += CountObjects(*page);
    return count;
}

class HostileForm : public testing::FormFileTest {};

TEST_F(HostileForm, EveryPrefixOfAFormLoadsWhatItHolds) {
    const std::string full = ReadFileBytes(FixturePath("form-v11.zez"));
    Load(full);
    const size_t allObjects = CountObjects(document);
    ASSERT_EQ(allObjects, 15u);

    // A cut inside the picture's Base64 block can leave bytes that are no whole picture.
    const size_t pictureStart = full.find("iVBORw0K");
    const size_t pictureEnd = full.find("\r\n\r\n", pictureStart);
    ASSERT_NE(pictureEnd, std::string::npos);
    const std::string damaged = "Fehler beim Laden des Formulares: ";
    size_t damagedPictures = 0;

    for (size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        const std::string prefix = full.substr(0, length);
        const size_t mark = Mark();
        ASSERT_NO_THROW(Load(prefix));
        EXPECT_LE(CountObjects(document), allObjects);
        EXPECT_LE(document.PageCount, 2);
        const Strings log = LogSince(mark);
        // A prefix too short for the version tag is refused, a damaged picture is reported; a
        // cut anywhere else is no error.
        if (length < 6) {
            EXPECT_EQ(log.size(), 1u);
        } else if (length > pictureStart && length < pictureEnd && !log.empty()) {
            ++damagedPictures;
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].rfind("Brimvale: " + damaged, 0), 0u) << log[0];
            EXPECT_EQ(log[1], "Brimvale: MessageBox(error): " + log[0].substr(10));
        } else {
            EXPECT_EQ(log, Strings{});
        }
    }
    EXPECT_GT(damagedPictures, 0u);
}

TEST_F(HostileForm, ACutInsideARecordKeepsTheRecordsBeforeAndAPartlyReadLastOne) {
    const std::string full = ReadFileBytes(FixturePath("form-v11.zez"));
    // Cut in the middle of the Base64 block of the picture, the fourth object.
    const size_t cut = full.find("xwAAAABJ");
    ASSERT_NE(cut, std::string::npos);
    Load(full.substr(0, cut));
    EXPECT_EQ(Tags(document.PageIfAny(1)), (Strings{"@String", "@Text", "@Line", "@Picture"}));
    EXPECT_EQ(document.PageCount, 1);

    // Cut inside the group of page 2: the group keeps the member that was read completely.
    const size_t insideGroup = full.find("@Group\r\n1\r\n");
    ASSERT_NE(insideGroup, std::string::npos);
    Load(full.substr(0, insideGroup + 10));
    ASSERT_EQ(document.PageCount, 2);
    auto& group = ObjectAt<GroupObject>(document.Page(2), 0);
    ASSERT_EQ(group.Mitglieder.Count(), 2u);
    EXPECT_EQ(ObjectAt<StringObject>(group.Mitglieder, 0).Content, u"Klassenlehrer");
    EXPECT_TRUE(ObjectAt<GroupObject>(group.Mitglieder, 1).Mitglieder.Empty());
}

TEST_F(HostileForm, HugeQueryCountsKeepTwentyEntriesOfWhatIsThere) {
    std::vector<std::string> storage;
    for (int i = 1; i <= 25; ++i) {
        storage.push_back("SELECT " + std::to_string(i));
        storage.push_back("V" + std::to_string(i));
    }
    std::string form = Lines({"DB2014", "", "300", "300", "0.0", "0.0", "1", "0", "1.0", "1.0", "FALSE",
                              "FALSE", "FALSE", "", "2147483647"});
    for (const std::string& line : storage)
        form += line + "\r\n";
    Load(form);
    ASSERT_EQ(document.Abfragen.size(), size_t{MaxQueries});
    EXPECT_EQ(document.Abfragen[0].Definition, u"SELECT 1");
    EXPECT_EQ(document.Abfragen[19].Variable, u"V20");
    EXPECT_TRUE(document.UnterAbfragen.empty());
    EXPECT_EQ(CountObjects(document), 0u);
}

TEST_F(HostileForm, NegativeQueryCountsReadNoEntries) {
    Load(Lines({"DB2014", "", "300", "300", "0.0", "0.0", "1", "0", "1.0", "1.0", "FALSE", "FALSE", "FALSE",
                "", "-5", "-1", "@", ""}) +
         StringRecord("danach"));
    EXPECT_TRUE(document.Abfragen.empty());
    EXPECT_TRUE(document.UnterAbfragen.empty());
    EXPECT_EQ(ObjectAt<StringObject>(document.Page(1), 0).Content, u"danach");
}

TEST_F(HostileForm, HugeCountsInsideRecordsStopAtTheEndOfTheData) {
    const std::string many = "2147483647";
    // A group announcing more members than there are.
    Load(Header() + Lines({"@Group", many, "FALSE", "FALSE", "10.0", "10.0", "60.0", "20.0", "", "0"}) +
         StringRecord("eins") + StringRecord("zwei"));
    auto& group = ObjectAt<GroupObject>(document.Page(1), 0);
    EXPECT_EQ(Tags(&group.Mitglieder), (Strings{"@String", "@String"}));

    // Tables announcing more rows and columns than any table has: the counts are capped.
    Load(Header() + Lines({"@Tabelle", many, many, "t", "COUNT(*)", "", "", "", "FALSE", "FALSE", "FALSE",
                           "FALSE", "Name", "z1", "z2"}));
    auto& table = ObjectAt<TabObject>(document.Page(1), 0);
    EXPECT_EQ(table.Zeilenzahl, TabObject::MaxCount);
    EXPECT_EQ(table.SpaltenZahl, TabObject::MaxCount);
    EXPECT_EQ(table.Zeilen[1], u"z2");

    Load(Header() + Lines({"@VarTabelle", many, many, "<x>", "@", "@", "0", "r1"}));
    auto& placeholders = ObjectAt<pTabObject>(document.Page(1), 0);
    EXPECT_EQ(placeholders.RowCount, pTabObject::MaxCount);
    EXPECT_EQ(placeholders.ColCount, pTabObject::MaxCount);
    EXPECT_EQ(placeholders.RowVars[0], u"r1");

    Load(Header() + Lines({"@InputTabelle", "Noten", many, many, "10.0", "20.0"}));
    auto& inputs = ObjectAt<InputTabObject>(document.Page(1), 0);
    EXPECT_EQ(inputs.Zeilenzahl, InputTabObject::MaxLines);
    EXPECT_EQ(inputs.SpaltenZahl, InputTabObject::MaxColumns);
    EXPECT_EQ(inputs.SpaltenBreiten[1], 20.0);

    // Every one of them is written as a record that reads back the same.
    const std::string saved = Save();
    Load(saved);
    EXPECT_EQ(Save(), saved);
}

// `levels` groups one inside the other, each 0.5 mm right of its parent; the innermost holds a
// barcode at (2, 3).
std::string NestedGroups(int levels) {
    std::string form = Header();
    for (int level = 0; level < levels; ++level)
        form += Lines(
            {"@Group", "1", "FALSE", "FALSE", level == 0 ? "10.0" : "0.5", "0.0", "190.0", "100.0", "", "0"});
    return form + Lines({"@Barcode", "123", "@", "1", "2.0", "3.0", "20.0", "20.0", "", "0"});
}

TEST_F(HostileForm, DeepGroupNestingIsReadFlatBelowTheNestingLimit) {
    constexpr int levels = 100000;
    Load(NestedGroups(levels));
    ASSERT_EQ(Tags(document.PageIfAny(1)), Strings{"@Group"});
    int depth = 0;
    double x = 0;
    const ObjektListe* list = &document.Page(1);
    while (auto* group = dynamic_cast<GroupObject*>(list->At(0))) {
        ++depth;
        x += group->X;
        ASSERT_EQ(group->Mitglieder.Count(), 1u);
        list = &group->Mitglieder;
    }
    EXPECT_EQ(depth, GroupObject::MaxNestingDepth);
    auto& barcode = ObjectAt<BarcodeObject>(*list, 0);
    EXPECT_EQ(barcode.Y, 3.0);
    // The flattened levels' offsets moved the barcode; clamping to its group then kept it inside.
    EXPECT_LE(barcode.X + barcode.Width, 190.0 - 0.5 * (GroupObject::MaxNestingDepth - 1) + 1e-3);
    EXPECT_GT(x + barcode.X, 10.0 + 2.0);

    const std::string saved = Save();
    Load(saved);
    EXPECT_EQ(Save(), saved);
}

TEST_F(HostileForm, OverlongLinesAreCutAndReadingGoesOnAtTheNextLine) {
    const std::string longLine(TTextReader::DefaultLineLimit + 100, 'x');
    Load(Header() + StringRecord(longLine) + StringRecord("danach"));
    const ObjektListe& page = document.Page(1);
    ASSERT_EQ(Tags(&page), (Strings{"@String", "@String"}));
    EXPECT_EQ(ObjectAt<StringObject>(page, 0).Content.size(), TTextReader::DefaultLineLimit);
    EXPECT_EQ(ObjectAt<StringObject>(page, 0).FontName, u"Arial");
    EXPECT_EQ(ObjectAt<StringObject>(page, 1).Content, u"danach");
}

TEST_F(HostileForm, OverlongVersionTagIsAWrongFormat) {
    const size_t mark = Mark();
    Load("DB2014" + std::string(TTextReader::DefaultLineLimit, ' ') + "\r\n" + StringRecord("x"));
    EXPECT_EQ(LogSince(mark), Strings{"Brimvale: MessageBox(error): Fehlerhaftes Dateiformat: "});
    EXPECT_TRUE(document.Page(1).Empty());
}

TEST_F(HostileForm, PagesBeyondTwentyLandOnPageTwenty) {
    std::string form = Header() + StringRecord("0");
    for (int marker = 1; marker <= 25; ++marker)
        form += Lines({"@Seite"}) + StringRecord(std::to_string(marker));
    Load(form);
    ASSERT_EQ(document.PageCount, MaxPages);
    EXPECT_EQ(ObjectAt<StringObject>(document.Page(19), 0).Content, u"18");
    const ObjektListe& last = document.Page(20);
    ASSERT_EQ(last.Count(), 7u);
    for (size_t i = 0; i < last.Count(); ++i)
        EXPECT_EQ(ObjectAt<StringObject>(last, i).Content, Utf8ToUtf16(std::to_string(19 + i)));
}

TEST_F(HostileForm, UnknownTagsAreSkippedLineByLine) {
    Load(Header() + Lines({"@Foo", "1", "2"}) + StringRecord("bekannt") + Lines({"@string", "klein"}));
    EXPECT_EQ(Tags(document.PageIfAny(1)), Strings{"@String"});
    EXPECT_EQ(ObjectAt<StringObject>(document.Page(1), 0).Content, u"bekannt");
}

TEST_F(HostileForm, AWrongVersionTagClearsTheDocumentAndSaysSo) {
    Load(ReadFileBytes(FixturePath("form-v11.zez")));
    ASSERT_FALSE(document.Page(1).Empty());
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    const Case cases[] = {
        {"byte order mark", "\xEF\xBB\xBF" + Header()},
        {"lower case", "db2014\r\n"},
        {"trailing blank", "DB2014 \r\n"},
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        document.OffsetX = 7;
        const size_t mark = Mark();
        Load(c.Bytes);
        EXPECT_EQ(LogSince(mark), Strings{"Brimvale: MessageBox(error): Fehlerhaftes Dateiformat: "});
        EXPECT_EQ(document.PageCount, 1);
        EXPECT_TRUE(document.Page(1).Empty());
        EXPECT_EQ(document.OffsetX, 0.0);
    }
}

TEST_F(HostileForm, APageHoldsAsManyObjectsAsTheDataHas) {
    std::string form = Header();
    for (int i = 0; i < 5000; ++i)
        form += StringRecord("x");
    Load(form);
    EXPECT_EQ(document.Page(1).Count(), 5000u);
}

TEST_F(HostileForm, AZeroCharacterOfAnOldFormSurvivesASave) {
    // Version 9 reads the zero byte of the selection query as U+0000; the save writes it as a
    // zero byte, which must read back as U+0000, not as the replacement character.
    Load(std::string("DB2002\n\n\n\n\n\n\n\n\n\n\n\n\0", 19));
    EXPECT_EQ(document.AuswahlAbfrage, std::u16string(1, u'\0'));
    const std::string saved = Save();
    Load(saved);
    EXPECT_EQ(document.AuswahlAbfrage, std::u16string(1, u'\0'));
    EXPECT_EQ(Save(), saved);
}

} // namespace
} // namespace brimvale
