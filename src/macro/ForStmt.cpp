/*
 * Runs the counted loop: start and end are evaluated once into the caller's result, and then each
 * pass counts itself with CountLoopPass, stores the counter in the variable and evaluates the
 * body, if there is one.
 */
#include "macro/ForStmt.h"

#include "macro/BasVar.h"
#include "macro/MacroState.h"

namespace brimvale {

ForStmt::ForStmt(BasVar& variable, std::unique_ptr<BasicFunction> start, std::unique_ptr<BasicFunction> end,
                 std::unique_ptr<BasicFunction> body)
    : variable(variable), start(std::move(start)), end(std::move(end)), body(std::move(body)) {
    CountChild(this->start.get());
    CountChild(this->end.get());
    CountChild(this->body.get());
}

void ForStmt::Evaluate(BasicWert& result) const {
    const int32_t first = start->Evaluated(result).ToInteger();
    const int32_t last = end->Evaluated(result).ToInteger();
    // A 64-bit counter, so that a loop up to the largest integer ends.
    for (int64_t i = first; i <= last; ++i) {
        CountLoopPass();
        // Here i lies in [first, last], so the cast loses nothing; with first 5 and last 3, no
        // pass runs at all.
        variable.Value.SetInteger(static_cast<int32_t>(i));
        if (body) body->Evaluate(result);
    }
}

} // namespace brimvale
