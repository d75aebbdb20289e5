// The line object: a horizontal or vertical rule, a field of parallel lines, a frame, a bar, a
// designer-only guide line, or a tick box that macros address by its field name.
#pragma once

#include "document/ObjectRec.h"

#include <memory>
#include <string>

namespace brimvale {

class LineObject : public ObjectRec {
  public:
    // A new horizontal line; like every line it registers itself as a named object.
    LineObject(double x, double y);
    // Reads a record of the file version being read (the object module's FileVersion).
    explicit LineObject(TTextReader& reader);
    ~LineObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@Line"; }
    int32_t GetColor() const override;
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    void Scale(double fx, double fy) override;
    std::u16string GetName() const override { return Feldname; }
    // Draws the tick box, bar, line field or line; a box lower (narrower for vertical lines)
    // than the line plus 0.2 mm grows to that size for good.
    double Draw(Ausgabe& output, double dx, double dy) override;

    double Dicke = 0.2;        // line thickness, mm
    bool Waagerecht = true;    // horizontal, else vertical
    bool Hilfslinie = false;   // guide line, shown only while editing
    bool Wiederholung = false; // a series of parallel lines
    double Wdh = 0;            // spacing of the series, mm
    bool Rahmen = false;       // also the outline of the box
    bool IsCheckbox = false;
    bool CheckBoxValue = false;
    std::u16string Feldname; // the tick box's name for macros
};

} // namespace brimvale
