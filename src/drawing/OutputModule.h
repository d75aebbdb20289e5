// Process-wide state of the output layer: the measuring output, the host printer method table,
// the shared host printer output of the picture conversions and the shared Pango attribute lists.
#pragma once

#include "host/ModuleState.h"

#include <cstdint>
#include <memory>

typedef struct _PangoAttrList PangoAttrList;

namespace brimvale {

class Ausgabe;
class CairoAusgabe;
class MPAusgabe;

// Entry points of "VuzedIruzid.MetaFileDrucker"; null until looked up or when the host lacks one.
// Filled lazily by MPAusgabe::LoadPrinterMethods and never cleared.
struct PrinterMethods {
    void* TextAusmessen = nullptr;
    void* SetFont = nullptr;
    void* Line = nullptr;
    void* Rect = nullptr;
    void* Fill = nullptr;
    void* Text = nullptr;
    void* TextClip = nullptr;
    void* Eject = nullptr;
    void* JobEnde = nullptr;
    void* DrawImage = nullptr;
    void* DrawEMF = nullptr;
    void* GetBitmap = nullptr;
    void* ConvertToPNG = nullptr;
    void* DrawNamed = nullptr;
    void* NamedToPNG = nullptr;
    void* NamedHeight = nullptr;
    void* NamedWidth = nullptr;
    void* Hyphenate = nullptr;
};

// Pango attribute lists shared by every cairo output, created on first use.
struct SharedTextAttributes {
    SharedTextAttributes() = default;
    ~SharedTextAttributes();
    SharedTextAttributes(const SharedTextAttributes&) = delete;
    SharedTextAttributes& operator=(const SharedTextAttributes&) = delete;

    // The list for the underline and strike-out bits of `style`; null when neither is set.
    PangoAttrList* ForStyle(int32_t style);

    PangoAttrList* UnderlineStrikeOut = nullptr;
    PangoAttrList* UnderlineOnly = nullptr;
    PangoAttrList* StrikeOutOnly = nullptr;
};

struct OutputModule {
    OutputModule(); // creates the measuring output
    ~OutputModule();
    OutputModule(const OutputModule&) = delete;
    OutputModule& operator=(const OutputModule&) = delete;

    // Declared first so the outputs below are destroyed before the lists their layouts use.
    SharedTextAttributes Attributes;
    PrinterMethods Methods;
    std::unique_ptr<CairoAusgabe> Measure;
    std::unique_ptr<MPAusgabe> SharedPrinter; // made by the first picture conversion
};

inline OutputModule& Output() {
    return ModuleState<OutputModule>::Get();
}

// The library-wide 100 x 100 cairo output for text measurements; its Zoom is the designer's zoom.
Ausgabe& MeasureOutput();

// The host printer output of the picture conversions, created on first use for the library's life.
MPAusgabe& SharedPrinterOutput();

} // namespace brimvale
