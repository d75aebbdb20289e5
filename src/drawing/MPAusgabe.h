// The output that forwards every drawing operation to the host's metafile printer class, and
// the host services reached through the same method table (picture conversions, hyphenation).
// Every host call raises the host's exception text as a HostError; a method the host lacks is
// refused with the error "Mono-Methode nicht gefunden: VuzedIruzid.MetaFileDrucker:<method>".
#pragma once

#include "drawing/Ausgabe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brimvale {

class MPAusgabe : public Ausgabe {
  public:
    MPAusgabe(); // loads the host printer methods

    void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font, double clipX1,
              double clipY1, double clipX2, double clipY2) override;
    void TextAusmessen(const std::u16string& text, double& width, double& height,
                       const FontInfo& font) override;
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override;
    void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override;
    void Fill(int32_t color, double x1, double y1, double x2, double y2) override;
    void DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) override;
    void Eject(double pageWidth, double pageHeight) override;
    void JobEnde(double pageWidth, double pageHeight) override;

    // Looks up the base group while its first method (TextAusmessen) is missing, the level-1 group
    // from host level 1 while DrawNamed is missing, Hyphenate from level 2 while it is missing.
    static void LoadPrinterMethods();

    // Picture services of the host (ConvertToPNG, NamedToPNG, NamedWidth, NamedHeight); they make
    // the shared printer output (SharedPrinterOutput) so that the method table is loaded.
    static std::vector<uint8_t> ConvertToPng(const std::vector<uint8_t>& jpegBytes);
    static std::vector<uint8_t> NamedToPng(const std::string& name);
    static int32_t NamedWidth(const std::string& name);
    static int32_t NamedHeight(const std::string& name);
};

// The word with the host's hyphenation points (host level 2 and higher; refused below).
std::u16string Hyphenate(const std::u16string& word);

} // namespace brimvale
