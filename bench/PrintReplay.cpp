// The floor of a print: the printer calls of a host-program trace replayed straight with
// pango-cairo into a PDF, without the library, the bridge or the host's requests.
//
// Usage: print-replay TRACE OUT.pdf [REPETITIONS]
// Prints the median processor time of the replays in seconds (the trace is read once, before
// timing), and the number of printer calls. Processor time, since the machines it runs on are
// shared and wall time measures the neighbours as much as the replay.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Call {
    std::string Method;
    std::vector<std::string> Args; // strings unquoted; everything else as written
};

// Splits "printer METHOD ARG ... [-> RESULT]" into its method and arguments.
bool ParsePrinterLine(const std::string& line, Call& call) {
    // rfind with position 0 can only match at the start, so this is a starts-with test.
    static const std::string prefix = "printer ";
    if (line.rfind(prefix, 0) != 0) return false;
    // Cleared first, since the caller reuses the same Call for every line.
    call = Call{};
    size_t at = prefix.size();
    bool first = true;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size()) break;
        std::string token;
        // Inside quotes \n, \r and \t become control characters, \x takes the next two characters
        // as a hex byte and any other escaped character stands for itself, such as \" or \\; an
        // unclosed quote ends at the line's end.
        if (line[at] == '"') {
            ++at;
            while (at < line.size() && line[at] != '"') {
                char c = line[at++];
                if (c == '\\' && at < line.size()) {
                    char e = line[at++];
                    switch (e) {
                    case 'n':
                        token += '\n';
                        break;
                    case 'r':
                        token += '\r';
                        break;
                    case 't':
                        token += '\t';
                        break;
                    case 'x':
                        token += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
                        at += 2;
                        break;
                    default:
                        token += e;
                        break;
                    }
                } else {
                    token += c;
                }
            }
            ++at;
        } else {
            size_t end = line.find(' ', at);
            if (end == std::string::npos) end = line.size();
            token = line.substr(at, end - at);
            at = end;
            // An unquoted "->" or "!!" ends the arguments, so a call's result or error part is
            // dropped; the same text inside quotes stays an argument.
            if (token == "->" || token == "!!") break;
        }
        if (first)
            call.Method = token;
        else
            call.Args.push_back(token);
        first = false;
    }
    // False for a line that has the prefix but no method, such as "printer " alone.
    return !call.Method.empty();
}

double ProcessorSeconds() {
    timespec now{};
    // This clock counts the processor time of all the process's threads.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Number(const std::string& text) {
    // Text that is not a number gives 0.
    return std::strtod(text.c_str(), nullptr);
}

void SetColor(cairo_t* cr, const std::string& value) {
    // The colour arrives as decimal text: "255" is red and "16711680" (0xFF0000) is blue.
    const long color = std::strtol(value.c_str(), nullptr, 10);
    // Colours are 0x00BBGGRR.
    cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         ((color >> 16) & 0xFF) / 255.0);
}

class Replayer {
  public:
    explicit Replayer(const std::string& output) {
        // The first page is A4 in points; Eject sets the size of each page after it. One layout
        // serves every text.
        surface = cairo_pdf_surface_create(output.c_str(), 595.28, 841.89);
        cr = cairo_create(surface);
        layout = pango_cairo_create_layout(cr);
    }
    ~Replayer() {
        for (auto& font : fonts)
            pango_font_description_free(font.second);
        g_object_unref(layout);
        cairo_destroy(cr);
        // Finishing the surface writes out the PDF; it comes after the context and layout are
        // released.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // A call with fewer arguments than its branch needs, or with an unknown method, is skipped
    // without drawing.
    void Play(const Call& call) {
        const auto& a = call.Args;
        if (call.Method == "SetFont" && a.size() >= 6) {
            // The key joins family, bold, italic and size; the arguments in between do not select
            // a different font.
            std::string key = a[0] + a[1] + a[2] + a[5];
            auto found = handles.find(key);
            if (found == handles.end()) {
                PangoFontDescription* font = pango_font_description_new();
                pango_font_description_set_family(font, a[0].c_str());
                pango_font_description_set_weight(font,
                                                  a[1] == "1" ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
                pango_font_description_set_style(font, a[2] == "1" ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
                // Absolute size, so the trace's size is taken in the PDF's units (points) with no
                // resolution scaling.
                pango_font_description_set_absolute_size(font, Number(a[5]) * PANGO_SCALE);
                // Handles are F1, F2, … in the order the fonts are first seen.
                std::string handle = "F" + std::to_string(fonts.size() + 1);
                fonts[handle] = font;
                found = handles.emplace(key, handle).first;
            }
            current = fonts[found->second];
        } else if ((call.Method == "TextAusmessen") && a.size() >= 2) {
            Layout(a[1]);
            int width = 0, height = 0;
            pango_layout_get_size(layout, &width, &height);
        } else if (call.Method == "Text" && a.size() >= 5) {
            Layout(a[2]);
            SetColor(cr, a[1]);
            cairo_move_to(cr, Number(a[3]), Number(a[4]));
            pango_cairo_show_layout(cr, layout);
        } else if (call.Method == "TextClip" && a.size() >= 9) {
            cairo_save(cr);
            const double left = Number(a[5]), right = Number(a[6]), bottom = Number(a[7]), top = Number(a[8]);
            // Top and bottom may come in either order; with top 100 and bottom 80 the clip starts
            // at 80 and is 20 high.
            cairo_rectangle(cr, left, std::min(top, bottom), right - left, std::abs(bottom - top));
            cairo_clip(cr);
            Layout(a[2]);
            SetColor(cr, a[1]);
            cairo_move_to(cr, Number(a[3]), Number(a[4]));
            pango_cairo_show_layout(cr, layout);
            cairo_restore(cr);
        } else if ((call.Method == "Line" || call.Method == "Rect") && a.size() >= 6) {
            SetColor(cr, a[0]);
            cairo_set_line_width(cr, Number(a[5]));
            const double x1 = Number(a[1]), y1 = Number(a[2]), x2 = Number(a[3]), y2 = Number(a[4]);
            if (call.Method == "Line") {
                cairo_move_to(cr, x1, y1);
                cairo_line_to(cr, x2, y2);
            } else {
                cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
            }
            cairo_stroke(cr);
        } else if (call.Method == "Fill" && a.size() >= 5) {
            SetColor(cr, a[0]);
            cairo_rectangle(cr, Number(a[1]), Number(a[2]), Number(a[3]) - Number(a[1]),
                            Number(a[4]) - Number(a[2]));
            cairo_fill(cr);
        } else if ((call.Method == "DrawImage" || call.Method == "DrawEMF") && a.size() >= 7) {
            // The trace has the picture's size ("bytes N"), not its bytes; its box is filled instead.
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_rectangle(cr, Number(a[3]), Number(a[4]), Number(a[5]) - Number(a[3]),
                            Number(a[6]) - Number(a[4]));
            cairo_fill(cr);
        } else if (call.Method == "Eject" && a.size() >= 2) {
            // The finished page goes out first, then the size applies to the next page, before
            // anything is drawn on it.
            cairo_show_page(cr);
            cairo_pdf_surface_set_size(surface, Number(a[0]), Number(a[1]));
        } else if (call.Method == "JobEnde") {
            cairo_show_page(cr);
        }
    }

  private:
    void Layout(const std::string& text) {
        // Before any SetFont, current is null and the layout keeps Pango's default font.
        if (current) pango_layout_set_font_description(layout, current);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;
    std::map<std::string, std::string> handles; // font arguments -> handle
    std::map<std::string, PangoFontDescription*> fonts;
    PangoFontDescription* current = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // Exit status 2 for wrong usage, 1 for an unreadable trace.
    if (argc < 3) {
        std::cerr << "usage: print-replay TRACE OUT.pdf [REPETITIONS]\n";
        return 2;
    }
    std::ifstream trace(argv[1]);
    if (!trace) {
        std::cerr << "print-replay: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Call> calls;
    std::string line;
    Call call;
    while (std::getline(trace, line))
        if (ParsePrinterLine(line, call)) calls.push_back(call);
    // At least one run; a count that is not a number reads as 0 and becomes 1.
    const int repetitions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    std::vector<double> seconds;
    for (int run = 0; run < repetitions; ++run) {
        const double start = ProcessorSeconds();
        {
            // Each run writes the same output file again; the inner scope puts the replayer's
            // destructor, which finishes the PDF, inside the timed part.
            Replayer replayer(argv[2]);
            for (const Call& c : calls)
                replayer.Play(c);
        }
        seconds.push_back(ProcessorSeconds() - start);
    }
    // The median takes the upper middle of an even count: with 4 runs it is the third-fastest.
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.4f %zu\n", seconds[seconds.size() / 2], calls.size());
    return 0;
}
