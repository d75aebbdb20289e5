// A string literal of a host script. It keeps raw bytes (text and \xHH) apart from \uHHHH units
// so that a managed string can carry a lone surrogate and a byte array bytes that are not UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class ScriptText {
  public:
    ScriptText() = default;
    explicit ScriptText(std::string_view bytes) { AppendBytes(bytes); }

    void AppendBytes(std::string_view bytes);
    void AppendUnit(char16_t unit);

    // The text as a managed string sees it: byte runs decoded as UTF-8, units as they are.
    std::u16string ToUtf16() const;
    // The text as bytes: byte runs as they are, units encoded as UTF-8.
    std::string ToBytes() const;

  private:
    struct Piece {
        bool IsUnits = false;
        std::string Bytes;
        std::u16string Units;
    };
    std::vector<Piece> Pieces;
};

} // namespace brimvale
