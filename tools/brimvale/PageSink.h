// Where the host printer's finished pages go: one recorded page at a time, with its size in
// points, and a last call when the printer is done.
#pragma once

#include <cairo.h>

#include <string>

namespace brimvale {

class PageSink {
  public:
    virtual ~PageSink() = default;
    // `page` is a recording surface whose origin is the page's top-left corner; `number` counts
    // the printed pages from 1 (pages left out by a selection still count).
    virtual void Page(cairo_surface_t* page, double width, double height, int number) = 0;
    // Writes out what is still pending. Pages after Finish are an error.
    virtual void Finish() = 0;
    // Empty while everything was written; else what went wrong first.
    virtual const std::string& Error() const = 0;
    // Removes what was written (the command failed and its output would mislead).
    virtual void Discard() = 0;
    // The files written so far, for the closing message.
    virtual std::string Describe() const = 0;
};

} // namespace brimvale
