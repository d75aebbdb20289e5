/*
 * Evaluates the condition into the caller's result, then runs the then-branch when the condition
 * is true and the else-branch otherwise; when the chosen branch is null, the statement does
 * nothing.
 */
#include "macro/IfStmt.h"

namespace brimvale {

IfStmt::IfStmt(std::unique_ptr<BasicFunction> condition, std::unique_ptr<BasicFunction> thenPart,
               std::unique_ptr<BasicFunction> elsePart)
    : condition(std::move(condition)), thenPart(std::move(thenPart)), elsePart(std::move(elsePart)) {
    CountChild(this->condition.get());
    CountChild(this->thenPart.get());
    CountChild(this->elsePart.get());
}

void IfStmt::Evaluate(BasicWert& result) const {
    const BasicFunction* branch = condition->Evaluated(result).IsTrue() ? thenPart.get() : elsePart.get();
    if (branch) branch->Evaluate(result);
}

} // namespace brimvale
