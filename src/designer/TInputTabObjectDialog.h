// The property dialog of the input table: geometry, font, counts, the table's name, the column
// widths in percent and the cell texts, the latter as one table field "TabellenInhalt".
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class InputTabObject;

class TInputTabObjectDialog : public ObjectDialog {
  public:
    explicit TInputTabObjectDialog(InputTabObject& object);
    std::u16string Caption() const override { return u"Eigenschaften der Eigabetabelle"; }

  protected:
    // Also makes the column widths add up to 100 and hands the font on to new text objects.
    void WriteBack() override;

  private:
    InputTabObject& object;
    int32_t shownRows = 0, shownColumns = 0;
};

} // namespace brimvale
