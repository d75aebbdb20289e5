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
    bool PreviewChecked = false;   // "Druckvorschau" checked
    // The host switched preview on while no window was open: the next window opens in preview.
    bool PreviewRequested = false;
    bool NoFileNames = false; // second argument of OpenDesigner; FillMode lives with the objects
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

enum class DocumentOrigin {
    File, // a form file or a new form
    Host, // a form record or byte buffer of the host: it cannot be reloaded or renamed in the window
};

// For the document calls: the current document was loaded or created anew. The designer shows
// its first page; an open window gets a fresh caption, canvas and image.
void NotifyDocumentReplaced(DocumentOrigin origin);

// The current document's name changed (saved under another name); an open window updates its
// caption.
void NotifyDocumentRenamed();

// Objects of the current document were replaced outside the window (groups dissolved by the
// host): nothing may keep pointing at them, and an open window redraws.
void NotifyObjectsReplaced();

// The host's preview switch: applied to an open window at once, else to the next one opened.
void RequestPreview(bool on);

} // namespace brimvale
