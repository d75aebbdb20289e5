#include "designer/SnapshotDifference.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace brimvale {

namespace {

using Pairs = std::vector<std::pair<size_t, size_t>>;

// Beyond this many cells (a page of some thousand objects, all of them reordered) the common
// records are matched greedily instead: the result only chooses what is selected.
constexpr size_t MaxTableCells = size_t{4} * 1024 * 1024;

// Positions (in a, in b) of a longest run of elements both sequences have in the same order.
// Edits touch few records, so the equal beginning and end are taken off first.
template <class T, class Same>
Pairs CommonSubsequence(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    Pairs pairs;
    size_t begin = 0;
    while (begin < a.size() && begin < b.size() && same(a[begin], b[begin])) {
        pairs.emplace_back(begin, begin);
        ++begin;
    }
    size_t endA = a.size(), endB = b.size();
    Pairs tail;
    while (endA > begin && endB > begin && same(a[endA - 1], b[endB - 1]))
        tail.emplace_back(--endA, --endB);

    const size_t n = endA - begin, m = endB - begin;
    if (n > 0 && m > 0 && n * m <= MaxTableCells) {
        // lengths[i][j]: the longest common run of a[begin + i ..] and b[begin + j ..].
        std::vector<uint32_t> lengths((n + 1) * (m + 1), 0);
        auto length = [&](size_t i, size_t j) -> uint32_t& { return lengths[i * (m + 1) + j]; };
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                length(i, j) = same(a[begin + i], b[begin + j])
                                   ? length(i + 1, j + 1) + 1
                                   : std::max(length(i + 1, j), length(i, j + 1));
        for (size_t i = 0, j = 0; i < n && j < m;) {
            if (same(a[begin + i], b[begin + j])) {
                pairs.emplace_back(begin + i++, begin + j++);
            } else if (length(i + 1, j) >= length(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    } else if (n > 0 && m > 0) {
        size_t next = begin;
        for (size_t j = begin; j < endB; ++j)
            for (size_t i = next; i < endA; ++i)
                if (same(a[i], b[j])) {
                    pairs.emplace_back(i, j);
                    next = i + 1;
                    break;
                }
    }
    pairs.insert(pairs.end(), tail.rbegin(), tail.rend());
    return pairs;
}

bool SamePage(const std::vector<SnapshotPiece>& left, const std::vector<SnapshotPiece>& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), SamePiece);
}

// The objects of `to` that are not part of the longest run it shares with `from`.
std::vector<size_t> ChangedObjects(const std::vector<SnapshotPiece>& from,
                                   const std::vector<SnapshotPiece>& to) {
    std::vector<bool> kept(to.size(), false);
    for (const auto& [inFrom, inTo] : CommonSubsequence(from, to, SamePiece))
        kept[inTo] = true;
    std::vector<size_t> changed;
    for (size_t i = 0; i < to.size(); ++i)
        if (!kept[i]) changed.push_back(i);
    return changed;
}

} // namespace

EditedPlace FindEditedPlace(const FormSnapshot& from, const FormSnapshot& to) {
    // Pages are matched like objects, so that a page inserted or deleted in between is told from
    // every later page having changed.
    Pairs pages = CommonSubsequence(from.Pages, to.Pages, SamePage);
    pages.emplace_back(from.Pages.size(), to.Pages.size()); // the end closes the last gap
    size_t fromPage = 0, toPage = 0;
    for (const auto& [nextFrom, nextTo] : pages) {
        if (nextFrom > fromPage || nextTo > toPage) {
            EditedPlace place;
            if (nextTo > toPage) {
                // The first page of the gap is compared with the page it stood for, if any.
                static const std::vector<SnapshotPiece> none;
                place.Objects =
                    ChangedObjects(nextFrom > fromPage ? from.Pages[fromPage] : none, to.Pages[toPage]);
                place.Page = static_cast<int>(toPage) + 1;
            } else {
                place.Page = static_cast<int>(std::min(toPage + 1, to.Pages.size()));
            }
            return place;
        }
        fromPage = nextFrom + 1;
        toPage = nextTo + 1;
    }
    return {};
}

} // namespace brimvale
