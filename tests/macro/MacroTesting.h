// A library with a recording host for macro tests, and helpers that compile and run macro
// texts and read their variables.
#pragma once

#include "calls/Library.h"
#include "document/ZeugnisFormular.h"
#include "host/Errors.h"
#include "macro/BasicProgramm.h"
#include "macro/MacroCompiler.h"
#include "support/FakeHost.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace brimvale::testing {

inline std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

class MacroTest : public ::testing::Test {
  protected:
    Library library;
    FakeHost host;

    // Compiles and runs the text once; the test fails when it does not compile.
    std::unique_ptr<BasicProgramm> Run(std::u16string_view source) {
        auto program = CompileProgram(source);
        EXPECT_TRUE(program) << Utf8(source) << " -> " << Utf8(LastCompileMessage());
        if (program) program->Run();
        return program;
    }

    // The variable after a run; the test fails when the program has no such variable.
    static BasicWert Variable(const BasicProgramm& program, std::u16string_view upperName) {
        const BasVar* variable = program.FindVariable(upperName);
        EXPECT_NE(variable, nullptr) << Utf8(upperName);
        return variable ? variable->Value : BasicWert();
    }

    // The value of `expression` as the macro language computes it.
    BasicWert Evaluate(std::u16string_view expression) {
        auto program = Run(u"var r; r := " + std::u16string(expression) + u";");
        return program ? Variable(*program, u"R") : BasicWert();
    }

    // The message of a text that must not compile.
    std::string CompileMessage(std::u16string_view source) {
        auto program = CompileProgram(source);
        EXPECT_FALSE(program) << Utf8(source);
        return Utf8(LastCompileMessage());
    }

    // The message of the run-time error that ends a run of `source`; the test fails when the
    // source does not compile or runs without error.
    std::string RunTimeError(std::u16string_view source) {
        auto program = CompileProgram(source);
        EXPECT_TRUE(program) << Utf8(source) << " -> " << Utf8(LastCompileMessage());
        if (!program) return {};
        std::optional<std::string> message = RunTimeErrorOf(*program);
        if (!message) ADD_FAILURE() << Utf8(source) << ": no run-time error";
        return message.value_or(std::string());
    }

    // The message of the run-time error that ends a run of `program`, or nothing when it runs
    // without error.
    static std::optional<std::string> RunTimeErrorOf(BasicProgramm& program) {
        try {
            program.Run();
        } catch (const BrimvaleError& error) {
            return error.Message();
        }
        return std::nullopt;
    }

    // The message of the conversion error that `action` throws; the test fails when it throws
    // none.
    template <class Action> static std::string ConversionError(Action action) {
        try {
            action();
        } catch (const BrimvaleError& error) {
            EXPECT_EQ(error.ClassName(), "EConvertError");
            return error.Message();
        }
        ADD_FAILURE() << "no conversion error";
        return {};
    }

    // The log lines written since `from`.
    std::vector<std::string> LogSince(size_t from) const {
        return std::vector<std::string>(host.Log.begin() + static_cast<long>(from), host.Log.end());
    }
};

// A macro test on the current document, whose macro runs through the form macro run.
class FormMacroTest : public MacroTest {
  protected:
    ZeugnisFormular& document = CurrentDocument();

    // Replaces the document's macro and runs the check on it.
    bool RunForm(std::u16string source) {
        document.Program.reset();
        document.MacroSource = std::move(source);
        return document.RunCheck();
    }

    BasicWert FormVariable(std::u16string_view upperName) {
        auto* program = dynamic_cast<BasicProgramm*>(document.Program.get());
        EXPECT_NE(program, nullptr);
        return program ? Variable(*program, upperName) : BasicWert();
    }
};

inline BasicWert Int(int32_t value) {
    return BasicWert::FromInteger(value);
}
inline BasicWert Real(double value) {
    return BasicWert::FromReal(value);
}
inline BasicWert Text(std::u16string value) {
    return BasicWert::FromText(std::move(value));
}

// One row of a table of expressions and the value the language computes for each. The test is
// in EvaluationTest.cpp; every file instantiates its own tables.
struct ExpressionCase {
    const char16_t* Expression;
    BasicWert Expected;
};

inline void PrintTo(const ExpressionCase& row, std::ostream* out) {
    *out << Utf8(row.Expression);
}

class Expressions : public MacroTest, public ::testing::WithParamInterface<ExpressionCase> {};

// Same kind and same value; reals must be equal to the last bit unless both are NaN.
inline ::testing::AssertionResult SameWert(const BasicWert& actual, const BasicWert& expected) {
    auto describe = [](const BasicWert& value) {
        switch (value.Kind) {
        case WertKind::Integer:
            return "integer " + std::to_string(value.Integer);
        case WertKind::Real:
            return "real " + std::to_string(value.Real);
        case WertKind::Text:
            break;
        }
        return "text \"" + Utf8(value.Text) + "\"";
    };
    bool same = actual.Kind == expected.Kind;
    if (same) {
        switch (actual.Kind) {
        case WertKind::Integer:
            same = actual.Integer == expected.Integer;
            break;
        case WertKind::Real:
            same = actual.Real == expected.Real || (std::isnan(actual.Real) && std::isnan(expected.Real));
            break;
        case WertKind::Text:
            same = actual.Text == expected.Text;
            break;
        }
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(actual) << ", expected " << describe(expected);
}

} // namespace brimvale::testing
