// An output for the print run tests: it records every drawing call as one line of text and
// measures texts with fixed metrics (width 0.5 x size per UTF-16 unit, height 1.2 x size).
#pragma once

#include "drawing/Ausgabe.h"
#include "drawing/BildDaten.h"
#include "text/Unicode.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brimvale::testing {

inline std::string Fixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

class RecordingOutput : public Ausgabe {
  public:
    // Lines go to `log`, which may be shared by the outputs of several jobs.
    explicit RecordingOutput(std::shared_ptr<std::vector<std::string>> log = nullptr)
        : Log(log ? std::move(log) : std::make_shared<std::vector<std::string>>()) {}

    void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font, double clipX1,
              double clipY1, double clipX2, double clipY2) override {
        if (FailText) throw std::runtime_error("printer is out of paper");
        if (Suppress) return;
        std::string line = "Text " + std::string(clip ? "clip " : "") + '"' + Utf16ToUtf8(text) + "\" " +
                           Fixed2(x) + " " + Fixed2(y) + " color " + std::to_string(font.Color);
        if (clip)
            line +=
                " box " + Fixed2(clipX1) + " " + Fixed2(clipY1) + " " + Fixed2(clipX2) + " " + Fixed2(clipY2);
        Log->push_back(line);
    }
    void TextAusmessen(const std::u16string& text, double& width, double& height,
                       const FontInfo& font) override {
        width = 0.5 * font.Size * static_cast<double>(text.size());
        height = 1.2 * font.Size;
    }
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override {
        Shape("Rect", color, x1, y1, x2, y2, lineWidth);
    }
    void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override {
        Shape("Line", color, x1, y1, x2, y2, lineWidth);
    }
    void Fill(int32_t color, double x1, double y1, double x2, double y2) override {
        if (Suppress) return;
        Log->push_back("Fill " + std::to_string(color) + " " + Fixed2(x1) + " " + Fixed2(y1) + " " +
                       Fixed2(x2) + " " + Fixed2(y2));
    }
    void DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) override {
        if (Suppress) return;
        const std::string what = !picture ? "none" : picture->IsEmpty() ? "empty" : picture->HashKey();
        Log->push_back("DrawImage " + what + " " + Fixed2(x1) + " " + Fixed2(y1) + " " + Fixed2(x2) + " " +
                       Fixed2(y2));
    }
    void Eject(double pageWidth, double pageHeight) override {
        Log->push_back("Eject " + Fixed2(pageWidth) + " " + Fixed2(pageHeight));
    }
    void JobEnde(double pageWidth, double pageHeight) override {
        Log->push_back("JobEnde " + Fixed2(pageWidth) + " " + Fixed2(pageHeight));
    }

    std::shared_ptr<std::vector<std::string>> Log;
    bool FailText = false;

  private:
    void Shape(const char* name, int32_t color, double x1, double y1, double x2, double y2,
               double lineWidth) {
        if (Suppress) return;
        Log->push_back(std::string(name) + " " + std::to_string(color) + " " + Fixed2(x1) + " " + Fixed2(y1) +
                       " " + Fixed2(x2) + " " + Fixed2(y2) + " pen " + Fixed2(lineWidth));
    }
};

} // namespace brimvale::testing
