// The base of every object on a form page: geometry in millimetres, visibility condition,
// colour, designer selection, and the nineteen operations every object type shares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brimvale {

class Ausgabe;
class StringHash;
class TTextReader;
class TTextWriter;
class EditorParent; // the designer's canvas widget, seen from the objects

struct BoundsRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class ObjectRec {
  public:
    ObjectRec() = default;
    virtual ~ObjectRec();
    ObjectRec(const ObjectRec&) = delete;
    ObjectRec& operator=(const ObjectRec&) = delete;

    // The operations in their fixed order.
    virtual double Draw(Ausgabe& output, double dx, double dy);
    // Opens the type's property dialog; true when it was confirmed.
    virtual bool EditProperties(Ausgabe& output);
    virtual void Save(TTextWriter& writer) const;
    virtual std::string FileTag() const = 0;
    virtual int32_t GetColor() const;
    virtual bool CanResize() const { return true; }
    virtual void Assign(const ObjectRec& source);
    virtual std::unique_ptr<ObjectRec> Clone() const = 0;
    virtual bool IsLocked() const;
    virtual void Scale(double fx, double fy);
    virtual bool IsInput() const { return false; }
    virtual void ShowEditor(EditorParent* parent, Ausgabe& output, int left, int top);
    virtual bool HideEditor() { return false; }
    virtual std::u16string GetName() const { return {}; }
    virtual void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                     bool stripAlternatives);
    virtual void PublishValues() {}
    virtual void RefreshFromData() {}
    virtual void ClampToPage(double pageWidth, double pageHeight);
    virtual double MeasureHeight(Ausgabe& output);

    bool IsSelected() const { return Selected; }
    void SetSelected(bool selected);
    void RestoreGeometry();
    BoundsRect GetBounds() const { return {X, Y, X + Width, Y + Height}; }
    void ExtendBounds(BoundsRect& rect) const;
    double HitDistance(const Ausgabe& output, double px, double py) const;
    void DrawFrame(Ausgabe& output, double dx, double dy, double penWidth) const;
    bool IsPrintable() const;

    double X = 0;
    double Y = 0;
    double Width = 1;
    double Height = 1;
    std::u16string Condition;
    int32_t Color = 0;
    double AspectRatio = -1.0;
    bool Selected = false;
    double SavedX = 0, SavedY = 0, SavedWidth = 0, SavedHeight = 0;

  protected:
    // The six base lines that close every object record.
    void ReadBase(TTextReader& reader);
};

} // namespace brimvale
