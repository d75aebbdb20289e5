#include "macro/ReadVar.h"

#include "macro/BasVar.h"
#include "macro/IndexValues.h"

namespace brimvale {

namespace {

// What an element that was never assigned reads as.
const BasicWert UnassignedElement = BasicWert::FromInteger(0);

} // namespace

ReadVar::ReadVar(BasVar& variable, std::unique_ptr<BasicFunction> first,
                 std::unique_ptr<BasicFunction> second)
    : variable(variable), first(std::move(first)), second(std::move(second)) {
    CountChild(this->first.get());
    CountChild(this->second.get());
}

void ReadVar::Evaluate(BasicWert& result) const {
    const BasicWert& value = Evaluated(result);
    if (&value != &result) result = value;
}

const BasicWert& ReadVar::Evaluated(BasicWert& scratch) const {
    if (!first) return variable.Value;
    const auto [i, j] = IndexValues(*first, second.get(), scratch);
    const BasicWert* element = variable.FindElement(i, j);
    return element ? *element : UnassignedElement;
}

} // namespace brimvale
