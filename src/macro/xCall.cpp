#include "macro/xCall.h"

#include "macro/BasVar.h"
#include "macro/ProgramFunction.h"

namespace brimvale {

xCall::xCall(BasVar& result, const ProgramFunction& function,
             std::vector<std::unique_ptr<BasicFunction>> arguments)
    : resultVariable(result), function(function), arguments(std::move(arguments)) {
    for (const auto& argument : this->arguments)
        CountChild(argument.get());
}

void xCall::Evaluate(BasicWert& result) const {
    for (size_t i = 0; i < arguments.size() && i < function.Parameters.size(); ++i)
        arguments[i]->Evaluate(function.Parameters[i]->Value);
    BasicWert discarded;
    if (function.Body) function.Body->Evaluate(discarded);
    BasVar& answer = *function.Result;
    resultVariable.Value = answer.Value;
    resultVariable.MoveElementsFrom(answer);
    result = resultVariable.Value;
}

} // namespace brimvale
