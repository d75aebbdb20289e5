/*
 * Tests the entry points offered to the host. RunCode runs the document's macro and reports a
 * conversion failure as a raised error. ParameterEingabe shows a prompt whose answer comes from
 * the BRIMVALE_ANSWERS environment variable. The fixture's destructor unsets that variable and
 * releases all objects with mch_release_all, so no answer set by one test is left for the next.
 */
#include "MacroTesting.h"
#include "calls/CallTable.h"
#include "calls/EntryPoints.h"

#include <monocall_host.h>

#include <cstdlib>

namespace brimvale::testing {
namespace {

class MacroCalls : public FormMacroTest {
  protected:
    ~MacroCalls() override {
        unsetenv("BRIMVALE_ANSWERS");
        mch_release_all();
    }

    // Calls the prompt with a fixed title and label; a null result is shown as <null>, so it
    // differs from an empty answer.
    std::string Prompt(const char* value, uint8_t& remember) {
        McObject* result = entry::ParameterEingabe(mch_string_utf8("Titel"), mch_string_utf8("Wert:"),
                                                   mch_string_utf8(value), &remember);
        return result ? mch_string_to_utf8(result) : "<null>";
    }
};

TEST_F(MacroCalls, RunCodeRunsTheDocumentsMacro) {
    document.MacroSource = u"fehler 'x';";
    const size_t start = host.Log.size();
    entry::RunCode();
    const auto lines = LogSince(start);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Brimvale: DES_RunCode");
    EXPECT_EQ(lines[1], "Brimvale: Compiliere:");
    EXPECT_EQ(lines.back(), "Brimvale: Fehlermeldung: x");
}

// 2147483648 is one past the largest 32-bit int, so compiling raises a conversion error, which the
// entry point reports through exactly one RAISE request.
TEST_F(MacroCalls, AnUnconvertibleLiteralEndsTheCallWithAnExceptionReport) {
    document.MacroSource = u"var x; x := 2147483648;";
    const size_t start = host.Log.size();
    entry::RunCode();
    const auto lines = LogSince(start);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Brimvale: Compiliere:");
    EXPECT_EQ(lines[3], "Brimvale: RaiseError (DES_RunCode): \"2147483648\" is an invalid integer");
    ASSERT_EQ(host.Count("RAISE"), 1u);
    EXPECT_EQ(host.Requests.back().Argument, "\"2147483648\" is an invalid integer");
}

// With no answer set, the dialog is cancelled: the answer is empty and remember is reset to 0.
TEST_F(MacroCalls, ACancelledPromptAnswersNothingAndForgets) {
    uint8_t remember = 1;
    const size_t start = host.Log.size();
    EXPECT_EQ(Prompt("alt", remember), "");
    EXPECT_EQ(remember, 0);
    EXPECT_EQ(LogSince(start), (std::vector<std::string>{"Brimvale: DES_ParameterEingabe",
                                                         "Brimvale: Dialog: Titel -> cancel"}));
}

TEST_F(MacroCalls, AConfirmedPromptAnswersTheValueAndRemembers) {
    setenv("BRIMVALE_ANSWERS", "ok", 1);
    uint8_t remember = 0;
    EXPECT_EQ(Prompt("Wert 1", remember), "Wert 1");
    EXPECT_EQ(remember, 1);
    EXPECT_EQ(host.Log.back(), "Brimvale: Dialog: Titel -> ok");
}

TEST_F(MacroCalls, BothNamesAreRegistered) {
    std::vector<std::string> names;
    for (const auto& call : RegisteredCalls())
        names.push_back(call.Name);
    // Each of the three names must appear among the registered calls.
    for (const char* name : {"Utils.Brimvale::RunCode", "Utils.Brimvale::ParameterEingabe",
                             "Misc.KorvathDll::DES_ParameterEingabe"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

} // namespace
} // namespace brimvale::testing
