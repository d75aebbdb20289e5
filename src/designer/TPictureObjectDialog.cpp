/*
 * Edits a picture object and lets the user load or save a picture. A newly loaded picture waits in
 * pending, which ShownPicture and SavePicture prefer, and it reaches the object only in WriteBack,
 * so cancelling keeps the old picture. The scale factors and the ratio are taken once from the
 * picture the dialog opened with.
 */
#include "designer/TPictureObjectDialog.h"

#include "drawing/Ausgabe.h"
#include "drawing/BildDaten.h"
#include "objects/PictureObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <exception>

namespace brimvale {

namespace {

constexpr char16_t OpenFilter[] =
    u"Alle Bilddateien (*.png,*.jpg,*.bmp,*.wmf,*.emf)|*.png;*.bmp;*.wmf;*.emf;*.jpg|PNG-Datei (*.png)|*.png|"
    u"Bitmap (*.bmp)|*.bmp|Metafile (*.wmf,*.emf)|*.wmf;*.emf|JPeg (*.jpg)|*.jpg";

// The save filter follows the kind of the picture; an empty picture has none.
std::u16string SaveFilter(const BildDaten* picture) {
    if (!picture || picture->IsEmpty()) return {};
    switch (picture->Kind()) {
    case KindJpeg:
        return u"JPeg (*.jpg)|*.jpg";
    case KindEmf:
        return u"Metafile (*.emf)|*.emf";
    case KindPng:
        return u"PNG (*.png)|*.png";
    case KindNone:
        break;
    }
    return {};
}

} // namespace

TPictureObjectDialog::TPictureObjectDialog(PictureObject& object, const Ausgabe& output)
    : object(object), output(output) {
    AddGeometry(object);
    Add("Proportional", FieldKind::Check, u"Seitenverhältnis beibehalten").Checked = object.Proportional;
    AddCondition(object, FieldActivation::DoubleClick);
    Add("NeueGrafik", FieldKind::Button, u"&Bild laden");
    Add("BildSpeichern", FieldKind::Button, u"Bild &speichern");

    const int32_t width = object.Bild ? object.Bild->GetWidth() : -1;
    const int32_t height = object.Bild ? object.Bild->GetHeight() : -1;
    // Device units per picture pixel: a width of 50 mm that MmToDev turns into 200 units, over a
    // 100 pixel picture, gives sx = 2.
    if (width >= 1) sx = output.MmToDev(object.Width) / width;
    if (height >= 1) sy = output.MmToDev(object.Height) / height;
    // Height over width, for example 0.5 for a picture of 200 by 100 pixels. Without a picture, or
    // with a zero width, it keeps its initial value, and Changed then does nothing if that value
    // is not positive.
    if (width >= 1) ratio = static_cast<double>(height) / width;
}

TPictureObjectDialog::~TPictureObjectDialog() = default;

void TPictureObjectDialog::Changed(std::string_view name) {
    ObjectDialog::Changed(name);
    // The ratio stays that of the opening picture, also after a new one is loaded. With a ratio of
    // 0.5, typing 60 into Breite sets Hoehe to 30.
    if (!Field("Proportional").Checked || ratio <= 0) return;
    double value = 0;
    if (name == "Breite") {
        if (ParseDecimalField(Field("Breite").Text, value) && value > 0)
            Field("Hoehe").Text = Decimal(value * ratio);
    } else if (name == "Hoehe") {
        if (ParseDecimalField(Field("Hoehe").Text, value) && value > 0)
            Field("Breite").Text = Decimal(value / ratio);
    }
}

void TPictureObjectDialog::Clicked(std::string_view name) {
    if (name == "NeueGrafik")
        LoadNewPicture();
    else if (name == "BildSpeichern")
        SavePicture();
    else
        ObjectDialog::Clicked(name);
}

const BildDaten* TPictureObjectDialog::ShownPicture() const {
    return pending ? pending.get() : object.Bild.get();
}

void TPictureObjectDialog::LoadNewPicture() {
    const std::optional<std::string> file =
        CurrentUi().ChooseFile(FileChooserMode::Open, u"Grafik auswählen", OpenFilter);
    if (!file) return;
    auto picture = std::make_unique<BildDaten>();
    try {
        picture->LoadFromFile(*file);
    } catch (const std::exception&) {
        // A file that does not load is ignored, like a cancelled choice.
    }
    // An empty result would throw the object's picture away on OK; the old one stays instead.
    if (picture->IsEmpty()) return;
    const int32_t width = picture->GetWidth(), height = picture->GetHeight();
    pending = std::move(picture);
    // The new size in millimetres is scaled by the old picture's factors sx and sy.
    if (width > 0) Field("Breite").Text = Decimal(output.DevToMm(width) * sx);
    if (height > 0) Field("Hoehe").Text = Decimal(output.DevToMm(height) * sy);
}

void TPictureObjectDialog::SavePicture() {
    const BildDaten* picture = ShownPicture();
    const std::optional<std::string> file =
        CurrentUi().ChooseFile(FileChooserMode::Save, u"Dateinamen auswählen", SaveFilter(picture));
    // The chooser opens even with no picture; its choice is then dropped.
    if (!file || !picture) return;
    try {
        picture->SaveToFile(*file);
    } catch (const std::exception& error) {
        // A failed save is reported, unlike a failed load, which is silent.
        CurrentUi().ShowMessage(MessageKind::Error, Utf8ToUtf16(error.what()));
    }
}

void TPictureObjectDialog::WriteBack() {
    ReadGeometry(object);
    object.Condition = Field("Bedingung").Text;
    object.Proportional = Field("Proportional").Checked;
    // Moving leaves pending empty, so ShownPicture falls back to the object's picture.
    if (pending) object.Bild = std::move(pending);
    // Runs after both the size and the picture are in place.
    object.UpdateAspectRatio();
}

} // namespace brimvale
