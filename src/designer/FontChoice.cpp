/*
 * Builds a font's button caption and merges a font chooser's answer into a form's font, one
 * property at a time.
 */
#include "designer/FontChoice.h"

#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <cmath>

namespace brimvale {

std::u16string FontCaption(const FontInfo& font) {
    std::u16string caption = font.Name;
    const auto word = [&caption](std::u16string_view text) {
        if (!caption.empty()) caption += u' ';
        caption += text;
    };
    if (font.Style & StyleBold) word(u"fett");
    if (font.Style & StyleItalic) word(u"kursiv");
    // A size of 18 prints as 18, one of 10.5 with one decimal.
    const bool whole = std::round(font.Size) == font.Size;
    word(Utf8ToUtf16(FormatDecimal(font.Size, whole ? 0 : 1)));
    return caption;
}

void TakeChosenFont(const FontInfo& offered, const FontInfo& chosen, FontInfo& font) {
    if (chosen.Name != offered.Name) font.Name = chosen.Name;
    if (chosen.Size != offered.Size) font.Size = chosen.Size;
    // Bold and italic are compared bit by bit, so changing one leaves the other as the form had
    // it.
    for (const int32_t bit : {int32_t{StyleBold}, int32_t{StyleItalic}})
        if ((chosen.Style & bit) != (offered.Style & bit))
            font.Style = (font.Style & ~bit) | (chosen.Style & bit);
}

} // namespace brimvale
