// The host's printer class as the library sees it through "VuzedIruzid.MetaFileDrucker": fonts
// by handle, text measuring (fixed metrics for traces, Pango for real output), drawing onto the
// page canvas when the host renders, picture conversions, named pictures and hyphenation.
// Failures are HostException, which the bridge turns into host exception objects.
#pragma once

#include "GermanHyphenator.h"
#include "NamedPictures.h"
#include "PageCanvas.h"
#include "PangoText.h"
#include "PrinterFont.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimvale {

class HostPrinter {
  public:
    enum class Metrics {
        Fixed, // width 0.5 x size per UTF-16 unit, height 1.2 x size: the same on every machine
        Pango  // the real fonts, as printed
    };
    using Box = PageCanvas::Box;

    HostPrinter();
    ~HostPrinter();
    HostPrinter(const HostPrinter&) = delete;
    HostPrinter& operator=(const HostPrinter&) = delete;

    void SetMetrics(Metrics metrics) { Measuring = metrics; }
    // From now on pages are drawn and go to `sink`; a sink set before is finished first.
    PageCanvas& RenderInto(std::unique_ptr<PageSink> sink);
    // Finishes the output and draws nothing from now on.
    void StopRendering();
    PageCanvas* Canvas() { return Pages.get(); }
    NamedPictures& Named() { return Pictures; }
    void SetHyphenation(const std::u16string& word, std::u16string list) {
        Hyphenations[word] = std::move(list);
    }
    // Remarks of the host about what it did (why a picture shows as a box); the default drops them.
    void OnNotice(std::function<void(const std::string&)> handler) { Notice = std::move(handler); }
    // Finishes the output; its sink's error, if any, stays readable through Canvas().
    void Finish();

    // The handle of a font: the same font gets the same handle, new fonts count up from 1.
    int SetFont(PrinterFont font);
    const PrinterFont& Font(int handle) const;
    PangoText::Extent TextAusmessen(int handle, const std::u16string& text);
    void Text(int handle, int32_t color, const std::u16string& text, double x, double y);
    // The clip box comes as the library sends it: left, right, bottom, top.
    void TextClip(int handle, int32_t color, const std::u16string& text, double x, double y, double left,
                  double right, double bottom, double top);
    void Rect(int32_t color, const Box& box, double lineWidth);
    void Line(int32_t color, const Box& line, double lineWidth);
    void Fill(int32_t color, const Box& box);
    void DrawImage(const std::string& key, const std::string& bytes, const Box& box);
    void DrawEmf(const std::string& key, const std::string& bytes, const Box& box);
    void DrawNamed(const std::string& name, const Box& box);
    void Eject(double width, double height);
    void JobEnde(double width, double height);
    std::string ConvertToPng(const std::string& jpegBytes);
    std::string NamedToPng(const std::string& name);
    int32_t NamedWidth(const std::string& name);
    int32_t NamedHeight(const std::string& name);
    std::u16string Hyphenate(const std::u16string& word);

  private:
    cairo_surface_t* Picture(const std::string& key, const std::string& bytes);
    void Remark(const std::string& text);

    Metrics Measuring = Metrics::Fixed;
    std::vector<PrinterFont> Fonts;
    std::map<PrinterFont, int> Handles;
    std::unique_ptr<PangoText> Layout; // made on first need: font loading is slow
    std::unique_ptr<PageCanvas> Pages;
    std::map<std::string, PictureCodec::Surface> PictureCache; // by the library's key
    NamedPictures Pictures;
    std::map<std::u16string, std::u16string> Hyphenations;
    std::unique_ptr<GermanHyphenator> Hyphenator;
    std::function<void(const std::string&)> Notice;
};

} // namespace brimvale
