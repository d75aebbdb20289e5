/*
 * Checks that Guarded turns any exception of a wrapped call into the host's error report and the
 * call's default, and that the host exchange refuses, deduplicates and formats requests as
 * expected. Each test makes a Library and a FakeHost, which records the log lines and requests
 * sent and answers as the test sets up.
 */
#include "calls/EntryGuard.h"
#include "calls/Library.h"
#include "host/Errors.h"
#include "host/Exchange.h"
#include "host/HostState.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace brimvale {
namespace {

TEST(EntryGuard, ReportsAnExceptionWithTwoLinesAndOneRequestAndReturnsTheDefault) {
    Library library;
    testing::FakeHost host;
    // Guarded returns the given default, -7 here, when the lambda throws.
    int result = Guarded("DES_Test", -7, []() -> int { throw BrimvaleError("Datei kaputt"); });
    EXPECT_EQ(result, -7);
    ASSERT_EQ(host.Log.size(), 2u);
    EXPECT_EQ(host.Log[0], "Brimvale: RaiseError (DES_Test): Datei kaputt");
    // rfind at position 0 tests a prefix; a BrimvaleError is reported with the class name
    // Exception.
    EXPECT_EQ(host.Log[1].rfind("Brimvale: Program exception! \nStacktrace:\nException class: Exception\n"
                                "Message: Datei kaputt\n  at 0x",
                                0),
              0u);
    ASSERT_EQ(host.Requests.size(), 1u);
    EXPECT_EQ(host.Requests[0].Category, "SYS");
    EXPECT_EQ(host.Requests[0].Command, "RAISE");
    EXPECT_EQ(host.Requests[0].Argument, "Datei kaputt");
}

TEST(EntryGuard, ReportsForeignExceptionsToo) {
    Library library;
    testing::FakeHost host;
    Guarded("DES_Other", [] { throw 42; });
    Guarded("DES_Std", [] { throw std::out_of_range("zu weit"); });
    ASSERT_EQ(host.Requests.size(), 2u);
    // Each failure writes two lines, so the second call's are at 2 and 3; a thrown int has no
    // message and logs Unknown exception.
    EXPECT_EQ(host.Log[0], "Brimvale: RaiseError (DES_Other): Unknown exception");
    EXPECT_EQ(host.Log[2], "Brimvale: RaiseError (DES_Std): zu weit");
    EXPECT_NE(host.Log[3].find("Exception class: std::out_of_range\n"), std::string::npos);
}

TEST(Exchange, AnUnansweredGetYieldsTheEmptyTextNotThePreviousAnswer) {
    Library library;
    testing::FakeHost host;
    host.Answer("Get", "Name", "Meier");
    EXPECT_EQ(host::Get(u"Name").Text, u"Meier");
    // Vorname has no answer: the result is not Ok and its text is empty, not the Meier left from
    // the previous Get.
    HostAnswer second = host::Get(u"Vorname");
    EXPECT_FALSE(second.Ok);
    EXPECT_EQ(second.Text, u"");
}

TEST(Exchange, ARequestWhoseTextHoldsAZeroCharacterIsNotSent) {
    Library library;
    testing::FakeHost host;
    // The fallback accepts any request, so every refusal below comes from the zero-character
    // check.
    host.Fallback = [](const testing::Request&) { return true; };
    Exchange().MacroResultText = u"alt";
    // Cut at the zero character the statement would delete every grade.
    const std::u16string sql(u"DELETE FROM Noten\0 WHERE Id = 1", 31);
    EXPECT_FALSE(host::Exec(sql));
    HostAnswer answer = host::DoSQL(sql);
    EXPECT_FALSE(answer.Ok);
    EXPECT_EQ(answer.Text, u"");
    EXPECT_FALSE(host::Set(std::u16string(u"Name\0x", 6), u"Wert"));
    EXPECT_TRUE(host.Requests.empty());
    EXPECT_EQ(host.Log, (std::vector<std::string>{
                            "Brimvale: Anfrage an den Host nicht gesendet (Nullzeichen im Text): Exec",
                            "Brimvale: Anfrage an den Host nicht gesendet (Nullzeichen im Text): DoSQL",
                            "Brimvale: Anfrage an den Host nicht gesendet (Nullzeichen im Text): Set"}));
    // A zero character in the value of "Set" travels in the exchange buffer, not in the text.
    EXPECT_TRUE(host::Set(u"Name", std::u16string(u"a\0b", 3)));
    EXPECT_EQ(host.Count("Set"), 1u);
}

TEST(Exchange, DefineBasicIsSentOnlyWhenTheTextChanges) {
    Library library;
    testing::FakeHost host;
    host::DefineBasic(u"a;b");
    // A repeated identical text sends nothing; the changed one is sent again, two requests in all.
    host::DefineBasic(u"a;b");
    host::DefineBasic(u"c");
    EXPECT_EQ(host.Count("DefineBasic"), 2u);
}

TEST(Exchange, PHGroupsOffersTheVariableListAndSendsIdByteOneAndGroups) {
    Library library;
    testing::FakeHost host;
    host::PHGroups(7, u"Schüler", u"Name;Vorname");
    ASSERT_EQ(host.Requests.size(), 1u);
    // The argument is the id, byte 1 and the group in UTF-8; the list goes to the macro data
    // buffer, 12 units long.
    EXPECT_EQ(host.Requests[0].Argument, "7\x01Sch\xC3\xBCler");
    EXPECT_EQ(Exchange().MacroDataLength, 12);
    EXPECT_EQ(Exchange().MacroDataBuffer, u"Name;Vorname");
}

struct SwitchCase {
    const char* value; // null: unset
    bool on;
};

class DbMenusSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DbMenusSwitch, ReadsTheEnvironmentAtModuleStart) {
    const SwitchCase& c = GetParam();
    // Set or unset before the Library is made, since the switch is read at module start; unset
    // again afterwards.
    if (c.value)
        setenv("QX-DBMENUES", c.value, 1);
    else
        unsetenv("QX-DBMENUES");
    Library library;
    EXPECT_EQ(Host().DbMenus, c.on);
    unsetenv("QX-DBMENUES");
}

// Only the exact letters on, in any case, switch it on; a trailing blank, 1, empty or unset leave
// it off.
INSTANTIATE_TEST_SUITE_P(Values, DbMenusSwitch,
                         ::testing::Values(SwitchCase{"on", true}, SwitchCase{"ON", true},
                                           SwitchCase{"On", true}, SwitchCase{"on ", false},
                                           SwitchCase{"1", false}, SwitchCase{"", false},
                                           SwitchCase{nullptr, false}));

} // namespace
} // namespace brimvale
