#include "gtk/AutoMnemonics.h"

#include <optional>

namespace brimvale {

namespace {

// Letters as the keyboard gives them: ASCII and the German ones, compared in lower case.
std::optional<char16_t> KeyLetter(char16_t c) {
    if (c >= u'a' && c <= u'z') return c;
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
    switch (c) {
    case u'ä':
    case u'ö':
    case u'ü':
        return c;
    case u'Ä':
        return u'ä';
    case u'Ö':
        return u'ö';
    case u'Ü':
        return u'ü';
    default:
        return std::nullopt;
    }
}

// The position of the letter after a caption's own '&' ("&&" is a plain ampersand), if any.
std::optional<size_t> OwnMnemonic(const std::u16string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::u16string> WithMnemonics(const std::vector<std::u16string>& captions,
                                          std::u16string reserved) {
    for (const std::u16string& caption : captions)
        if (auto at = OwnMnemonic(caption))
            if (auto letter = KeyLetter(caption[*at])) reserved += *letter;
    std::vector<std::u16string> result;
    result.reserve(captions.size());
    for (const std::u16string& caption : captions) {
        result.push_back(caption);
        if (caption.empty() || OwnMnemonic(caption)) continue;
        for (size_t i = 0; i < caption.size(); ++i) {
            // A plain ampersand is written "&&" and is no letter.
            if (caption[i] == u'&') {
                ++i;
                continue;
            }
            auto letter = KeyLetter(caption[i]);
            if (!letter || reserved.find(*letter) != std::u16string::npos) continue;
            reserved += *letter;
            result.back().insert(i, 1, u'&');
            break;
        }
    }
    return result;
}

} // namespace brimvale
