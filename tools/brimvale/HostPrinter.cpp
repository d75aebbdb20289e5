/*
 * Implements the printer the library calls. Fonts are interned into 1-based handles. Text is
 * measured either with fixed metrics or through a lazily made PangoText. Drawing is forwarded to a
 * PageCanvas that exists only between RenderInto and StopRendering, and drawing calls without it
 * do nothing. Pictures are decoded through PictureCodec and cached by key. Hyphenation tries
 * canned lists before a lazily made GermanHyphenator.
 */
#include "HostPrinter.h"

#include "HostException.h"
#include "TextCodec.h"

namespace brimvale {

HostPrinter::HostPrinter() = default;
HostPrinter::~HostPrinter() = default;

// The previous canvas is finished before the assignment destroys it, so its output is complete.
PageCanvas& HostPrinter::RenderInto(std::unique_ptr<PageSink> sink) {
    if (Pages) Pages->Finish();
    Pages = std::make_unique<PageCanvas>(std::move(sink));
    return *Pages;
}

void HostPrinter::StopRendering() {
    if (Pages) Pages->Finish();
    Pages.reset();
}

// Unlike StopRendering, this keeps the canvas, so Canvas() can still report its sink's error.
void HostPrinter::Finish() {
    if (Pages) Pages->Finish();
}

void HostPrinter::Remark(const std::string& text) {
    if (Notice) Notice(text);
}

// Example: fonts A, B, A get handles 1, 2, 1. Handle h is stored at Fonts[h-1].
int HostPrinter::SetFont(PrinterFont font) {
    auto known = Handles.find(font);
    if (known != Handles.end()) return known->second;
    Fonts.push_back(font);
    int handle = static_cast<int>(Fonts.size());
    Handles.emplace(std::move(font), handle);
    return handle;
}

const PrinterFont& HostPrinter::Font(int handle) const {
    // Handle 0, a negative handle, or one above the number of fonts is rejected.
    if (handle < 1 || handle > static_cast<int>(Fonts.size()))
        throw HostException("invalid font handle " + std::to_string(handle));
    return Fonts[static_cast<size_t>(handle - 1)];
}

// Fixed example: size 10 and u"Haus" (4 UTF-16 units) give width 20 and height 12. A surrogate
// pair counts as two units.
PangoText::Extent HostPrinter::TextAusmessen(int handle, const std::u16string& text) {
    const PrinterFont& font = Font(handle);
    if (Measuring == Metrics::Fixed)
        return PangoText::Extent{0.5 * font.Size * static_cast<double>(text.size()), 1.2 * font.Size};
    if (!Layout) Layout = std::make_unique<PangoText>();
    return Layout->Measure(font, TextCodec::Utf16ToUtf8(text));
}

void HostPrinter::Text(int handle, int32_t color, const std::u16string& text, double x, double y) {
    // The font is looked up before the canvas check, so a bad handle throws even when nothing is
    // drawn.
    const PrinterFont& font = Font(handle);
    if (!Pages) return;
    if (!Layout) Layout = std::make_unique<PangoText>();
    Pages->Text(*Layout, font, color, TextCodec::Utf16ToUtf8(text), x, y, nullptr);
}

void HostPrinter::TextClip(int handle, int32_t color, const std::u16string& text, double x, double y,
                           double left, double right, double bottom, double top) {
    const PrinterFont& font = Font(handle);
    if (!Pages) return;
    if (!Layout) Layout = std::make_unique<PangoText>();
    // The library's left, right, bottom, top are regrouped into the Box initializer in the order
    // left, top, right, bottom.
    Box clip{left, top, right, bottom};
    Pages->Text(*Layout, font, color, TextCodec::Utf16ToUtf8(text), x, y, &clip);
}

void HostPrinter::Rect(int32_t color, const Box& box, double lineWidth) {
    if (Pages) Pages->Rect(color, box, lineWidth);
}

void HostPrinter::Line(int32_t color, const Box& line, double lineWidth) {
    if (Pages) Pages->Line(color, line, lineWidth);
}

void HostPrinter::Fill(int32_t color, const Box& box) {
    if (Pages) Pages->Fill(color, box);
}

// The returned surface is owned by PictureCache. A decoding exception from ToSurface propagates
// and caches nothing.
cairo_surface_t* HostPrinter::Picture(const std::string& key, const std::string& bytes) {
    // The key is the digest of the bytes; a picture without key is decoded every time.
    if (!key.empty()) {
        auto cached = PictureCache.find(key);
        if (cached != PictureCache.end()) return cached->second.get();
    }
    PictureCodec::Surface surface = PictureCodec::ToSurface(bytes);
    cairo_surface_t* raw = surface.get();
    // A keyless picture is stored under the empty key, replacing the previous keyless entry.
    PictureCache[key] = std::move(surface);
    return raw;
}

void HostPrinter::DrawImage(const std::string& key, const std::string& bytes, const Box& box) {
    if (!Pages) return;
    if (bytes.empty()) return; // a picture without data shows nothing
    try {
        Pages->Picture(Picture(key, bytes), box);
    } catch (const HostException& error) {
        // A broken picture should not cost the whole print; the box says where it was.
        Pages->StandIn(box);
        Remark("picture " + (key.empty() ? std::string("without key") : key) +
               " drawn as a grey box: " + error.what());
    }
}

void HostPrinter::DrawEmf(const std::string& key, const std::string& /*bytes*/, const Box& box) {
    if (!Pages) return;
    Pages->StandIn(box);
    Remark("EMF picture " + (key.empty() ? std::string("without key") : key) +
           " drawn as a grey box: this host cannot render WMF or EMF pictures");
}

// The "named:" prefix keeps named pictures apart from the library's keys in the shared cache.
// Decoding failures are not caught here, unlike in DrawImage.
void HostPrinter::DrawNamed(const std::string& name, const Box& box) {
    std::string bytes = Pictures.Bytes(name);
    if (!Pages) return;
    Pages->Picture(Picture("named:" + name, bytes), box);
}

void HostPrinter::Eject(double width, double height) {
    if (Pages) Pages->Eject(width, height);
}

void HostPrinter::JobEnde(double width, double height) {
    if (Pages) Pages->JobEnde(width, height);
}

std::string HostPrinter::ConvertToPng(const std::string& jpegBytes) {
    return PictureCodec::ToPng(jpegBytes);
}

std::string HostPrinter::NamedToPng(const std::string& name) {
    return PictureCodec::ToPng(Pictures.Bytes(name));
}

int32_t HostPrinter::NamedWidth(const std::string& name) {
    return PictureCodec::Size(Pictures.Bytes(name)).first;
}

int32_t HostPrinter::NamedHeight(const std::string& name) {
    return PictureCodec::Size(Pictures.Bytes(name)).second;
}

// Lookup order: the exact word, then the word with trailing blanks cut, then the hyphenator.
// Example: u"Haus " misses and u"Haus" hits. A word of only blanks is looked up as the empty
// string.
std::u16string HostPrinter::Hyphenate(const std::u16string& word) {
    auto canned = Hyphenations.find(word);
    // The library passes a word that a blank followed in the text with that blank; a script names
    // the word alone.
    if (canned == Hyphenations.end()) {
        const size_t end = word.find_last_not_of(u' ');
        canned = Hyphenations.find(word.substr(0, end == std::u16string::npos ? 0 : end + 1));
    }
    if (canned != Hyphenations.end()) return canned->second;
    // Built with the default pattern file on the first word without a canned list.
    if (!Hyphenator) Hyphenator = std::make_unique<GermanHyphenator>();
    return Hyphenator->Hyphenate(word);
}

} // namespace brimvale
