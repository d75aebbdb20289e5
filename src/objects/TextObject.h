// The multi-line text object: a block of text broken into lines inside its box, with line
// pitch, ruled guide lines, justification and a Z stroke that cancels an empty box.
#pragma once

#include "objects/FontObject.h"

#include <memory>
#include <string>

namespace brimvale {

// Text blocks know one alignment more than text lines: justified ("Blocksatz").
inline constexpr int32_t AlignJustified = 3;

class TextObject : public FontObject {
  public:
    // A new text block; unlike a text line it keeps left alignment whatever the default is.
    TextObject(std::u16string text, double x, double y);
    // Reads a record of the file version being read (the object module's FileVersion).
    explicit TextObject(TTextReader& reader);

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@Text"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    void Scale(double fx, double fy) override;
    // Its placeholders with room for the characters that fit across the box and the lines that
    // fit into it.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    // Millimetres from one line to the next: LineSpacing, or when that is 0 or less the height of
    // "Mj" in the object's font on the output.
    double LinePitch(Ausgabe& output) const;
    // How many lines of that pitch fit into the box; -1 (no limit) without a measurable pitch.
    int32_t LinesInBox(Ausgabe& output) const;
    // Lays the text out in the box and returns the height in mm that it used.
    double Draw(Ausgabe& output, double dx, double dy) override;
    // The height the text needs, at least the box's (exactly the box's when overlong text is clipped).
    double MeasureHeight(Ausgabe& output) override;

    std::u16string Content;
    bool RuledLines = false;
    double LineSpacing = -1; // mm; 0 or less means automatic
    double RuleWidth = 0.2;  // mm
    double StrikeWidth = 0;  // mm; 0 or less means no stroke
    bool ClipOverlong = false;
};

} // namespace brimvale
