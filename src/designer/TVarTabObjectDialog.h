// The property dialog of the placeholder table: geometry, font, cell alignment, the cell and
// field condition templates, and the row and column variables with the column widths.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class pTabObject;

class TVarTabObjectDialog : public ObjectDialog {
  public:
    explicit TVarTabObjectDialog(pTabObject& object);
    std::u16string Caption() const override { return u"Eigenschaften der Tabelle"; }
    // Writes back and checks the templates of column 1, row 1 and the diagonal; a wrong
    // placeholder is shown, the object gets its old values back and the dialog stays open.
    std::optional<std::string> Confirm() override;

  protected:
    void WriteBack() override;

  private:
    pTabObject& object;
};

} // namespace brimvale
