// The property dialog of the group: position, the header and footer marks (one at most), and
// the condition. The size follows the members and is not edited.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class GroupObject;

class TGroupObjectDialog : public ObjectDialog {
  public:
    explicit TGroupObjectDialog(GroupObject& object);
    std::u16string Caption() const override { return u"Eigenschaften der Gruppe"; }
    // A group is a header or a footer, never both: a click on one mark clears the other.
    void Changed(std::string_view name) override;

  protected:
    void WriteBack() override;

  private:
    GroupObject& object;
};

} // namespace brimvale
