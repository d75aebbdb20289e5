// Pages into PNG files, one per page, named by the page's number: OUT.png gives OUT-1.png,
// OUT-2.png, ...
#pragma once

#include "PageSink.h"

#include <vector>

namespace brimvale {

class PngSink : public PageSink {
  public:
    PngSink(std::string path, double dotsPerInch);

    // The file of page `number` (from 1) for the name given on the command line.
    static std::string PageFile(const std::string& path, int number);

    void Page(cairo_surface_t* page, double width, double height, int number) override;
    void Finish() override {}
    void Discard() override;
    const std::string& Error() const override { return Failure; }
    std::string Describe() const override;

  private:
    std::string Path;
    double Scale;
    std::vector<std::string> Written;
    std::string Failure;
};

} // namespace brimvale
