// Where two states of a form differ: the page an undo or redo shows and the objects on it that
// it selects, found by comparing the records of the two states.
#pragma once

#include "designer/FormSnapshot.h"

#include <cstddef>
#include <vector>

namespace brimvale {

struct EditedPlace {
    // The first page (1-based) of `to` where the states differ; 0 when they differ only in the
    // settings, definitions or macro code. A page that is gone in `to` names the page that took
    // its place (the last page when it was the last).
    int Page = 0;
    // Positions on that page of `to` of the objects whose records `from` does not have there:
    // new, changed, come back or moved in the stacking order.
    std::vector<size_t> Objects;
};

EditedPlace FindEditedPlace(const FormSnapshot& from, const FormSnapshot& to);

} // namespace brimvale
