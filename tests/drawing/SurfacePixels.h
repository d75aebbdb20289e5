// Reading the pixels of a cairo image surface in tests.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace brimvale::testing {

// The pixel as 0xRRGGBB.
inline uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t word;
    std::memcpy(&word, row + 4 * x, sizeof word);
    return word & 0xFFFFFF;
}

} // namespace brimvale::testing
