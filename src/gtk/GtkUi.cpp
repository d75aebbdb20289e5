#include "gtk/GtkUi.h"

#include "designer/FormFileTypes.h"
#include "gtk/FileFilter.h"
#include "gtk/GtkText.h"
#include "gtk/Toolkit.h"
#include "host/HostState.h"

#include <gtkmm.h>

#include <algorithm>

#include <sys/stat.h>

namespace brimvale {

namespace {

// Makes `dialog` modal over the library's window and centred on it.
void Attach(Gtk::Window& dialog) {
    dialog.set_modal(true);
    if (Gtk::Window* owner = GtkUi::Owner()) {
        dialog.set_transient_for(*owner);
        dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    } else {
        dialog.set_position(Gtk::WIN_POS_CENTER);
    }
}

enum class MessageButtons { Ok, YesNo, YesNoCancel };

int RunMessage(Gtk::MessageType type, const Glib::ustring& title, const std::u16string& text,
               MessageButtons buttons) {
    Gtk::MessageDialog box(ToGtk(text), false, type, Gtk::BUTTONS_NONE, true);
    box.set_title(title);
    if (buttons != MessageButtons::Ok) {
        box.add_button("_Ja", Gtk::RESPONSE_YES);
        box.add_button("_Nein", Gtk::RESPONSE_NO);
        // Yes, No and Cancel: Escape and the window's close button answer as Cancel does.
        if (buttons == MessageButtons::YesNoCancel) box.add_button("_Abbrechen", Gtk::RESPONSE_CANCEL);
        box.set_default_response(Gtk::RESPONSE_YES);
    } else {
        box.add_button("_OK", Gtk::RESPONSE_OK);
        box.set_default_response(Gtk::RESPONSE_OK);
    }
    Attach(box);
    int response = box.run();
    box.hide();
    RunPendingEvents();
    return response;
}

// A read-only, scrolled text area holding one line per entry.
Gtk::ScrolledWindow* LinesView(const std::vector<std::u16string>& lines) {
    auto* view = Gtk::make_managed<Gtk::TextView>();
    view->set_editable(false);
    view->set_cursor_visible(false);
    std::u16string text;
    for (const auto& line : lines)
        text += (text.empty() ? u"" : u"\n") + line;
    view->get_buffer()->set_text(ToGtk(text));
    auto* scrolled = Gtk::make_managed<Gtk::ScrolledWindow>();
    scrolled->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_ALWAYS);
    scrolled->set_shadow_type(Gtk::SHADOW_IN);
    scrolled->set_vexpand(true);
    scrolled->add(*view);
    return scrolled;
}

bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The side of the square the preview of the open chooser fits a picture into.
constexpr int PreviewSize = 200;

// The picture at `path` for the preview: a small one at its own size (scaling it up would only
// blur it), a large one scaled down to fit. Throws Glib::Error for what is no readable picture.
Glib::RefPtr<Gdk::Pixbuf> PreviewOf(const std::string& path) {
    int width = 0, height = 0;
    gdk_pixbuf_get_file_info(path.c_str(), &width, &height);
    if (width > 0 && height > 0 && width <= PreviewSize && height <= PreviewSize)
        return Gdk::Pixbuf::create_from_file(path);
    return Gdk::Pixbuf::create_from_file(path, PreviewSize, PreviewSize, true);
}

} // namespace

Gdk::Rectangle GtkUi::WorkArea(Gtk::Window& window) {
    Glib::RefPtr<Gdk::Display> display = window.get_display();
    Glib::RefPtr<Gdk::Monitor> monitor;
    Gtk::Window* owner = window.get_transient_for();
    if (owner && owner->get_window()) monitor = display->get_monitor_at_window(owner->get_window());
    if (!monitor) monitor = display->get_primary_monitor();
    if (!monitor && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
    Gdk::Rectangle area(0, 0, 0, 0);
    if (monitor) monitor->get_workarea(area);
    return area;
}

void GtkUi::FitToScreen(Gtk::Window& window) {
    const Gdk::Rectangle area = WorkArea(window);
    if (area.get_width() <= 0 || area.get_height() <= 0) return;
    // Some room is left around the window, for the panels of a desktop and to see what it covers.
    Gdk::Geometry limits{};
    limits.max_width = std::max(1, area.get_width() * 9 / 10);
    limits.max_height = std::max(1, area.get_height() * 9 / 10);
    // A hint rather than a size: windows such as the file chooser set their own size when shown
    // and whenever their content changes; the toolkit keeps every such size within the hint.
    window.set_geometry_hints(window, limits, Gdk::HINT_MAX_SIZE);
    int width = 0, height = 0;
    window.get_default_size(width, height);
    if (width > limits.max_width || height > limits.max_height)
        window.set_default_size(std::min(width, limits.max_width), std::min(height, limits.max_height));
}

Gtk::Window* GtkUi::Owner() {
    Gtk::Window* visible = nullptr;
    for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
        if (window->get_window_type() != Gtk::WINDOW_TOPLEVEL || !window->get_visible()) continue;
        if (window->is_active()) return window;
        if (!visible || window->get_modal()) visible = window;
    }
    return visible;
}

void GtkUi::ShowMessage(MessageKind kind, const std::u16string& text) {
    if (kind == MessageKind::Error)
        RunMessage(Gtk::MESSAGE_ERROR, "Fehler", text, MessageButtons::Ok);
    else
        RunMessage(Gtk::MESSAGE_INFO, "Information", text, MessageButtons::Ok);
}

bool GtkUi::AskQuestion(const std::u16string& text) {
    return RunMessage(Gtk::MESSAGE_QUESTION, "Bestätigung", text, MessageButtons::YesNo) == Gtk::RESPONSE_YES;
}

QuestionAnswer GtkUi::AskYesNoCancel(const std::u16string& text) {
    switch (RunMessage(Gtk::MESSAGE_QUESTION, "Bestätigung", text, MessageButtons::YesNoCancel)) {
    case Gtk::RESPONSE_YES:
        return QuestionAnswer::Yes;
    case Gtk::RESPONSE_NO:
        return QuestionAnswer::No;
    default:
        return QuestionAnswer::Cancel;
    }
}

std::optional<std::string> GtkUi::ChooseFile(FileChooserMode mode, const std::u16string& caption,
                                             const std::u16string& filter) {
    const bool save = mode == FileChooserMode::Save;
    Gtk::FileChooserDialog chooser(ToGtk(caption),
                                   save ? Gtk::FILE_CHOOSER_ACTION_SAVE : Gtk::FILE_CHOOSER_ACTION_OPEN);
    chooser.add_button("_Abbrechen", Gtk::RESPONSE_CANCEL);
    chooser.add_button(save ? "_Speichern" : "_Öffnen", Gtk::RESPONSE_OK);
    chooser.set_default_response(Gtk::RESPONSE_OK);
    for (const FileFilterEntry& entry : ParseFileFilter(filter)) {
        auto gtkFilter = Gtk::FileFilter::create();
        gtkFilter->set_name(ToGtk(entry.Name));
        for (const auto& pattern : entry.Patterns)
            gtkFilter->add_pattern(ToGtk(pattern));
        chooser.add_filter(gtkFilter);
    }
    // When opening, a picture under the cursor is shown at the side, so forms and images can be
    // told apart before they are loaded; anything that is not a readable picture hides the preview.
    Gtk::Image preview;
    // Saving starts beside the form being worked on, where its copies and exports belong.
    const std::string form = Host().FileName;
    std::string formFolder = form.empty() ? std::string() : Glib::path_get_dirname(form);
    if (!formFolder.empty() && !Glib::path_is_absolute(formFolder))
        formFolder = Glib::build_filename(Glib::get_current_dir(), formFolder);
    if (save && !formFolder.empty() && Glib::file_test(formFolder, Glib::FILE_TEST_IS_DIR))
        chooser.set_current_folder(formFolder);
    if (!save) {
        // A chooser without a folder would start in the recently used files of the whole desktop;
        // the folder the host works in is where its forms and pictures are.
        chooser.set_current_folder(Glib::get_current_dir());
        // The preview keeps its width whatever it shows, so the list beside it does not jump.
        preview.set_size_request(PreviewSize, -1);
        preview.set_margin_end(8);
        chooser.set_preview_widget(preview);
        chooser.set_use_preview_label(false);
        chooser.signal_update_preview().connect([&chooser, &preview] {
            const std::string path = chooser.get_preview_filename();
            bool shown = false;
            if (!path.empty()) {
                try {
                    preview.set(PreviewOf(path));
                    shown = true;
                } catch (const Glib::Error&) {
                    // Not a picture, or unreadable: nothing to show.
                }
            }
            if (!shown) preview.clear();
            chooser.set_preview_widget_active(shown);
        });
    }
    Attach(chooser);
    GtkUi::FitToScreen(chooser);
    // A name typed without extension is saved with the first type's; the question below is about
    // that file.
    const std::u16string extension = save ? DefaultExtensionOf(filter) : std::u16string();
    std::optional<std::string> chosen;
    while (chooser.run() == Gtk::RESPONSE_OK) {
        std::string path = chooser.get_filename();
        if (path.empty()) continue;
        path = WithExtension(path, extension);
        // Asked here rather than by the chooser, so the question is German like every other.
        if (save && Exists(path) &&
            !AskQuestion(u"Die Datei \"" + FromGtk(Glib::filename_display_name(path)) +
                         u"\" existiert bereits. Soll sie überschrieben werden?"))
            continue;
        chosen = path;
        break;
    }
    chooser.hide();
    RunPendingEvents();
    return chosen;
}

bool GtkUi::ConfirmDialog(const std::u16string& caption) {
    Gtk::Dialog dialog(ToGtk(caption), true);
    dialog.add_button("_Abbrechen", Gtk::RESPONSE_CANCEL);
    dialog.add_button("_OK", Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    Attach(dialog);
    bool ok = dialog.run() == Gtk::RESPONSE_OK;
    dialog.hide();
    RunPendingEvents();
    return ok;
}

void GtkUi::ShowMacroMessages(const std::u16string& caption, const std::vector<std::u16string>& errors,
                              const std::vector<std::u16string>& hints) {
    Gtk::Dialog dialog(ToGtk(caption), true);
    dialog.set_default_size(520, 420);
    Gtk::Box* area = dialog.get_content_area();
    area->set_spacing(4);
    area->set_border_width(8);
    auto* errorLabel = Gtk::make_managed<Gtk::Label>("Fehlermeldungen:", Gtk::ALIGN_START);
    area->pack_start(*errorLabel, Gtk::PACK_SHRINK);
    area->pack_start(*LinesView(errors), Gtk::PACK_EXPAND_WIDGET);
    auto* hintLabel = Gtk::make_managed<Gtk::Label>("Hinweise:", Gtk::ALIGN_START);
    area->pack_start(*hintLabel, Gtk::PACK_SHRINK);
    area->pack_start(*LinesView(hints), Gtk::PACK_EXPAND_WIDGET);
    dialog.add_button("_Ok", Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    Attach(dialog);
    dialog.show_all();
    dialog.run();
    dialog.hide();
    RunPendingEvents();
}

int32_t GtkUi::SelectFromList(const std::u16string& caption, const std::vector<std::u16string>& entries) {
    Gtk::Dialog dialog(ToGtk(caption), true);
    dialog.set_default_size(360, 320);
    Gtk::TreeModelColumnRecord columns;
    Gtk::TreeModelColumn<Glib::ustring> textColumn;
    columns.add(textColumn);
    auto store = Gtk::ListStore::create(columns);
    for (const auto& entry : entries)
        (*store->append())[textColumn] = ToGtk(entry);
    Gtk::TreeView list(store);
    list.set_headers_visible(false);
    list.append_column("", textColumn);
    // The list's font is bold like the rest of this window.
    if (auto* renderer = dynamic_cast<Gtk::CellRendererText*>(list.get_column_cell_renderer(0)))
        renderer->property_weight() = Pango::WEIGHT_BOLD;
    list.signal_row_activated().connect(
        [&](const Gtk::TreeModel::Path&, Gtk::TreeViewColumn*) { dialog.response(Gtk::RESPONSE_OK); });
    Gtk::ScrolledWindow scrolled;
    scrolled.set_shadow_type(Gtk::SHADOW_IN);
    scrolled.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scrolled.add(list);
    dialog.get_content_area()->set_border_width(8);
    dialog.get_content_area()->pack_start(scrolled, Gtk::PACK_EXPAND_WIDGET);
    dialog.add_button("_Ok", Gtk::RESPONSE_OK);
    dialog.add_button("_Abbrechen", Gtk::RESPONSE_CANCEL);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    Attach(dialog);
    dialog.show_all();
    int32_t chosen = -1;
    if (dialog.run() == Gtk::RESPONSE_OK) {
        if (auto selected = list.get_selection()->get_selected()) chosen = store->get_path(selected)[0];
    }
    dialog.hide();
    RunPendingEvents();
    return chosen;
}

bool GtkUi::PromptValue(const std::u16string& caption, const std::u16string& prompt, std::u16string& value,
                        bool& remember) {
    Gtk::Dialog dialog(ToGtk(caption), true);
    dialog.set_default_size(380, -1);
    Gtk::Box* area = dialog.get_content_area();
    area->set_spacing(8);
    area->set_border_width(10);
    Gtk::Label label(ToGtk(prompt), Gtk::ALIGN_START);
    label.set_line_wrap(true);
    label.set_max_width_chars(50);
    Gtk::Entry edit;
    edit.set_text(ToGtk(value));
    edit.set_activates_default(true);
    Gtk::CheckButton keep("Für diesen Ausdruck merken?");
    keep.set_active(remember);
    area->pack_start(label, Gtk::PACK_SHRINK);
    area->pack_start(edit, Gtk::PACK_SHRINK);
    area->pack_start(keep, Gtk::PACK_SHRINK);
    dialog.add_button("Abbrechen", Gtk::RESPONSE_CANCEL);
    dialog.add_button("OK", Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    Attach(dialog);
    dialog.show_all();
    edit.grab_focus();
    edit.select_region(0, -1);
    const bool confirmed = dialog.run() == Gtk::RESPONSE_OK;
    if (confirmed) {
        value = FromGtk(edit.get_text());
        remember = keep.get_active();
    }
    dialog.hide();
    RunPendingEvents();
    return confirmed;
}

} // namespace brimvale
