// The user commands `brimvale print` and `brimvale export`, run as a user runs them, against a
// stand-in library (fakelib/) that registers the calls they make and prints through the host's
// printer methods.
#include "PngSink.h"
#include "UserCommand.h"

#include "ToolOutput.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

namespace brimvale {
namespace {

using testing::ReadAll;
using testing::ToolOutput;

// Result of one run of the binary. Status stays -1 when the shell did not exit normally, for
// example after a signal, so a crash never matches an expected status of 0, 1 or 2. Stderr holds
// all of that run's standard error.
struct Outcome {
    int Status = -1;
    std::string Stderr;
};

// Truncates and rewrites the file byte for byte. A failure to open is not reported, so a later
// read or run shows it instead. Tests use this to replace the three-page form with other contents.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Checks only that the path exists, not its type or permissions. Tests use it to show which output
// files a run created or left out.
bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Makes one shell word of `word`. Each single quote inside it becomes '\'' (close the quote, write
// an escaped quote, reopen). For example, it's becomes 'it'\''s', and an empty word becomes ''.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Each test gets a fresh temporary folder holding a three-page form. Run starts the real binary
// through the shell, so argument parsing, exit status and messages are tested as a user sees them.
class UserCommandTest : public ::testing::Test {
  protected:
    std::string Dir;
    std::string Form;

    void SetUp() override {
        char pattern[] = "/tmp/brimvale-cli-XXXXXX";
        // mkdtemp replaces the XXXXXX in the array in place and creates the folder, so pattern
        // must be a writable array, not a literal. The ASSERT stops the test before Dir is used.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
        Form = Dir + "/form.zez";
        // This is the form format the test library reads: the tag line, then the page count. Tests
        // that need one page or query lines write over this file.
        WriteFile(Form, "FAKEFORM\npages 3\n");
    }
    // The folder path is quoted before it reaches rm -rf, so a name with spaces or quotes cannot
    // split into several paths.
    void TearDown() override { std::system(("rm -rf " + Quoted(Dir)).c_str()); }

    // Runs brimvale with `arguments` (already quoted where needed) and the stand-in library.
    // `environment`: assignments put before the command, e.g. "FAKE_DESIGNER=1 ".
    Outcome Run(const std::string& arguments, std::string environment = "") {
        // Every Run writes the same file again, so Stderr only ever holds the current run's
        // output.
        std::string errors = Dir + "/stderr.txt";
        // A sanitized build lists the suppressions it used on stderr; that is not the program's output.
        const char* leakOptions = std::getenv("LSAN_OPTIONS");
        // Existing LSAN_OPTIONS come first and print_suppressions=0 is appended after a colon.
        // Exact comparisons of stderr then still hold under a sanitized build. When the variable
        // is unset, the value starts with the colon.
        environment +=
            "LSAN_OPTIONS=" + Quoted(std::string(leakOptions ? leakOptions : "") + ":print_suppressions=0") +
            " ";
        // --lib with the test library is always appended after the caller's arguments. Standard
        // input comes from /dev/null, so any prompt reads end-of-file instead of waiting. Standard
        // output is thrown away, so only stderr and the written files are checked.
        std::string command = environment + Quoted(BRIMVALE_EXE) + " " + arguments + " --lib " +
                              Quoted(BRIMVALE_FAKE_LIB) + " 2>" + Quoted(errors) + " </dev/null >/dev/null";
        int status = std::system(command.c_str());
        Outcome outcome;
        // WEXITSTATUS is only meaningful when WIFEXITED holds, hence the guard.
        outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.Stderr = ReadAll(errors);
        return outcome;
    }
};

// A three-page form with no page selection yields one PDF of three pages. The Name parameter set
// with --set appears on page 2, so it reaches pages after the first.
TEST_F(UserCommandTest, PrintsAllPagesIntoOnePdfWithTheParametersSet) {
    std::string out = Dir + "/zeugnisse.pdf";
    Outcome outcome = Run("print " + Quoted(Form) + " --set Name=Max -o " + Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    // The match depends on the exact space padding that pdfinfo prints after "Pages:".
    EXPECT_NE(ToolOutput("pdfinfo " + Quoted(out)).find("Pages:           3"), std::string::npos);
    std::string text = ToolOutput("pdftotext " + Quoted(out) + " -");
    EXPECT_NE(text.find("Seite 2 Max"), std::string::npos) << text;
    // The host log and the closing line go to stderr.
    EXPECT_NE(outcome.Stderr.find("Brimvale: DES_Print\n"), std::string::npos);
    // Both counts are 3 here: every printed page was also written, since no --pages filter dropped
    // any.
    EXPECT_NE(outcome.Stderr.find("brimvale: printed 3 pages, wrote 3 into " + out + "\n"),
              std::string::npos);
}

// --quiet must silence both the library's log and the closing summary, so stderr is compared with
// the empty string rather than searched.
TEST_F(UserCommandTest, QuietDropsTheLog) {
    Outcome outcome = Run("print " + Quoted(Form) + " --quiet -o " + Quoted(Dir + "/q.pdf"));
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(outcome.Stderr, "");
}

// A .png output writes one file per page, with -N inserted before the extension. --pages 2-3 means
// no file may exist for page 1.
TEST_F(UserCommandTest, PrintsSelectedPagesIntoPngFilesNamedByPage) {
    std::string out = Dir + "/seite.png";
    Outcome outcome = Run("print " + Quoted(Form) + " --pages 2-3 --dpi 72 -o " + Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_FALSE(Exists(Dir + "/seite-1.png"));
    EXPECT_TRUE(Exists(Dir + "/seite-2.png"));
    EXPECT_TRUE(Exists(Dir + "/seite-3.png"));
    // On failure cairo returns an error surface rather than null. The size checks below then fail
    // instead of crashing.
    cairo_surface_t* page = cairo_image_surface_create_from_png((Dir + "/seite-2.png").c_str());
    // The library ejects pages of 595.2756 x 841.8898 points, and at 72 dpi one point is one
    // pixel. The width of 596 rather than 595 means the fractional width is rounded up.
    EXPECT_EQ(cairo_image_surface_get_width(page), 596); // A4 at 72 dpi
    EXPECT_EQ(cairo_image_surface_get_height(page), 842);
    cairo_surface_destroy(page);
}

// The Sql parameter makes the library ask the host with DoSQL, and the host answers from the --db
// file. Get asks for Schulname, which only --value supplies. Both answers must land on page 1.
TEST_F(UserCommandTest, AnswersDatabaseAndValueRequests) {
    std::string db = Dir + "/schule.sqlite";
    ASSERT_EQ(std::system(("sqlite3 " + Quoted(db) +
                           " \"CREATE TABLE t (n TEXT); INSERT INTO t VALUES ('Klasse 7b')\"")
                              .c_str()),
              0);
    std::string out = Dir + "/db.pdf";
    Outcome outcome =
        Run("print " + Quoted(Form) + " --db " + Quoted(db) +
            " --set 'Sql=SELECT n FROM t' --set Get=Schulname --value Schulname=Lindenhof -o " + Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_NE(ToolOutput("pdftotext " + Quoted(out) + " -").find("Seite 1 Klasse 7b Lindenhof"),
              std::string::npos);
}

// The pages' texts of a PDF, in order.
std::vector<std::string> PageTexts(const std::string& pdf) {
    // Splits pdftotext output at form feeds, which end each page. Any text after the last form
    // feed is dropped. Each page has trailing newlines and spaces removed, so "A\n\fB \n\f" gives
    // {"A", "B"}.
    std::vector<std::string> pages;
    std::string text = ToolOutput("pdftotext " + Quoted(pdf) + " -");
    size_t start = 0;
    for (size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
        std::string page = text.substr(start, feed - start);
        while (!page.empty() && (page.back() == '\n' || page.back() == ' '))
            page.pop_back();
        pages.push_back(page);
    }
    return pages;
}

// The first run stores a value for record 2 alone: Typed is handed over with Set while PageDef is
// 2. The second run prints records 1 to 3, and only record 2 reads the stored "fleissig"; the
// others fall back to the --value default "ohne".
TEST_F(UserCommandTest, AValueTypedForOneRecordIsPrintedForItOnlyAndInLaterRuns) {
    std::string db = Dir + "/schule.sqlite";
    ASSERT_EQ(std::system(("sqlite3 " + Quoted(db) + " 'CREATE TABLE s (id INTEGER)'").c_str()), 0);
    // With one page per record, PageTexts returns exactly one entry per record.
    WriteFile(Form, "FAKEFORM\npages 1\n");
    // Record 2 is current while its remark is typed.
    Outcome outcome = Run("print " + Quoted(Form) + " --db " + Quoted(db) +
                          " --set PageDef=2 --set Typed=Bemerkung=fleissig -o " + Quoted(Dir + "/a.pdf"));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;

    std::string out = Dir + "/klasse.pdf";
    outcome = Run("print " + Quoted(Form) + " --db " + Quoted(db) +
                  " --set Records=3 --set Get=Bemerkung --set Name=Klasse --value Bemerkung=ohne -o " +
                  Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(PageTexts(out), (std::vector<std::string>{"Seite 1 Klasse ohne", "Seite 1 Klasse fleissig",
                                                        "Seite 1 Klasse ohne"}));

    // Without the database the value lives for one run only.
    outcome = Run("print " + Quoted(Form) +
                  " --set Records=2 --set Get=Bemerkung --set Name=Klasse --set Typed=Bemerkung=heute -o " +
                  Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(PageTexts(out), (std::vector<std::string>{"Seite 1 Klasse heute", "Seite 1 Klasse heute"}));
}

// The run must fail with status 1 and the store message, not the missing-OpenDesigner message.
// This shows the database is checked for writing before the designer is looked up.
TEST_F(UserCommandTest, FillingInNeedsADatabaseThatTakesWrites) {
    std::string db = Dir + "/schule.sqlite";
    ASSERT_EQ(std::system(("sqlite3 " + Quoted(db) + " 'CREATE TABLE s (id INTEGER)'").c_str()), 0);
    // A newer writing format in the header: the database may be read, not written, by anyone.
    ASSERT_EQ(
        std::system(
            ("printf '\\003' | dd of=" + Quoted(db) + " bs=1 seek=18 conv=notrunc 2>/dev/null").c_str()),
        0);
    // The whole file is kept so the later comparison proves not a single byte was written.
    std::string before = ReadAll(db);
    Outcome outcome = Run("design " + Quoted(Form) + " --fill --quiet --db " + Quoted(db));
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Stderr,
              "brimvale: cannot store values in " + db + ": attempt to write a readonly database\n");
    EXPECT_EQ(ReadAll(db), before);
    // Printing only reads it.
    outcome = Run("print " + Quoted(Form) + " --quiet --db " + Quoted(db) + " -o " + Quoted(Dir + "/a.pdf"));
    EXPECT_EQ(outcome.Status, 0) << outcome.Stderr;
}

// The --params file holds NAME=VALUE lines. Name appearing on page 3 shows a loaded value applies
// to every page, as a --set value does.
TEST_F(UserCommandTest, PlaceholderFileIsLoaded) {
    WriteFile(Dir + "/werte.txt", "Name=Erika\n");
    std::string out = Dir + "/p.pdf";
    Outcome outcome =
        Run("print " + Quoted(Form) + " --params " + Quoted(Dir + "/werte.txt") + " -o " + Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_NE(ToolOutput("pdftotext " + Quoted(out) + " -").find("Seite 3 Erika"), std::string::npos);
}

// Ten records of three pages give 10 × 3 = 30 pages. The progress line for 25 pages must appear
// somewhere before the summary.
TEST_F(UserCommandTest, ManyRecordsShowProgress) {
    Outcome outcome = Run("print " + Quoted(Form) + " --set Records=10 -o " + Quoted(Dir + "/viele.pdf"));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_NE(outcome.Stderr.find("brimvale: printing, 25 pages so far\n"), std::string::npos);
    EXPECT_NE(outcome.Stderr.find("brimvale: printed 30 pages"), std::string::npos);
}

// Every case gets --quiet, so stderr holds only the error line and can be compared exactly. Status
// 2 marks wrong usage (a bad output extension, --each without --db); status 1 marks a run that
// failed.
TEST_F(UserCommandTest, FailuresEndWithAMessageAndStatus) {
    struct Case {
        std::string Arguments;
        int Status;
        std::string Message;
    };
    // The first line is not FAKEFORM, so the library rejects the form. Its format error text must
    // reach the user's message.
    WriteFile(Dir + "/kaputt.zez", "DB1999\n");
    const Case cases[] = {
        {"print " + Quoted(Dir + "/fehlt.zez") + " -o " + Quoted(Dir + "/a.pdf"), 1,
         "brimvale: cannot read form " + Dir + "/fehlt.zez: No such file or directory\n"},
        {"print " + Quoted(Dir + "/kaputt.zez") + " -o " + Quoted(Dir + "/a.pdf"), 1,
         "brimvale: cannot read form " + Dir + "/kaputt.zez: Fehlerhaftes Dateiformat\n"},
        {"print " + Quoted(Form) + " -o " + Quoted(Dir + "/nicht/da/a.pdf"), 1,
         "brimvale: cannot write " + Dir + "/nicht/da/a.pdf: No such file or directory\n"},
        {"print " + Quoted(Form) + " --db " + Quoted(Dir + "/fehlt.sqlite") + " -o " + Quoted(Dir + "/a.pdf"),
         1, "brimvale: cannot read database " + Dir + "/fehlt.sqlite: No such file or directory\n"},
        {"print " + Quoted(Form) + " --forms " + Quoted(Form) + " -o " + Quoted(Dir + "/a.pdf"), 1,
         "brimvale: the form store " + Form + " is not a folder\n"},
        {"print " + Quoted(Form) + " -o " + Quoted(Dir + "/a.txt"), 2,
         "brimvale: print writes OUT.pdf or OUT.png, not " + Dir + "/a.txt\n"},
        {"print " + Quoted(Form) + " --set Fehler=Druckerfehler -o " + Quoted(Dir + "/a.pdf"), 1,
         "brimvale: printing " + Form + " failed: Druckerfehler\n"},
        {"print " + Quoted(Form) + " --set Records=0 -o " + Quoted(Dir + "/a.pdf"), 1,
         "brimvale: the form printed no page (a selection query without records?)\n"},
        {"export " + Quoted(Form) + " -o " + Quoted(Dir + "/nicht/da.csv"), 1,
         "brimvale: cannot write " + Dir + "/nicht/da.csv: No such file or directory\n"},
        {"export " + Quoted(Form) + " --each 'SELECT 1' -o " + Quoted(Dir + "/a.csv"), 2,
         "brimvale: --each needs --db\n"},
        // The stand-in library has no designer.
        {"design " + Quoted(Form) + " --fill", 1,
         "brimvale: the library does not offer the call OpenDesigner (not registered)\n"},
    };
    for (const Case& test : cases) {
        Outcome outcome = Run(test.Arguments + " --quiet");
        EXPECT_EQ(outcome.Status, test.Status) << test.Arguments;
        EXPECT_EQ(outcome.Stderr, test.Message) << test.Arguments;
    }
    // Nothing half-done is left behind.
    EXPECT_FALSE(Exists(Dir + "/a.pdf"));
    EXPECT_FALSE(Exists(Dir + "/a.csv"));
}

// Without --db, one record is exported from the set parameters, and PageDef is empty. With --each,
// each row of the query is one record: its id fills PageDef and its Name column fills Name, giving
// Ada with 7 and Ben with 9.
TEST_F(UserCommandTest, ExportsOneRecordOrOnePerRow) {
    std::string out = Dir + "/daten.csv";
    Outcome outcome = Run("export " + Quoted(Form) + " --set Name=Max -o " + Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(ReadAll(out), "\"Name\";\"PageDef\"\n\"Max\";\"\"\n");
    EXPECT_NE(outcome.Stderr.find("brimvale: exported 1 record into " + out), std::string::npos);

    std::string db = Dir + "/klasse.sqlite";
    ASSERT_EQ(std::system(
                  ("sqlite3 " + Quoted(db) +
                   " \"CREATE TABLE s (id INTEGER, Name TEXT); INSERT INTO s VALUES (7, 'Ada'), (9, 'Ben')\"")
                      .c_str()),
              0);
    outcome = Run("export " + Quoted(Form) + " --db " + Quoted(db) +
                  " --each 'SELECT id, Name FROM s ORDER BY id' -o " + Quoted(out));
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(ReadAll(out), "\"Name\";\"PageDef\"\n\"Ada\";\"7\"\n\"Ben\";\"9\"\n");
}

// Each wrong option ends with status 2. The message must open stderr, and the design synopsis must
// follow it even when print or export was the command misused.
TEST_F(UserCommandTest, DesignTakesOnlyItsOwnOptions) {
    struct Case {
        std::string Arguments;
        std::string Message;
    };
    const Case cases[] = {
        {"design " + Quoted(Form) + " -o " + Quoted(Dir + "/a.pdf"), "brimvale: design does not take -o\n"},
        {"design " + Quoted(Form) + " --pages 1", "brimvale: design does not take --pages\n"},
        {"design", "brimvale: design needs exactly one FORM\n"},
        {"print " + Quoted(Form) + " --fill -o " + Quoted(Dir + "/a.pdf"),
         "brimvale: print does not take --fill\n"},
        {"export " + Quoted(Form) + " --db-menus -o " + Quoted(Dir + "/a.csv"),
         "brimvale: export does not take --db-menus\n"},
    };
    for (const Case& test : cases) {
        Outcome outcome = Run(test.Arguments);
        EXPECT_EQ(outcome.Status, 2) << test.Arguments;
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(outcome.Stderr.rfind(test.Message, 0), 0u) << outcome.Stderr;
        EXPECT_NE(outcome.Stderr.find("brimvale design FORM [--fill] [--db-menus] [OPTIONS]"),
                  std::string::npos);
    }
}

// The library logs QX-DBMENUES only if it is in the environment when DES_SetLevel runs. The first
// run shows --db-menus sets it before loading, and the second shows it is absent otherwise.
TEST_F(UserCommandTest, DesignWithDatabaseMenusSwitchesThemOnBeforeTheLibraryLoads) {
    // The stand-in library logs the switch it finds when it starts, then has no designer.
    Outcome outcome = Run("design " + Quoted(Form) + " --db-menus");
    EXPECT_NE(outcome.Stderr.find("Brimvale: QX-DBMENUES: on"), std::string::npos) << outcome.Stderr;
    outcome = Run("design " + Quoted(Form));
    EXPECT_EQ(outcome.Stderr.find("QX-DBMENUES"), std::string::npos) << outcome.Stderr;
}

// The host's log lines of the stand-in library that start with `prefix`, without the prefix.
std::vector<std::string> LogLines(const std::string& log, const std::string& prefix) {
    // Collects each newline-ended line that starts with prefix, with the prefix cut off. A last
    // line without a newline is never looked at. compare also fails when fewer than prefix.size()
    // characters remain.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
        if (log.compare(start, prefix.size(), prefix) == 0)
            lines.push_back(log.substr(start + prefix.size(), end - start - prefix.size()));
    return lines;
}

std::vector<std::vector<std::string>> StoredValues(const std::string& db) {
    // Reads the host's brimvale_values table through the sqlite3 tool with '|' between fields.
    // Each line is split into fields, so "7|Bemerkung|gut7" becomes {"7", "Bemerkung", "gut7"}.
    std::vector<std::vector<std::string>> rows;
    std::string text = ToolOutput("sqlite3 -separator '|' " + Quoted(db) +
                                  " 'SELECT record, expression, value FROM brimvale_values ORDER BY record'");
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> row;
        std::string line = text.substr(start, end - start);
        // Splits at every '|'. An empty line gives one empty field, and a value containing '|'
        // would give extra fields.
        for (size_t from = 0, bar;; from = bar + 1) {
            bar = line.find('|', from);
            row.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
        }
        rows.push_back(row);
    }
    return rows;
}

// The class list holds pupils 7, 9 and 12. The one-page form names a selection query and a data
// query, where "@" is replaced by the current record. FormBefore lets each test prove that filling
// never rewrites the form.
class FillTest : public UserCommandTest {
  protected:
    std::string Db;
    std::string FormBefore;

    void SetUp() override {
        UserCommandTest::SetUp();
        Db = Dir + "/klasse.sqlite";
        ASSERT_EQ(std::system(("sqlite3 " + Quoted(Db) +
                               " \"CREATE TABLE s (id INTEGER, name TEXT); "
                               "INSERT INTO s VALUES (7, 'Ada'), (9, 'Ben'), (12, 'Cem')\"")
                                  .c_str()),
                  0);
        WriteFile(Form, "FAKEFORM\npages 1\nselection SELECT id FROM s ORDER BY id\n"
                        "data SELECT name FROM s WHERE id=@\n");
        FormBefore = ReadAll(Form);
    }

    // FAKE_DESIGNER=1 makes the library register OpenDesigner and ParameterEingabe, which fill
    // needs. Without it, fill fails as in the design case above.
    Outcome Fill(const std::string& options) {
        return Run("fill " + Quoted(Form) + " --db " + Quoted(Db) + " " + options, "FAKE_DESIGNER=1 ");
    }
};

// The answers are "=", "7" and "-". The first question takes the proposed 9, the second jumps back
// to 7, and the third cancels. The windows show 7 and 9 with the default "ohne", then 7 again with
// its stored "gut7", because "@" in gut@ became each record's id. Three windows still count as 2
// records.
TEST_F(FillTest, OpensEachPupilWithTheirDataAndKeepsTheirValuesApart) {
    // On after the first pupil, back to the first from the second, then stop.
    Outcome outcome = Fill("--set Typed=Bemerkung=gut@ --value Bemerkung=ohne --set 'Antworten==,7,-'");
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(LogLines(outcome.Stderr, "Brimvale: window shows record "),
              (std::vector<std::string>{"7: Ada, Bemerkung=ohne", "9: Ben, Bemerkung=ohne",
                                        "7: Ada, Bemerkung=gut7"}));
    // The bracketed proposal is the next record in selection order. After 9 it is 12 even though
    // the user went back to 7.
    EXPECT_EQ(LogLines(outcome.Stderr, "Brimvale: Frage Zeugnisse ausfüllen: "),
              (std::vector<std::string>{
                  "Datensatz 7 (1 von 3) ist ausgefüllt. Welcher Datensatz kommt als Nächstes? Leer lassen "
                  "oder Abbrechen beendet das Ausfüllen. [9] -> 9",
                  "Datensatz 9 (2 von 3) ist ausgefüllt. Welcher Datensatz kommt als Nächstes? Leer lassen "
                  "oder Abbrechen beendet das Ausfüllen. [12] -> 7",
                  "Datensatz 7 (1 von 3) ist ausgefüllt. Welcher Datensatz kommt als Nächstes? Leer lassen "
                  "oder Abbrechen beendet das Ausfüllen. [9] -> cancel"}));
    EXPECT_EQ(StoredValues(Db), (std::vector<std::vector<std::string>>{{"7", "Bemerkung", "gut7"},
                                                                       {"9", "Bemerkung", "gut9"}}));
    // The values belong to the pupils, not to the form.
    EXPECT_EQ(ReadAll(Form), FormBefore);
    EXPECT_NE(outcome.Stderr.find("brimvale: filled in 2 records; the values are kept in " + Db + "\n"),
              std::string::npos);
}

TEST_F(FillTest, OneRecordOnlyOrAskedAgainForARecordThatIsNotThere) {
    // --record opens only pupil 12 and asks no next-record question. The window shows an empty
    // Bemerkung because no --value default is given.
    Outcome outcome = Fill("--record 12 --set Typed=Bemerkung=x@");
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    EXPECT_EQ(LogLines(outcome.Stderr, "Brimvale: window shows record "),
              (std::vector<std::string>{"12: Cem, Bemerkung="}));
    EXPECT_EQ(outcome.Stderr.find("DES_ParameterEingabe"), std::string::npos);
    EXPECT_EQ(StoredValues(Db), (std::vector<std::vector<std::string>>{{"12", "Bemerkung", "x12"}}));

    // The last pupil proposes nothing; a record the selection does not return is asked again.
    outcome = Fill("--set 'Antworten=12,99,'");
    ASSERT_EQ(outcome.Status, 0) << outcome.Stderr;
    std::vector<std::string> questions = LogLines(outcome.Stderr, "Brimvale: Frage Zeugnisse ausfüllen: ");
    ASSERT_EQ(questions.size(), 3u) << outcome.Stderr;
    EXPECT_NE(questions[1].find("Datensatz 12 (3 von 3) ist ausgefüllt. "), std::string::npos)
        << questions[1];
    EXPECT_NE(questions[1].find(" [] -> 99"), std::string::npos) << questions[1];
    EXPECT_EQ(questions[2].rfind("Den Datensatz 99 gibt es in der Auswahl nicht. ", 0), 0u) << questions[2];
    EXPECT_EQ(LogLines(outcome.Stderr, "Brimvale: window shows record ").size(), 2u);
}

// Pupil 9 already has a stored value, and the read-only copy is made after it, so it contains that
// row too. The form without a selection query triggers the no-record message. Each case types
// "neu", so its absence afterwards shows no case reached storing.
TEST_F(FillTest, BadInputEndsWithAMessageAndNothingLost) {
    ASSERT_EQ(std::system(("sqlite3 " + Quoted(Db) +
                           " \"CREATE TABLE brimvale_values (record TEXT NOT NULL, expression TEXT NOT NULL, "
                           "value TEXT NOT NULL, PRIMARY KEY (record, expression)); "
                           "INSERT INTO brimvale_values VALUES ('9', 'Bemerkung', 'fleissig')\"")
                              .c_str()),
              0);
    std::string readonly = Dir + "/nur-lesen.sqlite";
    ASSERT_EQ(std::system(("cp " + Quoted(Db) + " " + Quoted(readonly) + " && printf '\\003' | dd of=" +
                           Quoted(readonly) + " bs=1 seek=18 conv=notrunc 2>/dev/null")
                              .c_str()),
              0);
    std::string plain = Dir + "/ohne-auswahl.zez";
    WriteFile(plain, "FAKEFORM\npages 1\n");
    struct Case {
        std::string Arguments;
        std::string Message;
    };
    const Case cases[] = {
        {"fill " + Quoted(Form) + " --db " + Quoted(Db) + " --record 5",
         "brimvale: the selection query of " + Form + " has no record 5 (it has 3 records)\n"},
        {"fill " + Quoted(Form),
         "brimvale: fill needs --db FILE.sqlite: the values typed for each pupil are kept there\n"},
        {"fill " + Quoted(Form) + " --db " + Quoted(readonly),
         "brimvale: cannot store values in " + readonly + ": attempt to write a readonly database\n"},
        {"fill " + Quoted(plain) + " --db " + Quoted(Db) + " --record 9",
         "brimvale: " + plain + " has no selection query, so there is no record 9\n"},
        {"fill " + Quoted(Dir + "/fehlt.zez") + " --db " + Quoted(Db),
         "brimvale: cannot read form " + Dir + "/fehlt.zez: No such file or directory\n"},
    };
    const std::string readonlyBefore = ReadAll(readonly);
    for (const Case& test : cases) {
        Outcome outcome = Run(test.Arguments + " --quiet --set Typed=Bemerkung=neu", "FAKE_DESIGNER=1 ");
        EXPECT_EQ(outcome.Status, 1) << test.Arguments;
        EXPECT_EQ(outcome.Stderr, test.Message) << test.Arguments;
    }
    EXPECT_EQ(StoredValues(Db), (std::vector<std::vector<std::string>>{{"9", "Bemerkung", "fleissig"}}));
    EXPECT_EQ(ReadAll(readonly), readonlyBefore);
    EXPECT_EQ(ReadAll(Form), FormBefore);
}

// The trigger refuses any insert for record 9. With answers "=" and "=", pupil 7 is stored first
// and pupil 9 then fails. The run ends with status 1 and the trigger's text, and 7's value stays
// stored.
TEST_F(FillTest, AValueTheDatabaseRefusesEndsTheRunAndKeepsWhatWasStored) {
    ASSERT_EQ(std::system(("sqlite3 " + Quoted(Db) +
                           " \"CREATE TABLE brimvale_values (record TEXT NOT NULL, expression TEXT NOT NULL, "
                           "value TEXT NOT NULL, PRIMARY KEY (record, expression)); "
                           "CREATE TRIGGER gesperrt BEFORE INSERT ON brimvale_values WHEN NEW.record = '9' "
                           "BEGIN SELECT RAISE(ABORT, 'Datensatz gesperrt'); END\"")
                              .c_str()),
              0);
    Outcome outcome = Fill("--set Typed=Bemerkung=gut@ --set 'Antworten==,=' --quiet");
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_EQ(outcome.Stderr,
              "brimvale: cannot store the value of Bemerkung: Datensatz gesperrt (in " + Db + ")\n");
    EXPECT_EQ(StoredValues(Db), (std::vector<std::vector<std::string>>{{"7", "Bemerkung", "gut7"}}));
    EXPECT_EQ(ReadAll(Form), FormBefore);
}

TEST_F(FillTest, TakesOnlyItsOwnOptions) {
    // Each wrong option gives status 2 with the message first. The fill synopsis must appear even
    // when design or print was the command misused.
    const std::pair<std::string, std::string> cases[] = {
        {"fill " + Quoted(Form) + " --fill", "brimvale: fill does not take --fill\n"},
        {"fill " + Quoted(Form) + " -o " + Quoted(Dir + "/a.pdf"), "brimvale: fill does not take -o\n"},
        {"design " + Quoted(Form) + " --record 7", "brimvale: design does not take --record\n"},
        {"print " + Quoted(Form) + " --record 7 -o " + Quoted(Dir + "/a.pdf"),
         "brimvale: print does not take --record\n"},
        {"fill", "brimvale: fill needs exactly one FORM\n"},
    };
    for (const auto& [arguments, message] : cases) {
        Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.Status, 2) << arguments;
        EXPECT_EQ(outcome.Stderr.rfind(message, 0), 0u) << outcome.Stderr;
        EXPECT_NE(outcome.Stderr.find("brimvale fill FORM --db FILE.sqlite [--record ID] [OPTIONS]"),
                  std::string::npos);
    }
}

// Pages count from 1, and a range must not run downwards. Empty input, trailing commas, letters, a
// second dash, a leading dash and spaces are all usage errors.
TEST(PageList, ReadsNumbersAndRanges) {
    EXPECT_EQ(UserCommand::ParsePages("1-3,5"), (std::set<int>{1, 2, 3, 5}));
    EXPECT_EQ(UserCommand::ParsePages("2"), (std::set<int>{2}));
    for (const char* wrong : {"", "0", "3-1", "1,", "a", "1-2-3", "-2", "1 2"})
        EXPECT_THROW(UserCommand::ParsePages(wrong), CommandLine::UsageError) << wrong;
}

} // namespace
} // namespace brimvale
