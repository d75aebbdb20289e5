// The property dialog of the text line: geometry, font, alignment, content with the placeholder
// picker, character pitch, and what an empty field shows.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class StringObject;

class TStringObjectDialog : public ObjectDialog {
  public:
    explicit TStringObjectDialog(StringObject& object);
    std::u16string Caption() const override { return u"Eigenschaften des Textfeldes"; }

  protected:
    // The input line's dialog: without the placeholder picker, the condition opened by a click.
    enum class Variant { TextLine, InputLine };
    TStringObjectDialog(StringObject& object, Variant variant);
    // Refuses a content, then a replacement text, with a wrong placeholder.
    std::optional<std::string> Check() override;
    // Also hands font, size, style, colour and alignment on to new text objects.
    void WriteBack() override;

  private:
    StringObject& object;
};

} // namespace brimvale
