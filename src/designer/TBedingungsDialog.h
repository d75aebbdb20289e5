// The condition dialog: a data field, a comparison and a value, edited as the parts of an
// object's condition text.
#pragma once

#include "designer/DialogController.h"

#include <string>
#include <string_view>

namespace brimvale {

class TBedingungsDialog : public DialogController {
  public:
    // The comparisons in the order of the "Abfrage:" entries.
    static constexpr std::u16string_view Operators[] = {u"=", u"<>", u">", u">=", u"<", u"<="};

    // Filled from the condition text: the fields of the parameter store to choose from, sorted.
    explicit TBedingungsDialog(std::u16string_view condition);
    std::u16string Caption() const override { return u"Anzeigebedingung angeben."; }
    std::optional<std::string> Confirm() override;
    // The condition as confirmed (the text given until then).
    const std::u16string& Result() const { return result; }

  private:
    std::u16string result;
};

// Shows the condition dialog on `condition`: the confirmed condition, or `condition` unchanged
// when the dialog is cancelled.
std::u16string EditCondition(std::u16string_view condition);

} // namespace brimvale
