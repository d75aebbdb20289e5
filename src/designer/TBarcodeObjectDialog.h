// The property dialog of the barcode: the symbol kind, the content with the placeholder picker,
// geometry, colour and condition.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class BarcodeObject;

class TBarcodeObjectDialog : public ObjectDialog {
  public:
    explicit TBarcodeObjectDialog(BarcodeObject& object);
    std::u16string Caption() const override { return u"Eigenschaften des Barcodes"; }

  protected:
    // Refuses a content with a wrong placeholder.
    std::optional<std::string> Check() override;
    void WriteBack() override;

  private:
    BarcodeObject& object;
};

} // namespace brimvale
