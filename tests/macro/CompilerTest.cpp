#include "macro/MacroCompilation.h"
#include "host/Errors.h"
#include "MacroTesting.h"

namespace brimvale::testing {
namespace {

struct MessageCase {
    const char16_t* Source;
    const char* Message;
};

void PrintTo(const MessageCase& row, std::ostream* out) {
    *out << Utf8(row.Source);
}

class CompileMessages : public MacroTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(CompileMessages, NameThePositionAfterTheLookaheadAndItsText) {
    EXPECT_EQ(CompileMessage(GetParam().Source), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompileMessages,
    ::testing::Values(
        MessageCase{u"x := 1;", "line:1, col:8: undefined var: \"x\" at \";\"."},
        MessageCase{u"var x;\nx := 1;\nx := summe;", "line:3, col:12: undefined var: \"summe\" at \";\"."},
        MessageCase{u"var x; var X;", "line:1, col:14: duplicate definition: \"X\" at \";\"."},
        // The tail of a list is declared first, so the first name is the duplicate.
        MessageCase{u"var a, b, a;", "line:1, col:13: duplicate definition: \"A\" at \";\"."},
        MessageCase{u"var Summe; x := SUMME;", "line:1, col:23: undefined var: \"x\" at \";\"."},
        MessageCase{u"getparameter('a');",
                    "line:1, col:19: undefined procedure \"getparameter/1\" at \";\"."},
        MessageCase{u"Fehler;", "line:1, col:8: undefined procedure \"fehler/0\" at \";\"."},
        // A call ends with ")", but is reduced only when the token after it has been read.
        MessageCase{u"var s;\ns := len('a', 'b');", "line:2, col:20: undefined function \"len/2\" at \";\"."},
        MessageCase{u"var x; x := len();", "line:1, col:19: undefined function \"len/0\" at \";\"."},
        MessageCase{u"var x; x := Foo(1, 2);", "line:1, col:23: undefined function \"foo/2\" at \";\"."},
        MessageCase{u"var x; x := fehler('a');", "line:1, col:25: undefined function \"fehler/1\" at \";\"."},
        MessageCase{u"var x; x := len() + 1;", "line:1, col:20: undefined function \"len/0\" at \"+\"."},
        MessageCase{u"var x; x := len()\n\n  ;", "line:3, col:4: undefined function \"len/0\" at \";\"."},
        MessageCase{u"if len() then ;", "line:1, col:14: undefined function \"len/0\" at \"then\"."},
        MessageCase{u"fehler len(1, 2), 3;", "line:1, col:18: undefined function \"len/2\" at \",\"."},
        MessageCase{u"var x; x := (len(1, 2));", "line:1, col:24: undefined function \"len/2\" at \")\"."},
        MessageCase{u"var x; x := len(len(1, 2));", "line:1, col:27: undefined function \"len/2\" at \")\"."},
        // So is a read of an element, which ends with "]".
        MessageCase{u"var x; x := t[1];", "line:1, col:18: undefined var: \"t\" at \";\"."},
        MessageCase{u"var x; x := t[1, 2] * 2;", "line:1, col:22: undefined var: \"t\" at \"*\"."},
        MessageCase{u"var x; x := len(t[1]);", "line:1, col:22: undefined var: \"t\" at \")\"."},
        MessageCase{u"var x; for x := 1 to n do ;", "line:1, col:26: undefined var: \"n\" at \"do\"."},
        MessageCase{u"var x; x[n] := 1;", "line:1, col:12: undefined var: \"n\" at \"]\"."},
        MessageCase{u"var x; y[1] := 1;", "line:1, col:18: undefined var: \"y\" at \";\"."},
        MessageCase{u"var i; for j := 1 to 2 do i := 1;", "line:1, col:34: undefined var: \"j\" at \";\"."},
        MessageCase{u"var x; if 1 then x := 1 else y := 2;",
                    "line:1, col:37: undefined var: \"y\" at \";\"."},
        MessageCase{u"var a; begin var b, a; end;", "line:1, col:23: duplicate definition: \"A\" at \";\"."},
        MessageCase{u"var r; call r, f;", "line:1, col:18: undefined function \"f/0\" at \";\"."},
        MessageCase{u"var r; call r, F, 1, 2;", "line:1, col:24: undefined function \"f/2\" at \";\"."},
        MessageCase{u"call q, f;", "line:1, col:11: undefined var: \"q\" at \";\"."},
        MessageCase{u"setparameter('a', 'b');", "line:1, col:18: syntax error at \",\"."},
        MessageCase{u"if 1 then fehler 'a'; else fehler 'b';", "line:1, col:27: syntax error at \"else\"."},
        MessageCase{u"var x; begin x := 1 end;", "line:1, col:24: syntax error at \"end\"."},
        MessageCase{u"var x; x := 1.;", "line:1, col:15: syntax error at \".\"."},
        MessageCase{u"var x; x := .5;", "line:1, col:14: syntax error at \".\"."},
        MessageCase{u"var x; x := 1 ? 2;", "line:1, col:16: syntax error at \"?\"."},
        MessageCase{u"var x; x := 'abc;", "line:1, col:14: syntax error at \"'\"."},
        // A token the grammar does not accept is refused before anything is reduced.
        MessageCase{u"var x; x : = 1;", "line:1, col:11: syntax error at \":\"."},
        MessageCase{u"fehler 'a' 'b';", "line:1, col:15: syntax error at \"'b'\"."},
        MessageCase{u"fehler len() 1;", "line:1, col:15: syntax error at \"1\"."},
        MessageCase{u"var x; ; x := 1;", "line:1, col:11: syntax error at \"x\"."},
        MessageCase{u";;", "line:1, col:3: syntax error at \";\"."},
        // A missing final ";" is found at the end of the text, whose token text is empty.
        MessageCase{u"var x; x := 1", "line:1, col:15: syntax error at \"\"."},
        MessageCase{u"  { nur Kommentar }  ", "line:1, col:23: syntax error at \"\"."},
        MessageCase{u"\r\n\n", "line:2, col:2: syntax error at \"\"."},
        // Every byte of a non-ASCII character outside a literal is a stray token.
        MessageCase{u"var x; x := \u00e4;", "line:1, col:14: syntax error at \"\ufffd\"."},
        // Lines end at CR, LF and CR LF alike.
        MessageCase{u"var x;\r\n\rx :=\ry;", "line:4, col:3: undefined var: \"y\" at \";\"."},
        // A string literal's line ends count as lines.
        MessageCase{u"var x; x := 'a\nb' y;", "line:2, col:5: syntax error at \"y\"."}));

TEST_F(MacroTest, CorrectTextsCompile) {
    for (const char16_t* source :
         {u"var x; x := 1;", u"BEGIN ; END;", u"var x; Begin x := 1; eNd;", u"var x; x := 1; ;", u";",
          u"setparameter 'a', 'b';", u"fehler('Text');", u"var endwert, ANDY; endwert := ANDY;",
          u"var x; x := 1; { ohne Ende", u"var x; {mehrere\nZeilen} x := 1;", u"var x; x := date();",
          u"if 1 then var q; q := 2;", u"var _a1; _a1 := -(-(1));"}) {
        EXPECT_TRUE(CompileProgram(source)) << Utf8(source) << " -> " << Utf8(LastCompileMessage());
    }
}

TEST_F(MacroTest, AnEmptyTextGivesNoProgramAndKeepsTheLastMessage) {
    CompileMessage(u"x := 1;");
    const std::u16string before = LastCompileMessage();
    EXPECT_FALSE(CompileProgram(u""));
    EXPECT_EQ(LastCompileMessage(), before);
    EXPECT_TRUE(CompileProgram(u"var x; x := 1;"));
    EXPECT_EQ(LastCompileMessage(), before);
}

TEST_F(MacroTest, AnIntegerLiteralBeyond32BitsIsAConversionErrorNotACompileMessage) {
    CompileMessage(u"x := 1;");
    const std::u16string before = LastCompileMessage();
    EXPECT_EQ(ConversionError([] { CompileProgram(u"var x; x := 002147483648;"); }),
              "\"002147483648\" is an invalid integer");
    EXPECT_EQ(LastCompileMessage(), before);
    auto program = Run(u"var x; x := 0002147483647;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(2147483647)));
}

// The parser's stacks hold 1024 entries: "var x;" leaves two (the start and the list of
// statements so far), "x :=" two more, each "(" one, then the constant (reduced to an
// expression) and the first ")". One parenthesis per line keeps the lines short.
std::u16string NestedParentheses(int depth) {
    std::u16string source = u"var x; x :=\n";
    for (int i = 0; i < depth; ++i)
        source += u"(\n";
    source += u"1\n";
    for (int i = 0; i < depth; ++i)
        source += u")\n";
    return source + u";";
}

TEST_F(MacroTest, TheParserStacksHoldAtMost1024Entries) {
    auto program = Run(NestedParentheses(1018));
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(1)));
    EXPECT_EQ(CompileMessage(NestedParentheses(1019)), "line:1022, col:2: yyparse stack overflow at \")\".");
}

// `count` copies of `item`, a line break after every hundredth, so that no line is too long.
std::u16string Repeated(std::u16string_view item, int count, std::u16string_view separator = u"") {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += separator;
        if (i % 100 == 99) text += u'\n';
        text += item;
    }
    return text;
}

TEST_F(MacroTest, LongProgramsCompileWhateverTheirLength) {
    // Lists of statements, of declared names and of arguments do not fill the parser's stacks.
    auto program = Run(u"var x, y; x := 0; y := 0;" + Repeated(u"x := x + 1;", 700) + u"begin " +
                       Repeated(u"y := y + 2;", 700) + u"end;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(700)));
    EXPECT_TRUE(SameWert(Variable(*program, u"Y"), Int(1400)));

    std::u16string names;
    for (int i = 0; i < 700; ++i)
        names += (i == 0 ? u"" : (i % 100 == 0 ? u",\n" : u", ")) + Utf8ToUtf16("v" + std::to_string(i));
    program = Run(u"var " + names + u"; v699 := 'letzte'; v0 := 'erste';");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"V699"), Text(u"letzte")));
    EXPECT_TRUE(SameWert(Variable(*program, u"V0"), Text(u"erste")));
    EXPECT_TRUE(SameWert(Variable(*program, u"V350"), Int(0)));
    // Of a long list of names the tail is still declared first.
    EXPECT_NE(CompileMessage(u"var " + names + u", v0, v699;").find("duplicate definition: \"V699\""),
              std::string::npos);

    // No built-in takes 700 arguments: the name is what fails, not the length.
    EXPECT_NE(CompileMessage(u"fehler " + Repeated(u"1", 700, u", ") + u";")
                  .find("undefined procedure \"fehler/700\""),
              std::string::npos);
}

// An assignment of `1`, `terms` times, added, plus `1` under `minuses` unary minus signs.
std::u16string SumWithNestedTerm(int terms, int minuses) {
    std::u16string source = u"var x; x := " + Repeated(u"1", terms, u"+") + u"+";
    for (int i = 0; i < minuses; ++i)
        source += (i % 100 == 99) ? u"\n-" : u"-";
    return source + u"1;";
}

TEST_F(MacroTest, OnlyRealNestingIsBounded) {
    // The root list, the assignment and the addition sit on top of the nested term: 996 signs
    // make the deepest tree allowed, whether one term or 50000 come before it in the sum.
    const int deepest = MacroCompilation::MaxNesting - 4;
    for (int terms : {1, 50000}) {
        auto program = Run(SumWithNestedTerm(terms, deepest));
        ASSERT_TRUE(program);
        EXPECT_TRUE(SameWert(Variable(*program, u"X"), Int(terms + 1)));
        const std::string message = CompileMessage(SumWithNestedTerm(terms, deepest + 1));
        EXPECT_NE(message.find(": nesting too deep at "), std::string::npos) << message;
    }
}

TEST_F(MacroTest, OverlongLinesEndTheCompilation) {
    const std::u16string longest(MacroCompilation::MaxLineLength - 2, u'x');
    EXPECT_TRUE(CompileProgram(u"var x;\n{" + longest + u"}\nx := 1;"));
    EXPECT_EQ(CompileMessage(u"var x;\n{" + longest + u"x}\nx := 1;"),
              "line:2, col:1: line too long (more than 2047 bytes) at \";\".");
    EXPECT_EQ(CompileMessage(std::u16string(3000, u' ') + u";"),
              "line:1, col:1: line too long (more than 2047 bytes) at \"\".");
    // The limit counts the bytes of the line in UTF-8: 1100 umlauts take 2200.
    EXPECT_EQ(CompileMessage(u"var x; x := '" + std::u16string(1100, u'\u00e4') + u"';"),
              "line:1, col:1: line too long (more than 2047 bytes) at \"\".");
    // A syntax error before the long line is found first.
    EXPECT_EQ(CompileMessage(u"var x; x := ;\n" + std::u16string(3000, u' ')),
              "line:1, col:14: syntax error at \";\".");
}

TEST_F(MacroTest, OverlongTokensEndTheCompilation) {
    // A literal may run over lines, but not beyond the token limit.
    std::u16string literal = u"'";
    while (literal.size() < MacroCompilation::MaxTokenLength - 1)
        literal += u"abcdefghi\n";
    literal.resize(MacroCompilation::MaxTokenLength - 1);
    auto program = Run(u"var x; x := " + literal + u"';");
    ASSERT_TRUE(program);
    EXPECT_EQ(Variable(*program, u"X").Text.size(), MacroCompilation::MaxTokenLength - 2);

    const std::string message = CompileMessage(u"var x; x := " + literal + u"x';");
    EXPECT_NE(message.find(": token too long (more than 1024 bytes) at \"'abcdefghi\nabc"),
              std::string::npos);
    EXPECT_NE(message.find("...\"."), std::string::npos) << message;
    EXPECT_EQ(CompileMessage(u"var " + std::u16string(1500, u'a') + u";")
                  .rfind("line:1, col:1505: token too long (more than 1024 bytes) at \"aaaa", 0),
              0u);
}

TEST_F(MacroTest, FailedCompilationsReleaseEveryPartialTree) {
    // Under the leak checker: partial trees of each kind of failure are freed exactly once.
    // The last one leaves a chain of 100000 additions, which must not be freed by recursion.
    for (const std::u16string& source : std::vector<std::u16string>{
             u"var a, b; a := b + 1 * (2 - b); b := a[1, 2] + len('x'); if a then begin a := 1; end else x "
             u":= "
             u"2;",
             u"var a; a := (1 + 2) * 3 +;", u"var a; while a do begin a := a + 1; fehler('x', 'y'); end;",
             u"var a; for a := 1 to 10 do a[a] := undefiniert;", u"var a; a := 1; a := a + 99999999999;",
             u"var a; a := " + Repeated(u"a", 100000, u" + ") + u" + b;"}) {
        try {
            EXPECT_FALSE(CompileProgram(source));
        } catch (const BrimvaleError&) {
        }
    }
}

} // namespace
} // namespace brimvale::testing
