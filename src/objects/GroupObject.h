// The group object: form objects held and placed as one unit. Member positions are relative to
// the group's top-left corner; groups nest.
#pragma once

#include "document/ObjectRec.h"
#include "document/ObjektListe.h"

#include <memory>
#include <string>

namespace brimvale {

enum class DissolveDepth { OneLevel, Recursive };
enum class DissolveSelection { Unchanged, SelectMembers };

class GroupObject : public ObjectRec {
  public:
    // Groups nested deeper than this in a file are read flat: the members of a group that would
    // lie below this level become members of the group at this level, keeping their place on the
    // page; the flattened groups' own conditions and marks are dropped.
    static constexpr int MaxNestingDepth = 32;

    // An empty group covering the rectangle (millimetres).
    GroupObject(double left, double top, double right, double bottom);
    explicit GroupObject(TTextReader& reader);

    // Draws copies of the members at the group's position, so that printing never changes the
    // members; while printing with the document's dynamic growth on, members that grow push the
    // members below them down and stretch those that end where they end. Answers the height the
    // drawn members take (MeasureHeight); afterwards the group fits its members again.
    double Draw(Ausgabe& output, double dx, double dy) override;
    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@Group"; }
    bool CanResize() const override { return false; }
    // Appends a copy of every member of the source group to its own members.
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    void Scale(double fx, double fy) override;
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;
    void PublishValues() override;
    void RefreshFromData() override;
    // Clamps itself to the page, then every member to the group's own width and height.
    void ClampToPage(double pageWidth, double pageHeight) override;
    // The lowest member bottom as measured on the output, with the members placed as Draw places
    // them; 0 for an empty group.
    double MeasureHeight(Ausgabe& output) override;

    // Width and height from the members' extent; the position stays.
    void FitToMembers();
    // Moves every member into `target` at its page position (appended in member order), then
    // takes the group out of `target` and destroys it: when `target` holds the group, *this is
    // gone on return. The first member that is not itself dissolved becomes the active object
    // when the slot is empty or refers to this group. The caller marks its document modified.
    void Dissolve(ObjektListe& target, ObjectRec*& activeObject, DissolveDepth depth,
                  DissolveSelection selection);

    ObjektListe Mitglieder;
    bool IstKopf = false; // "Kopfzeile"
    bool IstFuss = false; // "Fußzeile"

  private:
    void ReadMembers(TTextReader& reader, int32_t count);
};

} // namespace brimvale
