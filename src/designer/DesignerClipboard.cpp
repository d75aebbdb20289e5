#include "designer/DesignerClipboard.h"

#include "document/ObjektListe.h"
#include "document/ZeugnisFormular.h"

namespace brimvale {

void DesignerClipboard::Copy(const ZeugnisFormular& source, const ObjektListe& page) {
    document.Clear();
    document.OffsetX = source.OffsetX;
    document.OffsetY = source.OffsetY;
    document.PaperFormat = source.PaperFormat;
    document.Landscape = source.Landscape;
    document.PageWidth = source.PageWidth;
    document.PageHeight = source.PageHeight;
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
    document.LoadFromFile(path);
}

} // namespace brimvale
