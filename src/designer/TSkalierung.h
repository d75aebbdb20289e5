// The dialog that scales every object of a form by a horizontal and a vertical percentage.
#pragma once

#include "designer/DialogController.h"

namespace brimvale {

class ZeugnisFormular;

class TSkalierung : public DialogController {
  public:
    explicit TSkalierung(ZeugnisFormular& form);

    std::u16string Caption() const override { return u"Vergrößern/Verkleinern des Formulares"; }
    // Scales the form. A percentage that is not a positive number counts as 100, so a slip of
    // the keyboard never collapses or mirrors the form.
    std::optional<std::string> Confirm() override;
    // "gleichmaessig": uniform scaling shows "--" in the disabled vertical field.
    void Changed(std::string_view name) override;

  private:
    ZeugnisFormular& form;
};

// Shows the scaling dialog on `form`; true when it was confirmed (and the form scaled).
bool ShowSkalierung(ZeugnisFormular& form);

} // namespace brimvale
