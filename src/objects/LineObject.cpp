#include "objects/LineObject.h"

#include "document/ObjectModule.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

namespace {

constexpr int32_t VersionCheckbox = 3; // DB98a added name and tick box
constexpr int32_t SelectedColor = 32768;
constexpr int32_t GuideLineColor = 16776960;

} // namespace

LineObject::LineObject(double x, double y) {
    X = x;
    Y = y;
    Width = 20;
    Height = 5;
    RegisterNamedObject(this);
}

LineObject::LineObject(TTextReader& reader) {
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

std::unique_ptr<ObjectRec> LineObject::Clone() const {
    auto copy = std::make_unique<LineObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

void LineObject::Scale(double fx, double fy) {
    ObjectRec::Scale(fx, fy);
    const double factor = Waagerecht ? fy : fx;
    Dicke *= factor;
    Wdh *= factor;
}

} // namespace brimvale
