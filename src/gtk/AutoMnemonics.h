// Mnemonics for the captions of a dialog that name none, so that every field can be reached with
// Alt and a letter, without taking a letter that another caption or a button already uses.
#pragma once

#include <string>
#include <vector>

namespace brimvale {

// `captions` with '&' before one letter of each caption that has no mnemonic yet: its first
// letter still free, else the next free one; a caption without a free letter, an empty one and
// one with its own '&' mnemonic stay as they are. Letters of `reserved` (lower case) and of the
// captions' own mnemonics are never given out; case does not matter.
std::vector<std::u16string> WithMnemonics(const std::vector<std::u16string>& captions,
                                          std::u16string reserved);

} // namespace brimvale
