// The property dialog of the embedded picture: geometry that can keep the picture's proportions,
// the condition, loading a new picture and saving the current one.
#pragma once

#include "designer/ObjectDialog.h"

#include <memory>

namespace brimvale {

class Ausgabe;
class BildDaten;
class PictureObject;

class TPictureObjectDialog : public ObjectDialog {
  public:
    // The output converts between millimetres and picture pixels (device units).
    TPictureObjectDialog(PictureObject& object, const Ausgabe& output);
    ~TPictureObjectDialog() override;
    std::u16string Caption() const override { return u"Eigenschaften der Grafik"; }
    // "NeueGrafik" loads a picture to replace the object's on OK, "BildSpeichern" saves the
    // picture shown to a file; the condition opens the condition dialog.
    void Clicked(std::string_view name) override;
    // Leaving "Breite" or "Hoehe" with proportions kept sets the other one by the picture's ratio.
    void Changed(std::string_view name) override;

  protected:
    void WriteBack() override;

  private:
    // The picture that OK would leave the object with: a newly loaded one, else the object's.
    const BildDaten* ShownPicture() const;
    void LoadNewPicture();
    void SavePicture();

    PictureObject& object;
    const Ausgabe& output;
    // Device units per pixel of the object's picture, and its height over its width.
    double sx = 1, sy = 1, ratio = 1;
    std::unique_ptr<BildDaten> pending;
};

} // namespace brimvale
