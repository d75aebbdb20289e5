// The Ui on the toolkit: real message boxes, questions, file choosers, the macro messages window,
// the selection list and the value prompt, each modal over the library's open window.
#pragma once

#include "ui/Ui.h"

namespace Gdk {
class Rectangle;
}
namespace Gtk {
class Window;
}

namespace brimvale {

class GtkUi : public Ui {
  public:
    void ShowMessage(MessageKind kind, const std::u16string& text) override;
    bool AskQuestion(const std::u16string& text) override;
    QuestionAnswer AskYesNoCancel(const std::u16string& text) override;
    std::optional<std::string> ChooseFile(FileChooserMode mode, const std::u16string& caption,
                                          const std::u16string& filter) override;
    bool ConfirmDialog(const std::u16string& caption) override;
    void ShowMacroMessages(const std::u16string& caption, const std::vector<std::u16string>& errors,
                           const std::vector<std::u16string>& hints) override;
    int32_t SelectFromList(const std::u16string& caption,
                           const std::vector<std::u16string>& entries) override;
    bool PromptValue(const std::u16string& caption, const std::u16string& prompt, std::u16string& value,
                     bool& remember) override;

    // The window a new modal window belongs to: the active one of the library, if any.
    static Gtk::Window* Owner();
    // Keeps `window` within nine tenths of the work area of the monitor of the window it belongs
    // to (or the primary one), however large its content asks it to be.
    static void FitToScreen(Gtk::Window& window);
    // The work area of the monitor that `window` is shown on (that of the window it belongs to,
    // or the primary one); empty without a monitor.
    static Gdk::Rectangle WorkArea(Gtk::Window& window);
};

} // namespace brimvale
