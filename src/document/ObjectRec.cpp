/*
 * Supplies the shared behaviour of form objects, most of it driven by the object module's
 * switches. The output mode, fill mode, red mode and line lock together decide whether an object
 * is framed, which colour it shows and whether it counts as printable. Named objects register in
 * the module's list. Selection keeps a copy of the geometry that RestoreGeometry can put back.
 */
#include "document/ObjectRec.h"

#include "document/Condition.h"
#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "drawing/Ausgabe.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <algorithm>

namespace brimvale {

namespace {
// GetColor returns this for a selected, unlocked object in the designer.
constexpr int32_t SelectedColor = 0x008000;
// DrawFrame uses this for input objects while fill mode is on, in place of GetColor.
constexpr int32_t InputFrameColor = 255;
} // namespace

void RegisterNamedObject(ObjectRec* object) {
    Objects().NamedObjects.push_back(object);
}

void UnregisterNamedObject(ObjectRec* object) {
    // Once the module state is gone, there is no list left to leave.
    if (!ModuleState<ObjectModule>::Installed()) return;
    auto& named = Objects().NamedObjects;
    named.erase(std::remove(named.begin(), named.end(), object), named.end());
}

ObjectRec::~ObjectRec() = default;

double ObjectRec::Draw(Ausgabe& output, double dx, double dy) {
    const auto& module = Objects();
    bool frame = false;
    // Because the second branch is an else-if, a locked input object is still framed in the
    // designer through the IsInput test.
    if ((Selected || module.RedMode) && !IsLocked() && module.OutputMode == OutputDesigner)
        frame = true;
    else if (IsInput())
        frame =
            module.OutputMode == OutputDesigner || (module.OutputMode == OutputPreview && module.FillMode);
    if (!frame) return 0.0;
    DrawFrame(output, dx, dy, 1.0);
    // An object that is framed reports its own height as the space it drew, and one that is not
    // reports 0.
    return Height;
}

bool ObjectRec::EditProperties(Ausgabe& output) {
    const auto& hook = Objects().EditPropertiesHook;
    return hook ? hook(*this, output) : false;
}

// Writes the same six values in the order ReadBase reads them back, so the two must change
// together.
void ObjectRec::Save(TTextWriter& writer) const {
    writer.WriteNumber(static_cast<float>(X), 1);
    writer.WriteNumber(static_cast<float>(Y), 1);
    writer.WriteNumber(static_cast<float>(Width), 1);
    writer.WriteNumber(static_cast<float>(Height), 1);
    writer.WriteString(Condition);
    writer.WriteInt(Color);
}

void ObjectRec::ReadBase(TTextReader& reader) {
    X = reader.ReadNumber();
    Y = reader.ReadNumber();
    Width = reader.ReadNumber();
    Height = reader.ReadNumber();
    Condition = reader.ReadString();
    Color = reader.ReadInt();
    // A loaded object never starts out selected, so its saved geometry is not used until
    // SetSelected(true) fills it.
    Selected = false;
    if (Width < 1) Width = 1;
    if (Height < 1) Height = 1;
}

int32_t ObjectRec::GetColor() const {
    const auto& module = Objects();
    if (module.OutputMode != OutputDesigner) return Color;
    // A locked object keeps its own colour even when it is selected or red mode is on.
    if (IsLocked()) return Color;
    if (Selected) return SelectedColor;
    if (module.RedMode) return module.RedModeColor;
    return Color;
}

void ObjectRec::Assign(const ObjectRec& source) {
    X = source.X;
    Y = source.Y;
    Width = source.Width;
    Height = source.Height;
    Selected = source.Selected;
    Condition = source.Condition;
    Color = source.Color;
    AspectRatio = source.AspectRatio;
}

bool ObjectRec::IsLocked() const {
    return Objects().LockLines;
}

void ObjectRec::Scale(double fx, double fy) {
    X *= fx;
    Width *= fx;
    Y *= fy;
    Height *= fy;
}

void ObjectRec::ShowEditor(EditorParent*, Ausgabe&, int, int) {}

// Only the field part of the condition is a placeholder, and it is added with no format and no
// limits.
void ObjectRec::CollectPlaceholders(Ausgabe&, StringHash& collection, bool, bool) {
    ConditionParts parts = ParseCondition(Condition);
    if (!parts.Field.empty()) AddPlaceholder(collection, parts.Field, u"", -1, -1);
}

void ObjectRec::ClampToPage(double pageWidth, double pageHeight) {
    if (X < 0) X = 0;
    if (Y < 0) Y = 0;
    if (Height < 1) Height = 1;
    if (Width < 1) Width = 1;
    // An object wider or higher than the page would be moved off its left or top edge, and moved
    // again by the next clamp (every load): it starts at the edge instead and is cut below.
    if (X > pageWidth) X = std::max(0.0, pageWidth - Width * 0.5);
    if (Y > pageHeight) Y = std::max(0.0, pageHeight - Height * 0.5);
    // Example: on a page 210 wide, X 250 with Width 100 moves to X 160 and is then cut to Width
    // 50.
    if (X + Width > pageWidth) Width = pageWidth - X;
    if (Y + Height > pageHeight) Height = pageHeight - Y;
    // An object starting exactly at the page edge is cut to width 0 above, and this restores the
    // minimum of 1.
    if (Height < 1) Height = 1;
    if (Width < 1) Width = 1;
}

double ObjectRec::MeasureHeight(Ausgabe&) {
    return Height;
}

void ObjectRec::SetSelected(bool selected) {
    if (selected == Selected) return;
    Selected = selected;
    // The geometry is saved only on the change to selected, so RestoreGeometry undoes what was
    // done to the object since its selection.
    if (selected) {
        SavedX = X;
        SavedY = Y;
        SavedWidth = Width;
        SavedHeight = Height;
    }
}

void ObjectRec::RestoreGeometry() {
    // An unselected object's saved values may be stale, so they are not applied.
    if (!Selected) return;
    X = SavedX;
    Y = SavedY;
    Width = SavedWidth;
    Height = SavedHeight;
}

void ObjectRec::ExtendBounds(BoundsRect& rect) const {
    // Bounds only grow. Starting from a rectangle at 0,0 therefore always includes the origin.
    rect.Left = std::min(rect.Left, X);
    rect.Top = std::min(rect.Top, Y);
    rect.Right = std::max(rect.Right, X + Width);
    rect.Bottom = std::max(rect.Bottom, Y + Height);
}

double ObjectRec::HitDistance(const Ausgabe& output, double px, double py) const {
    double left = output.MmToDevZoom(X);
    double right = output.MmToDevZoom(X + Width);
    double top = output.MmToDevZoom(Y);
    double bottom = output.MmToDevZoom(Y + Height);
    // The test is half-open: the right and bottom device coordinates are outside, and a point
    // outside gives -1.
    if (!(left <= px && px < right && top <= py && py < bottom)) return -1.0;
    // The result is the distance to the nearest edge. Example: left 10, right 20 and px 12 give
    // min(2, 7), so an edge pixel gives 0.
    return std::min({px - left, right - 1 - px, py - top, bottom - 1 - py});
}

void ObjectRec::DrawFrame(Ausgabe& output, double dx, double dy, double penWidth) const {
    double left = output.MmToDev(X) + dx;
    double top = output.MmToDev(Y) + dy;
    // Subtracting 1 makes right and bottom the last pixel covered, matching the half-open hit
    // test.
    double right = left + output.MmToDev(Width) - 1;
    double bottom = top + output.MmToDev(Height) - 1;
    int32_t color = (IsInput() && Objects().FillMode) ? InputFrameColor : GetColor();
    output.Rect(color, left, top, right, bottom, penWidth);
}

bool ObjectRec::IsPrintable() const {
    const auto& module = Objects();
    // Outside printing and preview, every object counts as printable regardless of its condition.
    if (module.OutputMode != OutputPrinting && module.OutputMode != OutputPreview) return true;
    if (EvaluateCondition(Condition)) return true;
    // In fill mode an input object is printed even when its condition fails.
    return module.FillMode && IsInput();
}

} // namespace brimvale
