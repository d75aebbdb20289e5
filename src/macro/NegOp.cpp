/*
 * Evaluates unary minus on an integer, real or text operand into the caller's result.
 */
#include "macro/NegOp.h"

#include "host/Errors.h"
#include "macro/MacroNumbers.h"

namespace brimvale {

NegOp::NegOp(std::unique_ptr<BasicFunction> operand) : operand(std::move(operand)) {
    CountChild(this->operand.get());
}

void NegOp::Evaluate(BasicWert& result) const {
    const BasicWert& value = operand->Evaluated(result);
    switch (value.Kind) {
    case WertKind::Integer:
        // Negating in 64 bits and then narrowing wraps -2147483648 back to itself.
        result.SetInteger(static_cast<int32_t>(-static_cast<int64_t>(value.Integer)));
        return;
    case WertKind::Real:
        result.SetReal(-value.Real);
        return;
    case WertKind::Text:
        break;
    }
    double number = 0;
    // Texts use the tolerant reading, so "1,5" negates to -1.5 and an empty text to -0.0.
    if (!ReadTolerantNumber(value.Text, number))
        throw BrimvaleError(u"\"" + value.Text + u"\" is an invalid float", "EConvertError");
    result.SetReal(-number);
}

} // namespace brimvale
