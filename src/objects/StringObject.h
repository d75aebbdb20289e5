// The text line object: one line of text or placeholders in a box, with alignment, a fixed
// character pitch, and what an empty field shows (a cancellation line or a replacement text).
#pragma once

#include "objects/FontObject.h"

#include <memory>
#include <string>

namespace brimvale {

enum StrikeModes : int32_t { StrikeLine = 0, StrikeReplacementText = 1, StrikeNone = 2 };

class StringObject : public FontObject {
  public:
    // A new text line with the module's defaults for new text objects.
    StringObject(std::u16string text, double x, double y);
    // Reads a record of the file version being read (the object module's FileVersion).
    explicit StringObject(TTextReader& reader);

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@String"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    void Scale(double fx, double fy) override;
    // Draws the text (or what an empty field shows) in the box; a printed text that does not
    // fit widens the box for good unless ClipOverlong is set, and any text raises its height.
    double Draw(Ausgabe& output, double dx, double dy) override;
    // Its placeholders with room for as many characters as fit across the box, on one line.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    std::u16string Content;
    bool ClipOverlong = false;
    int32_t StrikeMode = StrikeNone;
    double StrikeWidth = 0.2; // mm; -1 when left empty in the dialog
    double StrikeLength = -1; // mm; 0 or less means the whole box width
    std::u16string ReplacementText;
    double CharPitch = 0; // mm; 0 means proportional text
};

} // namespace brimvale
