/*
 * Draws a form page: an underlay of the scanned background (designer mode only) and the grid, then
 * the page's objects in list order at origin 0,0. The second DrawPage routes each object through
 * its own ExtentProbe, so DrawnExtents gets what that object alone covered, and uses those notes
 * to skip objects outside a repaint area. SetBackground keeps the picture and its file name in
 * step.
 */
#include "print/PageDrawing.h"

#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/Ausgabe.h"
#include "drawing/BildDaten.h"
#include "print/DrawnExtents.h"
#include "print/ExtentProbe.h"

#include <filesystem>

namespace brimvale {

namespace {

constexpr int32_t GridColor = 14540253;

bool UsableSpacing(double spacing) {
    return spacing >= MinGridSpacing; // false for NaN as well
}

void DrawUnderlay(ZeugnisFormular& document, Ausgabe& output) {
    if (!document.BackgroundFile.empty() && Objects().OutputMode == OutputDesigner) {
        // The picture is loaded on first use; SetBackground gets the current name, so the document
        // stays unchanged.
        if (!document.Background) SetBackground(document, document.BackgroundFile);
        output.DrawImage(document.Background.get(), 0, 0, output.MmToDev(document.PageWidth),
                         output.MmToDev(document.PageHeight));
    }
    DrawGrid(document, output, 0, 0);
}

} // namespace

void DrawPage(ZeugnisFormular& document, Ausgabe& output, int page) {
    DrawUnderlay(document, output);
    if (const ObjektListe* objects = document.PageIfAny(page))
        for (size_t i = 0; i < objects->Count(); ++i)
            (*objects)[i].Draw(output, 0, 0);
}

void DrawPage(ZeugnisFormular& document, Ausgabe& output, int page, DrawnExtents& extents,
              const BoundsRect* area) {
    if (output.Suppress) {
        // Nothing is drawn, so nothing can be noted as drawn.
        extents.Clear();
        DrawPage(document, output, page);
        return;
    }
    // The underlay goes straight to the output, outside any probe, so it is never noted; Begin
    // follows it and comes before every Note.
    DrawUnderlay(document, output);
    extents.Begin(document, output, page);
    if (const ObjektListe* objects = document.PageIfAny(page))
        for (size_t i = 0; i < objects->Count(); ++i) {
            ObjectRec& object = (*objects)[i];
            // Laying out the texts of objects the clip would hide is most of a small repaint's cost.
            if (area && extents.Misses(object, *area)) continue;
            // A fresh probe per object keeps one object's extent from widening the next one's.
            ExtentProbe probe(output);
            object.Draw(probe, 0, 0);
            extents.Note(object, probe.Drew(), probe.Extent());
        }
}

void DrawGrid(const ZeugnisFormular& document, Ausgabe& output, double ox, double oy) {
    if (!document.ShowGrid) return;
    const double width = output.MmToDev(document.PageWidth);
    const double height = output.MmToDev(document.PageHeight);
    // Lines step in millimetres from 0 while below the page size; the shift moves each line but
    // not the bound. With GridY 5 and PageHeight 12, lines fall at 0, 5 and 10 mm.
    if (UsableSpacing(document.GridY))
        for (double s = 0; s < document.PageHeight; s += document.GridY) {
            const double y = output.MmToDev(s + oy);
            output.Line(GridColor, 0, y, width, y, 1.0);
        }
    if (UsableSpacing(document.GridX))
        for (double s = 0; s < document.PageWidth; s += document.GridX) {
            const double x = output.MmToDev(s + ox);
            output.Line(GridColor, x, 0, x, height, 1.0);
        }
}

void SetBackground(ZeugnisFormular& document, const std::string& fileName) {
    if (fileName != document.BackgroundFile) document.Unchanged = false;
    if (document.Background)
        document.Background->Clear();
    else
        document.Background = std::make_unique<BildDaten>();
    std::error_code ignored;
    // The error_code overload of exists reports a failure as false instead of throwing, so an
    // unreadable path just leaves the picture empty.
    if (!fileName.empty() && std::filesystem::exists(fileName, ignored))
        document.Background->LoadFromFile(fileName);
    document.BackgroundFile = fileName;
}

} // namespace brimvale
