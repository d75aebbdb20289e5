// The property dialog of the line: geometry, thickness and spacing, the line's switches, the
// tick box (its value and name travel through the dialog hidden), condition and colour.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class LineObject;

class TLineObjectDialog : public ObjectDialog {
  public:
    explicit TLineObjectDialog(LineObject& object);
    std::u16string Caption() const override { return u"Eigenschaften der Linie"; }
    // Checking "IsCheckbox" makes the box square: "Hoehe" takes the text of "Breite".
    void Changed(std::string_view name) override;

  protected:
    void WriteBack() override;

  private:
    LineObject& object;
};

} // namespace brimvale
