/*
 * Edits the form's page settings together with state shared by every form: the printer offsets in
 * PrintState and the date format in Parameters. The constructor copies all values into named
 * fields, and Changed and Clicked update single fields while the dialog is open. Confirm writes
 * everything back, so a cancelled dialog changes nothing.
 */
#include "designer/TEinstellungen.h"

#include "designer/DialogState.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "document/ZeugnisFormular.h"
#include "host/HostState.h"
#include "print/PrintModule.h"
#include "text/DateFormat.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <algorithm>
#include <string>

namespace brimvale {

namespace {

// Description and pattern alternate, separated by bars; the first pair offers all four picture
// types at once.
const std::u16string BackgroundFilter =
    u"Alle Bilddateien (*.png,*.jpg,*.bmp,*.wmf)|*.png;*.bmp;*.wmf;*.jpg|PNG-Datei (*.png)|*.png|"
    u"Bitmap (*.bmp)|*.bmp|Metafile (*.wmf)|*.wmf|JPeg (*.jpg)|*.jpg";

// Base of every field built here: the name is the key for the Field lookups in the handlers, and
// the hint and activation default to none.
DialogField Edit(std::string name, std::u16string label, std::u16string text, std::u16string hint = {},
                 FieldActivation activation = FieldActivation::None) {
    DialogField field;
    field.Activation = activation;
    field.Name = std::move(name);
    field.Label = std::move(label);
    field.Text = std::move(text);
    field.Hint = std::move(hint);
    return field;
}

// A caption or value shown beside the fields of its row (an empty Label continues the row).
DialogField Shown(std::string name, std::u16string label, std::u16string text) {
    DialogField field = Edit(std::move(name), std::move(label), std::move(text));
    field.Kind = FieldKind::Label;
    return field;
}

DialogField Check(std::string name, std::u16string label, bool checked) {
    DialogField field = Edit(std::move(name), std::move(label), {});
    field.Kind = FieldKind::Check;
    field.Checked = checked;
    return field;
}

DialogField Choice(std::string name, FieldKind kind, std::u16string label,
                   std::vector<std::u16string> choices, int32_t index) {
    DialogField field = Edit(std::move(name), std::move(label), {});
    field.Kind = kind;
    field.Choices = std::move(choices);
    // An index outside the choices selects nothing: a paper format of 4 with four entries, or a
    // plan range of -1 when no number could be read, gives -1.
    field.Index = index >= 0 && static_cast<size_t>(index) < field.Choices.size() ? index : -1;
    return field;
}

std::u16string OneDecimal(double value) {
    return Utf8ToUtf16(FormatDecimal(value, 1));
}

std::u16string Integer(int32_t value) {
    return Utf8ToUtf16(std::to_string(value));
}

std::u16string DatePreview(const std::u16string& format) {
    return FormatDate(Today(), format);
}

} // namespace

// The plan mode is read once from the host, so Confirm stores the placeholder options in the same
// form the dialog showed them.
TEinstellungen::TEinstellungen(ZeugnisFormular& edited) : form(edited), planMode(Host().PlanMode) {
    const PrintModule& print = PrintState();
    const std::u16string dateFormat = Utf8ToUtf16(Parameters().DatumsFormat);
    int32_t range = -1;
    // Only in plan mode do the placeholder options hold a range number; if they do not parse,
    // range stays -1 and no radio button is selected.
    if (planMode) ParseIntField(form.PlatzhalterOptionen, range);

    // Papierformat takes the form's format as an index into A3..A6, and Ausrichtung takes
    // Landscape, so 0 is Hochformat and 1 Querformat.
    auto& fields = Fields();
    fields = {
        Edit("xOff", u"Formularoffset:", OneDecimal(form.OffsetX),
             u"Geben Sie hier an wie weit das Formular horizontal verschoben werden soll."),
        Edit("yOff", {}, OneDecimal(form.OffsetY),
             u"Geben Sie hier an, wie weit das Formular vertikal verschoben ausgedruckt werden soll."),
        Shown("OffsetEinheit", {}, u"mm"),
        Edit("DruckerX", u"Druckeroffset:", OneDecimal(print.PrinterOffsetX),
             u"Diese horizontale Verschiebung gilt zusätzlich für alle Formulare."),
        Edit("DruckerY", {}, OneDecimal(print.PrinterOffsetY),
             u"Diese vertikale Verschiebung gilt zusätzlich für alle Fomulare."),
        Shown("DruckerEinheit", {}, u"mm"),
        Choice("Papierformat", FieldKind::Choice, u"Papierformat:", {u"A3", u"A4", u"A5", u"A6"},
               form.PaperFormat),
        Choice("Ausrichtung", FieldKind::Choice, u"Ausrichtung:", {u"Hochformat", u"Querformat"},
               form.Landscape),
        Shown("Hintergrundbild", u"Hintergrundbild", {}),
        Edit("Hintergrunddatei", u"Dateiname:", Utf8ToUtf16(form.BackgroundFile),
             u"Mit einem Doppelclick auf dieses Feld erreichen Sie den Dateiauswahldialog.",
             FieldActivation::DoubleClick),
        Edit("xDPI", u"Auflösung:", Integer(form.BackgroundDpiX)),
        Edit("yDPI", {}, Integer(form.BackgroundDpiY)),
        Shown("DpiEinheit", {}, u"dpi"),
        Check("RasterVerwenden", u"Objekte am Raster ausrichten", form.SnapToGrid),
        Check("RasterAnzeigen", u"Rasterlinien anzeigen", form.ShowGrid),
        Edit("xRaster", u"Rasterabstand:", OneDecimal(form.GridX)),
        Edit("yRaster", {}, OneDecimal(form.GridY)),
        Shown("RasterEinheit", {}, u"mm"),
        Edit("DatumsFormat", u"Datumsformat:", dateFormat,
             u"Hier können Sie angeben, wie der Platzhalter <Datum> ausgegeben werden soll."),
        Shown("DatumLabel", {}, DatePreview(dateFormat)),
        Edit("PlatzhalterOptionen", u"Platzhalter-Opt:", form.PlatzhalterOptionen,
             u"Hier können Sie Optionen zur Ausgabe von dynamischen Platzhaltern eingeben."),
        Choice("BereichAuswahl", FieldKind::Radio, u"Bereich", {u"Klassen", u"Lehrer", u"Räume"}, range),
        Check("chkDoFieldResize", u"Objekte dynamisch &vergrößern", form.DoFieldResize),
    };
    // Every field exists in both modes, so Confirm can read them all; in plan mode the hidden
    // resize check still holds the form's value and writes it back unchanged.
    Field("PlatzhalterOptionen").Visible = !planMode;
    Field("BereichAuswahl").Visible = planMode;
    Field("chkDoFieldResize").Visible = !planMode;
}

void TEinstellungen::Changed(std::string_view name) {
    // Runs on every edit of the format, so the label shows today's date in the text as typed,
    // before it is confirmed.
    if (name == "DatumsFormat") Field("DatumLabel").Text = DatePreview(Field("DatumsFormat").Text);
}

void TEinstellungen::Clicked(std::string_view name) {
    if (name != "Hintergrunddatei") return;
    std::optional<std::string> chosen =
        CurrentUi().ChooseFile(FileChooserMode::Open, u"Auswahl der Hintergrundgrafik", BackgroundFilter);
    if (chosen) Field("Hintergrunddatei").Text = Utf8ToUtf16(*chosen);
}

std::optional<std::string> TEinstellungen::Confirm() {
    // Resolutions and offsets are parsed in place, so text that does not parse leaves the form's
    // previous number.
    ParseIntField(Field("xDPI").Text, form.BackgroundDpiX);
    ParseIntField(Field("yDPI").Text, form.BackgroundDpiY);
    // The picture is loaded again with the new resolution and file when it is next drawn.
    form.FreeBackground();
    form.BackgroundFile = Utf16ToUtf8(Field("Hintergrunddatei").Text);

    ParseDecimalField(Field("xOff").Text, form.OffsetX);
    ParseDecimalField(Field("yOff").Text, form.OffsetY);

    // A format the lists do not offer stays as it is instead of falling back to the default.
    const int32_t format = Field("Papierformat").Index;
    const int32_t orientation = Field("Ausrichtung").Index;
    // SetPageFormat gets both values in one call; with a valid paper choice of 1 and no
    // orientation chosen, it receives 1 and the current Landscape.
    form.SetPageFormat(format >= 0 ? format : form.PaperFormat,
                       orientation >= 0 ? orientation : form.Landscape);

    form.ShowGrid = Field("RasterAnzeigen").Checked;
    form.SnapToGrid = Field("RasterVerwenden").Checked;
    ParseDecimalField(Field("xRaster").Text, form.GridX);
    ParseDecimalField(Field("yRaster").Text, form.GridY);
    // The clamp also limits numbers that parsed: 0.5 becomes 1.0 and 250 becomes 100.0.
    form.GridX = std::clamp(form.GridX, 1.0, 100.0);
    form.GridY = std::clamp(form.GridY, 1.0, 100.0);

    // The printer offsets and the date format live in shared state, so confirming here changes
    // them for every form.
    PrintModule& print = PrintState();
    ParseDecimalField(Field("DruckerX").Text, print.PrinterOffsetX);
    ParseDecimalField(Field("DruckerY").Text, print.PrinterOffsetY);
    ParameterStore& parameters = Parameters();
    parameters.DatumsFormat = Utf16ToUtf8(Field("DatumsFormat").Text);

    // In plan mode the selected range index is stored as text: Klassen gives "0", Räume "2" and no
    // selection "-1".
    if (planMode)
        form.PlatzhalterOptionen = Integer(Field("BereichAuswahl").Index);
    else
        form.PlatzhalterOptionen = Field("PlatzhalterOptionen").Text;
    // Passed on only after PlatzhalterOptionen holds its final text for either mode.
    SetFormPlaceholderOptions(form.PlatzhalterOptionen);

    form.DoFieldResize = Field("chkDoFieldResize").Checked;
    // The new date format applies at once to the date placeholders.
    parameters.SetDateValues();
    // No field name is returned, so this dialog never refuses a confirmation.
    return std::nullopt;
}

// The dialog lives only for this call and keeps a reference to form, which must outlive it.
bool ShowEinstellungen(ZeugnisFormular& form) {
    TEinstellungen dialog(form);
    return ShowDialog(dialog);
}

} // namespace brimvale
