#include "gtk/Toolkit.h"

#include "designer/DialogState.h"
#include "gtk/DesignerSession.h"
#include "gtk/GtkDialogPresenter.h"
#include "gtk/GtkUi.h"
#include "host/Errors.h"
#include "ui/Ui.h"

#include <gtkmm.h>
#include <gtksourceviewmm/init.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace brimvale {

namespace {

bool started = false;
bool localeKept = false;

// Every text of the library is German, and so must be the toolkit's own (the file chooser's
// places, columns and buttons), taken from its German catalogue where the system has one. Only the
// messages category changes: numbers keep the process's decimal point. Without a German locale
// the neutral UTF-8 one serves, with German first in the language list that the catalogue lookup
// reads before the locale.
void UseGermanMessages() {
    bool german = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_AT.UTF-8", "de_CH.UTF-8"})
        if (std::setlocale(LC_MESSAGES, name)) {
            german = true;
            break;
        }
    if (!german && !std::setlocale(LC_MESSAGES, "C.UTF-8")) return;
    const char* languages = std::getenv("LANGUAGE");
    if (!german || (languages && *languages && std::strncmp(languages, "de", 2) != 0))
        setenv("LANGUAGE", "de", 1);
}

// GTK can be started only once per process; a failed start (no display) is tried again on the
// next call, since the host may set a display later.
bool StartToolkit() {
    if (started) return true;
    // The library formats and parses numbers with a decimal point; the toolkit must not switch the
    // process to the user's locale.
    if (!localeKept) gtk_disable_setlocale();
    localeKept = true;
    if (!gtk_init_check(nullptr, nullptr)) return false;
    UseGermanMessages();
    Gtk::Main::init_gtkmm_internals();
    Gsv::init();
    started = true;
    return true;
}

} // namespace

bool EnsureToolkit() {
    if (!StartToolkit()) return false;
    auto& ui = ModuleState<UiState>::Get();
    if (!dynamic_cast<GtkUi*>(ui.Current.get())) ui.Current = std::make_unique<GtkUi>();
    auto& dialogs = Dialogs();
    if (!dynamic_cast<GtkDialogPresenter*>(dialogs.Presenter.get()))
        dialogs.Presenter = std::make_unique<GtkDialogPresenter>();
    return true;
}

void RequireToolkit() {
    if (!EnsureToolkit()) throw BrimvaleError(std::u16string(NoDisplayMessage));
}

void RunPendingEvents() {
    if (!started) return;
    while (gtk_events_pending())
        gtk_main_iteration_do(false);
}

namespace {

std::shared_ptr<void> InstallWindowState() {
    struct Held {
        GtkState State;
        ModuleState<GtkState>::Scope Scope{State};
    };
    return std::make_shared<Held>();
}

} // namespace

const WindowToolkit& GtkWindowToolkit() {
    static const WindowToolkit toolkit{&EnsureToolkit,       &RunPendingEvents,     &RunDesigner,
                                       &CloseDesignerWindow, &DesignerWindowExists, &PreviewDesigner,
                                       &InstallWindowState};
    return toolkit;
}

} // namespace brimvale
