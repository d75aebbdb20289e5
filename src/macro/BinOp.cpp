#include "macro/BinOp.h"

#include "host/Errors.h"

#include <cmath>
#include <limits>
#include <vector>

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
    leftOperator = dynamic_cast<const BinOp*>(this->left.get());
    if (leftOperator)
        CountLoopedChild(this->left.get());
    else
        CountChild(this->left.get());
    CountChild(this->right.get());
}

BinOp::~BinOp() {
    // Unlinks the chain below one operator at a time; each dies without a left operand.
    std::unique_ptr<BasicFunction> next = std::move(left);
    while (auto* link = dynamic_cast<BinOp*>(next.get())) {
        std::unique_ptr<BasicFunction> below = std::move(link->left);
        next = std::move(below);
    }
}

void BinOp::Evaluate(BasicWert& result) const {
    // Walks down the chain, evaluating the right operands that come first on the way, then up
    // again from the innermost left operand, combining; exactly the order of a recursive
    // evaluation.
    struct Waiting {
        const BinOp* Operator;
        BasicWert Right;
    };
    std::vector<Waiting> outer;
    const BinOp* current = this;
    BasicWert early;
    if (current->RightFirst()) current->right->Evaluate(early);
    while (current->leftOperator) {
        outer.push_back(Waiting{current, std::move(early)});
        current = current->leftOperator;
        early = BasicWert();
        if (current->RightFirst()) current->right->Evaluate(early);
    }
    current->left->Evaluate(result);
    current->Combine(result, early);
    for (auto waiting = outer.rbegin(); waiting != outer.rend(); ++waiting)
        waiting->Operator->Combine(result, waiting->Right);
}

bool BinOp::RightFirst() const {
    switch (code) {
    case BinOpCode::Mod:
    case BinOpCode::Div:
    case BinOpCode::Divide:
    case BinOpCode::Concat:
        return true;
    default:
        return false;
    }
}

void BinOp::Combine(BasicWert& value, const BasicWert& early) const {
    switch (code) {
    case BinOpCode::Power: {
        const double base = value.ToReal();
        right->Evaluate(value);
        value.SetReal(Power(base, value.ToReal()));
        return;
    }
    case BinOpCode::Or:
        if (value.IsTrue()) {
            value.SetInteger(1);
            return;
        }
        right->Evaluate(value);
        value.SetInteger(value.IsTrue() ? 1 : 0);
        return;
    case BinOpCode::And:
        if (!value.IsTrue()) {
            value.SetInteger(0);
            return;
        }
        right->Evaluate(value);
        value.SetInteger(value.IsTrue() ? 1 : 0);
        return;
    case BinOpCode::Mod:
    case BinOpCode::Div: {
        const int32_t divisor = early.ToInteger();
        const int32_t dividend = value.ToInteger();
        if (divisor == 0) {
            value.SetInteger(0);
        } else if (divisor == -1) {
            // The one quotient that does not fit wraps instead of trapping.
            value.SetInteger(code == BinOpCode::Div ? Wrap(-static_cast<int64_t>(dividend)) : 0);
        } else {
            value.SetInteger(code == BinOpCode::Div ? dividend / divisor : dividend % divisor);
        }
        return;
    }
    case BinOpCode::Divide: {
        const double divisor = early.ToReal();
        const double dividend = value.ToReal();
        value.SetReal(std::fabs(divisor) < DivisorTolerance ? 0.0 : dividend / divisor);
        return;
    }
    case BinOpCode::Multiply:
    case BinOpCode::Subtract:
    case BinOpCode::Add:
        Arithmetic(value);
        return;
    case BinOpCode::Concat: {
        // Appending in place keeps a long chain of concatenations linear.
        const std::u16string tail = early.ToText();
        if (value.Kind != WertKind::Text) value.SetText(value.ToText());
        CheckMacroTextLength(value.Text.size() + tail.size());
        value.Text += tail;
        return;
    }
    default:
        Comparison(value);
        return;
    }
}

void BinOp::Arithmetic(BasicWert& value) const {
    const BasicWert l = std::move(value);
    BasicWert r;
    right->Evaluate(r);
    if (l.Kind == WertKind::Integer && r.Kind == WertKind::Integer) {
        const int64_t a = l.Integer, b = r.Integer;
        switch (code) {
        case BinOpCode::Multiply:
            value.SetInteger(Wrap(a * b));
            return;
        case BinOpCode::Subtract:
            value.SetInteger(Wrap(a - b));
            return;
        default:
            value.SetInteger(Wrap(a + b));
            return;
        }
    }
    const double a = l.ToReal(), b = r.ToReal();
    switch (code) {
    case BinOpCode::Multiply:
        value.SetReal(a * b);
        return;
    case BinOpCode::Subtract:
        value.SetReal(a - b);
        return;
    default:
        value.SetReal(a + b);
        return;
    }
}

void BinOp::Comparison(BasicWert& value) const {
    const BasicWert l = std::move(value);
    BasicWert r;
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
    value.SetInteger(holds ? 1 : 0);
}

} // namespace brimvale
