// The page the host printer is drawing: every operation is recorded on an unbounded cairo
// recording surface, because the page size arrives only with the Eject or JobEnde that ends
// the page. A finished page goes to the sink when its number is wanted.
#pragma once

#include "PageSink.h"
#include "PangoText.h"
#include "PictureCodec.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace brimvale {

class PageCanvas {
  public:
    struct Box {
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };

    explicit PageCanvas(std::unique_ptr<PageSink> sink);
    ~PageCanvas();
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    // Only these page numbers (from 1) reach the sink; empty means all.
    void SelectPages(std::set<int> pages) { Selected = std::move(pages); }
    // Called with the number of every finished page.
    void OnPage(std::function<void(int)> handler) { PageHandler = std::move(handler); }

    void Text(PangoText& text, const PrinterFont& font, int32_t color, std::string_view utf8, double x,
              double y, const Box* clip);
    void Rect(int32_t color, const Box& box, double lineWidth);
    void Line(int32_t color, const Box& line, double lineWidth);
    void Fill(int32_t color, const Box& box);
    void Picture(cairo_surface_t* picture, const Box& box);
    // What the host draws where it cannot show a picture: a light grey box with a thin frame.
    void StandIn(const Box& box);

    // Ends the page: it is finished even when nothing was drawn on it (the library asked for it).
    void Eject(double width, double height);
    // Ends the job: the current page is finished when something was drawn on it. A job that
    // drew nothing gives no page (a selection without records prints nothing).
    void JobEnde(double width, double height);
    // Flushes the sink; call once when the host is done printing.
    void Finish();

    int PagesFinished() const { return Finished; }
    PageSink& Sink() { return *Output; }

  private:
    cairo_t* Context();
    void SetColor(int32_t color);
    // The page's context with colour and pen set and no path yet.
    cairo_t* Pen(int32_t color, double lineWidth);
    void EndPage(double width, double height);

    std::unique_ptr<PageSink> Output;
    std::set<int> Selected;
    std::function<void(int)> PageHandler;
    cairo_surface_t* Recording = nullptr;
    cairo_t* Cr = nullptr;
    bool Drawn = false;
    int Finished = 0;
};

} // namespace brimvale
