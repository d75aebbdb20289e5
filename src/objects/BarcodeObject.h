// The barcode object: a QR code or a one-dimensional barcode whose content is a text with
// placeholders and inline queries, resolved when the form is output.
#pragma once

#include "document/ObjectRec.h"

#include <memory>
#include <string>

namespace brimvale {

// The symbol kinds, as stored in CodeArt.
enum BarcodeKinds : int32_t {
    BarcodeQrL = 0,
    BarcodeQrM = 1,
    BarcodeQrQ = 2,
    BarcodeQrH = 3,
    BarcodeCode39 = 4,
    BarcodeCode128 = 5,
    BarcodeEan13 = 6,
};

// Draws the symbol of `kind` (a CodeArt value) for `text` stretched into the rectangle x0, y0,
// width, height (device units of `output`) with filled rectangles in `color`. A QR code that the
// encoder cannot build (text too long for the level) draws nothing; text a one-dimensional kind
// cannot encode, and an unknown kind, raise an error with the encoder's message.
void DrawBarcodeSymbol(Ausgabe& output, int32_t kind, const std::u16string& text, int32_t color, double x0,
                       double y0, double width, double height);

class BarcodeObject : public ObjectRec {
  public:
    // A new 20 × 20 mm QR code (level M) of "123456"; registers itself as a named object.
    BarcodeObject(double x, double y);
    explicit BarcodeObject(TTextReader& reader);
    ~BarcodeObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@Barcode"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // The condition's field, then the placeholders of the content, without limits.
    // The symbol of the expanded content, stretched into the object's rectangle.
    double Draw(Ausgabe& output, double dx, double dy) override;
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    int32_t CodeArt = BarcodeQrM;
    std::u16string Inhalt = u"123456";
};

} // namespace brimvale
