// A designer window without widgets for the model's tests: it records what the model shows and
// asks, and its scroll area has a size the test chooses.
#pragma once

#include "designer/DesignerView.h"
#include "groups/FakeFieldEditor.h"

#include <map>
#include <string>
#include <vector>

namespace brimvale::testing {

// Each override stores what the model passes in a public field rather than drawing anything, so a
// test reads back the latest state. The maps keep only the last value per menu entry or panel,
// while the lists and counters record every call.
class RecordingDesignerView : public DesignerView {
  public:
    void SetCaption(const std::u16string& caption) override { Caption = caption; }
    void SetStatusText(StatusPanel panel, const std::u16string& text) override { Status[panel] = text; }
    void SetEntryVisible(MenuCommand entry, bool visible) override { Visible[entry] = visible; }
    void SetEntryChecked(MenuCommand entry, bool checked) override { Checked[entry] = checked; }
    void SetEntryCaption(MenuCommand entry, const std::u16string& caption) override {
        Captions[entry] = caption;
    }
    void SetShortcutEnabled(MenuCommand entry, bool enabled) override { Shortcuts[entry] = enabled; }
    void SetEntryEnabled(MenuCommand entry, bool enabled) override { Enabled[entry] = enabled; }
    void SetToolBarVisible(bool visible) override { ToolBarVisible = visible; }
    // A non-null dirty rectangle is appended to DirtyRects and a null one counts as a full image.
    // A test compares DirtyRects.size() and FullImages before and after a step to tell partial
    // repaints from whole ones; the surface and its size are overwritten on every call.
    void ShowPageImage(cairo_surface_t* surface, int width, int height, const PixelRect* dirty) override {
        Surface = surface;
        ImageWidth = width;
        ImageHeight = height;
        if (dirty)
            DirtyRects.push_back(*dirty);
        else
            ++FullImages;
    }
    // The position is stored so the next Scroll() returns it, and the request is also logged, so
    // two scrolls to the same place still count as two.
    void ScrollTo(int x, int y) override {
        Viewport.X = x;
        Viewport.Y = y;
        ScrollRequests.push_back({x, y});
    }
    ScrollState Scroll() const override { return Viewport; }
    void SetCursor(CursorShape shape) override { Cursor = shape; }
    void CloseWindow() override { ++Closed; }
    void OpenWithDesktop(const std::string& path) override { Opened.push_back(path); }
    EditorParent& Editors() override { return EditorCanvas; }

    // An entry the model never touched is visible, as in a freshly built window.
    bool IsVisible(MenuCommand entry) const {
        auto it = Visible.find(entry);
        return it == Visible.end() || it->second;
    }
    // An entry the model never touched is enabled.
    bool IsEnabled(MenuCommand entry) const {
        auto it = Enabled.find(entry);
        return it == Enabled.end() || it->second;
    }
    // Unlike visibility and enabling, an entry the model never touched counts as unchecked.
    bool IsChecked(MenuCommand entry) const {
        auto it = Checked.find(entry);
        return it != Checked.end() && it->second;
    }

    std::u16string Caption;
    std::map<StatusPanel, std::u16string> Status;
    std::map<MenuCommand, bool> Visible, Checked, Shortcuts, Enabled;
    std::map<MenuCommand, std::u16string> Captions;
    bool ToolBarVisible = true;
    cairo_surface_t* Surface = nullptr;
    int ImageWidth = 0, ImageHeight = 0;
    int FullImages = 0;
    std::vector<PixelRect> DirtyRects;
    // ScrollTo changes only X and Y, so the other two values stay as the test set them.
    ScrollState Viewport{0, 0, 700, 600};
    std::vector<std::pair<int, int>> ScrollRequests;
    CursorShape Cursor = CursorShape::Default;
    int Closed = 0;
    std::vector<std::string> Opened;
    FakeEditorParent EditorCanvas;
};

} // namespace brimvale::testing
