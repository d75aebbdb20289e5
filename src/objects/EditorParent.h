// The designer's canvas as the input objects see it: the control that holds their in-place
// editors.
#pragma once

#include "objects/FieldEditor.h"

#include <memory>

namespace brimvale {

class EditorParent {
  public:
    virtual ~EditorParent() = default;
    // Creates an editor as `setup` describes inside this control, brings it to the front and
    // gives it the keyboard focus. The caller owns the editor.
    virtual std::unique_ptr<FieldEditor> OpenFieldEditor(const FieldEditorSetup& setup) = 0;
};

} // namespace brimvale
