// The name lists of the dialogs (data fields, placeholders): each name once, sorted as the user
// reads names, where the case of A to Z does not count.
#pragma once

#include "text/TextRules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace brimvale {

inline void AddNameOnce(std::vector<std::u16string>& names, const std::u16string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

inline void SortNames(std::vector<std::u16string>& names) {
    std::stable_sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        const std::u16string upperA = UpperAscii(a), upperB = UpperAscii(b);
        return upperA != upperB ? upperA < upperB : a < b;
    });
}

} // namespace brimvale
