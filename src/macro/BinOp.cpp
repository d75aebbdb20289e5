#include "macro/BinOp.h"

#include "host/Errors.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace brimvale {

namespace {

constexpr double DivisorTolerance = 1e-10;
// Deep enough for any expression written by hand, far from what the stack can take.
constexpr size_t RecursiveChainLength = 32;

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

constexpr bool EvaluatesRightFirst(BinOpCode code) {
    return code == BinOpCode::Mod || code == BinOpCode::Div || code == BinOpCode::Divide ||
           code == BinOpCode::Concat;
}

constexpr bool IsArithmetic(BinOpCode code) {
    return code == BinOpCode::Multiply || code == BinOpCode::Subtract || code == BinOpCode::Add;
}

template <BinOpCode C> int64_t IntegerArithmetic(int64_t a, int64_t b) {
    if constexpr (C == BinOpCode::Multiply) return a * b;
    if constexpr (C == BinOpCode::Subtract) return a - b;
    return a + b;
}

template <BinOpCode C> double RealArithmetic(double a, double b) {
    if constexpr (C == BinOpCode::Multiply) return a * b;
    if constexpr (C == BinOpCode::Subtract) return a - b;
    return a + b;
}

// "div" and "mod"; a divisor of 0 gives 0.
template <BinOpCode C> int32_t IntegerQuotient(int32_t dividend, int32_t divisor) {
    if (divisor == 0) return 0;
    // The one quotient that does not fit wraps instead of trapping.
    if (divisor == -1) return C == BinOpCode::Div ? Wrap(-static_cast<int64_t>(dividend)) : 0;
    return C == BinOpCode::Div ? dividend / divisor : dividend % divisor;
}

// "/"; a divisor of (almost) 0 gives 0.
double RealQuotient(double dividend, double divisor) {
    return std::fabs(divisor) < DivisorTolerance ? 0.0 : dividend / divisor;
}

// Appends the text of `tail` to `text`, which must not be the tail's own text.
void AppendText(std::u16string& text, const BasicWert& tail) {
    if (tail.Kind == WertKind::Text) {
        CheckMacroTextLength(text.size() + tail.Text.size());
        text += tail.Text;
        return;
    }
    const std::u16string tailText = tail.ToText();
    CheckMacroTextLength(text.size() + tailText.size());
    text += tailText;
}

// "&": `head` may be `result` itself, `tail` may not.
void Concatenate(const BasicWert& head, const BasicWert& tail, BasicWert& result) {
    // Appending in place keeps a long chain of concatenations linear.
    if (head.Kind != WertKind::Text)
        result.SetText(head.ToText());
    else if (&head != &result)
        result = head;
    AppendText(result.Text, tail);
}

// Whether a comparison holds for the order -1, 0 or 1 of its operands.
template <BinOpCode C> bool Holds(int order) {
    if constexpr (C == BinOpCode::Equal) return order == 0;
    if constexpr (C == BinOpCode::NotEqual) return order != 0;
    if constexpr (C == BinOpCode::GreaterEqual) return order >= 0;
    if constexpr (C == BinOpCode::LessEqual) return order <= 0;
    if constexpr (C == BinOpCode::Less) return order < 0;
    return order > 0;
}

// Calls `action` with the operator code as a compile-time constant.
template <class Action> decltype(auto) WithCode(BinOpCode code, Action&& action) {
    using C = BinOpCode;
    switch (code) {
    case C::Power:
        return action(std::integral_constant<C, C::Power>{});
    case C::Or:
        return action(std::integral_constant<C, C::Or>{});
    case C::And:
        return action(std::integral_constant<C, C::And>{});
    case C::Mod:
        return action(std::integral_constant<C, C::Mod>{});
    case C::Div:
        return action(std::integral_constant<C, C::Div>{});
    case C::Divide:
        return action(std::integral_constant<C, C::Divide>{});
    case C::Multiply:
        return action(std::integral_constant<C, C::Multiply>{});
    case C::Subtract:
        return action(std::integral_constant<C, C::Subtract>{});
    case C::Add:
        return action(std::integral_constant<C, C::Add>{});
    case C::Equal:
        return action(std::integral_constant<C, C::Equal>{});
    case C::NotEqual:
        return action(std::integral_constant<C, C::NotEqual>{});
    case C::GreaterEqual:
        return action(std::integral_constant<C, C::GreaterEqual>{});
    case C::LessEqual:
        return action(std::integral_constant<C, C::LessEqual>{});
    case C::Less:
        return action(std::integral_constant<C, C::Less>{});
    case C::Greater:
        return action(std::integral_constant<C, C::Greater>{});
    case C::Concat:
        break;
    }
    return action(std::integral_constant<C, C::Concat>{});
}

} // namespace

BinOp::BinOp(BinOpCode code, std::unique_ptr<BasicFunction> left, std::unique_ptr<BasicFunction> right)
    : code(code), left(std::move(left)), right(std::move(right)), leftOperand(this->left.get()),
      rightOperand(this->right.get()) {
    rightFirst = EvaluatesRightFirst(code);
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

// The operands are read in place where they are literals or variables; a computed one is
// computed in `result`, so whatever an operator needs of its first operand is taken out before
// the second one is evaluated.
template <BinOpCode C> void BinOp::Compute(BasicWert& result) const {
    if constexpr (C == BinOpCode::Mod || C == BinOpCode::Div) {
        const int32_t divisor = rightOperand.Value(result).ToInteger();
        result.SetInteger(IntegerQuotient<C>(leftOperand.Value(result).ToInteger(), divisor));
    } else if constexpr (C == BinOpCode::Divide) {
        const double divisor = rightOperand.Value(result).ToReal();
        result.SetReal(RealQuotient(leftOperand.Value(result).ToReal(), divisor));
    } else if constexpr (C == BinOpCode::Concat) {
        BasicWert saved;
        const BasicWert* tail = &rightOperand.Value(result);
        if (tail == &result) {
            saved = std::move(result);
            tail = &saved;
        }
        Concatenate(leftOperand.Value(result), *tail, result);
    } else {
        WithLeft<C>(leftOperand.Value(result), result);
    }
}

template <BinOpCode C> void BinOp::WithEarly(BasicWert& value, const BasicWert& early) const {
    if constexpr (C == BinOpCode::Mod || C == BinOpCode::Div)
        value.SetInteger(IntegerQuotient<C>(value.ToInteger(), early.ToInteger()));
    else if constexpr (C == BinOpCode::Divide)
        value.SetReal(RealQuotient(value.ToReal(), early.ToReal()));
    else if constexpr (C == BinOpCode::Concat)
        Concatenate(value, early, value);
    else
        WithLeft<C>(value, value);
}

template <BinOpCode C> void BinOp::WithLeft(const BasicWert& left, BasicWert& result) const {
    if constexpr (C == BinOpCode::Power) {
        const double base = left.ToReal();
        result.SetReal(Power(base, rightOperand.Value(result).ToReal()));
    } else if constexpr (C == BinOpCode::Or) {
        result.SetInteger(left.IsTrue() || rightOperand.Value(result).IsTrue() ? 1 : 0);
    } else if constexpr (C == BinOpCode::And) {
        result.SetInteger(left.IsTrue() && rightOperand.Value(result).IsTrue() ? 1 : 0);
    } else if constexpr (IsArithmetic(C)) {
        // Two integers give an integer, wrapped to 32 bits; anything else a real.
        if (left.Kind == WertKind::Integer) {
            const int64_t a = left.Integer;
            const BasicWert& r = rightOperand.Value(result);
            if (r.Kind == WertKind::Integer) {
                result.SetInteger(Wrap(IntegerArithmetic<C>(a, r.Integer)));
                return;
            }
            result.SetReal(RealArithmetic<C>(static_cast<double>(a), r.ToReal()));
            return;
        }
        const double x = left.ToReal();
        result.SetReal(RealArithmetic<C>(x, rightOperand.Value(result).ToReal()));
    } else {
        if (left.Kind == WertKind::Integer) {
            // An integer on the left compares with anything but a real as an integer, and with
            // a real as a real (see CompareWerte).
            const int32_t a = left.Integer;
            const BasicWert& r = rightOperand.Value(result);
            const int order = r.Kind == WertKind::Integer ? (a < r.Integer ? -1 : (a > r.Integer ? 1 : 0))
                                                          : CompareWerte(BasicWert::FromInteger(a), r);
            result.SetInteger(Holds<C>(order) ? 1 : 0);
            return;
        }
        result.SetInteger(Holds<C>(CompareWithRight(left, result)) ? 1 : 0);
    }
}

int BinOp::CompareWithRight(const BasicWert& left, BasicWert& result) const {
    if (&left != &result) return CompareWerte(left, rightOperand.Value(result));
    const BasicWert saved = std::move(result);
    return CompareWerte(saved, rightOperand.Value(result));
}

void BinOp::CombineWithEarly(BasicWert& value, const BasicWert& early) const {
    WithCode(code, [&](auto fixed) { WithEarly<decltype(fixed)::value>(value, early); });
}

bool BinOp::AppendsTo(const BasicWert& target) const {
    return code == BinOpCode::Concat && chainLength == 0 && leftOperand.Slot() == &target;
}

void BinOp::AppendTo(BasicWert& target, BasicWert& scratch) const {
    const BasicWert& tail = rightOperand.Value(scratch);
    if (target.Kind == WertKind::Text && &tail != &target) {
        AppendText(target.Text, tail);
        return;
    }
    // A number to append to, or the text appended to itself: joined aside, as "&" does.
    BasicWert joined;
    Concatenate(target, tail, joined);
    target = std::move(joined);
}

void BinOp::Evaluate(BasicWert& result) const {
    if (chainLength > RecursiveChainLength) {
        EvaluateChain(result);
        return;
    }
    WithCode(code, [&](auto fixed) { Compute<decltype(fixed)::value>(result); });
}

namespace {

// The operator of a short chain, its code fixed at compile time: the common case, an operator
// inside a loop, goes without looking at its code and chain at every pass.
template <BinOpCode C> class FixedBinOp final : public BinOp {
  public:
    FixedBinOp(std::unique_ptr<BasicFunction> left, std::unique_ptr<BasicFunction> right)
        : BinOp(C, std::move(left), std::move(right)) {}

    void Evaluate(BasicWert& result) const override { this->template Compute<C>(result); }
    const BasicWert& Evaluated(BasicWert& scratch) const override {
        this->template Compute<C>(scratch);
        return scratch;
    }
};

} // namespace

std::unique_ptr<BinOp> BinOp::Make(BinOpCode code, std::unique_ptr<BasicFunction> left,
                                   std::unique_ptr<BasicFunction> right) {
    const auto* below = dynamic_cast<const BinOp*>(left.get());
    if (below && below->chainLength + 1 > RecursiveChainLength)
        return std::make_unique<BinOp>(code, std::move(left), std::move(right));
    return WithCode(code, [&](auto fixed) -> std::unique_ptr<BinOp> {
        return std::make_unique<FixedBinOp<decltype(fixed)::value>>(std::move(left), std::move(right));
    });
}

void BinOp::EvaluateChain(BasicWert& result) const {
    // Walks down the chain, evaluating the right operands that come first on the way, then up
    // again from the innermost left operand, combining; exactly the order of a recursive
    // evaluation.
    // The operators waiting above: the first few on the stack, the rest of a long chain on the
    // heap.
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

} // namespace brimvale
