#include "gtk/WidgetFont.h"

#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <gtkmm.h>

#include <memory>

namespace brimvale {

namespace {

// The style sheet a widget carries, kept with the widget and freed with it.
struct WidgetFontData {
    Glib::RefPtr<Gtk::CssProvider> Provider;
    std::string Sheet;
};

constexpr const char* DataKey = "brimvale-widget-font";

// A family name as a quoted style sheet string; quotes and backslashes cannot be part of a name.
std::string Quoted(const std::u16string& family) {
    std::string quoted = "\"";
    for (const char c : Utf16ToUtf8(family))
        if (c != '"' && c != '\\' && c != '\n' && c != '\r') quoted += c;
    return quoted + "\"";
}

void SetSheet(Gtk::Widget& widget, const std::string& sheet) {
    GObject* object = G_OBJECT(widget.gobj());
    auto* data = static_cast<WidgetFontData*>(g_object_get_data(object, DataKey));
    if (!data) {
        data = new WidgetFontData;
        data->Provider = Gtk::CssProvider::create();
        g_object_set_data_full(object, DataKey, data,
                               [](gpointer p) { delete static_cast<WidgetFontData*>(p); });
        // Above the theme, which gives some controls a font of their own.
        widget.get_style_context()->add_provider(data->Provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    if (data->Sheet == sheet) return;
    data->Sheet = sheet;
    try {
        data->Provider->load_from_data(sheet);
    } catch (const Glib::Error&) {
        // A sheet that does not load leaves the theme's font.
    }
}

} // namespace

std::string FontStyleSheet(const std::u16string& family, const char* fallback, const FontInfo* font) {
    // The sheet is put on the widget's own style, so the selector matches that widget; the font
    // properties are inherited by everything inside it.
    std::string sheet = "* { font-family: ";
    if (!family.empty()) sheet += Quoted(family) + ", ";
    sheet += fallback;
    sheet += ";";
    if (font) {
        if (font->Size > 0) sheet += " font-size: " + FormatDecimal(font->Size, 1) + "pt;";
        sheet += (font->Style & StyleBold) ? " font-weight: bold;" : " font-weight: normal;";
        sheet += (font->Style & StyleItalic) ? " font-style: italic;" : " font-style: normal;";
    }
    return sheet + " }";
}

void SetWidgetFamily(Gtk::Widget& widget, const std::u16string& family, const char* fallback) {
    SetSheet(widget, FontStyleSheet(family, fallback));
}

void SetWidgetFont(Gtk::Widget& widget, const FontInfo& font, const char* fallback) {
    SetSheet(widget, FontStyleSheet(font.Name, fallback, &font));
}

} // namespace brimvale
