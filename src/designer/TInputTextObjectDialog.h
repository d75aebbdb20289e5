// The property dialog of the input text: the multi-line text's dialog without the placeholder
// picker, with the field name that binds the field to a host value.
#pragma once

#include "designer/TTextObjectDialog.h"

namespace brimvale {

class InputTextObject;

class TInputTextObjectDialog : public TTextObjectDialog {
  public:
    explicit TInputTextObjectDialog(InputTextObject& object);
    std::u16string Caption() const override { return u"Eigenschaften des Texteingabefeldes"; }

  protected:
    // The multi-line text's check, then the field name.
    std::optional<std::string> Check() override;
    void WriteBack() override;

  private:
    InputTextObject& input;
};

} // namespace brimvale
