// The property dialog of the placeholder picture: geometry, the condition, the placeholder that
// names the picture, and whether its proportions are kept.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class PPictureObject;

class TPPictureObjectDialog : public ObjectDialog {
  public:
    explicit TPPictureObjectDialog(PPictureObject& object);
    std::u16string Caption() const override { return u"Eigenschaften der Platzhaltergrafik"; }

  protected:
    void WriteBack() override;

  private:
    PPictureObject& object;
};

} // namespace brimvale
