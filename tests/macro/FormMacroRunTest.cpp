/*
 * Tests how a form's macro is compiled and run through RunForm and the document's RunCheck, with
 * the host log as evidence. A successful compile logs three lines and keeps the program with its
 * variable values, so later runs compile nothing. A failed compile leaves no program and is tried
 * again on the next run. Errors and hints are shown after each run, errors before hints, and only
 * errors make the check fail.
 */
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "macro/MacroState.h"
#include "objects/InputStringObject.h"
#include "MacroTesting.h"

namespace brimvale::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(FormMacroTest, TheLibraryConnectsTheDocumentsToTheMacroRun) {
    EXPECT_TRUE(static_cast<bool>(DocumentState().Macro.RunCheck));
}

TEST_F(FormMacroTest, CompilesOnceAndKeepsTheProgramWithItsValues) {
    const size_t start = host.Log.size();
    EXPECT_TRUE(RunForm(u"var n;\nn := n + 1;"));
    EXPECT_EQ(LogSince(start),
              (Lines{"Brimvale: Compiliere:", "Brimvale: var n;\nn := n + 1;", "Brimvale: => ok"}));
    const size_t second = host.Log.size();
    EXPECT_TRUE(document.RunCheck());
    EXPECT_TRUE(LogSince(second).empty());
    EXPECT_TRUE(SameWert(FormVariable(u"N"), Int(2)));
}

TEST_F(FormMacroTest, ShowsErrorsBeforeHintsAndFailsOnlyOnErrors) {
    const size_t start = host.Log.size();
    EXPECT_FALSE(RunForm(u"hinweis 'y'; fehler 'x'; hinweis 'z';"));
    // start + 3 skips the three compile lines. The dialog title comes first, then the error, then
    // the hints in their own order.
    EXPECT_EQ(LogSince(start + 3),
              (Lines{"Brimvale: Dialog: Ergebnis der \xC3\x9C"
                     "berpr\xC3\xBC"
                     "fung",
                     "Brimvale: Fehlermeldung: x", "Brimvale: Hinweis: y", "Brimvale: Hinweis: z"}));
    // A run with hints only passes the check.
    EXPECT_TRUE(RunForm(u"hinweis 'nur ein Hinweis';"));
    EXPECT_EQ(host.Log.back(), "Brimvale: Hinweis: nur ein Hinweis");
}

TEST_F(FormMacroTest, EachRunStartsWithoutMessages) {
    // The first run fails on its error. The second run sees n = 2, raises nothing, and must show
    // nothing left over from the first.
    EXPECT_FALSE(RunForm(u"var n; n := n + 1; if n = 1 then fehler 'erster Lauf';"));
    const size_t second = host.Log.size();
    EXPECT_TRUE(document.RunCheck());
    EXPECT_TRUE(LogSince(second).empty());
}

TEST_F(FormMacroTest, AFailedCompilationIsLoggedAndRetriedOnTheNextRun) {
    const size_t start = host.Log.size();
    // The undefined x is a compile error, yet the check still passes. Program stays null, and the
    // next RunCheck logs the three compile lines again.
    EXPECT_TRUE(RunForm(u"x := 1;"));
    EXPECT_EQ(LogSince(start),
              (Lines{"Brimvale: Compiliere:", "Brimvale: x := 1;",
                     "Brimvale: => Fehlerhaft: line:1, col:8: undefined var: \"x\" at \";\"."}));
    EXPECT_EQ(document.Program, nullptr);
    const size_t second = host.Log.size();
    EXPECT_TRUE(document.RunCheck());
    EXPECT_EQ(LogSince(second).size(), 3u);
}

TEST_F(FormMacroTest, AnUnconvertibleLiteralIsAnErrorNotACompileMessage) {
    // Compiling a faulty source first leaves a known last compile message to compare against.
    CompileMessage(u"x := 1;");
    const std::u16string before = LastCompileMessage();
    const size_t start = host.Log.size();
    // 99999999999 does not fit an integer, so a conversion error leaves RunForm in place of a
    // compile message.
    EXPECT_EQ(ConversionError([&] { RunForm(u"var x; x := 99999999999;"); }),
              "\"99999999999\" is an invalid integer");
    // The compilation began; it neither succeeded nor failed with a message, and left no program.
    EXPECT_EQ(LogSince(start), (Lines{"Brimvale: Compiliere:", "Brimvale: var x; x := 99999999999;"}));
    EXPECT_EQ(LastCompileMessage(), before);
    EXPECT_EQ(document.Program, nullptr);
}

TEST_F(FormMacroTest, ARunTimeErrorEndsTheRunAndTheMessagesAreStillShown) {
    InputStringObject field(u"Inhalt", u"Feld", 0, 0);
    const size_t start = host.Log.size();
    // The run ends at -'abc', so fehler 'nie' never runs. The run-time error is logged before the
    // dialog, the dialog still shows the earlier hint, and the check passes.
    EXPECT_TRUE(RunForm(u"var e; hinweis 'vorher'; e := -'abc'; fehler 'nie';"));
    EXPECT_EQ(LogSince(start + 3), (Lines{"Brimvale: Fehler: \"abc\" is an invalid float",
                                          "Brimvale: Dialog: Ergebnis der \xC3\x9C"
                                          "berpr\xC3\xBC"
                                          "fung",
                                          "Brimvale: Hinweis: vorher"}));
    // The data fields of the run are gone with it.
    EXPECT_EQ(MacroLanguage().FieldNames.Find(u"feld"), nullptr);
}

TEST_F(FormMacroTest, AFormWithoutMacroPassesSilently) {
    const size_t start = host.Log.size();
    EXPECT_TRUE(RunForm(u""));
    EXPECT_TRUE(LogSince(start).empty());
}

TEST_F(FormMacroTest, TheChangeFlagStartsClearedOnEveryRun) {
    // The flag is set beforehand, so a run that changes no field must clear it.
    MacroLanguage().MacroChanged = true;
    RunForm(u"var x; x := 1;");
    EXPECT_FALSE(MacroLanguage().MacroChanged);
}

TEST_F(FormMacroTest, LoadingAFormRunsItsMacro) {
    document.MacroSource = u"setparameter 'Geladen', 'ja';";
    document.RunLoadSequence();
    EXPECT_EQ(Parameters().GetParameter(u"Geladen"), u"ja");
}

} // namespace
} // namespace brimvale::testing
