/*
 * Runs the loop: the condition is tested before every pass, so a condition false at the start runs
 * no pass, and each pass is counted before the body, when there is one, runs.
 */
#include "macro/WhileStmt.h"

#include "macro/MacroState.h"

namespace brimvale {

WhileStmt::WhileStmt(std::unique_ptr<BasicFunction> condition, std::unique_ptr<BasicFunction> body)
    : condition(std::move(condition)), body(std::move(body)) {
    CountChild(this->condition.get());
    CountChild(this->body.get());
}

void WhileStmt::Evaluate(BasicWert& result) const {
    for (;;) {
        if (!condition->Evaluated(result).IsTrue()) break;
        CountLoopPass();
        if (body) body->Evaluate(result);
    }
}

} // namespace brimvale
