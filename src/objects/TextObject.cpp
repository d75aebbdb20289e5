/*
 * Loads, saves, copies, scales and draws the multi-line text object. Draw rules guide lines at the
 * LinePitch spacing and hands the text to TextObjectLayout; while printing or previewing, the text
 * has its placeholders expanded and its format codes applied. When the layout places no word, Draw
 * strokes a Z across the box. MeasureHeight runs Draw with output suppressed to learn the height
 * the text uses. LinePitch also feeds LinesInBox, which CollectPlaceholders passes on with the
 * placeholders.
 */
#include "objects/TextObject.h"

#include "document/ObjectModule.h"
#include "document/Placeholders.h"
#include "objects/TextObjectLayout.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brimvale {

namespace {

// File versions that added lines to the record.
constexpr int32_t VersionStrikeWidth = 5;  // DB2000
// Records older than these versions lack the corresponding line, and the reader uses defaults
// instead.
constexpr int32_t VersionClipOverlong = 6; // DB2001

} // namespace

TextObject::TextObject(std::u16string text, double x, double y) : Content(std::move(text)) {
    X = x;
    Y = y;
    Width = 40;
    Height = 5;
}

TextObject::TextObject(TTextReader& reader) {
    const int32_t version = Objects().FileVersion;
    Content = reader.ReadText();
    RuleWidth = reader.ReadNumber();
    LineSpacing = reader.ReadNumber();
    RuledLines = reader.ReadBool();
    // An older record gets a stroke of 0.2 mm, although a new object starts with none.
    StrikeWidth = version >= VersionStrikeWidth ? reader.ReadNumber() : 0.2;
    ClipOverlong = version >= VersionClipOverlong ? reader.ReadBool() : false;
    ReadFontObject(reader);
}

void TextObject::Save(TTextWriter& writer) const {
    writer.WriteText(Content);
    writer.WriteNumber(static_cast<float>(RuleWidth), 1);
    writer.WriteNumber(static_cast<float>(LineSpacing), 1);
    writer.WriteBool(RuledLines);
    writer.WriteNumber(static_cast<float>(StrikeWidth), 1);
    writer.WriteBool(ClipOverlong);
    FontObject::Save(writer);
}

void TextObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const TextObject*>(&source)) {
        Content = other->Content;
        RuledLines = other->RuledLines;
        LineSpacing = other->LineSpacing;
        RuleWidth = other->RuleWidth;
        StrikeWidth = other->StrikeWidth;
        ClipOverlong = other->ClipOverlong;
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> TextObject::Clone() const {
    auto copy = std::make_unique<TextObject>(u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void TextObject::Scale(double fx, double fy) {
    FontObject::Scale(fx, fy);
    // Line spacing, rule width and stroke width are vertical measures, so they scale with fy only.
    LineSpacing *= fy;
    RuleWidth *= fy;
    StrikeWidth *= fy;
}

double TextObject::LinePitch(Ausgabe& output) const {
    if (LineSpacing > 0) return LineSpacing;
    double width = 0, height = 0;
    output.TextAusmessen(u"Mj", width, height, MeasuringFont());
    return output.DevToMm(height);
}

int32_t TextObject::LinesInBox(Ausgabe& output) const {
    const double pitch = output.MmToDev(LinePitch(output));
    // The negated test also rejects a NaN pitch.
    if (!(pitch > 0)) return -1;
    const double lines = std::trunc(output.MmToDev(Height) / pitch);
    // The count saturates at the int32 maximum for a huge box or a tiny pitch.
    return lines < 2147483647.0 ? static_cast<int32_t>(lines) : 2147483647;
}

double TextObject::Draw(Ausgabe& output, double dx, double dy) {
    if (!IsPrintable()) return Height;
    ObjectRec::Draw(output, dx, dy);
    const auto& module = Objects();
    const bool printing = module.OutputMode == OutputPrinting || module.OutputMode == OutputPreview;
    // Clipping is off only for real output: printing, or preview unless fill mode is on and the
    // object is an input field. ClipOverlong turns it back on.
    const bool realOutput = module.OutputMode == OutputPrinting ||
                            (module.OutputMode == OutputPreview && (!module.FillMode || !IsInput()));

    const double x = output.MmToDev(X) + dx;
    const double y = output.MmToDev(Y) + dy;
    const FontInfo font = GetFontInfo();
    const std::u16string text = printing ? ExpandText(Content) : Content;
    const double pitch = LinePitch(output);

    // Without a positive pitch there would be no next line to rule. Rules closer than one
    // device unit would merge; a pitch of 1e-30 mm would rule without end.
    if (RuledLines && pitch > 0) {
        const double right = x + output.MmToDev(Width);
        const double pen = output.MmToDev(RuleWidth);
        const double rulePitch = std::max(pitch, output.DevToMm(1));
        // Rule n lies n pitches below the top and is drawn only while it plus its width stays
        // inside the box. For Height 20, pitch 5 and RuleWidth 0.2, rules 1 to 3 are drawn, since
        // 20.2 exceeds 20.
        for (int64_t n = 1; static_cast<double>(n) * rulePitch + RuleWidth <= Height; ++n) {
            const double lineY = output.MmToDev(static_cast<double>(n) * rulePitch) + y;
            output.Line(GetColor(), x, lineY, right, lineY, pen);
        }
    }

    TextObjectLayout layout(output, Alignment, printing ? FormatCodes::On : FormatCodes::Off,
                            (!realOutput || ClipOverlong) ? Clipping::On : Clipping::Off, x, y, Width, Height,
                            pitch, font);
    const LayoutResult result = layout.LayoutText(text);

    // The Z is the top edge, then a diagonal from top right to bottom left, then the bottom edge.
    if (!result.Placed && StrikeWidth > 0) {
        const double left = x;
        const double right = output.MmToDev(Width) + x - 1;
        const double top = y;
        const double bottom = output.MmToDev(Height) + y - 1;
        const double pen = output.MmToDev(StrikeWidth);
        const int32_t color = GetColor();
        output.Line(color, left, top, right, top, pen);
        output.Line(color, right, top, left, bottom, pen);
        output.Line(color, left, bottom, right, bottom, pen);
    }
    return result.UsedHeight;
}

double TextObject::MeasureHeight(Ausgabe& output) {
    struct SuppressScope {
        Ausgabe& Output;
        bool Previous;
        ~SuppressScope() { Output.Suppress = Previous; }
    } scope{output, output.Suppress};
    // Draw runs with Suppress set, and the scope restores the previous value on every exit, an
    // exception included.
    output.Suppress = true;
    const double used = Draw(output, 0, 0);
    // Clipped text never needs more than the box.
    if (ClipOverlong) return Height;
    return std::max(Height, used);
}

void TextObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                     bool stripAlternatives) {
    FontObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    // The lines-in-box value is -1 when no pitch can be measured.
    CollectTextPlaceholders(collection, Content, CharactersPerLine(output), LinesInBox(output),
                            includeHostExpressions, stripAlternatives);
}

} // namespace brimvale
