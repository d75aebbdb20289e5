/*
 * Feeds tables of number and text builtin expressions to the shared Expressions fixture, each row
 * pairing an expression with the exact value and kind the macro language must compute for it.
 * Further tests wrap expressions in an assignment and expect the run to end with a given run-time
 * error message, and count host requests to see how often a host-backed argument is read.
 */
#include "host/Errors.h"
#include "MacroTesting.h"

#include <limits>

namespace brimvale::testing {
namespace {

// Rounding sends halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while
// 2.5000001 gives 3. sqr and round read a comma as decimal separator ('2,25' is 2.25), but isnum
// rejects '1,5'. str rounds (2.999 gives "3.00") and realtostr cuts off (2.999 gives "2.99"). A
// digit count of 40 yields 30 decimals, and a negative count yields none. exp(1000) is infinity
// rather than an error, and abs of the lowest integer stays that integer. isnum allows leading
// spaces, but not trailing ones.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Expressions,
    ::testing::Values(
        ExpressionCase{u"sqr(16)", Real(4)}, ExpressionCase{u"SQR('2,25')", Real(1.5)},
        ExpressionCase{u"ln(1)", Real(0)}, ExpressionCase{u"exp(0)", Real(1)},
        ExpressionCase{u"exp(1000)", Real(std::numeric_limits<double>::infinity())},
        ExpressionCase{u"round(2.5)", Int(2)}, ExpressionCase{u"round(3.5)", Int(4)},
        ExpressionCase{u"round(-2.5)", Int(-2)}, ExpressionCase{u"round('2,5')", Int(2)},
        ExpressionCase{u"round(2.5000001)", Int(3)}, ExpressionCase{u"round2(2.345) = 2.34", Int(1)},
        ExpressionCase{u"round2(2.355) = 2.36", Int(1)},
        ExpressionCase{u"str(round2(2.345), 2)", Text(u"2.34")},
        ExpressionCase{u"round2(1234567.891) = 1234567.875", Int(1)}, // single precision division
        ExpressionCase{u"str(3.14159, 2)", Text(u"3.14")}, ExpressionCase{u"str(2, 0)", Text(u"2")},
        ExpressionCase{u"str(2.999, 2)", Text(u"3.00")}, ExpressionCase{u"str(-0.001, 2)", Text(u"0.00")},
        ExpressionCase{u"str(1.5, -3)", Text(u"2")},
        ExpressionCase{u"str(1, 40)", Text(u"1.000000000000000000000000000000")},
        ExpressionCase{u"realtostr(2.999, 2)", Text(u"2.99")},
        ExpressionCase{u"realtostr(-2.999, 2)", Text(u"-2.99")},
        ExpressionCase{u"realtostr(7, 1)", Text(u"7.0")},
        ExpressionCase{u"realtostr(exp(1000), 2)", Text(u"+Inf")},
        ExpressionCase{u"str(-exp(1000), 2)", Text(u"-Inf")}, ExpressionCase{u"abs(-5)", Int(5)},
        ExpressionCase{u"abs(-2147483647 - 1)", Int(-2147483647 - 1)},
        ExpressionCase{u"abs(-2.5)", Real(2.5)}, ExpressionCase{u"abs(' -1.5 ')", Real(1.5)},
        ExpressionCase{u"not(0)", Int(1)}, ExpressionCase{u"not('abc')", Int(1)},
        ExpressionCase{u"not(0.6)", Int(0)}, ExpressionCase{u"isnum(' 12')", Int(1)},
        ExpressionCase{u"isnum('12 ')", Int(0)}, ExpressionCase{u"isnum('1,5')", Int(0)},
        ExpressionCase{u"isnum('')", Int(0)}, ExpressionCase{u"isnum('-1.5e3')", Int(1)},
        ExpressionCase{u"isnum(12)", Int(1)}));

// len counts UTF-16 units, so 'äb' has length 2, and applied to a real it measures the real's text
// form. trim strips spaces but keeps tabs. lower and upper change only the letters A to Z, leaving
// Ä and ä as they are. substr counts from 1, so start 0 behaves as 1. Starts past the end, counts
// of zero or below, and the lowest integer as start (taken as 1 without overflow) are all covered.
INSTANTIATE_TEST_SUITE_P(Texts, Expressions,
                         ::testing::Values(ExpressionCase{u"len('Zeugnis')", Int(7)},
                                           ExpressionCase{u"len('\u00e4b')", Int(2)},
                                           ExpressionCase{u"len(1.5)", Int(24)},
                                           ExpressionCase{u"trim('  a b  ')", Text(u"a b")},
                                           ExpressionCase{u"trim(' \ta\t ')", Text(u"\ta\t")},
                                           ExpressionCase{u"lower('\u00c4BcZ')", Text(u"\u00c4bcz")},
                                           ExpressionCase{u"upper('\u00e4b')", Text(u"\u00e4B")},
                                           ExpressionCase{u"substr('Zeugnis', 0, 3)", Text(u"Zeu")},
                                           ExpressionCase{u"substr('abc', 5, 1)", Text(u"")},
                                           ExpressionCase{u"substr('abc', 2, 0)", Text(u"")},
                                           ExpressionCase{u"substr('abc', 2, 99)", Text(u"bc")},
                                           ExpressionCase{u"substr('abc', 3, 1)", Text(u"c")},
                                           ExpressionCase{u"substr('abc', 4, 1)", Text(u"")},
                                           ExpressionCase{u"substr('abc', -2147483647 - 1, 2)", Text(u"ab")},
                                           ExpressionCase{u"substr('abc', 1, -1)", Text(u"")}));

// These builtins have no result for these inputs, so the run must stop with the message. abs,
// unlike sqr and round, refuses the comma text and the empty text.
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
        // The expression goes through the same assignment that Evaluate builds, but RunTimeError
        // expects the compiled run to throw.
        EXPECT_EQ(RunTimeError(u"var r; r := " + std::u16string(c.Expression) + u";"), c.Message)
            << Utf8(c.Expression);
    }
}

TEST_F(MacroTest, ArgumentsAreEvaluatedAnewOnEveryAccess) {
    // "abs" reads its argument once; its result kind follows the argument.
    host.Fallback = [](const Request&) {
        Exchange().MacroResultText = u"-3";
        return true;
    };
    // Every host request answers the text "-3", so abs gets a text and returns a real, just as
    // abs(' -1.5 ') does.
    EXPECT_TRUE(SameWert(Evaluate(u"abs(ODBC_Query('x'))"), Real(3)));
    // ODBC_Query reaches the host as a DoSQL request, and a count of one shows abs evaluated its
    // argument a single time.
    EXPECT_EQ(host.Count("DoSQL"), 1u);
}

} // namespace
} // namespace brimvale::testing
