// Text blocks lay out whatever a form file holds: any record of a text block must draw and
// measure without a fault or an endless loop, with format codes, long words and the hyphenation
// patterns of the build's pattern.dat, also when the output measures oddly.
// Input: a first byte choosing the output mode, the fill mode and the output's metrics, then the
// record of a text block as a form file of the newest version holds it (after its tag).
#include "FuzzHost.h"

#include "document/ObjectModule.h"
#include "objects/Hyphenation.h"
#include "objects/TextObject.h"
#include "text/MemoryStream.h"
#include "text/StringHash.h"
#include "text/TextReader.h"

#include <limits>
#include <utility>

namespace {

using brimvale::FontInfo;

enum class Metrics { Fixed, PerCharacter, Zero, NotANumber };

// Draws nothing and measures with fixed rules, in points.
class MeasuringAusgabe : public brimvale::Ausgabe {
  public:
    explicit MeasuringAusgabe(Metrics metrics) : metrics(metrics) {}

    void Text(bool, const std::u16string&, double, double, const FontInfo&, double, double, double,
              double) override {}
    void TextAusmessen(const std::u16string& text, double& width, double& height,
                       const FontInfo& font) override {
        switch (metrics) {
        case Metrics::Fixed:
            width = 0.5 * font.Size * static_cast<double>(text.size());
            height = 1.2 * font.Size;
            break;
        case Metrics::PerCharacter:
            width = 0;
            for (char16_t c : text)
                width += font.Size * (0.2 + 0.1 * (c % 9));
            height = font.Size * ((font.Style & brimvale::StyleBold) ? 1.4 : 1.1);
            break;
        case Metrics::Zero:
            width = 0;
            height = 0;
            break;
        case Metrics::NotANumber:
            width = std::numeric_limits<double>::quiet_NaN();
            height = std::numeric_limits<double>::quiet_NaN();
            break;
        }
    }
    void Rect(int32_t, double, double, double, double, double) override {}
    void Line(int32_t, double, double, double, double, double) override {}
    void Fill(int32_t, double, double, double, double) override {}
    void DrawImage(const brimvale::BildDaten*, double, double, double, double) override {}

  private:
    Metrics metrics;
};

brimvale::PatternTable& BuildPatterns() {
    static brimvale::PatternTable patterns = [] {
        brimvale::PatternTable table;
        table.LoadPatterns(BRIMVALE_PATTERN_FILE);
        return table;
    }();
    return patterns;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    brimvale::fuzzing::FuzzSession session;
    // Lent to the session for this input; loading the patterns for every input would be slow.
    brimvale::PatternTable& patterns = BuildPatterns();
    std::swap(brimvale::Hyphenation().Patterns, patterns);

    auto& module = brimvale::Objects();
    module.OutputMode = static_cast<uint8_t>(data[0] % 3);
    module.FillMode = (data[0] & 4) != 0;
    module.FileVersion = brimvale::TTextReader::Utf8FileVersion;
    MeasuringAusgabe output(static_cast<Metrics>((data[0] >> 3) % 4));

    brimvale::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    brimvale::TTextReader reader(stream);
    brimvale::TextObject text(reader);
    // As every load does; the largest page of any format, upright or across.
    text.ClampToPage(420, 420);
    text.Draw(output, 0, 0);
    text.MeasureHeight(output);
    brimvale::StringHash collection;
    text.CollectPlaceholders(output, collection, true, false);

    std::swap(brimvale::Hyphenation().Patterns, patterns);
    return 0;
}
