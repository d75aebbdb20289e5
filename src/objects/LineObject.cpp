/*
 * Lines, parallel line series, frames, bars and tick boxes share one record. The reading
 * constructor checks the object module's FileVersion, and records older than VersionCheckbox have
 * no name or tick box lines. Save always writes those lines. Draw picks one shape in order: tick
 * box, bar, then line series or single middle line. It can grow the box permanently so the line
 * fits. GetColor replaces the stored colour only in the designer.
 */
#include "objects/LineObject.h"

#include "document/ObjectModule.h"
#include "drawing/Ausgabe.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

namespace {

constexpr int32_t VersionCheckbox = 3; // DB98a added name and tick box
constexpr int32_t SelectedColor = 32768;
constexpr int32_t GuideLineColor = 16776960;
// Room the box keeps beside the line, mm.
constexpr double LineMargin = 0.2;

// The next position of a line field: `spacing` on, but at least one device unit further than
// `position`, so that a spacing of 0 or less still ends.
double NextFieldLine(const Ausgabe& output, double position, double spacing) {
    // Example: one device unit is 0.25 mm, position 1 mm, spacing 0. Then next equals position and
    // maps to the same unit, so the result is DevToMm(4 + 1) = 1.25 mm. Without this the series
    // loop in Draw would never end.
    const double previous = output.MmToDev(position);
    const double next = position + spacing;
    if (output.MmToDev(next) > previous) return next;
    const double oneUnitOn = output.DevToMm(previous + 1);
    // Beyond the device cap every position maps to the cap; keep moving in millimetres.
    return oneUnitOn > position ? oneUnitOn : position + output.DevToMm(1);
}

} // namespace

LineObject::LineObject(double x, double y) {
    X = x;
    Y = y;
    Width = 20;
    Height = 5;
    RegisterNamedObject(this);
}

LineObject::LineObject(TTextReader& reader) {
    // The name and tick box lines are present only from this file version on.
    if (Objects().FileVersion >= VersionCheckbox) {
        Feldname = reader.ReadString();
        IsCheckbox = reader.ReadBool();
        CheckBoxValue = reader.ReadBool();
    }
    Dicke = reader.ReadNumber();
    Waagerecht = reader.ReadBool();
    Hilfslinie = reader.ReadBool();
    Wiederholung = reader.ReadBool();
    Wdh = reader.ReadNumber();
    Rahmen = reader.ReadBool();
    ReadBase(reader);
    // Only a completely read object registers: when reading throws, no destructor runs that
    // could take it out of the list again.
    RegisterNamedObject(this);
}

LineObject::~LineObject() {
    UnregisterNamedObject(this);
}

// Name and tick box lines are written unconditionally, ahead of the line fields, in the order the
// reader takes them.
void LineObject::Save(TTextWriter& writer) const {
    writer.WriteString(Feldname);
    writer.WriteBool(IsCheckbox);
    writer.WriteBool(CheckBoxValue);
    writer.WriteNumber(static_cast<float>(Dicke), 1);
    writer.WriteBool(Waagerecht);
    writer.WriteBool(Hilfslinie);
    writer.WriteBool(Wiederholung);
    writer.WriteNumber(static_cast<float>(Wdh), 1);
    writer.WriteBool(Rahmen);
    ObjectRec::Save(writer);
}

// Precedence: outside the designer or when locked, the own colour. Otherwise selection beats guide
// line, which beats red mode.
int32_t LineObject::GetColor() const {
    const auto& module = Objects();
    if (module.OutputMode != OutputDesigner) return Color;
    if (IsLocked()) return Color;
    if (Selected) return SelectedColor;
    if (Hilfslinie) return GuideLineColor;
    if (module.RedMode) return module.RedModeColor;
    return Color;
}

void LineObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const LineObject*>(&source)) {
        Dicke = other->Dicke;
        Waagerecht = other->Waagerecht;
        Hilfslinie = other->Hilfslinie;
        Wiederholung = other->Wiederholung;
        Wdh = other->Wdh;
        Rahmen = other->Rahmen;
        Feldname = other->Feldname;
        IsCheckbox = other->IsCheckbox;
        CheckBoxValue = other->CheckBoxValue;
    }
    ObjectRec::Assign(source);
}

double LineObject::Draw(Ausgabe& output, double dx, double dy) {
    double result = Height;
    if (!IsPrintable()) return result;
    // Guide lines are never printed or previewed, only drawn in the designer.
    if (Hilfslinie && Objects().OutputMode != OutputDesigner) return result;
    const int32_t color = GetColor();
    const double pen = output.MmToDev(Dicke);

    // A tick box skips the inherited drawing and the frame. Its right and bottom edges are
    // inclusive, hence the -1. When ticked, two diagonals form a cross.
    if (IsCheckbox) {
        const double left = output.MmToDev(X) + dx;
        const double top = output.MmToDev(Y) + dy;
        const double width = output.MmToDev(Width);
        const double height = output.MmToDev(Height);
        output.Rect(color, left, top, left + width - 1, top + height - 1, pen);
        if (CheckBoxValue) {
            output.Line(color, left, top, left + width - 2, top + height - 2, pen);
            output.Line(color, left, top + height - 2, left + width - 2, top, pen);
        }
        return result;
    }

    result = ObjectRec::Draw(output, dx, dy);
    if (Rahmen) DrawFrame(output, dx, dy, pen);
    const double x = output.MmToDev(X) + dx;
    const double y = output.MmToDev(Y) + dy;
    const double width = output.MmToDev(Width);
    const double height = output.MmToDev(Height);

    // A line thicker than the box across it becomes a filled bar. Example: horizontal, Dicke 6 mm,
    // Height 5 mm.
    if ((Waagerecht && Dicke > Height) || (!Waagerecht && Dicke > Width)) {
        output.Fill(color, x, y, x + width, y + height);
        return result;
    }

    if (Waagerecht) {
        // Height changes for good. Example: Height 0.3 and Dicke 0.2 give Height 0.4. Heights
        // below Dicke already went the bar path above.
        if (Height < Dicke + LineMargin) Height = Dicke + LineMargin;
        if (Wiederholung) {
            // Lines run from the top edge while they fit. Example: Height 5, Wdh 1, Dicke 0.2
            // draws at s = 0, 1, 2, 3 and 4, since 5.2 > 5 ends the loop. The vertical loop uses a
            // strict <.
            for (double s = 0; s + Dicke <= Height; s = NextFieldLine(output, s, Wdh))
                output.Line(color, x, y + output.MmToDev(s), x + width, y + output.MmToDev(s), pen);
        } else if (!Rahmen) {
            const double middle = y + output.MmToDev(Height * 0.5);
            output.Line(color, x, middle, x + width, middle, pen);
        }
    } else {
        if (Width < Dicke + LineMargin) Width = Dicke + LineMargin;
        if (Wiederholung) {
            for (double s = 0; s + Dicke < Width; s = NextFieldLine(output, s, Wdh))
                output.Line(color, x + output.MmToDev(s), y, x + output.MmToDev(s), y + height, pen);
        } else if (!Rahmen) {
            const double middle = x + output.MmToDev(Width * 0.5);
            output.Line(color, middle, y, middle, y + height, pen);
        }
    }
    return result;
}

std::unique_ptr<ObjectRec> LineObject::Clone() const {
    // Built through the public constructor, so the copy is registered as named too.
    auto copy = std::make_unique<LineObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

void LineObject::Scale(double fx, double fy) {
    ObjectRec::Scale(fx, fy);
    // Thickness and spacing are measured across the line: vertical extent for horizontal lines,
    // horizontal extent for vertical ones.
    const double factor = Waagerecht ? fy : fx;
    Dicke *= factor;
    Wdh *= factor;
}

} // namespace brimvale
