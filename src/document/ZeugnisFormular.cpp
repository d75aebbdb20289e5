/*
 * Implements the form document: pages created on demand, a reset to defaults, paper format sizing,
 * passes that run one operation over every object of every page, and the load sequence. Clear puts
 * every field back to its default, recreates page 1, applies the default paper format and starts a
 * fresh query cache; the constructor then evaluates the database definitions. RunLoadSequence
 * fixes the order of a load: free the background, evaluate the definitions, mark the form
 * unchanged, report the placeholder options, refresh the objects, run the macro check, then clamp
 * the objects. Documents owns two forms, Current and Clipboard.
 */
#include "document/ZeugnisFormular.h"

#include "document/DatabaseParameters.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "drawing/BildDaten.h"
#include "host/Errors.h"

namespace brimvale {

namespace {

struct PaperSize {
    double Width, Height;
};

// Portrait sizes in mm by paper format; landscape swaps them.
constexpr PaperSize PaperSizes[] = {
    {297, 420},     {210, 297},     {148, 210},     {105, 148},
    {215.9, 279.4}, {215.9, 355.6}, {215.9, 139.7}, {215.9, 177.8},
};
// Index into PaperSizes, so the default page is 210 by 297 mm in portrait.
constexpr int32_t DefaultPaperFormat = 1;

} // namespace

ZeugnisFormular::ZeugnisFormular() {
    Clear();
    EvaluateDatabaseDefinitions(true);
}

ZeugnisFormular::~ZeugnisFormular() {
    // Pages go first, in page order, so that objects are destroyed before anything they use.
    for (auto& page : Pages)
        page.reset();
}

// Page 1 is Pages[0]; an out-of-range number throws BrimvaleError rather than returning anything.
ObjektListe& ZeugnisFormular::Page(int number) {
    if (number < 1 || number > MaxPages)
        throw BrimvaleError("Ungültige Seitennummer: " + std::to_string(number));
    auto& page = Pages[number - 1];
    if (!page) page = std::make_unique<ObjektListe>();
    return *page;
}

// Never creates a page: null both for a number outside 1..MaxPages and for a page not yet made.
ObjektListe* ZeugnisFormular::PageIfAny(int number) const {
    if (number < 1 || number > MaxPages) return nullptr;
    return Pages[number - 1].get();
}

// The current document also forgets the parameters its database definitions defined.
void ZeugnisFormular::Clear() {
    Unchanged = true;
    for (auto& page : Pages)
        page.reset();
    Background.reset();
    BackgroundFile.clear();
    BackgroundDpiX = 300;
    BackgroundDpiY = 300;
    OffsetX = 0;
    OffsetY = 0;
    PageCount = 1;
    // Makes sure page 1 exists after all pages were dropped.
    Page(1);
    PaperFormat = DefaultPaperFormat;
    Landscape = 0;
    // PaperFormat and Landscape already hold the same values, so this call finds no change and
    // Unchanged stays true.
    SetPageFormat(DefaultPaperFormat, 0);
    GridX = 1.0;
    GridY = 1.0;
    ShowGrid = false;
    SnapToGrid = false;
    PlatzhalterOptionen.clear();
    // Only the current document's definitions fill the store (the clipboard's may hold some
    // read with objects); while the documents are being made, none is current yet.
    if (ModuleState<Documents>::Installed() && DocumentState().Current.get() == this)
        ForgetDatabaseParameters(*this);
    AuswahlAbfrage.clear();
    Abfragen.clear();
    UnterAbfragen.clear();
    MacroSource.clear();
    DoFieldResize = false;
    Program.reset();
    // A fresh cache, so answers cached for the previous content are not reused.
    Parameters().NewQueryCache();
}

void ZeugnisFormular::SetPageFormat(int32_t format, int32_t landscape) {
    // The comparison uses the format as passed, before an out-of-range value falls back to the
    // default.
    if (format != PaperFormat || landscape != Landscape) Unchanged = false;
    if (format < 0 || format > 7) format = DefaultPaperFormat;
    const PaperSize& size = PaperSizes[format];
    // Example: format 3 with landscape 1 gives PageWidth 148 and PageHeight 105.
    if (landscape == 0) {
        PageWidth = size.Width;
        PageHeight = size.Height;
    } else {
        PageWidth = size.Height;
        PageHeight = size.Width;
    }
    PaperFormat = format;
    Landscape = landscape;
    // Objects are kept inside the new page size.
    ClampAll();
}

void ZeugnisFormular::FreeBackground() {
    Background.reset();
}

void ZeugnisFormular::RefreshAll() {
    // Only existing pages up to PageCount are visited, and their objects from the last to the
    // first.
    for (int p = 1; p <= PageCount; ++p)
        if (ObjektListe* page = PageIfAny(p))
            for (size_t i = page->Count(); i-- > 0;)
                (*page)[i].RefreshFromData();
}

void ZeugnisFormular::PublishAll() {
    for (int p = 1; p <= PageCount; ++p)
        if (ObjektListe* page = PageIfAny(p))
            for (size_t i = page->Count(); i-- > 0;)
                (*page)[i].PublishValues();
}

void ZeugnisFormular::ScaleAll(double fx, double fy) {
    for (int p = 1; p <= PageCount; ++p)
        if (ObjektListe* page = PageIfAny(p))
            for (size_t i = 0; i < page->Count(); ++i)
                (*page)[i].Scale(fx, fy);
}

void ZeugnisFormular::ClampAll() {
    for (int p = 1; p <= PageCount; ++p)
        if (ObjektListe* page = PageIfAny(p))
            for (size_t i = 0; i < page->Count(); ++i)
                (*page)[i].ClampToPage(PageWidth, PageHeight);
}

// Without an installed hook the check passes.
bool ZeugnisFormular::RunCheck() {
    auto& hooks = DocumentState().Macro;
    if (!hooks.RunCheck) return true;
    return hooks.RunCheck(*this);
}

void ZeugnisFormular::RunLoadSequence() {
    FreeBackground();
    EvaluateDatabaseDefinitions(true);
    Unchanged = true;
    SetFormPlaceholderOptions(PlatzhalterOptionen);
    RefreshAll();
    // The check's result is not used here.
    RunCheck();
    ClampAll();
}

Documents::Documents()
    : Current(std::make_unique<ZeugnisFormular>()), Clipboard(std::make_unique<ZeugnisFormular>()) {}

Documents::~Documents() = default;

} // namespace brimvale
