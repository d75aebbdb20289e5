// The designer window without widgets: the designer's state, the page image, the canvas
// interaction and the menu commands. The window feeds it its events and shows what it produces.
#pragma once

#include "designer/DesignerMenu.h"
#include "designer/DesignerState.h"
#include "designer/DesignerView.h"

#include <string>

namespace brimvale {

class ZeugnisFormular;

enum class MouseButton { Left, Right, Middle };
struct Modifiers {
    bool Shift = false, Ctrl = false, Alt = false;
};

class DesignerModel {
  public:
    // Registers itself as the open window in the designer state until destroyed.
    explicit DesignerModel(DesignerView& view);
    ~DesignerModel();
    DesignerModel(const DesignerModel&) = delete;
    DesignerModel& operator=(const DesignerModel&) = delete;

    // Resets state and menus for a newly opened window; the exit entry reads "Zurück" when
    // `exitIsBack`, else "Programm-Ende". The opening call runs it with true.
    void InitDesigner(bool exitIsBack);
    void FormShow();       // UpdateCanvasSize and Redraw
    bool FormCloseQuery(); // the closing rules; false = the window stays open
    void MouseDown(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now);
    void MouseMove(int x, int y, Modifiers modifiers, Clock::time_point now);
    void MouseUp(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now);
    bool KeyDown(unsigned keyval, Modifiers modifiers); // toolkit key values; true = consumed
    bool KeyUp(unsigned keyval, Modifiers modifiers);   // true = consumed
    void Run(MenuCommand command);                      // menu entries, tool-bar buttons, lock check boxes
    void HelpRequested();                               // opens the help file, if the host named one

    // Operations the commands and the document calls share.
    void Redraw();
    void RedrawRect(double left, double top, double right, double bottom); // mm
    void UpdateCanvasSize();
    void UpdateCaption();
    void DeselectAll();
    void NextInputField();
    bool RunCheck();

    int CanvasWidth() const { return canvasWidth; }
    int CanvasHeight() const { return canvasHeight; }
    bool NeedsRedraw() const { return needsRedraw; }

  private:
    DesignerView& view;
    int canvasWidth = -1, canvasHeight = -1;
    bool needsRedraw = false;
};

} // namespace brimvale
