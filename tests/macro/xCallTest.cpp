#include "macro/BasicConstant.h"
#include "macro/BinOp.h"
#include "macro/LetStmt.h"
#include "macro/ProgramFunction.h"
#include "macro/ReadVar.h"
#include "macro/xCall.h"
#include "MacroTesting.h"

namespace brimvale::testing {
namespace {

// Nothing in the language defines a function, so the call node is built by hand here.
TEST(xCallNode, PassesArgumentsRunsTheBodyAndMovesTheResultOver) {
    BasVar parameter(u"P"), answer(u"ANTWORT"), caller(u"ZIEL");
    // Body: ANTWORT := P; ANTWORT[1] := P.
    auto body = std::make_unique<LetStmt>(answer, nullptr, nullptr,
                                          std::make_unique<ReadVar>(parameter, nullptr, nullptr));
    ProgramFunction function;
    function.Name = u"f";
    function.Body = std::move(body);
    function.Result = &answer;
    function.Parameters = {&parameter};
    answer.Element(1, 0) = Text(u"aus f");
    caller.Element(7, 7) = Int(1);

    std::vector<std::unique_ptr<BasicFunction>> arguments;
    arguments.push_back(std::make_unique<BasicConstant>(Int(42)));
    xCall call(caller, function, std::move(arguments));
    BasicWert result;
    call.Evaluate(result);

    EXPECT_TRUE(SameWert(parameter.Value, Int(42)));
    EXPECT_TRUE(SameWert(caller.Value, Int(42)));
    EXPECT_TRUE(SameWert(result, Int(42)));
    // The caller's old elements are dropped and the function's move over.
    ASSERT_EQ(caller.Elements.size(), 1u);
    EXPECT_TRUE(SameWert(*caller.FindElement(1, 0), Text(u"aus f")));
    EXPECT_TRUE(answer.Elements.empty());
    // Neither side reaches the other's elements afterwards.
    EXPECT_EQ(answer.FindElement(1, 0), nullptr);
    caller.Element(1, 0) = Int(5);
    answer.Element(1, 0) = Int(6);
    EXPECT_TRUE(SameWert(*caller.FindElement(1, 0), Int(5)));
    EXPECT_TRUE(SameWert(*answer.FindElement(1, 0), Int(6)));
}

// An argument that reads the parameter it is passed to sees the parameter's old value.
TEST(xCallNode, ArgumentsReadingTheirOwnParameterSeeItsOldValue) {
    BasVar parameter(u"P"), answer(u"ANTWORT"), caller(u"ZIEL");
    ProgramFunction function;
    function.Name = u"f";
    function.Body = std::make_unique<LetStmt>(answer, nullptr, nullptr,
                                              std::make_unique<ReadVar>(parameter, nullptr, nullptr));
    function.Result = &answer;
    function.Parameters = {&parameter};
    parameter.Value = Text(u"ab");

    std::vector<std::unique_ptr<BasicFunction>> arguments;
    arguments.push_back(BinOp::Make(BinOpCode::Concat, std::make_unique<ReadVar>(parameter, nullptr, nullptr),
                                    std::make_unique<ReadVar>(parameter, nullptr, nullptr)));
    xCall call(caller, function, std::move(arguments));
    BasicWert result;
    call.Evaluate(result);

    EXPECT_TRUE(SameWert(parameter.Value, Text(u"abab")));
    EXPECT_TRUE(SameWert(caller.Value, Text(u"abab")));
}

} // namespace
} // namespace brimvale::testing
