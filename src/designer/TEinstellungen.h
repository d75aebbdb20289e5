// The settings dialog: the form's offsets, paper format, background picture, grid and placeholder
// options, and the library-wide printer offsets and date format.
#pragma once

#include "designer/DialogController.h"

namespace brimvale {

class ZeugnisFormular;

class TEinstellungen : public DialogController {
  public:
    // Fills every field from the form and the library state; in plan mode the range choice
    // "Bereich" replaces the placeholder options and the field resize switch.
    explicit TEinstellungen(ZeugnisFormular& form);

    std::u16string Caption() const override { return u"Einstellungen"; }
    // Bold Arial of 12 pixels (9 points at 96 dots per inch).
    std::optional<FontInfo> WindowFont() const override { return FontInfo{u"Arial", 9.0, StyleBold, 0}; }
    // Writes everything back; fields that do not parse keep the old values, grid spacings are
    // clamped to 1..100 mm.
    std::optional<std::string> Confirm() override;
    // "DatumsFormat": today's date in the format being typed.
    void Changed(std::string_view name) override;
    // "Hintergrunddatei" (double click): choose the background picture.
    void Clicked(std::string_view name) override;

  private:
    ZeugnisFormular& form;
    bool planMode;
};

// Shows the settings dialog on `form`; true when it was confirmed.
bool ShowEinstellungen(ZeugnisFormular& form);

} // namespace brimvale
