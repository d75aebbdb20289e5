/*
 * Drives macro builtins that touch shared module state: the parameter store, the host's module
 * runner, the selection dialog, and the builtin registry. Each test runs a macro through MacroTest
 * and then reads the store, the fake host's recorded requests or log, or a substituted Ui.
 * SelectionBuiltins installs a recording Ui in the Ui state before any macro runs.
 */
#include "document/ParameterStore.h"
#include "macro/MacroState.h"
#include "ui/HeadlessUi.h"
#include "MacroTesting.h"

namespace brimvale::testing {
namespace {

TEST_F(MacroTest, ParametersAreSetAndResolved) {
    // getparameter finds 'Name' through the lowercase 'name'. The piped form yields 'ja' here,
    // where Name holds 'Anna'.
    auto program = Run(u"var a, b; setparameter 'Name', 'Anna'; a := getparameter('name'); b := "
                       u"getparameter('Name|Anna|ja|nein');");
    ASSERT_TRUE(program);
    EXPECT_EQ(Parameters().GetParameter(u"Name"), u"Anna");
    EXPECT_TRUE(SameWert(Variable(*program, u"A"), Text(u"Anna")));
    EXPECT_TRUE(SameWert(Variable(*program, u"B"), Text(u"ja")));
}

// The host answers every request with "x". Only the order of the two requests matters here.
TEST_F(MacroTest, SetParameterEvaluatesTheValueFirst) {
    host.Fallback = [](const Request&) {
        Exchange().MacroResultText = u"x";
        return true;
    };
    Run(u"setparameter ODBC_Query('name'), ODBC_Query('wert');");
    ASSERT_EQ(host.Requests.size(), 2u);
    // The value argument reaches the host first, ahead of the name, even though it is written
    // second.
    EXPECT_EQ(host.Requests[0].Argument, "wert");
    EXPECT_EQ(host.Requests[1].Argument, "name");
}

// A value set before the run must be gone afterwards, because loading names a new placeholder file
// and empties every value.
TEST_F(MacroTest, LoadParameterNamesTheFileAndClearsTheValues) {
    Parameters().SetParameter(u"Alt", u"1");
    Run(u"loadparameter 'felder.txt';");
    EXPECT_EQ(Parameters().PlaceholderFile, "felder.txt");
    EXPECT_EQ(Parameters().GetParameter(u"Alt"), u"");
}

// The fake host's answer to RunModule does not stop the macro, since X is still assigned after the
// call.
TEST_F(MacroTest, RunModuleAsksTheHostAndGoesOnWhenItFails) {
    auto program = Run(u"var x; runmodule 'Zeugnisse'; x := 1;");
    ASSERT_EQ(host.Count("RunModule"), 1u);
    EXPECT_EQ(host.Requests.back().Argument, "Zeugnisse");
    EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(1)));
}

// A Ui whose list selection records what it was shown and answers a given position.
class ChoosingUi : public HeadlessUi {
  public:
    // Answers Answer whatever it is shown, so a test can pick a position outside the entries.
    int32_t SelectFromList(const std::u16string& caption,
                           const std::vector<std::u16string>& entries) override {
        Shown.push_back({caption, entries});
        return Answer;
    }
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> Shown;
    int32_t Answer = 1;
};

class SelectionBuiltins : public MacroTest {
  protected:
    // Ownership of the Ui passes to the Ui state, and the raw pointer kept here is used only to
    // read what was shown.
    SelectionBuiltins() {
        auto owned = std::make_unique<ChoosingUi>();
        ui = owned.get();
        ModuleState<UiState>::Get().Current = std::move(owned);
    }
    ChoosingUi* ui = nullptr;
};

// Builtin names match in any letter case, and a list filled without Select_Init is shown under the
// caption "Dialog". R is the position the Ui answered.
TEST_F(SelectionBuiltins, EntriesWithoutInitGoIntoADialogCaptionedDialog) {
    auto program = Run(u"var r; Select_Add 'eins'; select_add 'zwei'; r := SELECT_ASK();");
    ASSERT_TRUE(program);
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].first, u"Dialog");
    EXPECT_EQ(ui->Shown[0].second, (std::vector<std::u16string>{u"eins", u"zwei"}));
    EXPECT_TRUE(SameWert(Variable(*program, u"R"), Int(1)));
}

// Select_Init drops 'alt' and sets the caption. After the first ask, the second ask sees an empty
// list under the default caption. Answer 5 lies outside the single entry.
TEST_F(SelectionBuiltins, AskingUsesTheDialogUpAndInitEmptiesIt) {
    ui->Answer = 5;
    auto program = Run(u"var r, s; Select_Add 'alt'; Select_Init 'Wahl'; Select_Add 'neu'; r := Select_Ask();"
                       u"s := Select_Ask();");
    ASSERT_TRUE(program);
    ASSERT_EQ(ui->Shown.size(), 2u);
    EXPECT_EQ(ui->Shown[0].first, u"Wahl");
    EXPECT_EQ(ui->Shown[0].second, std::vector<std::u16string>{u"neu"});
    EXPECT_EQ(ui->Shown[1].first, u"Dialog");
    EXPECT_TRUE(ui->Shown[1].second.empty());
    // A position outside the list counts as no choice.
    EXPECT_TRUE(SameWert(Variable(*program, u"R"), Int(-1)));
}

// The default Ui logs the dialog's caption and a cancel, and the ask returns -1.
TEST_F(MacroTest, WithoutADisplayTheSelectionIsCancelled) {
    const size_t start = host.Log.size();
    EXPECT_TRUE(SameWert(Evaluate(u"Select_Ask()"), Int(-1)));
    EXPECT_EQ(LogSince(start), std::vector<std::string>{"Brimvale: Dialog: Dialog -> cancel"});
}

// Registry lookups take the argument count and the call kind, so odbc_getnext is found as a
// function with no arguments but not as a procedure.
TEST_F(MacroTest, TheRegistryHoldsEveryBuiltinOnce) {
    EXPECT_EQ(MacroLanguage().Builtins.Count(), 53u);
    EXPECT_NE(MacroLanguage().Builtins.Find(u"odbc_getnext", 0, CallKind::Function), nullptr);
    EXPECT_EQ(MacroLanguage().Builtins.Find(u"odbc_getnext", 0, CallKind::Procedure), nullptr);
}

} // namespace
} // namespace brimvale::testing
