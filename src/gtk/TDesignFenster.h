// The designer window: menu, tool bar, the page image in a scroll area with the in-place editors
// over it, and the status bar. It feeds every event to the designer model and shows what the
// model produces.
#pragma once

#include "designer/DesignerModel.h"
#include "designer/DesignerView.h"
#include "designer/EventClock.h"
#include "gtk/DesignerMenuBar.h"

#include <gtkmm.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace brimvale {

class GtkFieldEditor;

// The status bar's panels: Status, Position, SeitenPosition and Zoom (StatusPanel's order).
inline constexpr int StatusPanelCount = 4;

class TDesignFenster : public Gtk::Window, public DesignerView, public EditorParent {
  public:
    TDesignFenster();
    ~TDesignFenster() override;

    DesignerModel& Model() { return *model; }

    // Shows the window over the whole monitor and runs it modally until CloseWindow.
    void ShowModal();
    bool Running() const { return static_cast<bool>(loop); }

    // DesignerView
    void SetCaption(const std::u16string& caption) override;
    void SetStatusText(StatusPanel panel, const std::u16string& text) override;
    void SetEntryVisible(MenuCommand entry, bool visible) override;
    void SetEntryChecked(MenuCommand entry, bool checked) override;
    void SetEntryCaption(MenuCommand entry, const std::u16string& caption) override;
    void SetShortcutEnabled(MenuCommand entry, bool enabled) override;
    void SetEntryEnabled(MenuCommand entry, bool enabled) override;
    void SetToolBarVisible(bool visible) override;
    void ShowPageImage(cairo_surface_t* surface, int width, int height, const PixelRect* dirty) override;
    void ScrollTo(int x, int y) override;
    ScrollState Scroll() const override;
    void SetCursor(CursorShape shape) override;
    void CloseWindow() override;
    void OpenWithDesktop(const std::string& path) override;
    EditorParent& Editors() override { return *this; }

    // EditorParent
    std::unique_ptr<FieldEditor> OpenFieldEditor(const FieldEditorSetup& setup) override;

  private:
    bool PaintBackground(const Cairo::RefPtr<Cairo::Context>& cr);
    bool PaintPage(const Cairo::RefPtr<Cairo::Context>& cr);
    bool ButtonPressed(GdkEventButton* event);
    bool ButtonReleased(GdkEventButton* event);
    bool PointerMoved(GdkEventMotion* event);
    bool WheelTurned(GdkEventScroll* event);
    bool ScrollAgain();
    bool KeyPressed(GdkEventKey* event);
    bool KeyReleased(GdkEventKey* event);
    bool DeleteRequested(GdkEventAny* event);
    void Detach(GtkFieldEditor& editor);

    Gtk::Box layoutBox{Gtk::ORIENTATION_VERTICAL};
    DesignerMenuBar menus;
    Gtk::ScrolledWindow scrollArea;
    Gtk::Layout pageArea;       // the scroll box: page image at (5, 5) and the in-place editors
    Gtk::DrawingArea pageImage; // Image1
    Gtk::Box statusBar{Gtk::ORIENTATION_HORIZONTAL};
    Gtk::Label statusPanels[StatusPanelCount];
    Gtk::Frame* statusFrames[StatusPanelCount] = {};
    int panelWidths[StatusPanelCount] = {}; // what each panel asks for: wide enough for every text it showed
    EventClock eventClock;                  // the events' own moments on the model's clock
    double wheelTravel = 0;                 // smooth scrolling not yet a whole notch
    Cairo::RefPtr<Cairo::ImageSurface> image; // the window's copy of the page image
    std::set<GtkFieldEditor*> openEditors;
    // Where the page image is being clicked, while the model handles the click: an editor opened
    // by it takes the keyboard in the cell under the pointer.
    std::optional<std::pair<int, int>> pressPoint;
    std::optional<std::pair<int, int>> scrollAgain; // a scroll position to set once laid out
    Glib::RefPtr<Glib::MainLoop> loop;
    bool closeRequested = false;          // CloseWindow came before the loop ran
    std::unique_ptr<DesignerModel> model; // last: it talks to the widgets above
};

} // namespace brimvale
