// Pages into one PDF file; cairo embeds the fonts it used.
#pragma once

#include "PageSink.h"

namespace brimvale {

class PdfSink : public PageSink {
  public:
    explicit PdfSink(std::string path);
    ~PdfSink() override;
    PdfSink(const PdfSink&) = delete;
    PdfSink& operator=(const PdfSink&) = delete;

    void Page(cairo_surface_t* page, double width, double height, int number) override;
    void Discard() override;
    void Finish() override;
    const std::string& Error() const override { return Failure; }
    std::string Describe() const override { return Path; }

  private:
    void Fail(cairo_status_t status);

    std::string Path;
    cairo_surface_t* Surface = nullptr; // made with the first page, whose size it needs
    bool Finished = false;
    std::string Failure;
};

} // namespace brimvale
