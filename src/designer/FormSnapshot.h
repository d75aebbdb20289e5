// A form's content as the form file writer puts it, cut into pieces: the header (settings,
// database definitions, macro code) and one record per object of every page. Pieces that did not
// change since the previous snapshot are shared with it, so a history of snapshots costs about
// what was edited, not the whole form (a picture of several megabytes) per step.
#pragma once

#include "host/HostBridge.h"

#include <memory>
#include <vector>

namespace brimvale {

class ObjectRec;
class ZeugnisFormular;

using SnapshotPiece = std::shared_ptr<const Bytes>;

struct FormSnapshot {
    SnapshotPiece Header;
    std::vector<std::vector<SnapshotPiece>> Pages; // page 1 first; each object's record in list order

    // Writes the content of `form` without the queries a save runs; pieces equal to one of
    // `previous` are taken from it instead of being kept twice.
    static FormSnapshot Take(const ZeugnisFormular& form, const FormSnapshot* previous = nullptr);

    // The bytes of the form file this snapshot stands for.
    Bytes Join() const;
    // Replaces the content of `form` by this one, without the load sequence: no queries, no
    // macro run. The compiled macro is kept only when its source is the same.
    void RestoreInto(ZeugnisFormular& form) const;
    // The piece of one object's record, as Take makes it.
    static SnapshotPiece Record(const ObjectRec& object);
    // Every piece, header first.
    std::vector<const SnapshotPiece*> Pieces() const;
};

// Same bytes in the same places.
bool operator==(const FormSnapshot& left, const FormSnapshot& right);
bool SamePiece(const SnapshotPiece& left, const SnapshotPiece& right);

} // namespace brimvale
