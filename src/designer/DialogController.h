// The logic of a modal dialog without widgets: its fields in tab order, filled from what the
// dialog edits, validated and written back on OK. One generic view shows any controller.
#pragma once

#include "designer/DialogTable.h"
#include "drawing/Ausgabe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

enum class FieldKind {
    Text,
    MultiLineText,
    Check,
    Choice /*combo*/,
    Radio /*group of Choices*/,
    Colour,
    Font,
    List,
    Button,
    Label,
    Code,
    Grid,
    Table
};

// Which pointer action on a field that is not a button reports Clicked: the condition edit opens
// the condition dialog on a (double) click, a placeholder list inserts the entry under the
// pointer (the view sets Index first).
enum class FieldActivation { None, Click, DoubleClick };

// One control of a dialog. How a view shows each kind: Text, MultiLineText and Code as edits;
// Check as a check box with Label as its caption; Choice as a combo box of Choices (Editable: the
// user may also type, and the view keeps Text equal to what the combo shows, chosen or typed);
// Radio as a group of radio buttons, one per Choice; Colour as a swatch that opens a colour
// chooser on a click; Font as a sample of Text in Font that opens a font chooser on a click
// (offering colour, underline and strike-out, scalable fonts only); List as a list of Choices;
// Button as a push button reporting Clicked; Label as a caption line; Grid as a table of cells
// under its caption: the fields that name it in Grid, each a Text edit at its Row and Column
// (with RowHeads, each row starts with the Label of its first cell, read only); Table as a table
// of Table's cells under its caption, each row headed by its number, drawn a screenful at a time
// and edited in place, for tables too large for a field per cell. Fields with Visible false are
// not shown but keep their values.
struct DialogField {
    std::string Name; // the control's component name ("Edit1", "FontButton", ...)
    FieldKind Kind = FieldKind::Text;
    std::u16string Label; // caption with '&' mnemonic
    std::u16string Hint;
    std::vector<std::u16string> Choices;
    std::u16string Text;  // Text/MultiLineText/Code/Label value, as shown; a Font sample's text
    bool Checked = false; // Check
    int32_t Index = -1;   // Choice/Radio/List selection
    int32_t Colour = 0;   // Colour (Windows BGR integer as stored in forms)
    FontInfo Font;        // Font (drawing/Ausgabe.h); an edit with a Font.Name shows its text in that family
    bool Enabled = true, Visible = true;
    std::u16string Page; // tab page caption; empty = no tabs
    FieldActivation Activation = FieldActivation::None;
    // Text/MultiLineText/Code: the caret (or selection start) in UTF-16 units and the selection
    // length, kept up to date by the view; -1 stands for the end of the text.
    int32_t SelStart = -1;
    int32_t SelLength = 0;
    bool Editable = false; // Choice: see above
    // A cell of a table: the name of its Grid field and its place there, from 1.
    std::string Grid;
    int32_t Row = 0, Column = 0;
    bool RowHeads = false; // Grid: see above
    DialogTable Table;     // Table: see above
    // Shown on the row of the field before it although it has a caption (a check box beside a
    // button).
    bool Beside = false;
};

class DialogController {
  public:
    virtual ~DialogController() = default;
    virtual std::u16string Caption() const = 0;
    // The font of the whole window where the dialog names one; otherwise the desktop's.
    virtual std::optional<FontInfo> WindowFont() const { return std::nullopt; }
    std::vector<DialogField>& Fields() { return fields; } // in tab order
    // Throws std::out_of_range for unknown names.
    DialogField& Field(std::string_view name);
    const DialogField& Field(std::string_view name) const;
    bool HasField(std::string_view name) const;
    // OK pressed: validate with the exact messages (shown through CurrentUi()); on failure return
    // the name of the field to focus (dialog stays open); on success write back and return nullopt.
    virtual std::optional<std::string> Confirm() = 0;
    // A Button field pressed (or a field with an Activation used), or a field changed that other
    // fields depend on; may change fields, which the view then shows again (never rewriting the
    // edit being typed in). Views report Changed for one-line edits at every change, for
    // multi-line edits when they are left, for every other kind (a chooser closed included) when
    // the value changes.
    virtual void Clicked(std::string_view /*name*/) {}
    virtual void Changed(std::string_view /*name*/) {}

  protected:
    // Appends a field; the reference stays valid only until the next Add.
    DialogField& Add(std::string name, FieldKind kind, std::u16string label = {}, std::u16string hint = {});

  private:
    std::vector<DialogField> fields;
};

} // namespace brimvale
