// The picture object: a picture carried inside the form (its bytes stored as Base64 text in the
// form file), stretched to the object's box.
#pragma once

#include "document/ObjectRec.h"
#include "drawing/BildDaten.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimvale {

class PictureObject : public ObjectRec {
  public:
    // Characters per line of an embedded picture's Base64 block.
    static constexpr size_t Base64LineLength = 80;

    // No picture and no size; Clone and Assign fill it.
    PictureObject();
    // A picture loaded from a file (load errors leave it empty), one pixel per device unit of
    // the output, so that the designer's 72 dpi measuring output makes a pixel one point.
    PictureObject(const Ausgabe& output, const std::string& fileName, double x, double y);
    // Reads a record of the file version being read.
    explicit PictureObject(TTextReader& reader);
    ~PictureObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@Picture"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // The picture stretched to the whole box.
    double Draw(Ausgabe& output, double dx, double dy) override;

    // Height over width of the picture's pixels when proportions are kept and the width is known.
    void UpdateAspectRatio();

    // The lines of a Base64 block up to the empty line that ends it (or the end of the data),
    // each line decoded by itself up to its first character outside the alphabet. Nothing when
    // the bytes would exceed maxBytes; the block's lines are consumed in every case.
    static std::optional<std::vector<uint8_t>> ReadBase64Block(TTextReader& reader,
                                                               size_t maxBytes = BildDaten::MaxPictureBytes);
    // The bytes as Base64 in lines of Base64LineLength characters, then the empty line.
    static void WriteBase64Block(TTextWriter& writer, const std::vector<uint8_t>& bytes);

    std::unique_ptr<BildDaten> Bild;
    bool Proportional = true;
};

} // namespace brimvale
