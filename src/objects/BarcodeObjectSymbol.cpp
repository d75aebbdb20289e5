// The symbols of the barcode object, encoded by libzint and drawn as filled rectangles.
#include "objects/BarcodeObject.h"

#include "drawing/Ausgabe.h"
#include "host/Errors.h"
#include "text/Unicode.h"

#include <zint.h>

#include <memory>
#include <string>
#include <vector>

namespace brimvale {

namespace {

constexpr size_t Ean13Digits = 13;
// Renderings this large or larger are not taken as the symbol's size.
constexpr double MaxRenderingSize = 10000;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

Symbol NewSymbol(int symbology) {
    Symbol symbol(ZBarcode_Create());
    if (!symbol) throw std::bad_alloc();
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->border_width = 0;
    symbol->whitespace_width = 0;
    symbol->whitespace_height = 0;
    symbol->scale = 1;
    return symbol;
}

// Encodes; true when the encoder built a symbol (warnings included).
bool Encode(zint_symbol* symbol, const std::string& data) {
    const int result = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                       static_cast<int>(data.size()));
    return result < ZINT_ERROR;
}

void DrawQrCode(Ausgabe& output, int32_t kind, const std::string& data, int32_t color, double x0, double y0,
                double width, double height) {
    Symbol symbol = NewSymbol(BARCODE_QRCODE);
    symbol->option_1 = kind - BarcodeQrL + 1; // error correction L, M, Q, H
    if (!Encode(symbol.get(), data)) return;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return;
    const zint_vector& rendering = *symbol->vector;

    double size = rendering.width;
    if (size >= MaxRenderingSize || size <= 1) size = 1;
    if (rendering.height < MaxRenderingSize && rendering.height > size) size = rendering.height;
    const double sx = width / size;
    const double sy = height / size;
    for (const zint_vector_rect* r = rendering.rectangles; r; r = r->next)
        output.Fill(color, x0 + r->x * sx, y0 + r->y * sy, x0 + (r->x + r->width) * sx,
                    y0 + (r->y + r->height) * sy);
}

// One bar or space of a pattern row. The encoder's rows of these kinds have full-height bars only
// (the short guard bars belong to the human-readable text, which is not printed).
struct Element {
    int Modules;
    bool Bar;
};

// The elements of the symbol's pattern row: runs of dark modules are bars, runs of light ones
// spaces.
std::vector<Element> PatternElements(const zint_symbol& symbol) {
    std::vector<Element> elements;
    for (int column = 0; column < symbol.width; ++column) {
        const bool dark = (symbol.encoded_data[0][column >> 3] >> (column & 7)) & 1;
        if (!elements.empty() && elements.back().Bar == dark)
            ++elements.back().Modules;
        else
            elements.push_back({1, dark});
    }
    return elements;
}

void DrawLinearCode(Ausgabe& output, int32_t kind, std::string data, int32_t color, double x0, double y0,
                    double width, double height) {
    Symbol symbol;
    switch (kind) {
    case BarcodeCode39:
        symbol = NewSymbol(BARCODE_CODE39);
        symbol->option_2 = 0; // no check character
        break;
    case BarcodeCode128:
        symbol = NewSymbol(BARCODE_CODE128B);
        break;
    default:
        symbol = NewSymbol(BARCODE_EANX);
        if (data.size() < Ean13Digits) data.insert(0, Ean13Digits - data.size(), '0');
        break;
    }
    if (!Encode(symbol.get(), data)) throw BrimvaleError(std::string(symbol->errtxt));

    const std::vector<Element> elements = PatternElements(*symbol);
    int total = 0;
    for (const Element& element : elements)
        total += element.Modules;
    const double scale = total == 0 ? 1.0 : width / total;
    double x = x0;
    for (const Element& element : elements) {
        const double w = element.Modules * scale;
        if (element.Bar) output.Fill(color, x, y0, x + w, y0 + height);
        x += w;
    }
}

} // namespace

void DrawBarcodeSymbol(Ausgabe& output, int32_t kind, const std::u16string& text, int32_t color, double x0,
                       double y0, double width, double height) {
    const std::string data = Utf16ToUtf8(text);
    if (kind >= BarcodeQrL && kind <= BarcodeQrH)
        DrawQrCode(output, kind, data, color, x0, y0, width, height);
    else if (kind >= BarcodeCode39 && kind <= BarcodeEan13)
        DrawLinearCode(output, kind, data, color, x0, y0, width, height);
    else
        throw BrimvaleError("Unbekannte Barcode-Art: " + std::to_string(kind));
}

} // namespace brimvale
