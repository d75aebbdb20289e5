/*
 * Writes each page as its own PNG file, named from the given path and the page number. The image
 * is rendered at a set resolution on a white ground. After the first failure, later pages are
 * ignored. Discard removes the files written so far, and Describe names them.
 */
#include "PngSink.h"

#include <cmath>
#include <cstdio>

namespace brimvale {

// Pages come in points, so 150 dpi gives a scale of 150 / 72, about 2.08 pixels per point.
PngSink::PngSink(std::string path, double dotsPerInch) : Path(std::move(path)), Scale(dotsPerInch / 72.0) {}

// "out/report.png" and page 3 give "out/report-3.png"; "out.v1/page" has no extension because its
// dot lies before the last slash, so it gives "out.v1/page-3.png".
std::string PngSink::PageFile(const std::string& path, int number) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A name that starts with its only dot (".png") has no extension.
    bool hasExtension = dot != std::string::npos && dot > nameStart;
    std::string base = hasExtension ? path.substr(0, dot) : path;
    std::string extension = hasExtension ? path.substr(dot) : ".png";
    return base + "-" + std::to_string(number) + extension;
}

void PngSink::Page(cairo_surface_t* page, double width, double height, int number) {
    if (!Failure.empty()) return;
    std::string file = PageFile(Path, number);
    // An A4 page of 595.28 x 841.89 points at 150 dpi gives 1241 x 1754 pixels after rounding up;
    // each side is at least one pixel.
    int pixelWidth = std::max(1, static_cast<int>(std::ceil(width * Scale)));
    int pixelHeight = std::max(1, static_cast<int>(std::ceil(height * Scale)));
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(image);
    // The format has no alpha, so the page is painted white first for the recording to cover.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The scale is applied after the white fill so the recording's points map onto pixels.
    cairo_scale(cr, Scale, Scale);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(image, file.c_str());
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        Failure = "cannot write " + file + ": " + cairo_status_to_string(status);
        return;
    }
    // Only files actually written are listed, so Discard removes nothing it did not make.
    Written.push_back(file);
}

void PngSink::Discard() {
    for (const std::string& file : Written)
        std::remove(file.c_str());
    Written.clear();
}

std::string PngSink::Describe() const {
    // Before any page it names the file that the first page would get.
    if (Written.empty()) return PageFile(Path, 1);
    if (Written.size() == 1) return Written.front();
    return Written.front() + " ... " + Written.back();
}

} // namespace brimvale
