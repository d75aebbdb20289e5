/*
 * Tests the parameter store: the four built-in fields and their date values, and name matching
 * that ignores the case of A to Z only. They also cover digit runs that '#' in a field key stands
 * for, templates sent to the host through "Get", and reading the placeholder file. Every test
 * starts from a fresh library and test host through StoreTest, and reaches the store through
 * Parameters(). PlaceholderFileTest also gives each test its own temporary directory.
 */
#include "PlaceholderHost.h"

#include "document/ParameterStore.h"
#include "host/HostState.h"
#include "text/DateFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace brimvale::testing {
namespace {

const CalendarDate Tuesday5March2024{2024, 3, 5};

// Checks only the shape "dd.mm.yyyy", with ten characters, dots at positions 2 and 5 and digits
// elsewhere, because the built-in dates hold today's date.
bool IsShortDate(const std::u16string& text) {
    if (text.size() != 10 || text[2] != u'.' || text[5] != u'.') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < u'0' || text[i] > u'9') return false;
    return true;
}

using ParameterStoreTest = StoreTest;

// A fresh store already holds DatumKurz, DatumLang, Datum and SeitenNr, all marked CreatedByValue,
// with no groups and an empty query cache.
TEST_F(ParameterStoreTest, StartsWithTheBuiltInValues) {
    auto& store = Parameters();
    for (std::u16string_view name : {u"DatumKurz", u"DatumLang", u"Datum", u"SeitenNr"}) {
        const DBFeld* field = store.FindField(name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GroupNo, DBFeld::CreatedByValue);
    }
    EXPECT_TRUE(IsShortDate(store.GetParameter(u"DatumKurz")));
    EXPECT_FALSE(store.GetParameter(u"DatumLang").empty());
    EXPECT_EQ(store.GetParameter(u"SeitenNr"), u"");
    EXPECT_EQ(store.PlaceholderFile, "db");
    EXPECT_EQ(store.DatumsFormat, "d. mmmm yyyy");
    EXPECT_TRUE(store.Groups->empty());
    EXPECT_TRUE(store.QueryCache->empty());
}

// DatumKurz and DatumLang use fixed formats, while Datum follows DatumsFormat.
TEST_F(ParameterStoreTest, DateValuesFollowTheirFormats) {
    auto& store = Parameters();
    store.SetDateValues(Tuesday5March2024);
    EXPECT_EQ(store.GetParameter(u"DatumKurz"), u"05.03.2024");
    EXPECT_EQ(store.GetParameter(u"DatumLang"), u"5. M\u00e4rz 2024");
    EXPECT_EQ(store.GetParameter(u"Datum"), u"5. M\u00e4rz 2024");
    // A new DatumsFormat only shows after SetDateValues runs again, which is why the test calls it
    // a second time.
    store.DatumsFormat = "dddd, dd.mm.yy";
    store.SetDateValues(Tuesday5March2024);
    EXPECT_EQ(store.GetParameter(u"Datum"), u"Dienstag, 05.03.24");
}

// The field keeps the spelling it was created with ("Note") and takes the latest value ("2").
TEST_F(ParameterStoreTest, SetParameterCreatesAFieldOnceIgnoringTheCaseOfAToZ) {
    auto& store = Parameters();
    store.SetParameter(u"Note", u"1");
    store.SetParameter(u"NOTE", u"2");
    const DBFeld* field = store.FindField(u"note");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Key, u"Note");
    EXPECT_EQ(field->Value, u"2");
    EXPECT_EQ(field->GroupNo, DBFeld::CreatedByValue);
    const size_t count = store.Fields->size();
    // "Ü" and "ü" differ outside A to Z, so these two calls add two separate fields.
    store.SetParameter(u"\u00dcbung", u"a");
    store.SetParameter(u"\u00fcbung", u"b");
    EXPECT_EQ(store.Fields->size(), count + 2) << "only A to Z ignore their case";
}

// GetParameter returns the stored value only: a template, a digit-run match or an unknown name
// gives "", and no "Get" request reaches the host.
TEST_F(ParameterStoreTest, GetParameterGivesTheValueOnly) {
    auto& store = Parameters();
    store.AddField(u"Noten", 1, u"Fach#", u"Fach#");
    store.AddField(u"Noten", 1, u"Mathe", u"Schueler.Mathe");
    EXPECT_EQ(store.GetParameter(u"Mathe"), u"");
    EXPECT_EQ(store.GetParameter(u"Fach3"), u"");
    EXPECT_EQ(store.GetParameter(u"Unbekannt"), u"");
    store.SetParameter(u"mathe", u"2");
    EXPECT_EQ(store.GetParameter(u"MATHE"), u"2");
    EXPECT_EQ(host.Count("Get"), 0u);
}

// Adding a field that already exists under another case keeps its key and value but sets its
// group, group number and template.
TEST_F(ParameterStoreTest, AddFieldSetsGroupAndTemplateAndAnnouncesTheGroupOnce) {
    auto& store = Parameters();
    store.SetParameter(u"Name", u"Anna");
    store.AddField(u"Sch\u00fcler", 4, u"name", u"S.Name");
    // The group name differs only in the case of A to Z, so the store still counts just one group.
    store.AddField(u"SCH\u00fcLER", 4, u"Vorname", u"S.Vorname");
    const DBFeld* field = store.FindField(u"Name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Key, u"Name");
    EXPECT_EQ(field->Value, u"Anna");
    EXPECT_EQ(field->Group, u"Sch\u00fcler");
    EXPECT_EQ(field->GroupNo, 4);
    EXPECT_EQ(field->Template, u"S.Name");
    ASSERT_EQ(store.Groups->size(), 1u);
    EXPECT_EQ(store.Groups->Items()[0]->Key, u"Sch\u00fcler");
}

// ClearValues removes fields that only SetParameter created. Fields from AddField stay with an
// empty value and their group. The built-ins are refilled, so SeitenNr is empty again and
// DatumKurz holds a date again.
TEST_F(ParameterStoreTest, ClearValuesKeepsAnnouncedFieldsAndDropsTheOnesCreatedByValues) {
    auto& store = Parameters();
    store.AddField(u"Sch\u00fcler", 1, u"Name", u"");
    store.SetParameter(u"Name", u"Anna");
    store.SetParameter(u"Neu", u"x");
    store.SetParameter(u"SeitenNr", u"3");
    store.ClearValues();
    EXPECT_EQ(store.FindField(u"Neu"), nullptr);
    const DBFeld* name = store.FindField(u"Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Value, u"");
    EXPECT_EQ(name->Group, u"Sch\u00fcler");
    EXPECT_EQ(store.GetParameter(u"SeitenNr"), u"");
    EXPECT_TRUE(IsShortDate(store.GetParameter(u"DatumKurz")));
    EXPECT_EQ(store.Groups->size(), 1u);
}

// "tab_b" differs only in case and stays, "Ta" is shorter than the prefix and stays, and "Tab_"
// equals the prefix and goes. Built-ins such as Datum are untouched.
TEST_F(ParameterStoreTest, RemoveByPrefixComparesTheCase) {
    auto& store = Parameters();
    for (std::u16string_view name : {u"Tab_a", u"tab_b", u"Tab_c", u"Ta", u"Tab_"})
        store.AddField(u"", 1, name, u"");
    store.RemoveByPrefix(u"Tab_");
    EXPECT_EQ(store.FindField(u"Tab_a"), nullptr);
    EXPECT_EQ(store.FindField(u"Tab_c"), nullptr);
    EXPECT_EQ(store.FindField(u"Tab_"), nullptr);
    ASSERT_NE(store.FindField(u"tab_b"), nullptr);
    EXPECT_EQ(store.FindField(u"tab_b")->Key, u"tab_b");
    EXPECT_NE(store.FindField(u"Ta"), nullptr);
    EXPECT_NE(store.FindField(u"Datum"), nullptr);
}

// Four fields are left: the built-ins.
TEST_F(ParameterStoreTest, InitFieldsStartsOver) {
    auto& store = Parameters();
    store.AddField(u"G", 1, u"Name", u"");
    store.InitFields();
    EXPECT_EQ(store.FindField(u"Name"), nullptr);
    EXPECT_TRUE(store.Groups->empty());
    EXPECT_EQ(store.Fields->size(), 4u);
    EXPECT_NE(store.FindField(u"SeitenNr"), nullptr);
}

TEST_F(ParameterStoreTest, NewQueryCacheEmptiesTheCache) {
    auto& store = Parameters();
    store.QueryCache->Add(std::make_unique<QueryRes>(u"SELECT 1", u"1"));
    store.NewQueryCache();
    EXPECT_TRUE(store.QueryCache->empty());
}

// Known names, digit runs and the group number each lookup answers.
struct DigitRunCase {
    // The name looked up, which is compared against keys where '#' stands for a run of digits.
    std::u16string Name;
    // The group number FieldGroupNo must return, where -1 means no field was found.
    int32_t GroupNo;
};

// Uses StoreTest, so the fields below are added to a fresh store for each case.
class DigitRunLookup : public StoreTest, public ::testing::WithParamInterface<DigitRunCase> {};

TEST_P(DigitRunLookup, FindsFieldsThroughDigitRuns) {
    auto& store = Parameters();
    store.AddField(u"", 3, u"A#B#", u"");
    store.AddField(u"", 5, u"Note#", u"");
    store.AddField(u"", 6, u"Note7", u"");
    store.AddField(u"", 8, u"Kurs1#", u"");
    store.AddField(u"", 9, u"Fach#x#", u"");
    // "Leer" is a known field whose group number is -1, so IsKnownField must be true even though
    // FieldGroupNo gives -1.
    store.AddField(u"", -1, u"Leer", u"");
    const DigitRunCase& c = GetParam();
    EXPECT_EQ(store.FieldGroupNo(c.Name), c.GroupNo);
    EXPECT_EQ(store.IsKnownField(c.Name), c.GroupNo != -1 || c.Name == u"Leer");
}

// Worked lookups: "a10b200" matches "A#B#" with runs "10" and "200", ignoring case, giving 3. The
// exact field "Note7" wins over "Note#", giving 6. "Note" has no digits and "Note1a" has a
// trailing letter, so both give -1. "Kurs12" matches "Kurs1#" with the run "2", but "Kurs2" does
// not. The literal name "Note#" finds its own field.
INSTANTIATE_TEST_SUITE_P(ParameterStore, DigitRunLookup,
                         ::testing::Values(DigitRunCase{u"A1B2", 3}, DigitRunCase{u"a10b200", 3},
                                           DigitRunCase{u"Note12", 5}, DigitRunCase{u"NOTE3", 5},
                                           DigitRunCase{u"Note7", 6}, DigitRunCase{u"Note", -1},
                                           DigitRunCase{u"Note1a", -1}, DigitRunCase{u"Kurs12", 8},
                                           DigitRunCase{u"Kurs2", -1}, DigitRunCase{u"Fach12x3", 9},
                                           DigitRunCase{u"X1", -1}, DigitRunCase{u"", -1},
                                           DigitRunCase{u"Note#", 5}, DigitRunCase{u"Leer", -1}));

// The name is 200 repetitions of "12a", and the key gives one '#' for each "12" run, so the match
// has to follow all 200 runs.
TEST_F(ParameterStoreTest, DigitRunSearchFollowsTwoHundredRuns) {
    auto& store = Parameters();
    std::u16string name;
    std::u16string key;
    for (int i = 0; i < 200; ++i) {
        name += u"12a";
        key += u"#a";
    }
    EXPECT_FALSE(store.IsKnownField(name));
    store.AddField(u"", 2, key, u"");
    EXPECT_EQ(store.FieldGroupNo(name), 2);
}

// Long names must end the search with -1 rather than stall: one run of 200000 digits, and 50000
// short runs that no key covers.
TEST_F(ParameterStoreTest, DigitRunSearchEndsOnHugeNames) {
    auto& store = Parameters();
    store.AddField(u"", 2, u"Nie#", u"");
    const std::u16string digits(200000, u'7');
    std::u16string mixed;
    for (int i = 0; i < 50000; ++i)
        mixed += u"1a";
    EXPECT_EQ(store.FieldGroupNo(digits), -1);
    EXPECT_EQ(store.FieldGroupNo(mixed), -1);
    EXPECT_EQ(store.FieldTemplate(digits), u"");
}

TEST_F(ParameterStoreTest, FieldTemplateReplacesHashesByTheDigits) {
    auto& store = Parameters();
    // Each '#' in the template is replaced by the digits of the name, so "Fach12" gives
    // "Noten.Fach(12, 12)". Looking up the key "Fach#" itself returns the template unchanged.
    store.AddField(u"", 1, u"Fach#", u"Noten.Fach(#, #)");
    store.AddField(u"", 1, u"Kurs#", u"");
    store.AddField(u"", 1, u"Kurs1#", u"K#");
    store.AddField(u"", 1, u"A#B#", u"AB#");
    store.AddField(u"", 1, u"Exakt#", u"E#");
    store.AddField(u"", 1, u"Exakt1", u"");
    EXPECT_EQ(store.FieldTemplate(u"Fach12"), u"Noten.Fach(12, 12)");
    EXPECT_EQ(store.FieldTemplate(u"fach3"), u"Noten.Fach(3, 3)");
    EXPECT_EQ(store.FieldTemplate(u"Fach#"), u"Noten.Fach(#, #)");
    // "Kurs#" matches too but has no template, so the answer comes from "Kurs1#" with the run "2".
    EXPECT_EQ(store.FieldTemplate(u"Kurs12"), u"K2") << "a field without template does not win";
    // Only one run is replaced for templates.
    EXPECT_EQ(store.FieldTemplate(u"A1B2"), u"");
    // "Exakt1" is an exact field with an empty template, and it is used instead of "Exakt#" with
    // its template "E#".
    EXPECT_EQ(store.FieldTemplate(u"Exakt1"), u"") << "an exact field gives its own template";
    EXPECT_EQ(store.FieldTemplate(u"Unbekannt"), u"");
}

// Only a field with a template and no value sends "Get", and it sends the template with its digits
// filled in ("S.Name" for Name). After the first two calls, only Fach4 adds a request, so the
// count is 3. A field without a template and an unknown name send nothing.
TEST_F(ParameterStoreTest, FieldValueAsksTheHostOnlyForFieldsWithoutValue) {
    auto& store = Parameters();
    host.Values = {{"Fach3", "Mathe"}, {"S.Name", "Berta"}};
    store.AddField(u"Noten", 1, u"Fach#", u"Fach#");
    store.AddField(u"Sch\u00fcler", 2, u"Name", u"S.Name");
    store.AddField(u"Sch\u00fcler", 2, u"Ohne", u"");

    EXPECT_EQ(store.FieldValue(u"Fach3"), u"Mathe");
    EXPECT_EQ(store.FieldValue(u"Name"), u"Berta");
    ASSERT_EQ(host.Requests.size(), 2u);
    EXPECT_EQ(host.Requests[0].Argument, "Fach3");
    EXPECT_EQ(host.Requests[1].Argument, "S.Name");

    EXPECT_EQ(store.FieldValue(u"Ohne"), u"");
    EXPECT_EQ(store.FieldValue(u"Unbekannt"), u"");
    EXPECT_EQ(store.FieldValue(u"Fach4"), u"") << "the host does not know Fach4";
    EXPECT_EQ(host.Count("Get"), 3u);

    // Once a value is set, FieldValue returns it and sends no further "Get".
    store.SetParameter(u"Fach3", u"Deutsch");
    store.SetParameter(u"Name", u"Anna");
    EXPECT_EQ(store.FieldValue(u"Fach3"), u"Deutsch");
    EXPECT_EQ(store.FieldValue(u"Name"), u"Anna");
    EXPECT_EQ(host.Count("Get"), 3u);
}

class PlaceholderFileTest : public StoreTest {
  protected:
    // The directory name holds gtest's random seed and the test name, so runs do not share files.
    // Any leftover from an earlier run is removed before the directory is created.
    void SetUp() override {
        directory =
            std::filesystem::temp_directory_path() /
            ("brimvale-placeholders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Writes in binary mode so the "\r\n" endings reach the file as written.
    std::string Write(const std::string& name, const std::string& content) {
        const auto path = directory / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path directory;
};

TEST_F(PlaceholderFileTest, ReadsGroupsAndFieldsAndLogsThePath) {
    auto& store = Parameters();
    store.AddField(u"Alt", 7, u"Alt", u"");
    store.SetParameter(u"Datum", u"x");
    // The file starts with a UTF-8 BOM that is skipped. Lines are trimmed of spaces and tabs, and
    // blank lines are skipped. "@Name" starts a group and a bare "@" ends it, so "Ohne" has no
    // group. "NAME" names Name again and moves it to "Kurs", but the key keeps the first spelling.
    const std::string path = Write("felder.txt", "\xEF\xBB\xBF"
                                                 "Frei\r\n"
                                                 "@Sch\xC3\xBCler\r\n"
                                                 "  Name \t\r\n"
                                                 "\r\n"
                                                 "Vorname\n"
                                                 "@\n"
                                                 "Ohne\n"
                                                 "@Kurs\n"
                                                 "Datum\n"
                                                 "NAME\n");
    store.PlaceholderFile = path;
    // Loading drops the fields and groups defined before (Alt), and gives every field from the
    // file group number 0.
    store.LoadFieldFile();

    EXPECT_EQ(host.LogLines, std::vector<std::string>{"Brimvale: Platzhalter einlesen aus: " + path});
    EXPECT_EQ(store.FindField(u"Alt"), nullptr);
    EXPECT_TRUE(store.Groups->empty());
    struct Expected {
        std::u16string_view Name;
        std::u16string_view Group;
    };
    for (const Expected& e :
         {Expected{u"Frei", u""}, Expected{u"Name", u"Kurs"}, Expected{u"Vorname", u"Sch\u00fcler"},
          Expected{u"Ohne", u""}, Expected{u"Datum", u"Kurs"}}) {
        const DBFeld* field = store.FindField(e.Name);
        ASSERT_NE(field, nullptr) << Utf16ToUtf8(e.Name);
        EXPECT_EQ(field->Key, e.Name);
        EXPECT_EQ(field->Group, e.Group) << Utf16ToUtf8(e.Name);
        EXPECT_EQ(field->GroupNo, 0);
    }
    // Five fields of the file and the three built-ins it does not name.
    EXPECT_EQ(store.Fields->size(), 8u);
    EXPECT_TRUE(IsShortDate(store.GetParameter(u"DatumKurz")));
    // Datum was set to "x" before loading, and loading refills it with a date.
    EXPECT_NE(store.GetParameter(u"Datum"), u"x");
    EXPECT_FALSE(store.GetParameter(u"Datum").empty());

    // A built-in named in the file belongs to the file: clearing the values keeps its group.
    store.ClearValues();
    const DBFeld* date = store.FindField(u"Datum");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Group, u"Kurs");
    EXPECT_FALSE(date->Value.empty());
    EXPECT_EQ(store.FindField(u"DatumKurz")->GroupNo, DBFeld::CreatedByValue);
}

// The name is not found relative to the process, so it is looked up in the host's working
// directory, and the log line shows the full path.
TEST_F(PlaceholderFileTest, RelativeNamesThatDoNotExistAreTakenFromTheWorkingDirectory) {
    auto& store = Parameters();
    Write("nur-hier.txt", "Klasse\n");
    Host().WorkDir = directory.string();
    store.PlaceholderFile = "nur-hier.txt";
    store.LoadFieldFile();
    EXPECT_EQ(host.LogLines, std::vector<std::string>{"Brimvale: Platzhalter einlesen aus: " +
                                                      (directory / "nur-hier.txt").string()});
    EXPECT_NE(store.FindField(u"Klasse"), nullptr);
}

// A missing file is still logged, but only the four built-ins remain.
TEST_F(PlaceholderFileTest, MissingOrUnnamedFilesDefineOnlyTheBuiltIns) {
    auto& store = Parameters();
    Host().WorkDir = directory.string();
    store.AddField(u"G", 1, u"Name", u"");
    store.PlaceholderFile = "fehlt.txt";
    store.LoadFieldFile();
    EXPECT_EQ(host.LogLines, std::vector<std::string>{"Brimvale: Platzhalter einlesen aus: " +
                                                      (directory / "fehlt.txt").string()});
    EXPECT_EQ(store.Fields->size(), 4u);

    store.AddField(u"G", 1, u"Name", u"");
    // An empty file name adds no log line, yet the store is still reset to the built-ins.
    store.PlaceholderFile.clear();
    store.LoadFieldFile();
    EXPECT_EQ(host.LogLines.size(), 1u);
    EXPECT_EQ(store.Fields->size(), 4u);

    store.PlaceholderFile = directory.string(); // a directory reads as nothing
    store.LoadFieldFile();
    EXPECT_EQ(store.Fields->size(), 4u);
}

} // namespace
} // namespace brimvale::testing
