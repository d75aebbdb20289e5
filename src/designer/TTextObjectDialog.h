// The property dialog of the multi-line text: geometry, font, four alignments, the content memo
// with the placeholder picker, line pitch, ruled lines and the Z stroke of an empty box.
#pragma once

#include "designer/ObjectDialog.h"

namespace brimvale {

class TextObject;

class TTextObjectDialog : public ObjectDialog {
  public:
    explicit TTextObjectDialog(TextObject& object);
    std::u16string Caption() const override { return u"Eigenschaften des Textfeldes"; }

  protected:
    // The input text's dialog: without the placeholder picker, the condition opened by a click.
    enum class Variant { TextBlock, InputText };
    TTextObjectDialog(TextObject& object, Variant variant);
    // Refuses a content with a wrong placeholder.
    std::optional<std::string> Check() override;
    // Also hands font, size, style and colour (not the alignment) on to new text objects.
    void WriteBack() override;

  private:
    TextObject& object;
};

} // namespace brimvale
