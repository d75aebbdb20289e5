/*
 * Decodes picture bytes with a gdk-pixbuf loader into a pixbuf that the caller owns. Each public
 * call decodes the bytes again. ToPng encodes the pixbuf as PNG, Size reads its pixel dimensions,
 * and ToSurface copies its pixels into a cairo image surface.
 */
#include "PictureCodec.h"

#include "HostException.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace brimvale {

void PictureCodec::PixbufDeleter::operator()(GdkPixbuf* pixbuf) const {
    g_object_unref(pixbuf);
}

PictureCodec::Pixbuf PictureCodec::Decode(const std::string& bytes) {
    // Empty bytes are rejected before a loader is made.
    if (bytes.empty()) throw HostException("the picture has no data");
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    // Close runs only when the write succeeded, because the && stops at the first failure; close
    // is what completes the decoding.
    bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(),
                                      &error) &&
              gdk_pixbuf_loader_close(loader, &error);
    if (!ok) {
        // A loader that failed while writing still wants to be closed.
        gdk_pixbuf_loader_close(loader, nullptr);
        std::string message = error ? error->message : "unknown picture format";
        if (error) g_error_free(error);
        g_object_unref(loader);
        throw HostException("cannot decode picture: " + message);
    }
    // The loader owns this pixbuf, so it takes its own reference before the loader is released.
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (!pixbuf) {
        g_object_unref(loader);
        throw HostException("cannot decode picture: no image in the data");
    }
    g_object_ref(pixbuf);
    g_object_unref(loader);
    return Pixbuf(pixbuf);
}

std::string PictureCodec::ToPng(const std::string& bytes) {
    Pixbuf pixbuf = Decode(bytes);
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "png", &error, nullptr)) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw HostException("cannot convert picture to PNG: " + message);
    }
    // The buffer is allocated by GLib, so it is copied into the string and then freed with g_free.
    std::string png(buffer, size);
    g_free(buffer);
    return png;
}

std::pair<int, int> PictureCodec::Size(const std::string& bytes) {
    Pixbuf pixbuf = Decode(bytes);
    return {gdk_pixbuf_get_width(pixbuf.get()), gdk_pixbuf_get_height(pixbuf.get())};
}

PictureCodec::Surface PictureCodec::ToSurface(const std::string& bytes) {
    Pixbuf pixbuf = Decode(bytes);
    int width = gdk_pixbuf_get_width(pixbuf.get());
    int height = gdk_pixbuf_get_height(pixbuf.get());
    int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf.get());
    int sourceStride = gdk_pixbuf_get_rowstride(pixbuf.get());
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf.get());

    Surface surface(
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    // A surface that cannot be made, for example for a very large picture, comes back in an error
    // state rather than as null.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw HostException("cannot hold a picture of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels");
    // Flushing before writing to the pixel data directly is what cairo asks for.
    cairo_surface_flush(surface.get());
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    int targetStride = cairo_image_surface_get_stride(surface.get());
    // gdk-pixbuf rows are R, G, B[, A] bytes, not premultiplied; cairo wants native-endian
    // 32-bit pixels with premultiplied alpha.
    for (int y = 0; y < height; ++y) {
        const guchar* in = source + static_cast<ptrdiff_t>(y) * sourceStride;
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        // The source pointer moves on by 3 or 4 bytes per pixel, depending on whether the picture
        // has alpha.
        for (int x = 0; x < width; ++x, in += channels) {
            uint32_t a = alpha ? in[3] : 255;
            // Premultiplying with rounding: red 200 with alpha 128 gives (200 * 128 + 127) / 255 =
            // 100.
            uint32_t r = (in[0] * a + 127) / 255;
            uint32_t g = (in[1] * a + 127) / 255;
            uint32_t b = (in[2] * a + 127) / 255;
            // Building the pixel as a 32-bit integer gives the native byte order cairo expects,
            // with alpha in the top byte.
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo the pixels were changed outside of it.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace brimvale
