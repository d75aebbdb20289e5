// The database definitions dialog: its grids, what OK takes over, the check of every statement
// and variable, and the command that reopens the dialog until the check passes.
#include "designer/TDatenbankAbfragen.h"

#include "designer/DialogEditing.h"
#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "host/Exchange.h"

namespace brimvale {
namespace {

using testing::Editing;
using testing::Type;

// The fixture's host answers every DoSQL and Query request through the fallback below, and its UI
// records messages. The tests therefore see both the statements sent and the texts shown.
class DatenbankAbfragen : public testing::DialogTest {
  protected:
    DatenbankAbfragen() {
        // Statements mentioning "falsch" fail with an error text of the host; all others pass.
        host.Fallback = [](const testing::Request& request) {
            // Any other command is refused without setting a result text.
            if (request.Command != "DoSQL" && request.Command != "Query") return false;
            // A refusal leaves the error text in MacroResultText, which the check quotes in its
            // message.
            if (request.Argument.find("falsch") != std::string::npos) {
                Exchange().MacroResultText = u"no such column: falsch";
                return false;
            }
            // Query gets a reply of parts separated by \x01 whose last part is "wert"; DoSQL gets
            // just "wert".
            Exchange().MacroResultText = request.Command == "Query" ? u"1\x01"
                                                                      u"1\x01"
                                                                      u"1\x01"
                                                                      u"wert"
                                                                    : u"wert";
            return true;
        };
    }

    // Every recorded message must be an Info message; their texts are returned in the order shown.
    std::vector<std::u16string> MessageTexts() const {
        std::vector<std::u16string> texts;
        for (const auto& message : ui->Messages) {
            EXPECT_EQ(message.Kind, MessageKind::Info);
            texts.push_back(message.Text);
        }
        return texts;
    }

    // Only DoSQL requests are kept, in order, so a test sees which statements were checked and how
    // '@' was filled in.
    std::vector<std::string> DoSqlArguments() const {
        std::vector<std::string> arguments;
        for (const auto& request : host.Requests)
            if (request.Command == "DoSQL") arguments.push_back(request.Argument);
        return arguments;
    }

    // A reference into the current document, so changes made here are what the dialog and the
    // check read.
    ZeugnisFormular& form = CurrentDocument();
};

// Field names in the dialog's order, which is also the order of its grids and their rows.
std::vector<std::string> Names(DialogController& dialog) {
    std::vector<std::string> names;
    for (const DialogField& field : dialog.Fields())
        names.push_back(field.Name);
    return names;
}

// Two definitions give rows 1 and 2 of the first grid; with no sub-queries the second grid still
// shows one empty row, numbered 1. Each grid has a caption, then header cells, then its rows.
TEST_F(DatenbankAbfragen, GridsShowOneRowPerDefinitionOrOneEmptyRow) {
    form.AuswahlAbfrage = u"SELECT id FROM s";
    form.Abfragen = {{u"SELECT a FROM t", u"S"}, {u"SELECT b FROM t", u"T"}};
    TDatenbankAbfragen dialog(form);
    EXPECT_EQ(dialog.Caption(), u"Datenbankabfragen");
    EXPECT_EQ(dialog.Field("AuswahlAbfrage").Label, u"Auswahlabfrage:");
    EXPECT_EQ(dialog.Field("AuswahlAbfrage").Text, u"SELECT id FROM s");
    EXPECT_EQ(Names(dialog),
              (std::vector<std::string>{
                  "AuswahlAbfrage", "Abfragen", "AbfragenVariable", "AbfragenDefinition", "Abfragen1Variable",
                  "Abfragen1Definition", "Abfragen2Variable", "Abfragen2Definition", "UnterAbfragen",
                  "UnterAbfragenEin", "UnterAbfragenAus", "UnterAbfragenDefinition", "UnterAbfragen1Ein",
                  "UnterAbfragen1Aus", "UnterAbfragen1Definition"}));
    EXPECT_EQ(dialog.Field("Abfragen").Label, u"Abfragen:");
    EXPECT_EQ(dialog.Field("UnterAbfragen").Label, u"Unterabfragen:");
    EXPECT_EQ(dialog.Field("AbfragenVariable").Text, u"Variable");
    EXPECT_EQ(dialog.Field("UnterAbfragenAus").Text, u"Aus");
    EXPECT_EQ(dialog.Field("Abfragen2Variable").Text, u"T");
    EXPECT_EQ(dialog.Field("Abfragen2Definition").Text, u"SELECT b FROM t");
    EXPECT_EQ(dialog.Field("UnterAbfragen1Definition").Text, u"");
}

// Clicking a cell of either grid appends one empty row to that grid, even from a row that is not
// the last. Thirty clicks leave twenty rows, because extra clicks add nothing.
TEST_F(DatenbankAbfragen, ADoubleClickAddsAnEmptyRowUpToTwenty) {
    TDatenbankAbfragen dialog(form);
    dialog.Clicked("UnterAbfragen1Aus");
    EXPECT_EQ(dialog.Field("UnterAbfragen2Ein").Text, u"");
    EXPECT_EQ(Names(dialog).back(), "UnterAbfragen2Definition");
    for (int i = 0; i < 30; ++i)
        dialog.Clicked("Abfragen1Definition");
    EXPECT_NO_THROW(dialog.Field("Abfragen20Definition"));
    EXPECT_THROW(dialog.Field("Abfragen21Variable"), std::out_of_range);
    // The new rows come right after the last row of their own grid, before the sub-query
    // grid's caption, three headers and two rows of three cells.
    const std::vector<std::string> names = Names(dialog);
    // After the first grid come 10 fields: the sub-query caption, three headers and two rows of
    // three cells. The first grid's last cell is therefore 11th from the end.
    EXPECT_EQ(names[names.size() - 11], "Abfragen20Definition");
    dialog.Clicked("AuswahlAbfrage"); // not a grid: nothing happens
    EXPECT_EQ(Names(dialog), names);
}

// The clicks give the first grid rows 2 and 3 and the sub-query grid row 2. Row 2 holds only
// spaces and so is dropped. Row 3 is kept with an empty variable because its definition is not
// empty, and the untouched sub-query row 1 is dropped. Confirm returns nullopt when OK succeeds.
TEST_F(DatenbankAbfragen, OkTakesTrimmedRowsThatAreNotEmptyInTheirOrder) {
    TDatenbankAbfragen dialog(form);
    dialog.Clicked("Abfragen1Variable");
    dialog.Clicked("Abfragen1Variable");
    dialog.Clicked("UnterAbfragen1Ein");
    Type(dialog, "AuswahlAbfrage", u"  SELECT 1 \n");
    Type(dialog, "Abfragen1Variable", u" S ");
    Type(dialog, "Abfragen1Definition", u"SELECT a FROM t ");
    Type(dialog, "Abfragen2Variable", u"   ");
    Type(dialog, "Abfragen3Definition", u"SELECT b");
    Type(dialog, "UnterAbfragen2Ein", u"S");
    Type(dialog, "UnterAbfragen2Aus", u"N");
    Type(dialog, "UnterAbfragen2Definition", u"SELECT n WHERE id='@'");
    EXPECT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(form.AuswahlAbfrage, u"SELECT 1");
    ASSERT_EQ(form.Abfragen.size(), 2u);
    EXPECT_EQ(form.Abfragen[0].Variable, u"S");
    EXPECT_EQ(form.Abfragen[0].Definition, u"SELECT a FROM t");
    EXPECT_EQ(form.Abfragen[1].Variable, u"");
    EXPECT_EQ(form.Abfragen[1].Definition, u"SELECT b");
    ASSERT_EQ(form.UnterAbfragen.size(), 1u);
    EXPECT_EQ(form.UnterAbfragen[0].Ein, u"S");
    EXPECT_EQ(form.UnterAbfragen[0].Aus, u"N");
    EXPECT_EQ(form.UnterAbfragen[0].Definition, u"SELECT n WHERE id='@'");
}

// All four statements are sent even after the first fails: the selection query, the definitions,
// then the sub-queries with '@' replaced by '0'. Each message quotes the statement as entered,
// with '@' still in it.
TEST_F(DatenbankAbfragen, EveryStatementTheHostRefusesIsShownWithTheHostsErrorText) {
    form.AuswahlAbfrage = u"SELECT falsch FROM s";
    form.Abfragen = {{u"SELECT a FROM t", u"S"}, {u"SELECT falsch FROM t", u"T"}};
    form.UnterAbfragen = {{u"SELECT falsch WHERE id='@'", u"S", u"N"}};
    EXPECT_FALSE(CheckDatabaseDefinitions(form));
    EXPECT_EQ(DoSqlArguments(),
              (std::vector<std::string>{"SELECT falsch FROM s", "SELECT a FROM t", "SELECT falsch FROM t",
                                        "SELECT falsch WHERE id='0'"}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{
                                  u"SQL: \"no such column: falsch\" in \"SELECT falsch FROM s\"",
                                  u"SQL: \"no such column: falsch\" in \"SELECT falsch FROM t\"",
                                  u"SQL: \"no such column: falsch\" in \"SELECT falsch WHERE id='@'\""}));
}

// A sub-query may read S from the definitions or an Aus variable of an earlier sub-query. Row 3
// reads Y, set only by row 4, and row 4 reads "s", which does not match "S"; both are reported.
// Cutting rows 3 and 4 makes the check pass.
TEST_F(DatenbankAbfragen, ASubQueryMayOnlyReadVariablesDefinedBeforeIt) {
    form.Abfragen = {{u"SELECT a FROM t", u"S"}};
    form.UnterAbfragen = {{u"SELECT n WHERE id='@'", u"S", u"N"},
                          {u"SELECT m WHERE n='@'", u"N", u"M"},
                          {u"SELECT x WHERE y='@'", u"Y", u"X"},
                          {u"SELECT y", u"s", u"Y"}};
    EXPECT_FALSE(CheckDatabaseDefinitions(form));
    EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{u"Die Variable ist nicht definiert: \"Y\"",
                                                           u"Die Variable ist nicht definiert: \"s\""}));
    ui->Messages.clear();
    form.UnterAbfragen.resize(2);
    EXPECT_TRUE(CheckDatabaseDefinitions(form));
    EXPECT_TRUE(ui->Messages.empty());
}

// The first OK enters a failing statement, so the check shows one message and the dialog opens
// again with that text. The second answer corrects it, giving two captions in all. Passing clears
// Unchanged and evaluates the definitions at once.
TEST_F(DatenbankAbfragen, TheCommandReopensTheDialogUntilTheCheckPasses) {
    form.Unchanged = true;
    dialogs->Answers.push_back([](DialogController& d) {
        Type(d, "Abfragen1Variable", u"S");
        Type(d, "Abfragen1Definition", u"SELECT falsch");
        return true;
    });
    dialogs->Answers.push_back([](DialogController& d) {
        // The dialog shows what was entered, so it can be corrected.
        EXPECT_EQ(d.Field("Abfragen1Definition").Text, u"SELECT falsch");
        Type(d, "Abfragen1Definition", u"SELECT a");
        return true;
    });
    RunDatenbankAbfragen(form);
    EXPECT_EQ(dialogs->Captions.size(), 2u);
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::u16string>{u"SQL: \"no such column: falsch\" in \"SELECT falsch\""}));
    ASSERT_EQ(form.Abfragen.size(), 1u);
    EXPECT_EQ(form.Abfragen[0].Definition, u"SELECT a");
    EXPECT_FALSE(form.Unchanged);
    // Evaluated at once: the query variable's row is a parameter now.
    EXPECT_EQ(Parameters().GetParameter(u"S1"), u"wert");
}

// The first OK stores "SELECT b falsch", which fails, and the second showing is cancelled. The
// command then restores the definition it began with, even though that one fails the check as
// well.
TEST_F(DatenbankAbfragen, CancelPutsBackWhatTheCommandStartedWith) {
    form.Abfragen = {{u"SELECT falsch", u"S"}};
    dialogs->Answers.push_back([](DialogController& d) {
        Type(d, "Abfragen1Definition", u"SELECT b falsch");
        return true;
    });
    dialogs->Answers.push_back([](DialogController&) { return false; });
    RunDatenbankAbfragen(form);
    EXPECT_EQ(dialogs->Captions.size(), 2u);
    ASSERT_EQ(form.Abfragen.size(), 1u);
    EXPECT_EQ(form.Abfragen[0].Definition, u"SELECT falsch");
}

} // namespace
} // namespace brimvale
