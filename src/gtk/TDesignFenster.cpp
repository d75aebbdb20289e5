#include "gtk/TDesignFenster.h"

#include "gtk/GtkFieldEditor.h"
#include "gtk/GtkText.h"
#include "gtk/Toolkit.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <algorithm>
#include <exception>

namespace brimvale {

namespace {

// The page image sits this many pixels from the scroll area's top-left corner.
constexpr int PageMargin = 5;

struct PanelLayout {
    int Width;
    const char* Hint;
    // The widest text the panel shows: the longest insert mode, a size change with three digits
    // before the point (an A3 page is 420 mm), the last of twenty pages.
    const char* Widest;
};
constexpr PanelLayout Panels[StatusPanelCount] = {
    {199, "Hier wird die Funktion eines Mausklicks angezeigt.", "Platzhalter-Tabelle einfügen"},
    {170, "Hier wird die aktuelle Mausposition angezeigt.", "Größenänderung: x=888.8mm / y=888.8mm"},
    {114, "Hier wird angegeben, welche Seite des Formulares angezeigt wird.", "20 / 20"},
    // The largest zoom of an A4 page: seven zoom-ins.
    {90, "Hier wird die Vergrößerung der Seite angezeigt (Strg+Mausrad, Strg+0).", "Zoom 1709%"},
};

// Room beside a panel's text: the label's margin and the frame's border on both sides.
constexpr int PanelPadding = 16;

// The panel widths were chosen for a 12-pixel font; the theme's font is usually larger, so the
// widths grow with it.
int ScaledToFont(Gtk::Widget& widget, int width) {
    const Pango::FontDescription font = widget.get_style_context()->get_font();
    double pixels = font.get_size() / double(PANGO_SCALE);
    if (!font.get_size_is_absolute()) pixels *= 96.0 / 72.0;
    const double factor = std::max(1.0, pixels / 12.0);
    return static_cast<int>(width * factor + 0.5);
}

// The width a panel needs to show `text` whole in the label's font.
int TextWidth(Gtk::Label& label, const Glib::ustring& text) {
    int width = 0, height = 0;
    label.create_pango_layout(text)->get_pixel_size(width, height);
    return width + PanelPadding;
}

// An error escaping an event of the window is shown and the window goes on, as with any toolkit
// window; it must not end the host's process.
template <class Handler> void Safely(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        try {
            CurrentUi().ShowMessage(MessageKind::Error, Utf8ToUtf16(error.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            CurrentUi().ShowMessage(MessageKind::Error, u"Unknown exception");
        } catch (...) {
        }
    }
}

Modifiers ModifiersOf(guint state) {
    Modifiers modifiers;
    modifiers.Shift = (state & GDK_SHIFT_MASK) != 0;
    modifiers.Ctrl = (state & GDK_CONTROL_MASK) != 0;
    modifiers.Alt = (state & GDK_MOD1_MASK) != 0;
    return modifiers;
}

std::optional<MouseButton> ButtonOf(guint button) {
    switch (button) {
    case 1:
        return MouseButton::Left;
    case 2:
        return MouseButton::Middle;
    case 3:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

// Shift+Tab arrives as its own key value; the model knows Tab with the Shift modifier.
unsigned KeyOf(const GdkEventKey* event) {
    return event->keyval == GDK_KEY_ISO_Left_Tab ? GDK_KEY_Tab : event->keyval;
}

int Rounded(double value) {
    return static_cast<int>(value < 0 ? value - 0.5 : value + 0.5);
}

} // namespace

TDesignFenster::TDesignFenster()
    : menus(*this, [this](MenuCommand command) { Safely([&] { model->Run(command); }); }) {
    set_title("Korvath");
    set_default_size(714, 744);

    pageImage.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                         Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK);
    pageImage.signal_draw().connect(sigc::mem_fun(*this, &TDesignFenster::PaintPage));
    pageImage.signal_button_press_event().connect(sigc::mem_fun(*this, &TDesignFenster::ButtonPressed));
    pageImage.signal_button_release_event().connect(sigc::mem_fun(*this, &TDesignFenster::ButtonReleased));
    pageImage.signal_motion_notify_event().connect(sigc::mem_fun(*this, &TDesignFenster::PointerMoved));
    pageImage.signal_scroll_event().connect(sigc::mem_fun(*this, &TDesignFenster::WheelTurned));
    pageArea.signal_draw().connect(sigc::mem_fun(*this, &TDesignFenster::PaintBackground), false);
    pageArea.put(pageImage, PageMargin, PageMargin);
    scrollArea.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scrollArea.add(pageArea);

    statusBar.set_size_request(-1, 38);
    statusBar.set_spacing(2);
    for (int k = 0; k < StatusPanelCount; ++k) {
        auto* frame = Gtk::make_managed<Gtk::Frame>();
        frame->set_shadow_type(Gtk::SHADOW_IN);
        statusFrames[k] = frame;
        panelWidths[k] = std::max(ScaledToFont(statusPanels[k], Panels[k].Width),
                                  TextWidth(statusPanels[k], Panels[k].Widest));
        frame->set_size_request(panelWidths[k], -1);
        statusPanels[k].set_xalign(0);
        statusPanels[k].set_margin_start(4);
        // A panel keeps its width while its text changes, so the panels beside it stay in place
        // during a drag; it only grows for a text wider than any it was made for.
        statusPanels[k].set_ellipsize(Pango::ELLIPSIZE_END);
        statusPanels[k].set_max_width_chars(1);
        frame->add(statusPanels[k]);
        frame->set_tooltip_text(Panels[k].Hint);
        statusBar.pack_start(*frame, Gtk::PACK_SHRINK);
    }

    layoutBox.pack_start(menus.Menu(), Gtk::PACK_SHRINK);
    layoutBox.pack_start(menus.Tools(), Gtk::PACK_SHRINK);
    layoutBox.pack_start(scrollArea, Gtk::PACK_EXPAND_WIDGET);
    layoutBox.pack_start(statusBar, Gtk::PACK_SHRINK);
    add(layoutBox);
    layoutBox.show_all();

    signal_key_press_event().connect(sigc::mem_fun(*this, &TDesignFenster::KeyPressed), false);
    signal_key_release_event().connect(sigc::mem_fun(*this, &TDesignFenster::KeyReleased), false);
    signal_delete_event().connect(sigc::mem_fun(*this, &TDesignFenster::DeleteRequested));

    model = std::make_unique<DesignerModel>(*this);
}

TDesignFenster::~TDesignFenster() {
    model.reset();
    // Editors that the form's objects still hold lose their place, not their text.
    for (GtkFieldEditor* editor : openEditors) {
        pageArea.remove(editor->Widget());
        editor->Orphan();
    }
    openEditors.clear();
    if (loop && loop->is_running()) loop->quit();
}

void TDesignFenster::ShowModal() {
    // The designer covers the whole monitor it is shown on, without a frame.
    set_decorated(false);
    Glib::RefPtr<Gdk::Display> display = get_display();
    Glib::RefPtr<Gdk::Monitor> monitor = display->get_primary_monitor();
    if (!monitor && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
    if (monitor) {
        Gdk::Rectangle bounds;
        monitor->get_geometry(bounds);
        move(bounds.get_x(), bounds.get_y());
        resize(bounds.get_width(), bounds.get_height());
    }
    maximize();
    set_modal(true);
    closeRequested = false;
    loop = Glib::MainLoop::create();
    show();
    RunPendingEvents();
    Safely([&] { model->FormShow(); });
    // A close asked for while the window was being shown ends it before its loop runs.
    if (!closeRequested) loop->run();
    loop.reset();
    hide();
    RunPendingEvents();
}

void TDesignFenster::SetCaption(const std::u16string& caption) {
    set_title(ToGtk(caption));
}

void TDesignFenster::SetStatusText(StatusPanel panel, const std::u16string& text) {
    const int k = static_cast<int>(panel);
    const Glib::ustring shown = ToGtk(text);
    statusPanels[k].set_text(shown);
    const int needed = TextWidth(statusPanels[k], shown);
    if (needed > panelWidths[k]) {
        panelWidths[k] = needed;
        statusFrames[k]->set_size_request(needed, -1);
    }
}

void TDesignFenster::SetEntryVisible(MenuCommand entry, bool visible) {
    menus.SetVisible(entry, visible);
}

void TDesignFenster::SetEntryChecked(MenuCommand entry, bool checked) {
    menus.SetChecked(entry, checked);
}

void TDesignFenster::SetEntryCaption(MenuCommand entry, const std::u16string& caption) {
    menus.SetCaption(entry, caption);
}

void TDesignFenster::SetShortcutEnabled(MenuCommand entry, bool enabled) {
    menus.SetShortcutEnabled(entry, enabled);
}

void TDesignFenster::SetEntryEnabled(MenuCommand entry, bool enabled) {
    menus.SetEnabled(entry, enabled);
}

void TDesignFenster::SetToolBarVisible(bool visible) {
    menus.Tools().set_visible(visible);
}

void TDesignFenster::ShowPageImage(cairo_surface_t* surface, int width, int height, const PixelRect* dirty) {
    if (width <= 0 || height <= 0 || !surface) return;
    const bool resized = !image || image->get_width() != width || image->get_height() != height;
    if (resized) {
        image = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, width, height);
        dirty = nullptr;
        pageImage.set_size_request(width, height);
        pageArea.set_size(width + 2 * PageMargin, height + 2 * PageMargin);
    }
    cairo_t* copy = cairo_create(image->cobj());
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(copy, surface, 0, 0);
    if (dirty)
        cairo_rectangle(copy, dirty->Left, dirty->Top, dirty->Right - dirty->Left,
                        dirty->Bottom - dirty->Top);
    else
        cairo_rectangle(copy, 0, 0, width, height);
    cairo_fill(copy);
    cairo_destroy(copy);
    image->mark_dirty();
    if (dirty)
        pageImage.queue_draw_area(dirty->Left, dirty->Top, dirty->Right - dirty->Left,
                                  dirty->Bottom - dirty->Top);
    else
        pageImage.queue_draw();
}

void TDesignFenster::ScrollTo(int x, int y) {
    scrollArea.get_hadjustment()->set_value(x);
    scrollArea.get_vadjustment()->set_value(y);
    // A page image that just changed its size has not been laid out yet: the scroll range still
    // is the old one and may have cut the position short. Once the layout has run, it is set again
    // (the window is trackable: a window gone by then is not called).
    const bool scheduled = scrollAgain.has_value();
    scrollAgain.emplace(x, y);
    if (!scheduled)
        Glib::signal_idle().connect(sigc::mem_fun(*this, &TDesignFenster::ScrollAgain),
                                    Glib::PRIORITY_DEFAULT_IDLE);
}

bool TDesignFenster::ScrollAgain() {
    if (scrollAgain) {
        scrollArea.get_hadjustment()->set_value(scrollAgain->first);
        scrollArea.get_vadjustment()->set_value(scrollAgain->second);
        scrollAgain.reset();
    }
    return false; // once
}

ScrollState TDesignFenster::Scroll() const {
    auto horizontal = const_cast<Gtk::ScrolledWindow&>(scrollArea).get_hadjustment();
    auto vertical = const_cast<Gtk::ScrolledWindow&>(scrollArea).get_vadjustment();
    ScrollState state;
    state.X = Rounded(horizontal->get_value());
    state.Y = Rounded(vertical->get_value());
    state.Width = Rounded(horizontal->get_page_size());
    state.Height = Rounded(vertical->get_page_size());
    return state;
}

void TDesignFenster::SetCursor(CursorShape shape) {
    Glib::RefPtr<Gdk::Window> window = pageImage.get_window();
    if (!window) return;
    const char* name = "default";
    switch (shape) {
    case CursorShape::Default:
        break;
    case CursorShape::Cross:
        name = "crosshair";
        break;
    case CursorShape::Move:
        name = "move";
        break;
    case CursorShape::SizeNWSE:
        name = "nwse-resize";
        break;
    case CursorShape::SizeNESW:
        name = "nesw-resize";
        break;
    case CursorShape::SizeWE:
        name = "ew-resize";
        break;
    case CursorShape::SizeNS:
        name = "ns-resize";
        break;
    }
    window->set_cursor(Gdk::Cursor::create(get_display(), name));
}

void TDesignFenster::CloseWindow() {
    closeRequested = true;
    if (loop && loop->is_running()) loop->quit();
    hide();
}

void TDesignFenster::OpenWithDesktop(const std::string& path) {
    std::string absolute =
        Glib::path_is_absolute(path) ? path : Glib::build_filename(Glib::get_current_dir(), path);
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(gobj(), Glib::filename_to_uri(absolute).c_str(), GDK_CURRENT_TIME, &error)) {
        std::u16string message = Utf8ToUtf16(error ? error->message : absolute);
        if (error) g_error_free(error);
        CurrentUi().ShowMessage(MessageKind::Error, message);
    }
}

std::unique_ptr<FieldEditor> TDesignFenster::OpenFieldEditor(const FieldEditorSetup& setup) {
    auto editor =
        std::make_unique<GtkFieldEditor>(setup, [this](GtkFieldEditor& closing) { Detach(closing); });
    pageArea.put(editor->Widget(), PageMargin + setup.Left, PageMargin + setup.Top);
    openEditors.insert(editor.get());
    if (pressPoint)
        editor->FocusWidgetAt(pressPoint->first - setup.Left, pressPoint->second - setup.Top).grab_focus();
    else
        editor->FocusWidget().grab_focus();
    return editor;
}

void TDesignFenster::Detach(GtkFieldEditor& editor) {
    if (openEditors.erase(&editor)) pageArea.remove(editor.Widget());
}

bool TDesignFenster::PaintBackground(const Cairo::RefPtr<Cairo::Context>& cr) {
    // The scroll box's grey around the white page.
    cr->set_source_rgb(0.62, 0.62, 0.62);
    cr->paint();
    return false;
}

bool TDesignFenster::PaintPage(const Cairo::RefPtr<Cairo::Context>& cr) {
    if (!image) {
        cr->set_source_rgb(1, 1, 1);
        cr->paint();
        return true;
    }
    cr->set_source(image, 0, 0);
    cr->paint();
    return true;
}

bool TDesignFenster::ButtonPressed(GdkEventButton* event) {
    auto button = ButtonOf(event->button);
    if (!button) return false;
    const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
    const Clock::time_point at = eventClock.At(event->time, Clock::now());
    // A double click arrives after its two single presses, which the model already saw; a
    // triple click means nothing more.
    if (event->type == GDK_2BUTTON_PRESS) {
        Safely([&] { model->DoubleClick(x, y, *button, ModifiersOf(event->state)); });
        return true;
    }
    if (event->type != GDK_BUTTON_PRESS) return true;
    pressPoint.emplace(x, y);
    Safely([&] { model->MouseDown(x, y, *button, ModifiersOf(event->state), at); });
    pressPoint.reset();
    return true;
}

bool TDesignFenster::ButtonReleased(GdkEventButton* event) {
    auto button = ButtonOf(event->button);
    if (!button) return false;
    const Clock::time_point at = eventClock.At(event->time, Clock::now());
    Safely([&] {
        model->MouseUp(static_cast<int>(event->x), static_cast<int>(event->y), *button,
                       ModifiersOf(event->state), at);
    });
    return true;
}

bool TDesignFenster::PointerMoved(GdkEventMotion* event) {
    const Clock::time_point at = eventClock.At(event->time, Clock::now());
    Safely([&] {
        model->MouseMove(static_cast<int>(event->x), static_cast<int>(event->y), ModifiersOf(event->state),
                         at);
    });
    return true;
}

bool TDesignFenster::WheelTurned(GdkEventScroll* event) {
    int notches = 0;
    if (event->direction == GDK_SCROLL_UP) {
        notches = 1;
    } else if (event->direction == GDK_SCROLL_DOWN) {
        notches = -1;
    } else if (event->direction == GDK_SCROLL_SMOOTH) {
        // Touchpads scroll in fractions of a notch: they count once they make a whole one.
        wheelTravel -= event->delta_y;
        notches = static_cast<int>(wheelTravel);
        wheelTravel -= notches;
    }
    if (notches == 0) return (event->state & GDK_CONTROL_MASK) != 0;
    bool consumed = false;
    Safely([&] {
        consumed = model->Wheel(static_cast<int>(event->x), static_cast<int>(event->y), notches,
                                ModifiersOf(event->state));
    });
    return consumed; // without Ctrl the scroll area scrolls
}

bool TDesignFenster::KeyPressed(GdkEventKey* event) {
    bool consumed = false;
    Safely([&] {
        if (event->keyval == GDK_KEY_F1) {
            model->HelpRequested();
            consumed = true;
        } else {
            consumed = model->KeyDown(KeyOf(event), ModifiersOf(event->state));
        }
    });
    return consumed;
}

bool TDesignFenster::KeyReleased(GdkEventKey* event) {
    bool consumed = false;
    Safely([&] { consumed = model->KeyUp(KeyOf(event), ModifiersOf(event->state)); });
    return consumed;
}

bool TDesignFenster::DeleteRequested(GdkEventAny*) {
    bool close = false;
    Safely([&] { close = model->FormCloseQuery(); });
    if (close) CloseWindow();
    return true; // the window is hidden, not destroyed: the opening call destroys it
}

} // namespace brimvale
