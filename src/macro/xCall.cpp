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
    // Each argument is computed aside: it may read the parameter it is passed to, and operands
    // are read in place, so computing it in the parameter's own value would overwrite them.
    for (size_t i = 0; i < arguments.size() && i < function.Parameters.size(); ++i) {
        BasicWert argument;
        arguments[i]->Evaluate(argument);
        function.Parameters[i]->Value = std::move(argument);
    }
    BasicWert discarded;
    if (function.Body) function.Body->Evaluate(discarded);
    BasVar& answer = *function.Result;
    resultVariable.Value = answer.Value;
    resultVariable.MoveElementsFrom(answer);
    result = resultVariable.Value;
}

} // namespace brimvale
