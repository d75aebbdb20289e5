// Pictures for the host printer, decoded with gdk-pixbuf (PNG, JPEG, BMP, GIF, ...): their
// pixel size, their PNG form, and a cairo surface to paint them.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

typedef struct _GdkPixbuf GdkPixbuf;

namespace brimvale {

class PictureCodec {
  public:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

    // Each throws HostException with the decoder's message when the bytes are not a picture.
    static std::string ToPng(const std::string& bytes);
    static std::pair<int, int> Size(const std::string& bytes);
    static Surface ToSurface(const std::string& bytes);

  private:
    struct PixbufDeleter {
        void operator()(GdkPixbuf* pixbuf) const;
    };
    using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufDeleter>;
    static Pixbuf Decode(const std::string& bytes);
};

} // namespace brimvale
