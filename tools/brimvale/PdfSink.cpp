/*
 * Writes every page into one PDF file. The cairo PDF surface is made with the first page, whose
 * size it needs, and later pages set their own size first. The first failure is kept, and after it
 * or after Finish further pages are ignored. Discard finishes the file and removes it when it may
 * have been created.
 */
#include "PdfSink.h"

#include <cairo-pdf.h>

#include <cstdio>

namespace brimvale {

PdfSink::PdfSink(std::string path) : Path(std::move(path)) {}

PdfSink::~PdfSink() {
    Finish();
}

void PdfSink::Fail(cairo_status_t status) {
    // Keeps only the first failure; later ones usually follow from it.
    if (Failure.empty()) Failure = "cannot write " + Path + ": " + cairo_status_to_string(status);
}

void PdfSink::Page(cairo_surface_t* page, double width, double height, int /*number*/) {
    if (Finished || !Failure.empty()) return;
    if (!Surface) {
        Surface = cairo_pdf_surface_create(Path.c_str(), width, height);
        cairo_pdf_surface_set_metadata(Surface, CAIRO_PDF_METADATA_CREATOR, "brimvale");
    } else {
        // The size set here applies to the page drawn next, so each page keeps its own size.
        cairo_pdf_surface_set_size(Surface, width, height);
    }
    if (cairo_surface_status(Surface) != CAIRO_STATUS_SUCCESS) {
        Fail(cairo_surface_status(Surface));
        return;
    }
    cairo_t* cr = cairo_create(Surface);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    // Emits the painted recording as one PDF page.
    cairo_show_page(cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) Fail(status);
}

void PdfSink::Discard() {
    // Read before Finish, which resets Surface.
    bool written = Surface != nullptr || Finished;
    Finish();
    if (written) std::remove(Path.c_str());
}

void PdfSink::Finish() {
    if (Finished) return;
    Finished = true;
    if (!Surface) return;
    // Finishing writes the rest of the file, so write errors can show only now.
    cairo_surface_finish(Surface);
    if (cairo_surface_status(Surface) != CAIRO_STATUS_SUCCESS) Fail(cairo_surface_status(Surface));
    cairo_surface_destroy(Surface);
    Surface = nullptr;
}

} // namespace brimvale
