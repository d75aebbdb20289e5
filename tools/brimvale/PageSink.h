// Where the host printer's finished pages go: one recorded page at a time, with its size in
// points, and a last call when the printer is done.
#pragma once

#include <cairo.h>

#include <string>

namespace brimvale {

class PageSink {
  public:
    virtual ~PageSink() = default;
    // `page` is a recording surface whose origin is the page's top-left corner.
    virtual void Page(cairo_surface_t* page, double width, double height) = 0;
    // Writes out what is still pending. Pages after Finish are an error.
    virtual void Finish() = 0;
    // Empty while everything was written; else what went wrong first.
    virtual const std::string& Error() const = 0;
    // The files written so far, for the closing message.
    virtual std::string Describe() const = 0;
};

} // namespace brimvale
