#include "macro/LetStmt.h"

#include "macro/BasVar.h"
#include "macro/BinOp.h"
#include "macro/IndexValues.h"

namespace brimvale {

LetStmt::LetStmt(BasVar& variable, std::unique_ptr<BasicFunction> first,
                 std::unique_ptr<BasicFunction> second, std::unique_ptr<BasicFunction> value)
    : variable(variable), first(std::move(first)), second(std::move(second)), value(std::move(value)),
      firstIndex(this->first.get()), secondIndex(this->second.get()), assignedValue(this->value.get()) {
    CountChild(this->first.get());
    CountChild(this->second.get());
    CountChild(this->value.get());
    const auto* concatenation = dynamic_cast<const BinOp*>(this->value.get());
    if (!this->first && concatenation && concatenation->AppendsTo(variable.Value)) appending = concatenation;
}

namespace {

// A value computed in `result` is moved, since the statement's value is not read afterwards;
// texts are not copied then.
void Store(BasicWert& target, const BasicWert& assigned, BasicWert& result) {
    if (&assigned == &result && result.Kind == WertKind::Text)
        target = std::move(result);
    else
        target = assigned;
}

} // namespace

void LetStmt::Evaluate(BasicWert& result) const {
    if (appending) {
        appending->AppendTo(variable.Value, result);
        return;
    }
    const BasicWert& assigned = assignedValue.Value(result);
    if (firstIndex.Present()) {
        AssignElement(assigned, result);
        return;
    }
    Store(variable.Value, assigned, result);
}

void LetStmt::AssignElement(const BasicWert& assigned, BasicWert& result) const {
    if (&assigned != &result) {
        // The value lives elsewhere, so the indices may be computed in the result.
        const auto [i, j] = IndexValues(firstIndex, secondIndex, result);
        variable.Element(i, j) = assigned;
        return;
    }
    BasicWert scratch;
    const auto [i, j] = IndexValues(firstIndex, secondIndex, scratch);
    Store(variable.Element(i, j), assigned, result);
}

} // namespace brimvale
