// Pictures inside form files: bytes as Base64 text in lines of a fixed length, ended by an empty
// line. Each line is decoded by itself, so a damaged line loses only its own bytes.
#pragma once

#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brimvale {

class Base64Block {
  public:
    // The lines up to the empty line that ends the block (or the end of the data), each line
    // decoded up to its first character outside the alphabet ("=" included); a single letter left
    // over carries no whole byte. Nothing when the bytes would exceed maxBytes; the block's lines
    // are consumed in every case. The bytes are decoded into one buffer sized once.
    static std::optional<std::vector<uint8_t>> Read(TTextReader& reader, size_t maxBytes);
    // The bytes as Base64 in lines of lineLength characters (a multiple of 4), then the empty
    // line; encoded piecewise straight into the writer.
    static void Write(TTextWriter& writer, std::span<const uint8_t> bytes, size_t lineLength);
};

} // namespace brimvale
