/*
 * Checks how the macro language evaluates code against expected values. A parameterised table of
 * single expressions goes through Evaluate, and MacroTest cases run whole programs with Run or
 * CompileProgram and read variables back with Variable or FindVariable. A host fallback answers
 * queries and records them, which shows the order in which operands run. Loop passes, text length,
 * array size and parser depth are driven to their limits until they raise a BrimvaleError or a
 * compile message. Failures are compared as exact message strings, so these tests pin the wording
 * as well as the values.
 */
#include "host/Errors.h"
#include "macro/MacroState.h"
#include "MacroTesting.h"

#include <cmath>

namespace brimvale::testing {
namespace {

// Each row of the Expressions table is evaluated on its own and must match in both kind and value
// through SameWert; the UTF-8 form of the expression goes into the failure message so a broken row
// can be identified.
TEST_P(Expressions, EvaluateByTheRulesOfTheLanguage) {
    EXPECT_TRUE(SameWert(Evaluate(GetParam().Expression), GetParam().Expected))
        << Utf8(GetParam().Expression);
}

// Rows are grouped by rule. -7 div 2 gives -3, so div truncates toward zero. 2147483647 + 1 gives
// -2147483648, so integer results wrap at 32 bits. 2 ^ 3 * 2 = 16 is true because the power is
// taken first. 2 ^ 2 ^ 3 = 64 holds only left to right, since 2 ^ (2 ^ 3) is 256. 2 * 3 mod 4
// gives 2, not 6. 1 / 3 = 0.33333 is true but 1 / 3 = 0.3333 is false, so reals count as equal
// across a difference near 3.3e-6 but not near 3.3e-5.
INSTANTIATE_TEST_SUITE_P(
    Table, Expressions,
    ::testing::Values(
        // Integer arithmetic wraps; mixed arithmetic is real.
        ExpressionCase{u"7 div 2", Int(3)}, ExpressionCase{u"-7 div 2", Int(-3)},
        ExpressionCase{u"-7 mod 2", Int(-1)}, ExpressionCase{u"7 mod 0", Int(0)},
        ExpressionCase{u"7 div 0", Int(0)}, ExpressionCase{u"7 / 0", Real(0)},
        ExpressionCase{u"7 / 0.00000000001", Real(0)}, ExpressionCase{u"7 / 2", Real(3.5)},
        ExpressionCase{u"(-2147483647 - 1) div -1", Int(-2147483647 - 1)},
        ExpressionCase{u"(-2147483647 - 1) mod -1", Int(0)},
        ExpressionCase{u"2147483647 + 1", Int(-2147483647 - 1)}, ExpressionCase{u"2147483647 * 2", Int(-2)},
        ExpressionCase{u"-(-2147483647 - 1)", Int(-2147483647 - 1)}, ExpressionCase{u"'10' + 5", Real(15)},
        ExpressionCase{u"'1' + '2'", Real(3)}, ExpressionCase{u"'10' & 5", Text(u"105")},
        ExpressionCase{u"2.5 - 1", Real(1.5)},
        ExpressionCase{u"'a' & 1 & 2.5", Text(u"a1 2.5000000000000000E+000")},
        ExpressionCase{u"7.5 div 2", Int(4)}, ExpressionCase{u"'2.5' div 1", Int(2)},
        ExpressionCase{u"'2,5' mod 3", Int(0)},
        // Precedence and associativity.
        ExpressionCase{u"2 ^ 3 * 2 = 16", Int(1)}, ExpressionCase{u"-3 * 2", Int(-6)},
        ExpressionCase{u"1 + 2 = 3", Int(1)}, ExpressionCase{u"1 = 1 and 0", Int(0)},
        ExpressionCase{u"(1 = 1) and (2 = 2)", Int(1)}, ExpressionCase{u"1 < 2 < 1", Int(0)},
        ExpressionCase{u"10 - 4 - 3", Int(3)}, ExpressionCase{u"2 * 3 mod 4", Int(2)},
        ExpressionCase{u"1 + 2 * 3", Int(7)}, ExpressionCase{u"2 ^ 2 ^ 3 = 64", Int(1)},
        ExpressionCase{u"0 ^ 2", Real(0)}, ExpressionCase{u"1 or 0 and 0", Int(0)},
        ExpressionCase{u"'a' & 'b' = 'ab'", Int(1)},
        // Comparisons.
        ExpressionCase{u"1 / 3 = 0.33333", Int(1)}, ExpressionCase{u"1 / 3 = 0.3333", Int(0)},
        ExpressionCase{u"'5' = 5", Int(1)}, ExpressionCase{u"'abc' = 0", Int(1)},
        ExpressionCase{u"'B' < 'a'", Int(1)}, ExpressionCase{u"'ab' >= 'abc'", Int(0)},
        ExpressionCase{u"'3' <= 2.9", Int(0)}, ExpressionCase{u"'x' <> 'x'", Int(0)},
        ExpressionCase{u"2.5 > 2", Int(1)},
        // Literals and unary minus.
        ExpressionCase{u"'it''s'", Text(u"it's")}, ExpressionCase{u"''", Text(u"")},
        ExpressionCase{u"1.5", Real(1.5)}, ExpressionCase{u"'\u00dcbung'", Text(u"\u00dcbung")},
        ExpressionCase{u"-' 2,5 '", Real(-2.5)}, ExpressionCase{u"-2.5", Real(-2.5)},
        ExpressionCase{u"0010", Int(10)}));

TEST_F(MacroTest, UnaryMinusBindsTighterThanPower) {
    // (-a)^2 with a = -3 is 9; -(a^2) would take the logarithm of -3.
    auto program = Run(u"var a, b; a := -3; b := -a ^ 2 = 9;");
    // The ASSERT stops the test before Variable dereferences a program that failed to compile or
    // run.
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"B"), Int(1)));
}

// The empty text negates to a real zero with its sign bit set, while a text that is not a number
// ends the run with a float conversion message.
TEST_F(MacroTest, UnaryMinusOfAnEmptyTextIsNegativeZeroAndOfOtherTextsAnError) {
    auto program = Run(u"var e; e := -'';");
    ASSERT_TRUE(program);
    const BasicWert e = Variable(*program, u"E");
    EXPECT_TRUE(SameWert(e, Real(0)));
    // -0.0 and 0.0 compare equal as doubles, so only signbit can tell the negative zero apart.
    EXPECT_TRUE(std::signbit(e.Real));

    EXPECT_EQ(RunTimeError(u"var e; e := -'abc';"), "\"abc\" is an invalid float");
}

// Each source needs the logarithm of a base that is negative or zero: -8 with a fractional
// exponent, and 0 with exponents 0 and -1. All three must raise the same message.
TEST_F(MacroTest, PowersWithoutALogarithmAreRunTimeErrors) {
    for (const char16_t* source :
         {u"var r; r := (-8) ^ (1 / 3);", u"var r; r := 0 ^ 0;", u"var r; r := 0 ^ -1;"}) {
        EXPECT_EQ(RunTimeError(source), "Invalid floating point operation") << Utf8(source);
    }
}

// Every ODBC_Query call becomes a host request whose argument is recorded, so joining the
// arguments after one evaluation spells the order in which its operands ran.
TEST_F(MacroTest, OperandsAreEvaluatedInTheOrderOfTheirOperator) {
    // Queries answered by the host show the order in which the operands ran.
    host.Fallback = [](const Request&) {
        // Every query is answered with the text 2, which is true as a condition; the or chain
        // below relies on that to stop after its first operand.
        Exchange().MacroResultText = u"2";
        return true;
    };
    auto order = [&](const std::u16string& expression) {
        // Requests are cleared before each expression, so each string holds only the queries of
        // that one evaluation.
        host.Requests.clear();
        Evaluate(expression);
        std::string seen;
        for (const auto& request : host.Requests)
            seen += request.Argument;
        return seen;
    };
    // &, div, mod and / run their right operand first, while +, the comparisons and ^ run the left
    // one first.
    EXPECT_EQ(order(u"ODBC_Query('l') & ODBC_Query('r')"), "rl");
    EXPECT_EQ(order(u"ODBC_Query('l') div ODBC_Query('r')"), "rl");
    EXPECT_EQ(order(u"ODBC_Query('l') mod ODBC_Query('r')"), "rl");
    EXPECT_EQ(order(u"ODBC_Query('l') / ODBC_Query('r')"), "rl");
    EXPECT_EQ(order(u"ODBC_Query('l') + ODBC_Query('r')"), "lr");
    EXPECT_EQ(order(u"ODBC_Query('l') < ODBC_Query('r')"), "lr");
    EXPECT_EQ(order(u"ODBC_Query('l') ^ ODBC_Query('r')"), "lr");
    // and and or skip the right operand when the left one already decides: 0 and x is false, 1 or
    // x is true, and only 1 and x needs x.
    EXPECT_EQ(order(u"0 and ODBC_Query('r')"), "");
    EXPECT_EQ(order(u"1 or ODBC_Query('r')"), "");
    EXPECT_EQ(order(u"1 and ODBC_Query('r')"), "r");
    // Chains of operators keep the order of each link.
    EXPECT_EQ(order(u"ODBC_Query('a') & ODBC_Query('b') & ODBC_Query('c')"), "cba");
    EXPECT_EQ(order(u"ODBC_Query('a') div ODBC_Query('b') mod ODBC_Query('c')"), "cba");
    EXPECT_EQ(order(u"ODBC_Query('a') - ODBC_Query('b') + ODBC_Query('c')"), "abc");
    // + and & share one level and associate to the left. (a + b) & c runs c first and then a + b
    // as a, b, giving cab; in the same way (a & b) - c gives bac.
    EXPECT_EQ(order(u"ODBC_Query('a') + ODBC_Query('b') & ODBC_Query('c')"), "cab");
    EXPECT_EQ(order(u"ODBC_Query('a') & ODBC_Query('b') - ODBC_Query('c')"), "bac");
    // In ((a * b) / c) * d, the / runs c before its left side a * b, and d comes last, giving
    // cabd.
    EXPECT_EQ(order(u"ODBC_Query('a') * ODBC_Query('b') / ODBC_Query('c') * ODBC_Query('d')"), "cabd");
    EXPECT_EQ(order(u"ODBC_Query('a') < ODBC_Query('b') = ODBC_Query('c')"), "abc");
    // a answers 2, which is true, so the or chain stops there. In the next line both and operands
    // are skipped after the 0, and only the or evaluates c.
    EXPECT_EQ(order(u"ODBC_Query('a') or ODBC_Query('b') or ODBC_Query('c')"), "a");
    EXPECT_EQ(order(u"0 and ODBC_Query('a') and ODBC_Query('b') or ODBC_Query('c')"), "c");
}

// `terms` operands joined by `op`, a line break after every hundredth.
std::u16string Chain(std::u16string_view operand, std::u16string_view op, int terms) {
    // Operand 1, op + and terms 3 give 1+1+1. With 100000 terms there are 999 line breaks, placed
    // before operands 100, 200 and so on.
    std::u16string text(operand);
    for (int i = 1; i < terms; ++i)
        text += std::u16string(i % 100 == 0 ? u"\n" : u"") + std::u16string(op) + std::u16string(operand);
    return text;
}

TEST_F(MacroTest, LongChainsOfOperatorsEvaluate) {
    // Each chain is as long as a program may make it; none nests deeper than two levels.
    auto program = Run(u"var s, d, t, q, c; s := " + Chain(u"1", u"+", 100000) + u"; d := 7 - " +
                       Chain(u"1", u" - ", 100000) + u"; t := " + Chain(u"'ab'", u"&", 100000) +
                       u"; q := 2147483647 div " + Chain(u"1", u" div ", 100000) + u"; c := " +
                       Chain(u"s", u" = ", 100000) + u";");
    ASSERT_TRUE(program);
    // s adds one hundred thousand ones. d subtracts the same ones from 7 left to right, giving 7 -
    // 100000.
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Int(100000)));
    EXPECT_TRUE(SameWert(Variable(*program, u"D"), Int(7 - 100000)));
    std::u16string text;
    for (int i = 0; i < 100000; ++i)
        text += u"ab";
    const BasicWert t = Variable(*program, u"T");
    EXPECT_EQ(t.Kind, WertKind::Text);
    // On failure only the size is streamed, not the 200000-unit text.
    EXPECT_TRUE(t.Text == text) << t.Text.size() << " units";
    EXPECT_TRUE(SameWert(Variable(*program, u"Q"), Int(2147483647)));
    // s = s is 1, which is not s, and 0 is not s either.
    EXPECT_TRUE(SameWert(Variable(*program, u"C"), Int(0)));
}

// Operands are read where their value is kept, and computed ones where the result goes: an
// assignment or an operator whose value overwrites what it reads must still see the old value.
TEST_F(MacroTest, OperandsThatShareTheirPlaceWithTheResultKeepTheirValue) {
    struct Case {
        const char16_t* Source;
        const char16_t* Variable;
        BasicWert Expected;
    };
    // k * k - k with k = 3 is 9 - 3 = 6. (t + 1) & (t * 2) with t = 5 is 6 & 10, the text 610.
    // a[a[1]] := a[a[1]] * a[1] + a[2] with a[1] = 2 and a[2] = 5 assigns 5 * 2 + 5 = 15 to a[2].
    // The unset a[5] reads as 0, so b is 0 and x is 1 * 10 + 0 = 10.
    const Case cases[] = {
        {u"var k; k := 3; k := 10 - k;", u"K", Int(7)},
        {u"var k; k := 3; k := k * k - k;", u"K", Int(6)},
        {u"var s; s := 1.5; s := s + s * s;", u"S", Real(3.75)},
        {u"var k, r; k := '4'; r := k * k - k / 2;", u"R", Real(14)},
        {u"var t; t := 'ab'; t := t & t;", u"T", Text(u"abab")},
        {u"var t; t := 'x'; t := (t & 'y') & (t & 'z');", u"T", Text(u"xyxz")},
        {u"var t; t := 5; t := (t + 1) & (t * 2);", u"T", Text(u"610")},
        {u"var r; r := ('a' & 'b') < ('a' & 'c');", u"R", Int(1)},
        {u"var r; r := ('b' & 1) = ('b' & 1);", u"R", Int(1)},
        {u"var r; r := (1.5 + 1) > (2 & '');", u"R", Int(1)},
        {u"var r; r := ('7' & '') div (1 + 1);", u"R", Int(3)},
        {u"var x, y; x := 'vorher'; y := x; x := 'nachher';", u"Y", Text(u"vorher")},
        {u"var a, x; a[1] := 'p'; a[2] := a[1]; a[1] := 'q'; x := a[2];", u"X", Text(u"p")},
        {u"var a, x; a[1] := 2; a[2] := 5; a[a[1]] := a[a[1]] * a[1] + a[2]; x := a[2];", u"X", Int(15)},
        {u"var a, x; a[1] := 'ab'; a[1] := a[1] & a[1]; x := a[1];", u"X", Text(u"abab")},
        {u"var a, b, x; b := a[5]; a[5] := b + 1; x := a[5] * 10 + b;", u"X", Int(10)},
        {u"var a, x; a[3] := 4; a[a[3] - 1] := a[3] - a[a[3] - 1]; x := a[3];", u"X", Int(0)},
    };
    for (const Case& row : cases) {
        auto program = Run(row.Source);
        ASSERT_TRUE(program) << Utf8(row.Source);
        EXPECT_TRUE(SameWert(Variable(*program, row.Variable), row.Expected)) << Utf8(row.Source);
    }
}

// Truth follows the numeric value: the non-numeric text 'abc' and the real 0.4 both count as
// false, while the text '2' counts as true.
TEST_F(MacroTest, ConditionsUseTheTruthOfTheirValue) {
    auto program = Run(u"var a, b, c; if 'abc' then a := 1 else a := 2; if '2' then b := 1 else b := 2;"
                       u"if 0.4 then c := 1 else c := 2;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"A"), Int(2)));
    EXPECT_TRUE(SameWert(Variable(*program, u"B"), Int(1)));
    EXPECT_TRUE(SameWert(Variable(*program, u"C"), Int(2)));
}

// The else binds to the inner if. r stays 0 because the whole inner statement is skipped when the
// outer condition is 0, and s becomes 2 through the inner else.
TEST_F(MacroTest, ElseBelongsToTheNearestIf) {
    auto program = Run(u"var r, s; r := 0; s := 0; if 0 then if 1 then r := 1 else r := 2;"
                       u"if 1 then if 0 then s := 1 else s := 2;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"R"), Int(0)));
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Int(2)));
}

// a[3] and a[3, 0] name the same element, and an unassigned element such as a[4] reads as 0. The
// scalar a read by e is separate from its elements. a[1, 2] and a[2, 1] are different elements, so
// f is 5 + 0.
TEST_F(MacroTest, ElementsAreIndependentOfTheScalarValue) {
    auto program = Run(u"var a, b, c, d, e, f; a[3] := 'x'; b := a[3]; c := a[3, 0]; d := a[4]; e := a;"
                       u"a[1, 2] := 5; f := a[1, 2] + a[2, 1];");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"B"), Text(u"x")));
    EXPECT_TRUE(SameWert(Variable(*program, u"C"), Text(u"x")));
    EXPECT_TRUE(SameWert(Variable(*program, u"D"), Int(0)));
    EXPECT_TRUE(SameWert(Variable(*program, u"E"), Int(0)));
    EXPECT_TRUE(SameWert(Variable(*program, u"F"), Int(5)));
    // Reading created nothing: only the two assigned elements exist.
    EXPECT_EQ(program->FindVariable(u"A")->Elements.size(), 2u);
}

// Small non-negative first indices, negative ones, large ones and second indices are all
// elements of their own.
TEST_F(MacroTest, ElementsOfEveryIndexKeepTheirValues) {
    // The ten elements at multiples of 7919 hold 0 to 9, which sum to 45; a[1] and a[-2] are never
    // assigned and add 0. The 14 elements are those ten plus a[-1], a[0, 1], a[65536] and
    // a[65535].
    auto program = Run(u"var a, i, s; for i := 0 to 9 do a[i * 7919] := i; a[-1] := 100; a[0, 1] := 200;"
                       u"a[65536] := 300; a[65535] := 400; s := 0; for i := 0 to 9 do s := s + a[i * 7919];"
                       u"s := s + a[-1] + a[0, 1] + a[65536] + a[65535] + a[1] + a[-2];");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Int(45 + 100 + 200 + 300 + 400)));
    EXPECT_EQ(program->FindVariable(u"A")->Elements.size(), 14u);
}

TEST_F(MacroTest, ForLoopsRunFromStartToEnd) {
    // A loop from 3 down to 1 runs no pass, leaves i at 5 and never reaches fehler. Assigning 10
    // to j in the body does not end the loop early, so z is 3 and j keeps 10. A loop ending at
    // 2147483647 runs twice without wrapping and leaves k at the end value.
    auto program = Run(u"var i, z, j, k, n; i := 5; for i := 3 to 1 do fehler 'nie';"
                       u"z := 0; for j := 1 to 3 do begin j := 10; z := z + 1; end;"
                       u"n := 0; for k := 2147483646 to 2147483647 do n := n + 1;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"I"), Int(5)));
    EXPECT_FALSE(MacroLanguage().Messages.HasErrors());
    EXPECT_TRUE(SameWert(Variable(*program, u"Z"), Int(3)));
    EXPECT_TRUE(SameWert(Variable(*program, u"J"), Int(10)));
    EXPECT_TRUE(SameWert(Variable(*program, u"N"), Int(2)));
    EXPECT_TRUE(SameWert(Variable(*program, u"K"), Int(2147483647)));
}

TEST_F(MacroTest, WhileLoopsTestBeforeEachPass) {
    // Each pass increments i and then appends it, giving 1234; the body of while 0 never runs, so
    // s is not replaced.
    auto program = Run(u"var i, s; i := 0; s := ''; while i < 4 do begin i := i + 1; s := s & i; end;"
                       u"while 0 do s := 'nie';");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Text(u"1234")));
}

TEST_F(MacroTest, TheFuzzersLoopBoundCountsThePassesOfAllLoops) {
    // The limit is expected to be 0 before the test sets it to 5. The three for passes and two
    // while passes use up all five, so the next pass raises the error and n stays 5.
    EXPECT_EQ(MacroLanguage().LoopPassLimit, 0);
    MacroLanguage().LoopPassLimit = 5;
    auto program = CompileProgram(u"var i, n; for i := 1 to 3 do n := n + 1; while 1 do n := n + 1;");
    ASSERT_TRUE(program);
    try {
        program->Run();
        FAIL() << "no error";
    } catch (const BrimvaleError& error) {
        EXPECT_EQ(error.Message(), "Zu viele Schleifendurchl\u00e4ufe (mehr als 5)");
    }
    EXPECT_TRUE(SameWert(Variable(*program, u"N"), Int(5)));
}

TEST_F(MacroTest, VariablesKeepTheirValuesFromRunToRun) {
    // Run has already run the program once; two more runs give 3 because n keeps its value between
    // runs.
    auto program = Run(u"var n; n := n + 1;");
    ASSERT_TRUE(program);
    program->Run();
    program->Run();
    EXPECT_TRUE(SameWert(Variable(*program, u"N"), Int(3)));
}

TEST_F(MacroTest, DeclarationsTakeEffectWhereverTheyStand) {
    // Neither var statement is executed, yet q and w both exist: q gets 2 and w copies it.
    auto program = Run(u"if 0 then var q; q := 2; while 0 do var w; w := q;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"W"), Int(2)));
}

TEST_F(MacroTest, RunawayTextsEndWithAnErrorInsteadOfExhaustingMemory) {
    // Doubling from one unit reaches 16777216 units after 24 passes. The next doubling would
    // exceed the limit, and s must keep a text of exactly MaxMacroTextLength.
    auto program = CompileProgram(u"var s; s := 'x'; while 1 do s := s & s;");
    ASSERT_TRUE(program);
    try {
        program->Run();
        FAIL() << "no error";
    } catch (const BrimvaleError& error) {
        EXPECT_EQ(error.Message(), "Text zu lang (mehr als 16777216 Zeichen)");
    }
    EXPECT_EQ(program->FindVariable(u"S")->Value.Text.size(), MaxMacroTextLength);
}

// "t := t & ..." appends to the variable in place; it must give what the plain evaluation gives.
TEST_F(MacroTest, TextsAppendedToTheirOwnVariableGrowAsTheyWouldByCopying) {
    struct Case {
        const char16_t* Source;
        BasicWert Expected;
    };
    const Case cases[] = {
        {u"var t, i; t := ''; for i := 1 to 12 do t := t & (i mod 10);", Text(u"123456789012")},
        {u"var t; t := 2.5; t := t & 'x';", Text(u" 2.5000000000000000E+000x")},
        {u"var t; t := 7; t := t & t;", Text(u"77")},
        {u"var t, a; a[1] := 'b'; t := 'a'; t := t & a[1] & 1;", Text(u"ab1")},
        {u"var t, u; u := 'u'; t := 't'; t := t & (u & t);", Text(u"tut")},
        {u"var t, a; a[1] := 'a'; a[1] := a[1] & 'b'; t := a[1];", Text(u"ab")},
    };
    for (const Case& row : cases) {
        auto program = Run(row.Source);
        ASSERT_TRUE(program) << Utf8(row.Source);
        EXPECT_TRUE(SameWert(Variable(*program, u"T"), row.Expected)) << Utf8(row.Source);
    }
}

TEST_F(MacroTest, TextsAppendedInPlaceStopAtTheLimitAndKeepTheirText) {
    // p holds 2^23 units; s reaches the limit of 2^24 exactly, and the third piece is too many.
    auto program = CompileProgram(u"var p, s, i; p := 'x'; for i := 1 to 23 do p := p & p; s := '';"
                                  u"while 1 do s := s & p;");
    ASSERT_TRUE(program);
    EXPECT_EQ(RunTimeErrorOf(*program),
              std::optional<std::string>("Text zu lang (mehr als 16777216 Zeichen)"));
    // After the failed third append, s must still hold a text at the full limit, neither cut short
    // nor cleared.
    const BasicWert& s = program->FindVariable(u"S")->Value;
    EXPECT_EQ(s.Kind, WertKind::Text);
    EXPECT_EQ(s.Text.size(), MaxMacroTextLength);
}

TEST_F(MacroTest, RunawayArraysEndWithAnErrorInsteadOfExhaustingMemory) {
    // Each pass adds a new element a[i, 1], so the count climbs until it would pass
    // BasVar::MaxElements.
    auto program = CompileProgram(u"var a, i; i := 0; while 1 do begin a[i, 1] := i; i := i + 1; end;");
    ASSERT_TRUE(program);
    try {
        program->Run();
        FAIL() << "no error";
    } catch (const BrimvaleError& error) {
        EXPECT_EQ(error.Message(), "Zu viele Feldelemente in A (mehr als 1000000)");
    }
    BasVar& a = *program->FindVariable(u"A");
    EXPECT_EQ(a.Elements.size(), BasVar::MaxElements);
    // Elements that exist can still be assigned at the limit.
    a.Element(7, 1) = Text(u"neu");
    EXPECT_TRUE(SameWert(*a.FindElement(7, 1), Text(u"neu")));
}

TEST_F(MacroTest, TheDeepestTreeEvaluatesAndIsReleased) {
    // Unary minus nests as deep as the parser's stacks allow.
    std::u16string minus = u"var x; x :=";
    // 990 minus signs, an even number, so x is 1.
    for (int i = 0; i < 990; ++i)
        minus += u"\n-";
    auto program = Run(minus + u"1;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(1)));
}

TEST_F(MacroTest, TheDeepestNestingOfCallsEvaluates) {
    // Each call keeps its name and "(" on the parser's stacks until its argument is complete.
    auto nested = [](int depth) {
        std::u16string source = u"var x; x :=";
        for (int i = 0; i < depth; ++i)
            source += u"\nabs(";
        source += u"-1";
        for (int i = 0; i < depth; ++i)
            source += u")";
        return source + u";";
    };
    // 509 nested abs calls compile and give 1; one more overflows the parser stack and yields a
    // compile message naming yyparse.
    auto program = Run(nested(509));
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(1)));
    EXPECT_NE(CompileMessage(nested(510)).find("yyparse stack overflow"), std::string::npos);
}

} // namespace
} // namespace brimvale::testing
