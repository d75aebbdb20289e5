// The designer's process-wide state: what the open window edits and shows, and the page image,
// which outlive the window. The document calls reach an open window through it.
#pragma once

#include "drawing/CairoAusgabe.h"
#include "host/ModuleState.h"

#include <chrono>
#include <memory>

namespace brimvale {

class DesignerModel;
class DesignerView;
class ObjectRec;

using Clock = std::chrono::steady_clock;

struct DesignerState {
    int InsertMode = 0; // what the next left click on the canvas does; 0 selects and drags
    bool ViewLocked = false;
    ObjectRec* ActiveObject = nullptr; // not owned; cleared whenever it may die
    int CurrentPage = 1;               // from 1
    bool Moving = false, Resizing = false;
    int LastMouseX = 0, LastMouseY = 0;
    Clock::time_point MoveStartTime{};
    bool SerialInsert = false;     // "Serieneinfügung" checked
    bool LockTextsChecked = false; // tool-bar check box "Texte"
    bool LockLinesChecked = false; // tool-bar check box "Linien"
    bool NoFileNames = false;      // second argument of OpenDesigner; FillMode lives with the objects
    std::unique_ptr<CairoAusgabe> DesignCanvas; // made by the first redraw, kept across windows
    // The open window, if any.
    DesignerModel* Model = nullptr;
    DesignerView* View = nullptr;
};

inline DesignerState& Designer() {
    return ModuleState<DesignerState>::Get();
}

// Whether a designer window is open.
bool DesignerIsOpen();

// For the document calls: the current document was loaded or created anew while a window may be
// open; an open window shows its first page with a fresh caption and canvas.
void NotifyDocumentReplaced();

// The current document's name changed (saved under another name); an open window updates its
// caption.
void NotifyDocumentRenamed();

} // namespace brimvale
