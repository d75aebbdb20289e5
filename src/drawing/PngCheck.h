// A look at the structure of PNG bytes without decoding their image, so that a form with a large
// picture loads without paying for its pixels and still refuses pictures that are cut or damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace brimvale {

class PngCheck {
  public:
    struct Size {
        int32_t Width;
        int32_t Height;
    };

    // The image size when the bytes are one whole, undamaged PNG file: the signature; chunks that
    // fit in the bytes, each with its CRC; IHDR first with valid fields and sides the decoder takes; a
    // palette where the colour type needs one; consecutive IDAT chunks starting with a zlib header; IEND last
    // with nothing after it; no other critical chunk. Nothing otherwise, also for files a decoder might still
    // take: those are for the decoder to judge.
    static std::optional<Size> Check(std::span<const uint8_t> bytes);
};

} // namespace brimvale
