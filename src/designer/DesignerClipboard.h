// The designer's own clipboard: a form document whose first page holds the copied objects
// together with the page settings of the form they came from. It is not the desktop clipboard.
#pragma once

#include <string>

namespace brimvale {

class ObjektListe;
class ZeugnisFormular;

class DesignerClipboard {
  public:
    // Works on `document` (the library's clipboard document), which outlives the designer window.
    explicit DesignerClipboard(ZeugnisFormular& document) : document(document) {}

    // Replaces the content by copies of the selected objects of `page`, topmost first, and takes
    // the page settings of `source`.
    void Copy(const ZeugnisFormular& source, const ObjektListe& page);
    // The copied or imported objects, topmost first.
    const ObjektListe& Objects() const;
    // Writes the content as an ordinary form file; false when the writer reported a failure.
    bool Export(const std::string& path);
    // Replaces the content by the form read from `path`; the reader reports its own failures,
    // and a file that cannot be read leaves the clipboard empty rather than with the old copies.
    void Import(const std::string& path);

    ZeugnisFormular& Document() const { return document; }

  private:
    ZeugnisFormular& document;
};

} // namespace brimvale
