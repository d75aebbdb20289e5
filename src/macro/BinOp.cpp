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
    if (chainLength > RecursiveChainLength) {
        EvaluateChain(result);
        return;
    }
    // The operands are read in place where they are literals or variables; a computed one is
    // computed in `result`, so whatever an operator needs of its first operand is taken out
    // before the second one is evaluated.
    switch (code) {
    case BinOpCode::Mod:
    case BinOpCode::Div: {
        const int32_t divisor = right->Evaluated(result).ToInteger();
        result.SetInteger(IntegerQuotient(left->Evaluated(result).ToInteger(), divisor));
        return;
    }
    case BinOpCode::Divide: {
        const double divisor = right->Evaluated(result).ToReal();
        result.SetReal(RealQuotient(left->Evaluated(result).ToReal(), divisor));
        return;
    }
    case BinOpCode::Concat: {
        BasicWert saved;
        const BasicWert* tail = &right->Evaluated(result);
        if (tail == &result) {
            saved = std::move(result);
            tail = &saved;
        }
        Concatenate(left->Evaluated(result), *tail, result);
        return;
    }
    default:
        Combine(left->Evaluated(result), result);
        return;
    }
}

void BinOp::EvaluateChain(BasicWert& result) const {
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
    current->CombineWithEarly(result, early);
    while (depth > 0) {
        const Waiting& waiting = waitingAt(--depth);
        waiting.Operator->CombineWithEarly(result, waiting.Right);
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

int32_t BinOp::IntegerQuotient(int32_t dividend, int32_t divisor) const {
    if (divisor == 0) return 0;
    // The one quotient that does not fit wraps instead of trapping.
    if (divisor == -1) return code == BinOpCode::Div ? Wrap(-static_cast<int64_t>(dividend)) : 0;
    return code == BinOpCode::Div ? dividend / divisor : dividend % divisor;
}

double BinOp::RealQuotient(double dividend, double divisor) {
    return std::fabs(divisor) < DivisorTolerance ? 0.0 : dividend / divisor;
}

void BinOp::Concatenate(const BasicWert& head, const BasicWert& tail, BasicWert& result) {
    // Appending in place keeps a long chain of concatenations linear.
    if (head.Kind != WertKind::Text)
        result.SetText(head.ToText());
    else if (&head != &result)
        result = head;
    if (tail.Kind == WertKind::Text) {
        CheckMacroTextLength(result.Text.size() + tail.Text.size());
        result.Text += tail.Text;
        return;
    }
    const std::u16string text = tail.ToText();
    CheckMacroTextLength(result.Text.size() + text.size());
    result.Text += text;
}

void BinOp::CombineWithEarly(BasicWert& value, const BasicWert& early) const {
    switch (code) {
    case BinOpCode::Mod:
    case BinOpCode::Div:
        value.SetInteger(IntegerQuotient(value.ToInteger(), early.ToInteger()));
        return;
    case BinOpCode::Divide:
        value.SetReal(RealQuotient(value.ToReal(), early.ToReal()));
        return;
    case BinOpCode::Concat:
        Concatenate(value, early, value);
        return;
    default:
        Combine(value, value);
        return;
    }
}

void BinOp::Combine(const BasicWert& left, BasicWert& result) const {
    switch (code) {
    case BinOpCode::Power: {
        const double base = left.ToReal();
        result.SetReal(Power(base, right->Evaluated(result).ToReal()));
        return;
    }
    case BinOpCode::Or:
        if (left.IsTrue()) {
            result.SetInteger(1);
            return;
        }
        result.SetInteger(right->Evaluated(result).IsTrue() ? 1 : 0);
        return;
    case BinOpCode::And:
        if (!left.IsTrue()) {
            result.SetInteger(0);
            return;
        }
        result.SetInteger(right->Evaluated(result).IsTrue() ? 1 : 0);
        return;
    case BinOpCode::Multiply:
    case BinOpCode::Subtract:
    case BinOpCode::Add:
        Arithmetic(left, result);
        return;
    default:
        Comparison(left, result);
        return;
    }
}

void BinOp::Arithmetic(const BasicWert& left, BasicWert& result) const {
    if (left.Kind == WertKind::Integer) {
        // Two integers give an integer, wrapped to 32 bits; anything else a real.
        const int64_t a = left.Integer;
        const BasicWert& r = right->Evaluated(result);
        if (r.Kind == WertKind::Integer) {
            const int64_t b = r.Integer;
            result.SetInteger(Wrap(code == BinOpCode::Multiply   ? a * b
                                   : code == BinOpCode::Subtract ? a - b
                                                                 : a + b));
            return;
        }
        const double x = static_cast<double>(a), y = r.ToReal();
        result.SetReal(code == BinOpCode::Multiply ? x * y : code == BinOpCode::Subtract ? x - y : x + y);
        return;
    }
    const double x = left.ToReal();
    const double y = right->Evaluated(result).ToReal();
    result.SetReal(code == BinOpCode::Multiply ? x * y : code == BinOpCode::Subtract ? x - y : x + y);
}

void BinOp::Comparison(const BasicWert& left, BasicWert& result) const {
    int order = 0;
    if (left.Kind == WertKind::Integer) {
        // An integer on the left compares with anything but a real as an integer, and with a
        // real as a real (see CompareWerte).
        const int32_t a = left.Integer;
        const BasicWert& r = right->Evaluated(result);
        if (r.Kind == WertKind::Integer)
            order = a < r.Integer ? -1 : (a > r.Integer ? 1 : 0);
        else
            order = CompareWerte(BasicWert::FromInteger(a), r);
    } else if (&left != &result) {
        order = CompareWerte(left, right->Evaluated(result));
    } else {
        const BasicWert saved = std::move(result);
        order = CompareWerte(saved, right->Evaluated(result));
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
    result.SetInteger(holds ? 1 : 0);
}

} // namespace brimvale
