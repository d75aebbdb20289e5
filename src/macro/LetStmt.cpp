#include "macro/LetStmt.h"

#include "macro/BasVar.h"
#include "macro/IndexValues.h"

namespace brimvale {

LetStmt::LetStmt(BasVar& variable, std::unique_ptr<BasicFunction> first,
                 std::unique_ptr<BasicFunction> second, std::unique_ptr<BasicFunction> value)
    : variable(variable), first(std::move(first)), second(std::move(second)), value(std::move(value)) {
    CountChild(this->first.get());
    CountChild(this->second.get());
    CountChild(this->value.get());
}

void LetStmt::Evaluate(BasicWert& result) const {
    value->Evaluate(result);
    if (!first) {
        variable.Value = result;
        return;
    }
    const auto [i, j] = IndexValues(*first, second.get());
    variable.Element(i, j) = result;
}

} // namespace brimvale
