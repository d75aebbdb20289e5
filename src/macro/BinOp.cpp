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
    rightFirst = RightFirst();
    rightValue = this->right->ConstantValue();
    // A variable read first must be read before the left operand runs, which may change it.
    if (!rightValue && !rightFirst) rightValue = this->right->VariableValue();
    leftOperator = dynamic_cast<const BinOp*>(this->left.get());
    chainLength = leftOperator ? leftOperator->chainLength + 1 : 0;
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
    // Deep enough for any expression written by hand, far from what the stack can take.
    constexpr size_t RecursiveChainLength = 32;
    if (chainLength <= RecursiveChainLength) {
        if (rightFirst && rightValue) {
            left->Evaluate(result);
            Combine(result, *rightValue);
        } else if (rightFirst) {
            BasicWert early;
            right->Evaluate(early);
            left->Evaluate(result);
            Combine(result, early);
        } else {
            static const BasicWert unused;
            left->Evaluate(result);
            Combine(result, unused);
        }
        return;
    }
    // Walks down the chain, evaluating the right operands that come first on the way, then up
    // again from the innermost left operand, combining; exactly the order of a recursive
    // evaluation.
    // The operators waiting above: the usual shallow chains stay on the stack, since this runs
    // for every operator of every pass of a loop; only a long chain goes to the heap.
    struct Waiting {
        const BinOp* Operator = nullptr;
        BasicWert Right;
    };
    constexpr size_t NearDepth = 4;
    Waiting near[NearDepth];
    std::vector<Waiting> far;
    size_t depth = 0;
    auto waitingAt = [&](size_t level) -> Waiting& {
        return level < NearDepth ? near[level] : far[level - NearDepth];
    };

    const BinOp* current = this;
    BasicWert early;
    if (current->rightFirst) current->right->Evaluate(early);
    while (current->leftOperator) {
        if (depth >= NearDepth) far.emplace_back();
        Waiting& waiting = waitingAt(depth++);
        waiting.Operator = current;
        waiting.Right = std::move(early);
        current = current->leftOperator;
        early = BasicWert();
        if (current->rightFirst) current->right->Evaluate(early);
    }
    current->left->Evaluate(result);
    current->Combine(result, early);
    while (depth > 0) {
        const Waiting& waiting = waitingAt(--depth);
        waiting.Operator->Combine(result, waiting.Right);
    }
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
    if (value.Kind == WertKind::Integer) {
        // Integers on the left are the common case: the right side is evaluated in place.
        const int64_t a = value.Integer;
        const BasicWert* r = rightValue;
        if (!r) {
            right->Evaluate(value);
            r = &value;
        }
        if (r->Kind == WertKind::Integer) {
            const int64_t b = r->Integer;
            value.SetInteger(Wrap(code == BinOpCode::Multiply   ? a * b
                                  : code == BinOpCode::Subtract ? a - b
                                                                : a + b));
            return;
        }
        const double x = static_cast<double>(a), y = r->ToReal();
        value.SetReal(code == BinOpCode::Multiply ? x * y : code == BinOpCode::Subtract ? x - y : x + y);
        return;
    }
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
    int order = 0;
    if (value.Kind == WertKind::Integer) {
        // An integer on the left compares with anything but a real as an integer, and with a
        // real as a real (see CompareWerte); the right side is evaluated in place.
        const BasicWert l = BasicWert::FromInteger(value.Integer);
        if (rightValue) {
            order = CompareWerte(l, *rightValue);
        } else {
            right->Evaluate(value);
            order = CompareWerte(l, value);
        }
    } else {
        const BasicWert l = std::move(value);
        BasicWert r;
        right->Evaluate(r);
        order = CompareWerte(l, r);
    }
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
