// What the designer model asks of its window: the toolkit side implements it and feeds the
// window's events to DesignerModel; the model never sees a widget.
#pragma once

#include "designer/DesignerMenu.h"
#include "objects/EditorParent.h"

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace brimvale {

// Zoom is a panel of our own beside the three of the window's layout: the zoom in percent.
enum class StatusPanel { Status, Position, SeitenPosition, Zoom };
// Move is the four-way sizing cursor; the others size in the directions they name (NWSE: the
// top-left and bottom-right corners, NESW: the other two, WE: left and right, NS: top and bottom).
enum class CursorShape { Default, Cross, Move, SizeNWSE, SizeNESW, SizeWE, SizeNS };

// A rectangle of canvas pixels, right and bottom exclusive.
struct PixelRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The scroll area around the page image: scroll position and the size of its visible part.
struct ScrollState {
    int X = 0, Y = 0;
    int Width = 0, Height = 0;
};

class DesignerView {
  public:
    virtual ~DesignerView() = default;
    virtual void SetCaption(const std::u16string& caption) = 0;
    virtual void SetStatusText(StatusPanel panel, const std::u16string& text) = 0;
    virtual void SetEntryVisible(MenuCommand entry, bool visible) = 0;
    // Only states the mark; the view must not run the entry's command because of it.
    virtual void SetEntryChecked(MenuCommand entry, bool checked) = 0;
    virtual void SetEntryCaption(MenuCommand entry, const std::u16string& caption) = 0;
    virtual void SetShortcutEnabled(MenuCommand entry, bool enabled) = 0;
    // Greys out a menu entry or tool-bar button (its shortcut does nothing then) or makes it
    // usable again; for entries that are shown but have nothing to do, such as undo.
    virtual void SetEntryEnabled(MenuCommand entry, bool enabled) = 0;
    virtual void SetToolBarVisible(bool visible) = 0;
    // The page image changed: (re)show `width` x `height` pixels of the model's canvas surface
    // (a cairo image surface, RGB24), whole or only `dirty` (canvas pixels).
    virtual void ShowPageImage(cairo_surface_t* surface, int width, int height, const PixelRect* dirty) = 0;
    virtual void ScrollTo(int x, int y) = 0;
    virtual ScrollState Scroll() const = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    virtual void CloseWindow() = 0; // ends the modal loop
    // Opens `path` (UTF-8) with the desktop's document opener, without waiting for it.
    virtual void OpenWithDesktop(const std::string& path) = 0;
    virtual EditorParent& Editors() = 0; // in-place editors (objects/EditorParent.h)
};

} // namespace brimvale
