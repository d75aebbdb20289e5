// The property dialog of the input line: the text line's dialog without the placeholder picker,
// with the field name that binds the field to a host value.
#pragma once

#include "designer/TStringObjectDialog.h"

namespace brimvale {

class InputStringObject;

class TInputStringObjectDialog : public TStringObjectDialog {
  public:
    explicit TInputStringObjectDialog(InputStringObject& object);
    std::u16string Caption() const override { return u"Eigenschaften des Eingabefeldes"; }

  protected:
    // The text line's checks, then the field name.
    std::optional<std::string> Check() override;
    void WriteBack() override;

  private:
    InputStringObject& input;
};

} // namespace brimvale
