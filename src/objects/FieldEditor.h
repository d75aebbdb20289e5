// The in-place editor of an input field as the input objects see it. The designer provides the
// widget; the objects only read and replace its text.
#pragma once

#include "drawing/Ausgabe.h"

#include <string>

namespace brimvale {

enum class FieldEditorKind {
    SingleLine, // an input line
    MultiLine,  // an input text: Enter makes a new line, a vertical scroll bar
};

// What an editor is opened with: its kind, its first text, the field's font at the zoomed size
// and its place in canvas pixels.
struct FieldEditorSetup {
    FieldEditorKind Kind = FieldEditorKind::SingleLine;
    std::u16string Text;
    FontInfo Font;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class FieldEditor {
  public:
    // Destroying the editor takes it out of the control that holds it.
    virtual ~FieldEditor() = default;
    virtual std::u16string Text() const = 0;
    virtual void SetText(const std::u16string& text) = 0;
};

} // namespace brimvale
