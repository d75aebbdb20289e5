#include "gtk/DesignerSession.h"

#include "designer/DesignerState.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "gtk/TDesignFenster.h"
#include "gtk/Toolkit.h"

namespace brimvale {

GtkState::GtkState() = default;
GtkState::~GtkState() = default;

namespace {

GtkState& Windows() {
    return ModuleState<GtkState>::Get();
}

TDesignFenster& WindowCreatedIfNeeded() {
    RequireToolkit();
    auto& state = Windows();
    if (!state.Window) state.Window = std::make_unique<TDesignFenster>();
    return *state.Window;
}

// Puts the fill mode back and destroys the window when the opening call ends, however it ends.
class OpeningScope {
  public:
    OpeningScope() : previousFillMode(Objects().FillMode) {}
    ~OpeningScope() {
        Objects().FillMode = previousFillMode;
        Windows().Window.reset();
        RunPendingEvents();
    }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

  private:
    bool previousFillMode;
};

} // namespace

void RunDesigner(bool fillMode, bool noFileNames) {
    OpeningScope scope;
    TDesignFenster& window = WindowCreatedIfNeeded();
    CurrentDocument().RefreshAll();
    Objects().FillMode = fillMode;
    Designer().NoFileNames = noFileNames;
    RunPendingEvents();
    window.Model().InitDesigner(true);
    window.ShowModal();
}

void CloseDesignerWindow() {
    auto& state = Windows();
    if (!state.Window) return;
    // Destroying a window whose loop is still on the stack would pull it from under the call
    // that runs it; that call destroys it once the loop has ended.
    if (state.Window->Running())
        state.Window->CloseWindow();
    else
        state.Window.reset();
}

bool DesignerWindowExists() {
    return ModuleState<GtkState>::Installed() && Windows().Window != nullptr;
}

void PreviewDesigner(bool on) {
    TDesignFenster& window = WindowCreatedIfNeeded();
    RequestPreview(on);
    // A window that is not shown yet is set up anew when it opens; it keeps the mode asked for.
    if (!window.Running()) Designer().PreviewRequested = on;
}

} // namespace brimvale
