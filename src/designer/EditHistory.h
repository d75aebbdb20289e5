// The designer's undo and redo: the states of the form one after the other, and where the
// shown form stands among them. Undo steps back to the state before the last edit, redo forward
// again; a new edit drops what could have been redone. The oldest states go first when the
// history grows beyond its levels or its bytes.
#pragma once

#include "designer/FormSnapshot.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace brimvale {

class EditHistory {
  public:
    struct Limits {
        size_t Levels = 100;                        // undo steps kept
        size_t MaxBytes = size_t{96} * 1024 * 1024; // of all states together, shared pieces once
    };

    EditHistory() = default;
    explicit EditHistory(Limits limits) : limits(limits) {}

    // Starts over from `state`: nothing to undo or redo.
    void Reset(FormSnapshot state);
    // The state the form has now. When it differs from the current one it becomes an undo step
    // (and the redo steps are gone); true when it did.
    bool Record(FormSnapshot state);
    // Replaces the current state without making a step, for a form whose state after a restore
    // is written a little differently from what was restored.
    void Resync(FormSnapshot state);

    // Where the current state has `before` as the record at `index` of `page` (both from 0), it
    // takes `after` instead, without a step: a change that is no edit of the user's.
    void ReplaceRecord(size_t page, size_t index, const SnapshotPiece& before, SnapshotPiece after);

    bool CanUndo() const { return position > 0; }
    bool CanRedo() const { return position + 1 < states.size(); }
    size_t UndoCount() const { return position; }
    size_t RedoCount() const { return states.empty() ? 0 : states.size() - 1 - position; }

    // Moves one state back (forward) and returns it; none when there is nothing to undo (redo).
    std::optional<FormSnapshot> Undo();
    std::optional<FormSnapshot> Redo();

    // The state the form is at, or none before the first Reset.
    const FormSnapshot* Current() const { return states.empty() ? nullptr : &states[position]; }
    // The bytes all states hold, every shared piece counted once.
    size_t HeldBytes() const;

    // The current state is the one last saved: undo and redo back to it leave the form unchanged.
    void MarkSaved() { savedAt = states.empty() ? std::nullopt : std::optional<size_t>(position); }
    bool AtSavedState() const { return savedAt && *savedAt == position; }

  private:
    void DropOldest();

    Limits limits;
    std::deque<FormSnapshot> states;
    size_t position = 0;
    // Index of the state last saved; none when that state is no longer in the history.
    std::optional<size_t> savedAt;
};

} // namespace brimvale
