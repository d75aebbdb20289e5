/*
 * Builds a literal as alternating runs: consecutive byte appends share one run and consecutive
 * unit appends share another, so each conversion treats whole runs and leaves the other kind as
 * written.
 */
#include "ScriptText.h"

#include "TextCodec.h"

namespace brimvale {

void ScriptText::AppendBytes(std::string_view bytes) {
    // A new run starts only when the kind changes; "a", then unit U+0041, then "b" make three
    // pieces.
    if (Pieces.empty() || Pieces.back().IsUnits) Pieces.push_back(Piece{false, {}, {}});
    Pieces.back().Bytes += bytes;
}

void ScriptText::AppendUnit(char16_t unit) {
    if (Pieces.empty() || !Pieces.back().IsUnits) Pieces.push_back(Piece{true, {}, {}});
    Pieces.back().Units += unit;
}

std::u16string ScriptText::ToUtf16() const {
    std::u16string result;
    for (const Piece& piece : Pieces)
        result += piece.IsUnits ? piece.Units : TextCodec::Utf8ToUtf16(piece.Bytes);
    return result;
}

std::string ScriptText::ToBytes() const {
    std::string result;
    for (const Piece& piece : Pieces)
        result += piece.IsUnits ? TextCodec::Utf16ToUtf8(piece.Units) : piece.Bytes;
    return result;
}

} // namespace brimvale
