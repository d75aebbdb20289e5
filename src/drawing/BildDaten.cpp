#include "drawing/BildDaten.h"

#include "drawing/MPAusgabe.h"
#include "drawing/PngCheck.h"
#include "host/Errors.h"
#include "host/HostBridge.h"
#include "host/HostState.h"
#include "text/FileStream.h"
#include "text/MemoryStream.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <system_error>

namespace brimvale {

namespace {

std::vector<uint8_t> ReadAllBytes(ByteStream& stream) {
    if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
        if (memory->Data().size() > BildDaten::MaxPictureBytes) BildDaten::ThrowTooLarge();
        return memory->Data();
    }
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 64 * 1024> chunk;
    for (;;) {
        const size_t got = stream.Read(chunk.data(), chunk.size());
        if (got == 0) break;
        if (bytes.size() + got > BildDaten::MaxPictureBytes) BildDaten::ThrowTooLarge();
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + got);
    }
    return bytes;
}

struct SizeCheck {
    bool Refused = false;
};

void OnSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    if (width > 0 && height > 0 && static_cast<int64_t>(width) * height <= BildDaten::MaxDecodedPixels)
        return;
    static_cast<SizeCheck*>(data)->Refused = true;
    // A size of zero makes the loaders stop before they allocate the image.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

std::string TakeMessage(GError*& error, const char* fallback) {
    std::string message = error && error->message ? error->message : fallback;
    g_clear_error(&error);
    return message;
}

// Why Decode gave no image.
enum class DecodeFailure { None, TooLarge, Undecodable };

// The decoded image, or null with the reason in `failure` and `message`. A type of null lets the
// loader recognise the format from the content.
GdkPixbuf* Decode(const std::vector<uint8_t>& bytes, const char* type, DecodeFailure& failure,
                  std::string& message) {
    failure = DecodeFailure::Undecodable;
    GError* error = nullptr;
    GdkPixbufLoader* loader = type ? gdk_pixbuf_loader_new_with_type(type, &error) : gdk_pixbuf_loader_new();
    if (!loader) {
        message = TakeMessage(error, "Unsupported picture format");
        return nullptr;
    }
    SizeCheck check;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &check);
    bool ok = true;
    // A failed write closes the loader itself; closing it again would be a programming error.
    if (!bytes.empty()) ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
    if (ok) ok = gdk_pixbuf_loader_close(loader, &error);
    GdkPixbuf* pixbuf = nullptr;
    // A partly decoded image is no image: whatever failed, nothing is kept.
    if (ok && !check.Refused) {
        pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        if (pixbuf) g_object_ref(pixbuf);
    }
    if (pixbuf) {
        failure = DecodeFailure::None;
    } else if (check.Refused) {
        failure = DecodeFailure::TooLarge;
        message = "Picture too large: more than " + std::to_string(BildDaten::MaxDecodedPixels) + " pixels";
    } else {
        message = TakeMessage(error, "Picture data cannot be decoded");
    }
    g_clear_error(&error);
    g_object_unref(loader);
    return pixbuf;
}

std::vector<uint8_t> EncodePng(GdkPixbuf* pixbuf) {
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    if (!gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "png", &error, nullptr))
        throw BrimvaleError(TakeMessage(error, "Picture cannot be stored as PNG"));
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
}

std::string LowerExtension(const std::string& name) {
    const size_t nameStart = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return {};
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Cairo's PNG reader takes exactly the bytes it asks for, or fails the read.
struct PngReader {
    const std::vector<uint8_t>& Bytes;
    size_t Position = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    if (reader->Bytes.size() - reader->Position < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->Bytes.data() + reader->Position, length, data);
    reader->Position += length;
    return CAIRO_STATUS_SUCCESS;
}

bool IsRegularFile(const std::string& name) {
    struct stat info {};
    // Only plain files: a pipe or device would block or never end.
    return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void BildDaten::PixbufUnref::operator()(GdkPixbuf* pixbuf) const {
    g_object_unref(pixbuf);
}

void BildDaten::SurfaceDestroy::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

void BildDaten::ThrowTooLarge() {
    throw BrimvaleError("Picture data larger than " + std::to_string(MaxPictureBytes) + " bytes");
}

BildDaten::BildDaten() = default;

BildDaten::~BildDaten() = default;

void BildDaten::Clear() {
    PngStream.reset();
    EmfStream.reset();
    JpegStream.reset();
    PngImagePtr.reset();
    JpegImagePtr.reset();
    Surface.reset();
    NamedPictureName.clear();
    HashKeyCache.clear();
    PngDecodePending = false;
    PngWidth = 0;
    PngHeight = 0;
    Width = -1;
    Height = -1;
}

void BildDaten::LoadFromFile(const std::string& name) {
    Clear();
    if (name.empty()) return;
    if (name[0] == '$' && ModuleState<HostState>::Installed() && Host().HostLevel >= 1) {
        NamedPictureName = name;
        return;
    }
    if (!IsRegularFile(name)) return;
    FileStream file(name, FileMode::Read);
    const std::string extension = LowerExtension(name);
    if (extension == "png")
        LoadPng(file);
    else if (extension == "wmf" || extension == "emf")
        LoadEmf(file);
    else if (extension == "jpg" || extension == "jpeg")
        LoadJpeg(file);
    else if (extension == "bmp")
        LoadBitmap(file);
    else
        LoadConverted(ReadAllBytes(file), nullptr);
}

void BildDaten::LoadPng(std::vector<uint8_t> bytes) {
    Clear();
    // Decoding a large picture costs far more than reading it, and a form may never draw it. Bytes
    // that are not plainly whole go to the decoder at once, so its error is raised here.
    if (const std::optional<PngCheck::Size> size = PngCheck::Check(bytes)) {
        // An image too large to decode is kept undecoded with size 0, as the decoder would leave it.
        if (static_cast<int64_t>(size->Width) * size->Height <= MaxDecodedPixels) {
            PngDecodePending = true;
            PngWidth = size->Width;
            PngHeight = size->Height;
        }
    } else {
        PngImagePtr = DecodeKept(bytes, "png");
    }
    PngStream = std::move(bytes);
}

void BildDaten::LoadJpeg(std::vector<uint8_t> bytes) {
    Clear();
    JpegImagePtr = DecodeKept(bytes, "jpeg");
    JpegStream = std::move(bytes);
}

BildDaten::PixbufPtr BildDaten::DecodeKept(const std::vector<uint8_t>& bytes, const char* type) {
    DecodeFailure failure;
    std::string message;
    PixbufPtr image(Decode(bytes, type, failure, message));
    // Bytes that are no picture would be carried along unseen and saved back into the form; an
    // image too large to decode here is still a picture the host can print, so it stays.
    if (failure == DecodeFailure::Undecodable) throw BrimvaleError(message);
    return image;
}

void BildDaten::LoadEmf(std::vector<uint8_t> bytes) {
    Clear();
    EmfStream = std::move(bytes);
}

// The picture is emptied before the source is read, so a source that fails leaves no old picture.
void BildDaten::LoadPng(ByteStream& stream) {
    Clear();
    LoadPng(ReadAllBytes(stream));
}

void BildDaten::LoadJpeg(ByteStream& stream) {
    Clear();
    LoadJpeg(ReadAllBytes(stream));
}

void BildDaten::LoadEmf(ByteStream& stream) {
    Clear();
    LoadEmf(ReadAllBytes(stream));
}

void BildDaten::LoadBitmap(ByteStream& stream) {
    Clear();
    LoadConverted(ReadAllBytes(stream), "bmp");
}

void BildDaten::LoadConverted(std::vector<uint8_t> bytes, const char* type) {
    Clear();
    DecodeFailure failure;
    std::string message;
    PixbufPtr image(Decode(bytes, type, failure, message));
    if (!image) throw BrimvaleError(message);
    PngStream = EncodePng(image.get());
    PngImagePtr = std::move(image);
}

void BildDaten::Assign(const BildDaten& other) {
    if (&other == this) return;
    Clear();
    NamedPictureName = other.NamedPictureName;
    PngStream = other.PngStream;
    PngDecodePending = other.PngDecodePending;
    PngWidth = other.PngWidth;
    PngHeight = other.PngHeight;
    EmfStream = other.EmfStream;
    JpegStream = other.JpegStream;
    if (other.PngImagePtr) PngImagePtr.reset(GDK_PIXBUF(g_object_ref(other.PngImagePtr.get())));
    if (other.JpegImagePtr) JpegImagePtr.reset(GDK_PIXBUF(g_object_ref(other.JpegImagePtr.get())));
}

bool BildDaten::IsEmpty() const {
    return !PngStream && !JpegStream && !EmfStream && NamedPictureName.empty();
}

PictureKind BildDaten::Kind() const {
    if (EmfStream) return KindEmf;
    if (JpegStream) return KindJpeg;
    if (PngStream) return KindPng;
    return KindNone;
}

void BildDaten::SaveToStream(ByteStream& stream) const {
    if (const std::vector<uint8_t>* bytes = SavedBytes()) stream.Write(bytes->data(), bytes->size());
}

const std::vector<uint8_t>* BildDaten::SavedBytes() const {
    const std::vector<uint8_t>* bytes = JpegStream ? &*JpegStream : EmfStream ? &*EmfStream : PngBytes();
    return bytes && !bytes->empty() ? bytes : nullptr;
}

void BildDaten::SaveToFile(const std::string& name) const {
    FileStream file(name, FileMode::Write);
    SaveToStream(file);
    file.Close();
    if (file.Failed())
        throw BrimvaleError("Cannot write file \"" + name +
                            "\": " + std::system_category().message(file.ErrorNumber()));
}

int32_t BildDaten::GetWidth() const {
    if (Width < 0) {
        int32_t width = -1;
        if (JpegStream || PngStream) width = 0;
        if (PngDecodePending) width = PngWidth;
        if (JpegImagePtr) width = gdk_pixbuf_get_width(JpegImagePtr.get());
        if (PngImagePtr) width = gdk_pixbuf_get_width(PngImagePtr.get());
        if (!NamedPictureName.empty()) width = MPAusgabe::NamedWidth(NamedPictureName);
        Width = width;
    }
    return Width;
}

int32_t BildDaten::GetHeight() const {
    if (Height < 0) {
        int32_t height = -1;
        if (JpegStream || PngStream) height = 0;
        if (PngDecodePending) height = PngHeight;
        if (JpegImagePtr) height = gdk_pixbuf_get_height(JpegImagePtr.get());
        if (PngImagePtr) height = gdk_pixbuf_get_height(PngImagePtr.get());
        if (!NamedPictureName.empty()) height = MPAusgabe::NamedHeight(NamedPictureName);
        Height = height;
    }
    return Height;
}

GdkPixbuf* BildDaten::GetPng() const {
    if (PngDecodePending) {
        // Whatever the decoder says, it is said once: a picture that does not decode stays
        // without an image, with its bytes as they were loaded.
        PngDecodePending = false;
        PngImagePtr = DecodeKept(*PngStream, "png");
        Surface.reset();
    }
    if (PngImagePtr || IsEmpty()) return PngImagePtr.get();
    // A JPEG image exists only beside its bytes (the loaders and Assign keep them together), so
    // the bytes go to the host as they were loaded. The fields are set only after the host
    // answered: a host error leaves the picture as it was, and the next call asks again.
    std::vector<uint8_t> png;
    if (JpegImagePtr && JpegStream)
        png = MPAusgabe::ConvertToPng(*JpegStream);
    else if (!NamedPictureName.empty())
        png = MPAusgabe::NamedToPng(NamedPictureName);
    else
        return nullptr;
    // A host answer that does not decode leaves the picture without a raster form.
    DecodeFailure ignoredFailure;
    std::string ignoredMessage;
    PngImagePtr.reset(Decode(png, "png", ignoredFailure, ignoredMessage));
    PngStream = std::move(png);
    Surface.reset();
    return PngImagePtr.get();
}

cairo_surface_t* BildDaten::GetSurface() const {
    if (!Surface && !IsEmpty()) {
        if (!PngStream || PngDecodePending) GetPng();
        if (!PngStream && PngImagePtr) PngStream = EncodePng(PngImagePtr.get());
        // Only bytes that decoded within the size limit reach cairo: it would decode any size.
        if (PngStream && PngImagePtr) {
            PngReader reader{*PngStream};
            Surface.reset(cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader));
        }
    }
    if (!Surface || cairo_surface_status(Surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return Surface.get();
}

McObject* BildDaten::HostBytes() const {
    const std::vector<uint8_t>* bytes = PrimaryBytes();
    return bytes ? BytesOut(*bytes) : nullptr;
}

const std::vector<uint8_t>* BildDaten::PrimaryBytes() const {
    if (EmfStream) return &*EmfStream;
    if (JpegStream) return &*JpegStream;
    return PngBytes();
}

const std::string& BildDaten::HashKey() const {
    if (HashKeyCache.empty()) {
        if (const std::vector<uint8_t>* bytes = PrimaryBytes()) {
            GChecksum* checksum = g_checksum_new(G_CHECKSUM_MD5);
            g_checksum_update(checksum, bytes->data(), static_cast<gssize>(bytes->size()));
            HashKeyCache = g_checksum_get_string(checksum);
            g_checksum_free(checksum);
        }
    }
    return HashKeyCache;
}

} // namespace brimvale
