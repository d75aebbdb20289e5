/*
 * Reads a variable's scalar directly, or looks up one element by its evaluated indices without
 * creating it.
 */
#include "macro/ReadVar.h"

#include "macro/BasVar.h"
#include "macro/IndexValues.h"

namespace brimvale {

namespace {

// What an element that was never assigned reads as.
const BasicWert UnassignedElement = BasicWert::FromInteger(0);

} // namespace

// The Operands are built from members already moved in, so they point at the stored index nodes.
ReadVar::ReadVar(BasVar& variable, std::unique_ptr<BasicFunction> first,
                 std::unique_ptr<BasicFunction> second)
    : variable(variable), scalar(variable.Value), first(std::move(first)), second(std::move(second)),
      firstIndex(this->first.get()), secondIndex(this->second.get()) {
    CountChild(this->first.get());
    CountChild(this->second.get());
}

void ReadVar::Evaluate(BasicWert& result) const {
    const BasicWert& value = Evaluated(result);
    // Evaluated may return the scalar or an element instead of result, so the value is copied only
    // then.
    if (&value != &result) result = value;
}

const BasicWert& ReadVar::ElementValue(BasicWert& scratch) const {
    const auto [i, j] = IndexValues(firstIndex, secondIndex, scratch);
    const BasicWert* element = variable.FindElement(i, j);
    return element ? *element : UnassignedElement;
}

} // namespace brimvale
