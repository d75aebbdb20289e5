/*
 * Tests the CSV export path, which must run in the order BeginExport, ExportData per record, then
 * EndExport. Begin collects the document's placeholders into sorted columns and writes a quoted
 * header line. Each ExportData writes the current parameter values as one record; EndExport closes
 * the file. Calls made out of order, or after a failed Begin, return false. The entry:: variants
 * exercise the same flow through the host-call entry points. SafeName, which turns a name into a
 * header-safe form, is tested on its own.
 */
#include "calls/EntryPoints.h"
#include "objects/ObjectRecordTesting.h"
#include "print/DataExport.h"
#include "objects/TabObject.h"
#include "print/PrintFixture.h"

#include <monocall_host.h>

#include <fstream>
#include <sstream>

namespace brimvale {
namespace {

// Binary mode keeps the CRLF line ends exactly as written, so expectations can compare raw bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

struct SafeNameCase {
    const char16_t* name;
    const char16_t* safe;
};

class SafeNames : public ::testing::TestWithParam<SafeNameCase> {};

// Runs of characters other than letters and digits become one underscore, while umlauts and ß
// count as letters. A run at either end is dropped entirely. An underscore inside a run merges
// into it, so "a -_b" gives "a_b" while "a__b" stays as it is. "?!" and the empty name both give
// an empty result.
TEST_P(SafeNames, TurnEveryRunOfOtherCharactersIntoOneUnderscore) {
    EXPECT_EQ(SafeName(GetParam().name), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(Table, SafeNames,
                         ::testing::Values(SafeNameCase{u"Name des Schülers", u"Name_des_Schülers"},
                                           SafeNameCase{u"Straße - Nr.", u"Straße_Nr"},
                                           SafeNameCase{u"--Ölpreis--", u"Ölpreis"},
                                           SafeNameCase{u"a__b", u"a__b"}, SafeNameCase{u"a -_b", u"a_b"},
                                           SafeNameCase{u"!Schule", u"Schule"}, SafeNameCase{u"?!", u""},
                                           SafeNameCase{u"", u""}));

// Each test writes into its own temporary folder.
class DataExportTest : public testing::PrintFixture {
  protected:
    testing::TempFolder folder;
    const std::string path = folder.File("export.csv");
};

// "klasse" and "Klasse" merge into one column that keeps the first spelling seen. "!Schule" sorts
// between "klasse" and "Schüler", so its "!" does not count in the order, and it is exported even
// though it is a "!" name. The header shows the format when one is given, otherwise the SafeName
// form.
TEST_F(DataExportTest, TheHeaderNamesTheColumnsSortedWithoutRegardToCase) {
    AddText(1, u"<Vorname@Vorname des Kindes> <klasse> <Schüler Name-Zusatz> <!Schule>");
    AddText(2, u"<Klasse>");
    ASSERT_TRUE(BeginExport(document, path));
    EXPECT_EQ(OutputsMade, 1); // measured on a printer output of its own
    EXPECT_EQ(PrintState().Export.Columns(),
              (std::vector<std::u16string>{u"klasse", u"!Schule", u"Schüler Name-Zusatz", u"Vorname"}));
    ASSERT_TRUE(EndExport());
    EXPECT_EQ(ReadFile(path), "\"klasse\";\"Schule\";\"Schüler_Name_Zusatz\";\"Vorname des Kindes\"\r\n");
}

// Only the first "@" splits the name from its format, and the format "Note@Halbjahr" goes into the
// header unchanged.
TEST_F(DataExportTest, AHeaderMayHoldAnAt) {
    AddText(1, u"<Note@Note@Halbjahr>");
    Parameters().SetParameter(u"Note", u"2");
    ASSERT_TRUE(BeginExport(document, path));
    EXPECT_EQ(PrintState().Export.Columns(), (std::vector<std::u16string>{u"Note"}));
    ASSERT_TRUE(ExportData(document));
    ASSERT_TRUE(EndExport());
    EXPECT_EQ(ReadFile(path), "\"Note@Halbjahr\"\r\n\"2\"\r\n");
}

// The header is written at Begin, before any value is set. Each value is quoted with inner quotes
// doubled, fields are separated by ";", and an empty value still gives "".
TEST_F(DataExportTest, EachRecordHoldsTheCurrentValuesWithQuotesDoubled) {
    AddText(1, u"<Name> <Note>");
    ASSERT_TRUE(entry::BeginExport(mch_string_utf8(path.c_str())));
    Parameters().SetParameter(u"Name", u"Jörg \"Jo\" Klein");
    Parameters().SetParameter(u"Note", u"2");
    EXPECT_TRUE(entry::ExportData());
    Parameters().SetParameter(u"Name", u"Anna");
    Parameters().SetParameter(u"Note", u"");
    EXPECT_TRUE(entry::ExportData());
    EXPECT_TRUE(entry::EndExport());
    EXPECT_EQ(ReadFile(path), "\"Name\";\"Note\"\r\n\"Jörg \"\"Jo\"\" Klein\";\"2\"\r\n\"Anna\";\"\"\r\n");
}

TEST_F(DataExportTest, EachRecordRunsTheFormMacroAndThenPublishesTheTablesWithItsResults) {
    // The macro derives the class from the record's group; the table counts the pupils of that
    // class and publishes the count as T_1_1. Both must be redone for every record, the macro
    // first, or a record would carry the class and count of the one before it.
    document.MacroSource = u"setparameter 'Klasse', getparameter('Gruppe');";
    AddText(1, u"<Klasse>");
    auto table = std::make_unique<TabObject>(10, 40);
    table->Tabelle = u"schueler";
    table->Abfrage = u"klasse='<Klasse>'";
    table->TabellenName = u"T";
    document.Page(1).Add(std::move(table));
    // The fake host returns these counts only for the exact query text built from Tabelle and
    // Abfrage with <Klasse> filled in.
    host.Answer("DoSQL", "SELECT COUNT(*) FROM schueler WHERE klasse='5a'", "12");
    host.Answer("DoSQL", "SELECT COUNT(*) FROM schueler WHERE klasse='5b'", "9");

    ASSERT_TRUE(BeginExport(document, path));
    for (const char16_t* group : {u"5a", u"5b"}) {
        Parameters().SetParameter(u"Gruppe", group);
        EXPECT_TRUE(ExportData(document));
    }
    ASSERT_TRUE(EndExport());
    EXPECT_EQ(ReadFile(path), "\"Klasse\";\"T_1_1\"\r\n\"5a\";\"12\"\r\n\"5b\";\"9\"\r\n");
}

// Columns are still gathered when the file cannot be created, but every later call fails.
TEST_F(DataExportTest, AFileThatCannotBeCreatedFailsAndLeavesNothingOpen) {
    AddText(1, u"<Name>");
    EXPECT_FALSE(BeginExport(document, folder.File("missing/export.csv")));
    EXPECT_EQ(PrintState().Export.Columns(), (std::vector<std::u16string>{u"Name"}));
    EXPECT_FALSE(ExportData(document));
    EXPECT_FALSE(EndExport());
}

// Calls without a Begin return false without raising an error through the host.
TEST_F(DataExportTest, WithoutABeginThereIsNothingToWriteOrClose) {
    EXPECT_FALSE(entry::ExportData());
    EXPECT_FALSE(entry::EndExport());
    EXPECT_EQ(host.Count("RAISE"), 0u);
}

// The second Begin closes the first file, which keeps only its header. The record goes to the
// second file, where the unset A gives "".
TEST_F(DataExportTest, ASecondBeginClosesTheFirstFile) {
    AddText(1, u"<A>");
    ASSERT_TRUE(BeginExport(document, path));
    const std::string second = folder.File("second.csv");
    ASSERT_TRUE(BeginExport(document, second));
    EXPECT_TRUE(ExportData(document));
    EXPECT_TRUE(EndExport());
    EXPECT_EQ(ReadFile(path), "\"A\"\r\n");
    EXPECT_EQ(ReadFile(second), "\"A\"\r\n\"\"\r\n");
}

// The header write fails, so Begin fails and the record fails after it.
TEST_F(DataExportTest, AWriteErrorMakesTheRecordFail) {
    AddText(1, u"<A>");
    // /dev/full opens but refuses every byte.
    EXPECT_FALSE(BeginExport(document, "/dev/full"));
    EXPECT_FALSE(ExportData(document));
}

} // namespace
} // namespace brimvale
