/*
 * Keeps form snapshots in a deque with an index to the shown one and an optional index of the
 * saved one; Record cuts off the redo states, appends, then trims the front, shifting both indices
 * down with each state dropped.
 */
#include "designer/EditHistory.h"

#include <unordered_set>

namespace brimvale {

void EditHistory::Reset(FormSnapshot state) {
    states.clear();
    states.push_back(std::move(state));
    position = 0;
    savedAt.reset();
}

bool EditHistory::Record(FormSnapshot state) {
    if (states.empty()) {
        Reset(std::move(state));
        return false;
    }
    // An unchanged state makes no step, so recording again after no edit leaves the redo states
    // intact.
    if (states[position] == state) return false;
    states.erase(states.begin() + static_cast<std::ptrdiff_t>(position) + 1, states.end());
    // A saved state among the cut-off redo states can no longer be reached.
    if (savedAt && *savedAt > position) savedAt.reset();
    states.push_back(std::move(state));
    position = states.size() - 1;
    DropOldest();
    return true;
}

void EditHistory::Resync(FormSnapshot state) {
    if (states.empty())
        Reset(std::move(state));
    else
        states[position] = std::move(state);
}

void EditHistory::ReplaceRecord(size_t page, size_t index, const SnapshotPiece& before, SnapshotPiece after) {
    if (states.empty()) return;
    auto& pages = states[position].Pages;
    if (page >= pages.size() || index >= pages[page].size()) return;
    SnapshotPiece& record = pages[page][index];
    if (SamePiece(record, before)) record = std::move(after);
}

std::optional<FormSnapshot> EditHistory::Undo() {
    if (!CanUndo()) return std::nullopt;
    return states[--position];
}

std::optional<FormSnapshot> EditHistory::Redo() {
    if (!CanRedo()) return std::nullopt;
    return states[++position];
}

size_t EditHistory::HeldBytes() const {
    // Pieces shared between snapshots point at the same bytes, so counting by address adds each
    // only once; null pieces add nothing.
    std::unordered_set<const ::brimvale::Bytes*> counted;
    size_t total = 0;
    for (const FormSnapshot& state : states)
        for (const SnapshotPiece* piece : state.Pieces())
            if (*piece && counted.insert(piece->get()).second) total += (*piece)->size();
    return total;
}

void EditHistory::DropOldest() {
    // Only called with the newest state current, so the front is never the state shown; one
    // state always stays, however large.
    while (states.size() > 1 && (states.size() - 1 > limits.Levels || HeldBytes() > limits.MaxBytes)) {
        states.pop_front();
        --position;
        // With savedAt at 0 the saved state was the one dropped, so it is forgotten; otherwise it
        // moves down with the rest.
        if (savedAt) savedAt = *savedAt == 0 ? std::nullopt : std::optional<size_t>(*savedAt - 1);
    }
}

} // namespace brimvale
