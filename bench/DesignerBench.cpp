// Timings of the designer's page image, each beside a floor drawn with raw cairo and Pango: a full
// redraw of the example certificate's busiest page at zoom 1, and one mouse move of a drag (the
// repaint of the rectangle around the moving object).
//
// The floor is the page's own drawing, recorded once through an output that keeps every text,
// rectangle, line, fill and picture the objects draw, and then replayed straight onto an image
// surface of the same size. Recording rather than re-deriving the shapes from the objects keeps
// the floor honest: it draws exactly what the page draws (the same words at the same places, the
// same fonts and pictures) and leaves out only the library's own work, the objects' layout, word
// breaking, field texts, font lookup and the page walk. That work is what the ratio measures.
#include "calls/Library.h"
#include "designer/DesignerModel.h"
#include "designer/DesignerState.h"
#include "designer/DesignerView.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/BildDaten.h"
#include "drawing/CairoAusgabe.h"
#include "drawing/OutputModule.h"
#include "objects/StringObject.h"
#include "print/PageDrawing.h"
#include "text/Unicode.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace brimvale;

std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// A window without widgets: the benchmark only needs the model to have somewhere to show its image.
class NoEditors : public EditorParent {
  public:
    std::unique_ptr<FieldEditor> OpenFieldEditor(const FieldEditorSetup&) override { return nullptr; }
};

class BenchView : public DesignerView {
  public:
    void SetCaption(const std::u16string&) override {}
    void SetStatusText(StatusPanel, const std::u16string&) override {}
    void SetEntryVisible(MenuCommand, bool) override {}
    void SetEntryChecked(MenuCommand, bool) override {}
    void SetEntryCaption(MenuCommand, const std::u16string&) override {}
    void SetShortcutEnabled(MenuCommand, bool) override {}
    void SetEntryEnabled(MenuCommand, bool) override {}
    void SetToolBarVisible(bool) override {}
    void ShowPageImage(cairo_surface_t*, int, int, const PixelRect* dirty) override {
        if (dirty) Dirty = *dirty;
    }
    void ScrollTo(int, int) override {}
    ScrollState Scroll() const override { return {0, 0, 1000, 1000}; }
    void SetCursor(CursorShape) override {}
    void CloseWindow() override {}
    void OpenWithDesktop(const std::string&) override {}
    EditorParent& Editors() override { return editors; }

    PixelRect Dirty;

  private:
    NoEditors editors;
};

// --- the recording ------------------------------------------------------------------------------

struct DrawOp {
    enum Kind { Text, Rect, Line, Fill, Image } What = Text;
    int32_t Color = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, LineWidth = 0;
    // texts
    std::string Utf8;
    int Font = -1; // index into the recording's fonts
    bool Clip = false;
    double ClipX1 = 0, ClipY1 = 0, ClipX2 = 0, ClipY2 = 0;
    cairo_surface_t* Picture = nullptr; // owned by the document's picture, which outlives the replay
};

DrawOp Shape(DrawOp::Kind what, int32_t color, double x1, double y1, double x2, double y2,
             double lineWidth = 0) {
    DrawOp op;
    op.What = what;
    op.Color = color;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    op.LineWidth = lineWidth;
    return op;
}

struct RecordedFont {
    std::string Family;
    double Size;
    int32_t Style;
};

// Measures as the designer's canvas does (it is one) but draws nothing: it keeps what was drawn.
class RecordingCanvas : public CairoAusgabe {
  public:
    using CairoAusgabe::CairoAusgabe;

    void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font, double clipX1,
              double clipY1, double clipX2, double clipY2) override {
        if (Suppress) return;
        bool blank = true;
        for (char16_t c : text)
            if (c > 32) blank = false;
        if (blank) return;
        DrawOp op = Shape(DrawOp::Text, font.Color, x, y, x, y);
        op.Utf8 = Utf16ToUtf8(text);
        op.Font = FontIndex(font);
        op.Clip = clip;
        op.ClipX1 = clipX1;
        op.ClipY1 = clipY1;
        op.ClipX2 = clipX2;
        op.ClipY2 = clipY2;
        Ops.push_back(std::move(op));
    }
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override {
        if (!Suppress) Ops.push_back(Shape(DrawOp::Rect, color, x1, y1, x2, y2, lineWidth));
    }
    void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override {
        if (!Suppress) Ops.push_back(Shape(DrawOp::Line, color, x1, y1, x2, y2, lineWidth));
    }
    void Fill(int32_t color, double x1, double y1, double x2, double y2) override {
        if (!Suppress) Ops.push_back(Shape(DrawOp::Fill, color, x1, y1, x2, y2));
    }
    void DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) override {
        if (Suppress || !picture || picture->IsEmpty()) return;
        // A metafile draws as a box through Fill and Rect, which record themselves.
        if (picture->Kind() == KindEmf) return CairoAusgabe::DrawImage(picture, x1, y1, x2, y2);
        cairo_surface_t* surface = picture->GetSurface();
        if (!surface || x1 == x2 || y1 == y2) return;
        DrawOp op = Shape(DrawOp::Image, 0, x1, y1, x2, y2);
        op.Picture = surface;
        Ops.push_back(std::move(op));
    }

    std::vector<DrawOp> Ops;
    std::vector<RecordedFont> Fonts;

  private:
    int FontIndex(const FontInfo& font) {
        const std::string family = Utf16ToUtf8(font.Name);
        for (size_t k = 0; k < Fonts.size(); ++k)
            if (Fonts[k].Family == family && Fonts[k].Size == font.Size && Fonts[k].Style == font.Style)
                return static_cast<int>(k);
        Fonts.push_back({family, font.Size, font.Style});
        return static_cast<int>(Fonts.size()) - 1;
    }
};

// --- the floor: the recording replayed with cairo and Pango -------------------------------------

class Replay {
  public:
    Replay(const RecordingCanvas& recording, int width, int height, double zoom)
        : ops(recording.Ops), surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          context(cairo_create(surface)) {
        cairo_scale(context, zoom, zoom);
        // One layout per font, made once, with the settings every cairo output of the library uses
        // (unhinted metrics, unrounded glyph positions): the floor pays for no font lookup per text.
        for (const RecordedFont& font : recording.Fonts) {
            PangoLayout* layout = pango_cairo_create_layout(context);
            PangoContext* pangoContext = pango_layout_get_context(layout);
            pango_cairo_context_set_resolution(pangoContext, 72.0);
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            pango_cairo_context_set_font_options(pangoContext, options);
            cairo_font_options_destroy(options);
            pango_context_set_round_glyph_positions(pangoContext, FALSE);
            pango_layout_context_changed(layout);
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, font.Family.c_str());
            pango_font_description_set_size(description,
                                            static_cast<int>(std::lround(font.Size * PANGO_SCALE)));
            pango_font_description_set_weight(description, (font.Style & StyleBold) ? PANGO_WEIGHT_BOLD
                                                                                    : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_style(description, (font.Style & StyleItalic) ? PANGO_STYLE_ITALIC
                                                                                     : PANGO_STYLE_NORMAL);
            pango_layout_set_font_description(layout, description);
            pango_font_description_free(description);
            if (font.Style & (StyleUnderline | StyleStrikeOut)) {
                PangoAttrList* attributes = pango_attr_list_new();
                if (font.Style & StyleUnderline)
                    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                if (font.Style & StyleStrikeOut)
                    pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
                pango_layout_set_attributes(layout, attributes);
                pango_attr_list_unref(attributes);
            }
            layouts.push_back(layout);
        }
    }
    ~Replay() {
        for (PangoLayout* layout : layouts)
            g_object_unref(layout);
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // The whole page: white, then every operation.
    void Page() {
        cairo_surface_flush(surface);
        std::memset(cairo_image_surface_get_data(surface), 255,
                    static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                        static_cast<size_t>(cairo_image_surface_get_height(surface)));
        cairo_surface_mark_dirty(surface);
        Draw();
        cairo_surface_flush(surface);
    }

    // One rectangle (points): white inside it, then every operation clipped to it. Like the
    // designer, it does not sort out the operations that miss the rectangle: cairo's clip does.
    void Area(double x1, double y1, double x2, double y2) {
        cairo_reset_clip(context);
        cairo_new_path(context);
        cairo_rectangle(context, x1, y1, x2 - x1, y2 - y1);
        cairo_clip(context);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
        Draw();
        cairo_reset_clip(context);
        cairo_surface_flush(surface);
    }

  private:
    void Color(int32_t color) {
        cairo_set_source_rgb(context, (color & 255) / 255.0, ((color >> 8) & 255) / 255.0,
                             ((color >> 16) & 255) / 255.0);
    }

    void Draw() {
        for (const DrawOp& op : ops) {
            switch (op.What) {
            case DrawOp::Text: {
                cairo_save(context);
                Color(op.Color);
                if (op.Clip) {
                    cairo_rectangle(context, op.ClipX1, op.ClipY1, op.ClipX2 - op.ClipX1,
                                    op.ClipY2 - op.ClipY1);
                    cairo_clip(context);
                }
                PangoLayout* layout = layouts[static_cast<size_t>(op.Font)];
                pango_layout_set_text(layout, op.Utf8.data(), static_cast<int>(op.Utf8.size()));
                cairo_move_to(context, op.X1, op.Y1);
                pango_cairo_show_layout(context, layout);
                cairo_restore(context);
                break;
            }
            case DrawOp::Rect:
            case DrawOp::Line:
                Color(op.Color);
                cairo_set_line_width(context, op.LineWidth >= 1 ? op.LineWidth : 1);
                cairo_new_path(context);
                if (op.What == DrawOp::Rect) {
                    cairo_rectangle(context, op.X1, op.Y1, op.X2 - op.X1, op.Y2 - op.Y1);
                } else {
                    cairo_move_to(context, op.X1, op.Y1);
                    cairo_line_to(context, op.X2, op.Y2);
                }
                cairo_stroke(context);
                break;
            case DrawOp::Fill:
                Color(op.Color);
                cairo_new_path(context);
                cairo_rectangle(context, op.X1, op.Y1, op.X2 - op.X1, op.Y2 - op.Y1);
                cairo_fill(context);
                break;
            case DrawOp::Image: {
                const int width = cairo_image_surface_get_width(op.Picture);
                const int height = cairo_image_surface_get_height(op.Picture);
                if (width <= 0 || height <= 0) break;
                cairo_save(context);
                cairo_translate(context, op.X1, op.Y1);
                cairo_scale(context, (op.X2 - op.X1) / width, (op.Y2 - op.Y1) / height);
                cairo_set_source_surface(context, op.Picture, 0, 0);
                cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
                cairo_new_path(context);
                cairo_rectangle(context, 0, 0, width, height);
                cairo_fill(context);
                cairo_restore(context);
                break;
            }
            }
        }
    }

    const std::vector<DrawOp>& ops;
    cairo_surface_t* surface;
    cairo_t* context;
    std::vector<PangoLayout*> layouts;
};

// --- the designer with the example certificate --------------------------------------------------

// A moment long after the drag's mouse-down, past the delay that keeps a click from moving things.
Clock::time_point DragMoment() {
    return Clock::time_point{} + std::chrono::hours(1) + std::chrono::seconds(1);
}

struct OpenDesigner {
    Library library;
    BenchView view;
    std::unique_ptr<DesignerModel> model;
    int page = 1;
    size_t objects = 0;
    ObjectRec* dragged = nullptr;
    int dragX = 0, dragY = 0; // canvas pixels of the mouse during the drag
};

// The library with the certificate open in a designer at zoom 1 on its busiest page, made once.
OpenDesigner& TheDesigner() {
    static OpenDesigner& setting = *[] {
        auto* made = new OpenDesigner;
        ZeugnisFormular& document = CurrentDocument();
        document.LoadFromFile(Setting("BRIMVALE_BENCH_DESIGNER_FORM", "halbjahreszeugnis.zez"));
        NotifyDocumentReplaced(DocumentOrigin::File);
        for (int page = 1; page <= document.PageCount; ++page)
            if (document.Page(page).Count() > made->objects) {
                made->objects = document.Page(page).Count();
                made->page = page;
            }
        MeasureOutput().Zoom = 1.0;
        made->model = std::make_unique<DesignerModel>(made->view);
        made->model->InitDesigner(true);
        Designer().CurrentPage = made->page;
        made->model->FormShow();
        return made;
    }();
    return setting;
}

// The page's drawing, recorded once from the same page the designer shows.
const RecordingCanvas& TheRecording() {
    static const RecordingCanvas& recording = *[] {
        OpenDesigner& setting = TheDesigner();
        const CairoAusgabe& canvas = *Designer().DesignCanvas;
        auto* made = new RecordingCanvas(canvas.SurfaceWidth(), canvas.SurfaceHeight(), canvas.Zoom);
        DrawPage(CurrentDocument(), *made, setting.page);
        return made;
    }();
    return recording;
}

// Starts a drag on the middle of the page's text object of median size (a line of the
// certificate, neither the biggest block nor a tiny label) and makes its first move.
void StartDrag(OpenDesigner& setting) {
    if (setting.dragged) return;
    std::vector<ObjectRec*> texts;
    for (const auto& object : CurrentDocument().Page(setting.page))
        if (dynamic_cast<StringObject*>(object.get())) texts.push_back(object.get());
    if (texts.empty()) throw std::runtime_error("the busiest page has no text object");
    std::sort(texts.begin(), texts.end(), [](const ObjectRec* a, const ObjectRec* b) {
        return a->Width * a->Height < b->Width * b->Height;
    });
    ObjectRec* object = texts[texts.size() / 2];
    const Ausgabe& measure = MeasureOutput();
    setting.dragX = static_cast<int>(std::lround(measure.MmToDevZoom(object->X + object->Width / 2)));
    setting.dragY = static_cast<int>(std::lround(measure.MmToDevZoom(object->Y + object->Height / 2)));
    setting.model->MouseDown(setting.dragX, setting.dragY, MouseButton::Left, {},
                             DragMoment() - std::chrono::seconds(1));
    if (Designer().ActiveObject != object || !Designer().Moving)
        throw std::runtime_error("the mouse-down did not pick up the object");
    setting.dragged = object;
}

void DesignerRedraw(benchmark::State& state) {
    OpenDesigner& setting = TheDesigner();
    for (auto _ : state)
        setting.model->Redraw();
    state.counters["page"] = setting.page;
    state.counters["objects"] = static_cast<double>(setting.objects);
}

void DesignerRedrawFloor(benchmark::State& state) {
    const RecordingCanvas& recording = TheRecording();
    Replay replay(recording, recording.SurfaceWidth(), recording.SurfaceHeight(), recording.Zoom);
    for (auto _ : state)
        replay.Page();
    state.counters["operations"] = static_cast<double>(recording.Ops.size());
}

// One mouse move of a drag: the object goes 3 pixels right or back left, so it stays where the
// page has it, and the designer repaints the rectangle around its old and new place.
void DesignerDragStep(benchmark::State& state) {
    OpenDesigner& setting = TheDesigner();
    TheRecording(); // recorded before the object starts moving
    StartDrag(setting);
    int step = 0;
    for (auto _ : state) {
        setting.dragX += (step++ % 2) ? -3 : 3;
        setting.model->MouseMove(setting.dragX, setting.dragY, {}, DragMoment());
    }
    const PixelRect& dirty = setting.view.Dirty;
    state.counters["dirty_px"] = static_cast<double>((dirty.Right - dirty.Left) * (dirty.Bottom - dirty.Top));
}

// The floor of a drag step: the recorded page replayed into the same rectangle (points) that the
// designer's last drag step repainted.
void DesignerDragStepFloor(benchmark::State& state) {
    const RecordingCanvas& recording = TheRecording();
    OpenDesigner& setting = TheDesigner();
    StartDrag(setting);
    // One step to learn the rectangle the designer repaints.
    setting.model->MouseMove(setting.dragX + 3, setting.dragY, {}, DragMoment());
    setting.model->MouseMove(setting.dragX, setting.dragY, {}, DragMoment());
    const PixelRect dirty = setting.view.Dirty;
    const double zoom = recording.Zoom;
    Replay replay(recording, recording.SurfaceWidth(), recording.SurfaceHeight(), zoom);
    for (auto _ : state)
        replay.Area(dirty.Left / zoom, dirty.Top / zoom, dirty.Right / zoom, dirty.Bottom / zoom);
}

} // namespace

BENCHMARK(DesignerRedraw)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(DesignerRedrawFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(DesignerDragStep)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(DesignerDragStepFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
