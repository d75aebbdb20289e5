#include "host/Errors.h"
#include "MacroTesting.h"

#include <limits>

namespace brimvale::testing {
namespace {

struct BuiltinCase {
    const char16_t* Expression;
    BasicWert Expected;
};

class NumberAndTextBuiltins : public MacroTest, public ::testing::WithParamInterface<BuiltinCase> {};

TEST_P(NumberAndTextBuiltins, GiveTheirResult) {
    EXPECT_TRUE(SameWert(Evaluate(GetParam().Expression), GetParam().Expected))
        << Utf8(GetParam().Expression);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberAndTextBuiltins,
    ::testing::Values(
        BuiltinCase{u"sqr(16)", Real(4)}, BuiltinCase{u"SQR('2,25')", Real(1.5)},
        BuiltinCase{u"ln(1)", Real(0)}, BuiltinCase{u"exp(0)", Real(1)},
        BuiltinCase{u"exp(1000)", Real(std::numeric_limits<double>::infinity())},
        BuiltinCase{u"round(2.5)", Int(2)}, BuiltinCase{u"round(3.5)", Int(4)},
        BuiltinCase{u"round(-2.5)", Int(-2)}, BuiltinCase{u"round('2,5')", Int(2)},
        BuiltinCase{u"round(2.5000001)", Int(3)}, BuiltinCase{u"round2(2.345) = 2.34", Int(1)},
        BuiltinCase{u"round2(2.355) = 2.36", Int(1)}, BuiltinCase{u"str(round2(2.345), 2)", Text(u"2.34")},
        BuiltinCase{u"round2(1234567.891) = 1234567.875", Int(1)}, // single precision division
        BuiltinCase{u"str(3.14159, 2)", Text(u"3.14")}, BuiltinCase{u"str(2, 0)", Text(u"2")},
        BuiltinCase{u"str(2.999, 2)", Text(u"3.00")}, BuiltinCase{u"str(-0.001, 2)", Text(u"0.00")},
        BuiltinCase{u"str(1.5, -3)", Text(u"2")},
        BuiltinCase{u"str(1, 40)", Text(u"1.000000000000000000000000000000")},
        BuiltinCase{u"realtostr(2.999, 2)", Text(u"2.99")},
        BuiltinCase{u"realtostr(-2.999, 2)", Text(u"-2.99")}, BuiltinCase{u"realtostr(7, 1)", Text(u"7.0")},
        BuiltinCase{u"realtostr(exp(1000), 2)", Text(u"+Inf")},
        BuiltinCase{u"str(-exp(1000), 2)", Text(u"-Inf")}, BuiltinCase{u"abs(-5)", Int(5)},
        BuiltinCase{u"abs(-2147483647 - 1)", Int(-2147483647 - 1)}, BuiltinCase{u"abs(-2.5)", Real(2.5)},
        BuiltinCase{u"abs(' -1.5 ')", Real(1.5)}, BuiltinCase{u"not(0)", Int(1)},
        BuiltinCase{u"not('abc')", Int(1)}, BuiltinCase{u"not(0.6)", Int(0)},
        BuiltinCase{u"isnum(' 12')", Int(1)}, BuiltinCase{u"isnum('12 ')", Int(0)},
        BuiltinCase{u"isnum('1,5')", Int(0)}, BuiltinCase{u"isnum('')", Int(0)},
        BuiltinCase{u"isnum('-1.5e3')", Int(1)}, BuiltinCase{u"isnum(12)", Int(1)}));

INSTANTIATE_TEST_SUITE_P(Texts, NumberAndTextBuiltins,
                         ::testing::Values(BuiltinCase{u"len('Zeugnis')", Int(7)},
                                           BuiltinCase{u"len('\u00e4b')", Int(2)},
                                           BuiltinCase{u"len(1.5)", Int(24)},
                                           BuiltinCase{u"trim('  a b  ')", Text(u"a b")},
                                           BuiltinCase{u"trim(' \ta\t ')", Text(u"\ta\t")},
                                           BuiltinCase{u"lower('\u00c4BcZ')", Text(u"\u00c4bcz")},
                                           BuiltinCase{u"upper('\u00e4b')", Text(u"\u00e4B")},
                                           BuiltinCase{u"substr('Zeugnis', 0, 3)", Text(u"Zeu")},
                                           BuiltinCase{u"substr('abc', 5, 1)", Text(u"")},
                                           BuiltinCase{u"substr('abc', 2, 0)", Text(u"")},
                                           BuiltinCase{u"substr('abc', 2, 99)", Text(u"bc")},
                                           BuiltinCase{u"substr('abc', 3, 1)", Text(u"c")},
                                           BuiltinCase{u"substr('abc', 4, 1)", Text(u"")},
                                           BuiltinCase{u"substr('abc', -2147483647 - 1, 2)", Text(u"ab")},
                                           BuiltinCase{u"substr('abc', 1, -1)", Text(u"")}));

TEST_F(MacroTest, NumbersWithoutAResultAreRunTimeErrors) {
    struct Case {
        const char16_t* Expression;
        const char* Message;
    };
    for (const Case& c :
         {Case{u"sqr(-1)", "Invalid floating point operation"},
          Case{u"ln(0)", "Invalid floating point operation"},
          Case{u"ln(-1)", "Invalid floating point operation"},
          Case{u"abs('1,5')", "\"1,5\" is an invalid float"}, Case{u"abs('')", "\"\" is an invalid float"}}) {
        auto program = CompileProgram(u"var r; r := " + std::u16string(c.Expression) + u";");
        ASSERT_TRUE(program);
        try {
            program->Run();
            ADD_FAILURE() << Utf8(c.Expression) << ": no error";
        } catch (const BrimvaleError& error) {
            EXPECT_EQ(error.Message(), c.Message) << Utf8(c.Expression);
        }
    }
}

TEST_F(MacroTest, ArgumentsAreEvaluatedAnewOnEveryAccess) {
    // "abs" reads its argument once; its result kind follows the argument.
    host.Fallback = [](const Request&) {
        Exchange().MacroResultText = u"-3";
        return true;
    };
    EXPECT_TRUE(SameWert(Evaluate(u"abs(ODBC_Query('x'))"), Real(3)));
    EXPECT_EQ(host.Count("DoSQL"), 1u);
}

} // namespace
} // namespace brimvale::testing
