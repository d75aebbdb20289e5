// The property dialog of the database table: geometry, font, counts, the query parts, the
// automatic or hand-written row and column conditions; OK derives and checks the table against
// the database.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class TabObject;

class TTabObjectDialog : public ObjectDialog {
  public:
    explicit TTabObjectDialog(TabObject& object);
    std::u16string Caption() const override { return u"Eigenschaften der Tabelle"; }
    // Writes back, derives the automatic rows and columns and validates the table's queries.
    // When that fails the database error is shown, the object gets its old values back and the
    // dialog stays open with the values entered.
    std::optional<std::string> Confirm() override;

  protected:
    void WriteBack() override;

  private:
    TabObject& object;
};

} // namespace brimvale
