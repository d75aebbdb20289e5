#include "objects/GroupObject.h"

#include "document/ObjectModule.h"
#include "document/ObjectTypes.h"
#include "document/ZeugnisFormular.h"
#include "drawing/Ausgabe.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace brimvale {

namespace {

constexpr int32_t VersionGroupMarks = 10; // DB2009
constexpr std::string_view GroupTag = "@Group";

// Counts one more group record being read for as long as it lives.
class ReadingLevel {
  public:
    ReadingLevel() { ++Objects().GroupReadingDepth; }
    ~ReadingLevel() { --Objects().GroupReadingDepth; }
    ReadingLevel(const ReadingLevel&) = delete;
    ReadingLevel& operator=(const ReadingLevel&) = delete;
};

// Positions closer than this (millimetres) count as equal when members are compared for growth.
constexpr double GrowthTolerance = 0.0001;

// Whether position `a` lies below position `b` (millimetres, downwards), beyond the tolerance.
bool Below(double a, double b) {
    return a > b + GrowthTolerance;
}

bool Level(double a, double b) {
    return std::abs(a - b) <= GrowthTolerance;
}

// Members grow only on paper, and only when the document asks for it.
bool GrowthApplies() {
    return Objects().OutputMode == OutputPrinting && ModuleState<Documents>::Installed() &&
           CurrentDocument().DoFieldResize;
}

// A copy of a member as the group draws it, with the height it takes on the output.
struct PlacedMember {
    std::unique_ptr<ObjectRec> Copy;
    std::optional<double> Measured;
    double MeasuredAt = 0; // the copy's Height when it was measured

    double TakenHeight(Ausgabe& output) {
        // A group's measure comes from its members alone; measuring it again would repeat the
        // work of every group nested in it.
        const bool sizeMatters = !dynamic_cast<const GroupObject*>(Copy.get());
        if (!Measured || (sizeMatters && Copy->Height != MeasuredAt)) {
            Measured = Copy->MeasureHeight(output);
            MeasuredAt = Copy->Height;
        }
        return *Measured;
    }
};

// For every member q that grows by u when printed, in list order: another member that ends where
// q ends and starts above q's bottom grows along by u (a frame or a line around q); another member
// that starts at or below q's bottom and below q's top moves down by u. The moves add up, so a
// member pushed down pushes in turn what lies below its new bottom.
void ApplyGrowth(std::vector<PlacedMember>& members, Ausgabe& output) {
    for (PlacedMember& grown : members) {
        ObjectRec& q = *grown.Copy;
        const double growth = grown.TakenHeight(output) - q.Height;
        if (std::abs(growth) <= GrowthTolerance) continue;
        const double bottom = q.Y + q.Height;
        for (PlacedMember& other : members) {
            ObjectRec& p = *other.Copy;
            if (&p == &q) continue;
            const double pBottom = p.Y + p.Height;
            if (Level(pBottom, bottom) && Below(bottom, p.Y))
                p.Height += growth;
            else if (Below(pBottom, bottom) && !Below(bottom, p.Y) && Below(p.Y, q.Y))
                p.Y += growth;
        }
    }
}

std::vector<PlacedMember> PlaceCopies(const ObjektListe& members, Ausgabe& output) {
    std::vector<PlacedMember> placed;
    for (const auto& member : members)
        placed.push_back({member->Clone(), std::nullopt, 0});
    if (!GrowthApplies()) return placed;
    // A nested group grows by what its members need beyond their extent; a stored size that
    // differs from that extent (an emptied group keeps at least 1 mm) is no growth.
    for (PlacedMember& member : placed)
        if (auto* nested = dynamic_cast<GroupObject*>(member.Copy.get())) nested->FitToMembers();
    ApplyGrowth(placed, output);
    return placed;
}

double LowestBottom(std::vector<PlacedMember>& placed, Ausgabe& output) {
    double height = 0;
    for (PlacedMember& member : placed)
        height = std::max(height, member.TakenHeight(output) + member.Copy->Y);
    return height;
}

} // namespace

GroupObject::GroupObject(double left, double top, double right, double bottom) {
    X = left;
    Y = top;
    Width = right - left;
    Height = bottom - top;
}

GroupObject::GroupObject(TTextReader& reader) {
    ReadingLevel level;
    const int32_t count = reader.ReadInt();
    if (Objects().FileVersion >= VersionGroupMarks) {
        IstKopf = reader.ReadBool();
        IstFuss = reader.ReadBool();
    }
    ReadBase(reader);
    ReadMembers(reader, count);
}

void GroupObject::ReadMembers(TTextReader& reader, int32_t count) {
    // Members still to read for this group and for each group being read flat inside it, with
    // the offset that takes a flat member to this group's coordinates. The list grows only with
    // group records actually present in the file, never with a declared count.
    struct PendingMembers {
        int64_t Remaining;
        double Dx, Dy;
    };
    std::vector<PendingMembers> pending{{std::max<int32_t>(count, 0), 0.0, 0.0}};
    while (!pending.empty()) {
        PendingMembers& current = pending.back();
        if (current.Remaining <= 0) {
            pending.pop_back();
            continue;
        }
        // A count beyond the records present must not keep the reader spinning at the end.
        if (reader.AtEnd()) break;
        --current.Remaining;
        const double dx = current.Dx;
        const double dy = current.Dy;
        const std::string tag = Utf16ToUtf8(reader.ReadString());
        if (tag == GroupTag && Objects().GroupReadingDepth >= MaxNestingDepth) {
            GroupObject flat(0, 0, 0, 0);
            const int32_t flatCount = reader.ReadInt();
            if (Objects().FileVersion >= VersionGroupMarks) {
                reader.ReadBool();
                reader.ReadBool();
            }
            flat.ReadBase(reader);
            pending.push_back({std::max<int32_t>(flatCount, 0), dx + flat.X, dy + flat.Y});
            continue;
        }
        // An unknown tag yields no member but still counts as one.
        std::unique_ptr<ObjectRec> member = CreateObject(tag, reader);
        if (!member) continue;
        member->X += dx;
        member->Y += dy;
        Mitglieder.Add(std::move(member));
    }
}

void GroupObject::Save(TTextWriter& writer) const {
    writer.WriteInt(static_cast<int32_t>(Mitglieder.Count()));
    writer.WriteBool(IstKopf);
    writer.WriteBool(IstFuss);
    ObjectRec::Save(writer);
    for (const auto& member : Mitglieder) {
        writer.WriteLine(member->FileTag());
        member->Save(writer);
    }
}

void GroupObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const GroupObject*>(&source); other && other != this) {
        IstKopf = other->IstKopf;
        IstFuss = other->IstFuss;
        for (const auto& member : other->Mitglieder)
            Mitglieder.Add(member->Clone());
    }
    ObjectRec::Assign(source);
}

std::unique_ptr<ObjectRec> GroupObject::Clone() const {
    auto copy = std::make_unique<GroupObject>(0, 0, 0, 0);
    copy->Assign(*this);
    return copy;
}

void GroupObject::Scale(double fx, double fy) {
    for (const auto& member : Mitglieder)
        member->Scale(fx, fy);
    ObjectRec::Scale(fx, fy);
}

void GroupObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                      bool stripAlternatives) {
    ObjectRec::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    for (const auto& member : Mitglieder)
        member->CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
}

void GroupObject::PublishValues() {
    for (const auto& member : Mitglieder)
        member->PublishValues();
}

void GroupObject::RefreshFromData() {
    for (const auto& member : Mitglieder)
        member->RefreshFromData();
}

void GroupObject::ClampToPage(double pageWidth, double pageHeight) {
    ObjectRec::ClampToPage(pageWidth, pageHeight);
    for (const auto& member : Mitglieder)
        member->ClampToPage(Width, Height);
}

double GroupObject::MeasureHeight(Ausgabe& output) {
    // Members pushed down by growth end lower than where they are stored, and an enclosing group
    // has to make room for that.
    if (GrowthApplies()) {
        std::vector<PlacedMember> placed = PlaceCopies(Mitglieder, output);
        return LowestBottom(placed, output);
    }
    double height = 0;
    for (const auto& member : Mitglieder)
        height = std::max(height, member->MeasureHeight(output) + member->Y);
    return height;
}

double GroupObject::Draw(Ausgabe& output, double dx, double dy) {
    const double height = MeasureHeight(output);
    if (!IsPrintable()) return height;
    std::vector<PlacedMember> placed = PlaceCopies(Mitglieder, output);
    const double x = output.MmToDev(X) + dx;
    const double y = output.MmToDev(Y) + dy;
    for (PlacedMember& member : placed)
        member.Copy->Draw(output, x, y);
    placed.clear();
    FitToMembers();
    ObjectRec::Draw(output, dx, dy);
    return height;
}

void GroupObject::FitToMembers() {
    double width = 0;
    double height = 0;
    for (const auto& member : Mitglieder) {
        width = std::max(width, member->X + member->Width);
        height = std::max(height, member->Y + member->Height);
    }
    Width = width;
    Height = height;
}

void GroupObject::Dissolve(ObjektListe& target, ObjectRec*& activeObject, DissolveDepth depth,
                           DissolveSelection selection) {
    // The group is destroyed below; an active-object slot must not be left pointing at it.
    if (activeObject == this) activeObject = nullptr;
    while (!Mitglieder.Empty()) {
        std::unique_ptr<ObjectRec> taken = Mitglieder.Extract(size_t{0});
        taken->X += X;
        taken->Y += Y;
        if (selection == DissolveSelection::SelectMembers) taken->SetSelected(true);
        ObjectRec& member = target.Add(std::move(taken));
        auto* nested = dynamic_cast<GroupObject*>(&member);
        if (depth == DissolveDepth::Recursive && nested)
            nested->Dissolve(target, activeObject, depth, selection);
        else if (!activeObject)
            activeObject = &member;
    }
    // Destroys *this when the target holds it; nothing may touch the group afterwards.
    target.Extract(this);
}

} // namespace brimvale
