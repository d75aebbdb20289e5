/*
 * Records one page's drawing at a time on a recording surface that Context makes on the first
 * operation of the page. EndPage numbers the page, hands it to the sink when it is selected, drops
 * the recording and tells the page handler. Eject always ends a page, while JobEnde ends one only
 * when Drawn shows that something was drawn since the last page ended.
 */
#include "PageCanvas.h"

#include <algorithm>

namespace brimvale {

namespace {

// Widths of 0 stand for the thinnest line the device can draw, as printer pens do.
constexpr double ThinnestLine = 0.25;

// The page size comes only with the end of the page, so the recording covers the largest page
// the library can describe (its device coordinates stop at 16000). A PDF surface draws a
// bounded recording as vectors; an unbounded one it would leave out.
cairo_surface_t* NewPage() {
    cairo_rectangle_t extents{0, 0, 16000, 16000};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

double PenWidth(double lineWidth) {
    return lineWidth > 0 ? lineWidth : ThinnestLine;
}

} // namespace

PageCanvas::PageCanvas(std::unique_ptr<PageSink> sink) : Output(std::move(sink)) {}

PageCanvas::~PageCanvas() {
    if (Cr) cairo_destroy(Cr);
    if (Recording) cairo_surface_destroy(Recording);
}

// Every drawing operation passes through here, so Drawn is true as soon as anything was drawn on
// the current page.
cairo_t* PageCanvas::Context() {
    if (!Cr) {
        Recording = NewPage();
        Cr = cairo_create(Recording);
    }
    Drawn = true;
    return Cr;
}

void PageCanvas::SetColor(int32_t color) {
    // Colours are 0x00BBGGRR.
    auto channel = [color](int shift) { return ((static_cast<uint32_t>(color) >> shift) & 0xFF) / 255.0; };
    // For 0x00336699 the red channel is 0x99 / 255 = 0.6, green 0x66 / 255 = 0.4 and blue 0x33 /
    // 255 = 0.2.
    cairo_set_source_rgb(Cr, channel(0), channel(8), channel(16));
}

void PageCanvas::Text(PangoText& text, const PrinterFont& font, int32_t color, std::string_view utf8,
                      double x, double y, const Box* clip) {
    cairo_t* cr = Context();
    // Save and restore keep the clip and colour of one text from reaching the operations after it.
    cairo_save(cr);
    if (clip) {
        cairo_rectangle(cr, clip->X1, clip->Y1, clip->X2 - clip->X1, clip->Y2 - clip->Y1);
        cairo_clip(cr);
    }
    SetColor(color);
    text.Draw(cr, font, utf8, x, y);
    cairo_restore(cr);
}

cairo_t* PageCanvas::Pen(int32_t color, double lineWidth) {
    cairo_t* cr = Context();
    SetColor(color);
    cairo_set_line_width(cr, PenWidth(lineWidth));
    // Drops any path left over, so the stroke draws only the shape that the caller adds next.
    cairo_new_path(cr);
    return cr;
}

void PageCanvas::Rect(int32_t color, const Box& box, double lineWidth) {
    cairo_t* cr = Pen(color, lineWidth);
    cairo_rectangle(cr, box.X1, box.Y1, box.X2 - box.X1, box.Y2 - box.Y1);
    cairo_stroke(cr);
}

void PageCanvas::Line(int32_t color, const Box& line, double lineWidth) {
    cairo_t* cr = Pen(color, lineWidth);
    cairo_move_to(cr, line.X1, line.Y1);
    cairo_line_to(cr, line.X2, line.Y2);
    cairo_stroke(cr);
}

void PageCanvas::Fill(int32_t color, const Box& box) {
    cairo_t* cr = Context();
    SetColor(color);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.X1, box.Y1, box.X2 - box.X1, box.Y2 - box.Y1);
    cairo_fill(cr);
}

void PageCanvas::Picture(cairo_surface_t* picture, const Box& box) {
    int width = cairo_image_surface_get_width(picture);
    int height = cairo_image_surface_get_height(picture);
    // An empty picture or a box of zero width or height would make the scale below divide by zero
    // or collapse, so nothing is drawn.
    if (width <= 0 || height <= 0 || box.X2 == box.X1 || box.Y2 == box.Y1) return;
    cairo_t* cr = Context();
    cairo_save(cr);
    cairo_translate(cr, box.X1, box.Y1);
    // A picture of 200 x 100 pixels in a box 100 wide and 50 high is scaled by 0.5 both ways, so
    // it fills the box exactly.
    cairo_scale(cr, (box.X2 - box.X1) / width, (box.Y2 - box.Y1) / height);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void PageCanvas::StandIn(const Box& box) {
    cairo_t* cr = Context();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.X1, box.Y1, box.X2 - box.X1, box.Y2 - box.Y1);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    // Keeps the rectangle after filling it, so the frame is stroked along the same path.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PageCanvas::EndPage(double width, double height) {
    // Every ended page counts, even one the selection leaves out, so the numbers the sink gets
    // match the printed order.
    ++Finished;
    if (Selected.empty() || Selected.count(Finished)) {
        // A page ended by Eject with nothing drawn has no recording, so the sink gets a blank one
        // of the same extents instead.
        if (Recording) {
            cairo_surface_flush(Recording);
            Output->Page(Recording, width, height, Finished);
        } else {
            cairo_surface_t* blank = NewPage();
            Output->Page(blank, width, height, Finished);
            cairo_surface_destroy(blank);
        }
    }
    // Drops the context before its surface; the next drawing starts a fresh recording.
    if (Cr) cairo_destroy(Cr);
    if (Recording) cairo_surface_destroy(Recording);
    Cr = nullptr;
    Recording = nullptr;
    Drawn = false;
    // The handler runs after the page is reset, with the number of the page just ended.
    if (PageHandler) PageHandler(Finished);
}

void PageCanvas::Eject(double width, double height) {
    EndPage(width, height);
}

void PageCanvas::JobEnde(double width, double height) {
    if (Drawn) EndPage(width, height);
}

void PageCanvas::Finish() {
    Output->Finish();
}

} // namespace brimvale
