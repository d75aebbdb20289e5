#include "macro/ReadVar.h"

#include "macro/BasVar.h"
#include "macro/IndexValues.h"

namespace brimvale {

ReadVar::ReadVar(BasVar& variable, std::unique_ptr<BasicFunction> first,
                 std::unique_ptr<BasicFunction> second)
    : variable(variable), first(std::move(first)), second(std::move(second)) {
    CountChild(this->first.get());
    CountChild(this->second.get());
}

const BasicWert* ReadVar::VariableValue() const {
    return first ? nullptr : &variable.Value;
}

void ReadVar::Evaluate(BasicWert& result) const {
    if (!first) {
        result = variable.Value;
        return;
    }
    const auto [i, j] = IndexValues(*first, second.get());
    const BasicWert* element = variable.FindElement(i, j);
    if (element)
        result = *element;
    else
        result = BasicWert::FromInteger(0);
}

} // namespace brimvale
