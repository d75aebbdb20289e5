// One picture as it was loaded (PNG, JPEG or WMF/EMF bytes, or the name of a picture only the
// host knows); the decoded images, pixel size and digest are derived from those bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _cairo_surface cairo_surface_t;
typedef struct McObject McObject;

namespace brimvale {

class ByteStream;

enum PictureKind : int32_t { KindPng = 0, KindJpeg = 1, KindEmf = 2, KindNone = 3 };

class BildDaten {
  public:
    // Pictures come from form files and placeholder values, so their size is bounded: larger
    // byte sources are refused, larger images are kept as bytes without being decoded.
    static constexpr size_t MaxPictureBytes = 64 * 1024 * 1024;
    static constexpr int64_t MaxDecodedPixels = 64 * 1024 * 1024;

    // Raises the error of picture data larger than MaxPictureBytes.
    [[noreturn]] static void ThrowTooLarge();

    BildDaten();
    ~BildDaten();
    BildDaten(const BildDaten&) = delete;
    BildDaten& operator=(const BildDaten&) = delete;

    void Clear();
    // Chooses the loader by the name's extension (any letter case). A missing file or an empty
    // name leaves the picture empty; "$name" is a host picture when the host level is at least 1.
    // Throws, leaving the picture empty, when an existing file cannot be read or decoded.
    void LoadFromFile(const std::string& name);

    // The bytes are kept exactly as given. Bytes that do not decode raise the decoder's error and
    // leave the picture empty; an image larger than MaxDecodedPixels is kept undecoded, with size
    // 0. WMF/EMF bytes are never decoded here. A PNG whose structure is whole (PngCheck) is
    // decoded only when its image is first asked for; its size comes from its header.
    void LoadPng(std::vector<uint8_t> bytes);
    void LoadJpeg(std::vector<uint8_t> bytes);
    void LoadEmf(std::vector<uint8_t> bytes);
    // The same from a stream: a memory stream is copied from its start, whatever its read
    // position, other streams from where they are. Throw, leaving the picture empty, when the
    // stream holds more than MaxPictureBytes.
    void LoadPng(ByteStream& stream);
    void LoadJpeg(ByteStream& stream);
    void LoadEmf(ByteStream& stream);
    // Decodes a BMP and keeps it as a PNG picture; throws when the bytes do not decode.
    void LoadBitmap(ByteStream& stream);

    // Deep copy of the bytes, the name and the decoded images; size cache and digest are rebuilt
    // on demand.
    void Assign(const BildDaten& other);

    bool IsEmpty() const;
    PictureKind Kind() const;
    // The first present of the JPEG, EMF and PNG bytes; nothing for a named or empty picture.
    void SaveToStream(ByteStream& stream) const;
    // The bytes SaveToStream writes, without copying them; null when it writes nothing.
    const std::vector<uint8_t>* SavedBytes() const;
    // Throws when the file cannot be created or written.
    void SaveToFile(const std::string& name) const;

    // Pixel size: -1 while unknown (EMF only, empty picture), 0 for a picture too large to decode.
    // A host picture asks the host (NamedWidth, NamedHeight), which may raise its error.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // The decoded PNG image, made on first use for a JPEG (by the host's ConvertToPNG) or a host
    // picture (NamedToPNG), whose PNG bytes are then kept beside the original. Null for an EMF,
    // an empty picture, one too large to decode and a host answer that does not decode. Host
    // errors are raised as they are, and so is the decoder's error for PNG bytes that were loaded
    // without being decoded and turn out not to decode (once; the picture then has no image).
    GdkPixbuf* GetPng() const;
    // A cairo image surface of the PNG form, made on first use and owned by the picture; null when
    // there is no PNG form or it does not decode.
    cairo_surface_t* GetSurface() const;
    // Lowercase hexadecimal MD5 of the primary bytes (EMF, else JPEG, else PNG); empty without bytes.
    const std::string& HashKey() const;
    // The primary bytes as a new host byte array; null when the picture has no bytes.
    McObject* HostBytes() const;

    const std::vector<uint8_t>* PngBytes() const { return PngStream ? &*PngStream : nullptr; }
    const std::vector<uint8_t>* JpegBytes() const { return JpegStream ? &*JpegStream : nullptr; }
    const std::vector<uint8_t>* EmfBytes() const { return EmfStream ? &*EmfStream : nullptr; }
    // Decoded images; they are shared between copies and must not be modified.
    GdkPixbuf* PngImage() const { return PngImagePtr.get(); }
    GdkPixbuf* JpegImage() const { return JpegImagePtr.get(); }
    const std::string& NamedPicture() const { return NamedPictureName; }

  private:
    struct PixbufUnref {
        void operator()(GdkPixbuf* pixbuf) const;
    };
    using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufUnref>;
    struct SurfaceDestroy {
        void operator()(cairo_surface_t* surface) const;
    };
    using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

    // The image of bytes that are kept as loaded; throws when they do not decode.
    static PixbufPtr DecodeKept(const std::vector<uint8_t>& bytes, const char* type);
    // Decodes a picture that is converted to PNG; throws when it does not decode.
    void LoadConverted(std::vector<uint8_t> bytes, const char* type);
    const std::vector<uint8_t>* PrimaryBytes() const;

    // The PNG form, its image and the JPEG bytes can be derived on demand (GetPng, GetSurface)
    // from what was loaded, also for a picture that is only read.
    mutable std::optional<std::vector<uint8_t>> PngStream;
    std::optional<std::vector<uint8_t>> EmfStream;
    mutable std::optional<std::vector<uint8_t>> JpegStream;
    mutable PixbufPtr PngImagePtr;
    PixbufPtr JpegImagePtr;
    mutable SurfacePtr Surface;
    std::string NamedPictureName;
    mutable std::string HashKeyCache;
    // Set while PngStream passed PngCheck and waits to be decoded; PngWidth and PngHeight are
    // then its header's size.
    mutable bool PngDecodePending = false;
    int32_t PngWidth = 0;
    int32_t PngHeight = 0;
    mutable int32_t Width = -1;
    mutable int32_t Height = -1;
};

} // namespace brimvale
