#include "macro/LetStmt.h"

#include "macro/BasVar.h"
#include "macro/IndexValues.h"

namespace brimvale {

LetStmt::LetStmt(BasVar& variable, std::unique_ptr<BasicFunction> first,
                 std::unique_ptr<BasicFunction> second, std::unique_ptr<BasicFunction> value)
    : variable(variable), first(std::move(first)), second(std::move(second)), value(std::move(value)),
      firstIndex(this->first.get()), secondIndex(this->second.get()), assignedValue(this->value.get()) {
    CountChild(this->first.get());
    CountChild(this->second.get());
    CountChild(this->value.get());
}

void LetStmt::Evaluate(BasicWert& result) const {
    const BasicWert& assigned = assignedValue.Value(result);
    if (firstIndex.Present()) {
        AssignElement(assigned, result);
        return;
    }
    variable.Value = assigned;
    if (&assigned != &result) result = assigned;
}

void LetStmt::AssignElement(const BasicWert& assigned, BasicWert& result) const {
    if (&assigned != &result) {
        // The value lives elsewhere, so the indices may be computed in the result.
        const auto [i, j] = IndexValues(firstIndex, secondIndex, result);
        variable.Element(i, j) = assigned;
        result = assigned;
        return;
    }
    BasicWert scratch;
    const auto [i, j] = IndexValues(firstIndex, secondIndex, scratch);
    variable.Element(i, j) = result;
}

} // namespace brimvale
