#include "macro/BinOp.h"

#include "host/Errors.h"

#include <cmath>
#include <limits>

namespace brimvale {

namespace {

constexpr double DivisorTolerance = 1e-10;

// e^(exponent·ln base). The logarithm of a base below 0 does not exist and that of 0 only as a
// limit: 0 to a positive power is 0, everything else undefined is a run-time error.
double Power(double base, double exponent) {
    if (base > 0) return std::exp(exponent * std::log(base));
    if (base == 0 && exponent > 0) return 0;
    throw BrimvaleError(std::string("Invalid floating point operation"), "EInvalidOp");
}

int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(value);
}

} // namespace

BinOp::BinOp(BinOpCode code, std::unique_ptr<BasicFunction> left, std::unique_ptr<BasicFunction> right)
    : code(code), left(std::move(left)), right(std::move(right)) {
    CountChild(this->left.get());
    CountChild(this->right.get());
}

void BinOp::Evaluate(BasicWert& result) const {
    switch (code) {
    case BinOpCode::Power: {
        left->Evaluate(result);
        const double base = result.ToReal();
        right->Evaluate(result);
        result.SetReal(Power(base, result.ToReal()));
        return;
    }
    case BinOpCode::Or:
        left->Evaluate(result);
        if (result.IsTrue()) {
            result.SetInteger(1);
            return;
        }
        right->Evaluate(result);
        result.SetInteger(result.IsTrue() ? 1 : 0);
        return;
    case BinOpCode::And:
        left->Evaluate(result);
        if (!result.IsTrue()) {
            result.SetInteger(0);
            return;
        }
        right->Evaluate(result);
        result.SetInteger(result.IsTrue() ? 1 : 0);
        return;
    case BinOpCode::Mod:
    case BinOpCode::Div: {
        right->Evaluate(result);
        const int32_t divisor = result.ToInteger();
        left->Evaluate(result);
        const int32_t dividend = result.ToInteger();
        if (divisor == 0) {
            result.SetInteger(0);
        } else if (divisor == -1) {
            // The one quotient that does not fit wraps instead of trapping.
            result.SetInteger(code == BinOpCode::Div ? Wrap(-static_cast<int64_t>(dividend)) : 0);
        } else {
            result.SetInteger(code == BinOpCode::Div ? dividend / divisor : dividend % divisor);
        }
        return;
    }
    case BinOpCode::Divide: {
        right->Evaluate(result);
        const double divisor = result.ToReal();
        left->Evaluate(result);
        const double dividend = result.ToReal();
        result.SetReal(std::fabs(divisor) < DivisorTolerance ? 0.0 : dividend / divisor);
        return;
    }
    case BinOpCode::Multiply:
    case BinOpCode::Subtract:
    case BinOpCode::Add:
        Arithmetic(result);
        return;
    case BinOpCode::Concat: {
        right->Evaluate(result);
        const std::u16string tail = result.ToText();
        left->Evaluate(result);
        std::u16string text = result.ToText();
        CheckMacroTextLength(text.size() + tail.size());
        text += tail;
        result.SetText(std::move(text));
        return;
    }
    default:
        Comparison(result);
        return;
    }
}

void BinOp::Arithmetic(BasicWert& result) const {
    BasicWert l, r;
    left->Evaluate(l);
    right->Evaluate(r);
    if (l.Kind == WertKind::Integer && r.Kind == WertKind::Integer) {
        const int64_t a = l.Integer, b = r.Integer;
        switch (code) {
        case BinOpCode::Multiply:
            result.SetInteger(Wrap(a * b));
            return;
        case BinOpCode::Subtract:
            result.SetInteger(Wrap(a - b));
            return;
        default:
            result.SetInteger(Wrap(a + b));
            return;
        }
    }
    const double a = l.ToReal(), b = r.ToReal();
    switch (code) {
    case BinOpCode::Multiply:
        result.SetReal(a * b);
        return;
    case BinOpCode::Subtract:
        result.SetReal(a - b);
        return;
    default:
        result.SetReal(a + b);
        return;
    }
}

void BinOp::Comparison(BasicWert& result) const {
    BasicWert l, r;
    left->Evaluate(l);
    right->Evaluate(r);
    const int order = CompareWerte(l, r);
    bool holds = false;
    switch (code) {
    case BinOpCode::Equal:
        holds = order == 0;
        break;
    case BinOpCode::NotEqual:
        holds = order != 0;
        break;
    case BinOpCode::GreaterEqual:
        holds = order >= 0;
        break;
    case BinOpCode::LessEqual:
        holds = order <= 0;
        break;
    case BinOpCode::Less:
        holds = order < 0;
        break;
    default:
        holds = order > 0;
        break;
    }
    result.SetInteger(holds ? 1 : 0);
}

} // namespace brimvale
