#include "designer/DesignerClipboard.h"

#include "document/ObjektListe.h"
#include "document/ZeugnisFormular.h"

namespace brimvale {

namespace {

struct PageSettings {
    double OffsetX, OffsetY;
    int32_t PaperFormat, Landscape;
    double PageWidth, PageHeight;

    explicit PageSettings(const ZeugnisFormular& form)
        : OffsetX(form.OffsetX), OffsetY(form.OffsetY), PaperFormat(form.PaperFormat),
          Landscape(form.Landscape), PageWidth(form.PageWidth), PageHeight(form.PageHeight) {}

    void ApplyTo(ZeugnisFormular& form) const {
        form.OffsetX = OffsetX;
        form.OffsetY = OffsetY;
        form.PaperFormat = PaperFormat;
        form.Landscape = Landscape;
        form.PageWidth = PageWidth;
        form.PageHeight = PageHeight;
    }
};

} // namespace

void DesignerClipboard::Copy(const ZeugnisFormular& source, const ObjektListe& page) {
    document.Clear();
    PageSettings(source).ApplyTo(document);
    ObjektListe& copies = document.Page(1);
    for (size_t i = page.Count(); i-- > 0;)
        if (page[i].IsSelected()) copies.Add(page[i].Clone());
}

const ObjektListe& DesignerClipboard::Objects() const {
    return document.Page(1);
}

bool DesignerClipboard::Export(const std::string& path) {
    return document.SaveToFile(path);
}

void DesignerClipboard::Import(const std::string& path) {
    document.Clear();
    // Objects only: the file is another form, whose queries, macro and parameters must not run
    // or reach the edited one.
    document.LoadFromFile(path, LoadSequence::Skip);
    // What is pasted and exported again is page 1 with the page settings, as after a copy.
    const PageSettings settings(document);
    std::unique_ptr<ObjektListe> objects = std::move(document.Pages[0]);
    document.Clear();
    settings.ApplyTo(document);
    if (objects) document.Pages[0] = std::move(objects);
}

} // namespace brimvale
