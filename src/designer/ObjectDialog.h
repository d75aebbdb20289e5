// What the property dialogs of the object types share: position and size edits with one
// decimal, the condition edit, the font sample, the placeholder picker, and the defaults that
// confirmed text dialogs hand on to new text objects.
#pragma once

#include "designer/DialogController.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brimvale {

class FontObject;
class ObjectRec;

class ObjectDialog : public DialogController {
  public:
    // Check, then WriteBack when nothing was refused.
    std::optional<std::string> Confirm() override;
    // The condition edit opens the condition dialog; a placeholder list entry is inserted into
    // the picker's target at its caret.
    void Clicked(std::string_view name) override;
    // A new placeholder group refills the placeholder list; a new font shows in the font's edit
    // and in the underline and strike-out check buttons, which in turn set the font's style.
    void Changed(std::string_view name) override;

    // A number as the edits show it: one decimal, "." as separator.
    static std::u16string Decimal(double value);
    static std::u16string Integer(int32_t value);
    // Empty for values of 0 and below, which the edits leave blank.
    static std::u16string DecimalIfPositive(double value);

  protected:
    // The checks of OK: each shows its message in an error box and answers the field to focus.
    virtual std::optional<std::string> Check() { return std::nullopt; }
    // Takes the fields over into the object (and the defaults the dialog hands on).
    virtual void WriteBack() = 0;
    // Refuses the edit's text when CheckText finds a wrong placeholder or inline query in it.
    std::optional<std::string> CheckPlaceholders(std::string_view name) const;
    // Refuses an input field's name ("FeldName") that binds to nothing: "!name" the host does
    // not know, "@name" with no host expression registered. Shorter names and others pass.
    std::optional<std::string> CheckFieldName(std::string_view name) const;
    // "xPos" and "yPos", followed by their unit "mm".
    void AddPosition(const ObjectRec& object);
    // "Breite" and "Hoehe", followed by their unit "mm".
    void AddSize(const ObjectRec& object);
    void AddGeometry(const ObjectRec& object) {
        AddPosition(object);
        AddSize(object);
    }
    // The number in the edit; text that is not a number leaves `value` as it was.
    void ReadDecimal(std::string_view name, double& value) const;
    // As ReadDecimal, but an edit that is empty after trimming gives `whenEmpty`.
    void ReadDecimalOr(std::string_view name, double& value, double whenEmpty) const;
    void ReadPosition(ObjectRec& object) const;
    void ReadSize(ObjectRec& object) const;
    void ReadGeometry(ObjectRec& object) const {
        ReadPosition(object);
        ReadSize(object);
    }
    // "Bedingung": the object's condition; `activation` opens the condition dialog on it.
    void AddCondition(const ObjectRec& object, FieldActivation activation);
    // "Schrift": the sample label in the object's font (whole points) and colour, beside it the
    // check buttons "Unterstrichen" and "Durchgestrichen" bound to the sample's style bits 4 and
    // 8, then "Farbe", the swatch of the text colour. The edit `textField`, when given, shows its text in the
    // sample's font name.
    void AddFontSample(const FontObject& object, std::string textField = {});
    // Font name, whole-point size and style from the sample, the colour from "Farbe".
    void ReadFontSample(FontObject& object) const;
    // "PlatzhalterGruppe" and "PlatzhalterListe": the list shows the placeholders of the chosen
    // group (all with "<alle Platzhalter>"); `activation` on an entry inserts it into `target`.
    void AddPlaceholderPicker(std::string target, FieldActivation activation, bool sorted);
    // A grid of one editable column: a Grid field `grid` with the caption, then the rows "grid.1"
    // to "grid.<rows>", row i headed " i." and showing value(i).
    void AddGrid(const std::string& grid, std::u16string caption, int32_t rows,
                 const std::function<std::u16string(int32_t)>& value, const std::u16string& page = {});
    // How many rows the grid was opened with.
    int32_t GridRows(std::string_view grid) const;
    static std::string GridRow(std::string_view grid, int32_t row);
    // An error box with the message; answers the field to focus, for Confirm.
    std::optional<std::string> Refuse(const std::u16string& message, std::string focus) const;
    // The new defaults of text objects: font, size, style and colour, and the alignment when given.
    static void TakeTextDefaults(const FontObject& object, std::optional<int32_t> alignment);
    // The text of an edit without blanks and control characters at either end.
    std::u16string Trimmed(std::string_view name) const;

  private:
    void FillPlaceholderList();

    std::string placeholderTarget;
    std::string fontTarget;
    bool placeholdersSorted = false;
};

} // namespace brimvale
