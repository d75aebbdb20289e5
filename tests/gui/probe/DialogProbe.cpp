// Opens one dialog on the display for the GUI tests and prints, on one line, what the dialog left
// in the form, so a test can drive the window with the keyboard and then check the result.
//   gui-dialog-probe text-line    the property dialog of a text line "Alt" at 20/30 mm
//   gui-dialog-probe settings     the settings of an empty form
// Exit status 77 when there is no display.
#include "calls/Library.h"
#include "designer/TEinstellungen.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "gtk/Toolkit.h"
#include "objects/StringObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    using namespace brimvale;
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui-dialog-probe text-line|settings\n");
        return 2;
    }
    Library library;
    if (!EnsureToolkit()) {
        std::fprintf(stderr, "no display\n");
        return 77;
    }
    ZeugnisFormular& form = CurrentDocument();
    if (std::strcmp(argv[1], "text-line") == 0) {
        auto& object = static_cast<StringObject&>(form.Page(1).Add(std::make_unique<StringObject>(u"Alt", 20, 30)));
        const bool confirmed = object.EditProperties(MeasureOutput());
        std::printf("confirmed=%d text=\"%s\" x=%s y=%s\n", confirmed ? 1 : 0, Utf16ToUtf8(object.Content).c_str(),
                    FormatDecimal(object.X, 1).c_str(), FormatDecimal(object.Y, 1).c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "settings") == 0) {
        const bool confirmed = ShowEinstellungen(form);
        std::printf("confirmed=%d OffsetX=%s DoFieldResize=%d\n", confirmed ? 1 : 0,
                    FormatDecimal(form.OffsetX, 1).c_str(), form.DoFieldResize ? 1 : 0);
        return 0;
    }
    std::fprintf(stderr, "unknown dialog %s\n", argv[1]);
    return 2;
}
