// The placeholder picture object: the value of a placeholder names a picture file (or a host
// picture) that is loaded before output and drawn into the box with its proportions kept.
#pragma once

#include "document/ObjectRec.h"
#include "drawing/BildDaten.h"

#include <memory>
#include <string>

namespace brimvale {

class PPictureObject : public ObjectRec {
  public:
    // A new placeholder picture of 20 x 20 mm with an empty picture.
    PPictureObject(double x, double y);
    // Reads a record; the picture stays absent until RefreshFromData.
    explicit PPictureObject(TTextReader& reader);
    ~PPictureObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@PPicture"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // Loads the picture the placeholder's current value names; a name that cannot be loaded
    // leaves no picture.
    void RefreshFromData() override;
    // The loaded picture in the box, with its proportions kept when Proportional is set
    // (anchored at the top-left corner).
    double Draw(Ausgabe& output, double dx, double dy) override;

    bool Proportional = true;
    // A placeholder body without the enclosing "<" and ">".
    std::u16string Platzhalter;
    // Not stored in the file.
    std::unique_ptr<BildDaten> Bild;
};

} // namespace brimvale
