#include "designer/FormSnapshot.h"

#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace brimvale {

namespace {

std::string_view View(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Finds the pieces of an earlier snapshot to share: most records are where they were, so the
// piece in the same place is compared first; the others (objects moved in the stacking order or
// to another page) are looked up by their bytes, in an index made only when one is needed.
class PieceSource {
  public:
    explicit PieceSource(const FormSnapshot* previous) : previous(previous) {}

    // The piece of `bytes`; `place` is a record's page and position (from 0), none the header.
    SnapshotPiece Piece(std::string_view bytes, std::optional<std::pair<size_t, size_t>> place) {
        if (!previous) return Made(bytes);
        const SnapshotPiece* samePlace = &previous->Header;
        if (place) {
            const auto& pages = previous->Pages;
            const auto [page, record] = *place;
            samePlace = page < pages.size() && record < pages[page].size() ? &pages[page][record] : nullptr;
        }
        if (samePlace && *samePlace && View(**samePlace) == bytes) return *samePlace;
        if (!index) {
            index.emplace();
            for (const SnapshotPiece* piece : previous->Pieces())
                if (*piece) index->emplace(View(**piece), *piece);
        }
        if (auto found = index->find(bytes); found != index->end()) return found->second;
        return Made(bytes);
    }

  private:
    static SnapshotPiece Made(std::string_view bytes) {
        return std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    }

    const FormSnapshot* previous;
    std::optional<std::unordered_map<std::string_view, SnapshotPiece>> index;
};

} // namespace

FormSnapshot FormSnapshot::Take(const ZeugnisFormular& form, const FormSnapshot* previous) {
    PieceSource source(previous);
    MemoryStream stream;
    // Every piece is flushed as it ends so that its bytes can be told from the next one's.
    TTextWriter writer(stream);
    std::vector<size_t> ends;
    form.WriteHeader(writer);
    writer.Flush();
    ends.push_back(stream.Data().size());
    std::vector<size_t> recordsPerPage;
    for (int p = 1; p <= form.PageCount; ++p) {
        size_t records = 0;
        if (const ObjektListe* page = form.PageIfAny(p))
            for (const auto& object : *page) {
                WriteObjectRecord(writer, *object);
                writer.Flush();
                ends.push_back(stream.Data().size());
                ++records;
            }
        recordsPerPage.push_back(records);
    }

    const std::string_view written = View(stream.Data());
    auto piece = [&](size_t k) {
        return written.substr(k == 0 ? 0 : ends[k - 1], ends[k] - (k == 0 ? 0 : ends[k - 1]));
    };
    FormSnapshot snapshot;
    snapshot.Header = source.Piece(piece(0), std::nullopt);
    size_t k = 1;
    for (size_t page = 0; page < recordsPerPage.size(); ++page) {
        std::vector<SnapshotPiece>& records = snapshot.Pages.emplace_back();
        for (size_t i = 0; i < recordsPerPage[page]; ++i, ++k)
            records.push_back(source.Piece(piece(k), std::pair{page, i}));
    }
    return snapshot;
}

SnapshotPiece FormSnapshot::Record(const ObjectRec& object) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        WriteObjectRecord(writer, object);
    }
    return std::make_shared<const Bytes>(stream.TakeData());
}

Bytes FormSnapshot::Join() const {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        if (Header) writer.WriteRaw(reinterpret_cast<const char*>(Header->data()), Header->size());
        for (size_t p = 0; p < Pages.size(); ++p) {
            for (const SnapshotPiece& record : Pages[p])
                writer.WriteRaw(reinterpret_cast<const char*>(record->data()), record->size());
            if (p + 1 < Pages.size()) writer.WriteLine(PageMarker);
        }
    }
    return stream.TakeData();
}

void FormSnapshot::RestoreInto(ZeugnisFormular& form) const {
    // Reading the records sets the version the object readers decode by; it belongs to the file
    // last loaded, not to this restore.
    ObjectModule& objects = Objects();
    const int32_t fileVersion = objects.FileVersion;
    const std::u16string source = form.MacroSource;
    std::unique_ptr<FormProgram> program = std::move(form.Program);
    const Bytes bytes = Join();
    TTextReader reader(bytes);
    form.ReadContent(reader);
    objects.FileVersion = fileVersion;
    if (form.MacroSource == source) form.Program = std::move(program);
}

std::vector<const SnapshotPiece*> FormSnapshot::Pieces() const {
    std::vector<const SnapshotPiece*> pieces{&Header};
    for (const auto& page : Pages)
        for (const SnapshotPiece& record : page)
            pieces.push_back(&record);
    return pieces;
}

bool SamePiece(const SnapshotPiece& left, const SnapshotPiece& right) {
    if (left == right) return true;
    if (!left || !right) return false;
    return *left == *right;
}

bool operator==(const FormSnapshot& left, const FormSnapshot& right) {
    if (!SamePiece(left.Header, right.Header) || left.Pages.size() != right.Pages.size()) return false;
    for (size_t p = 0; p < left.Pages.size(); ++p) {
        const auto& a = left.Pages[p];
        const auto& b = right.Pages[p];
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SamePiece(a[i], b[i])) return false;
    }
    return true;
}

} // namespace brimvale
