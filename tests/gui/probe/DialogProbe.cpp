// Opens one dialog on the display for the GUI tests and prints, on one line, what the dialog left
// in the form, so a test can drive the window with the keyboard and then check the result.
//   gui-dialog-probe text-line    the property dialog of a text line "Alt" at 20/30 mm in red
//                                 Arial bold 18 (a family that need not be installed)
//   gui-dialog-probe table        the property dialog of a table at 10/10 mm (with tab pages)
//   gui-dialog-probe input-table  the property dialog of an input table of 10,000 lines by 50
//                                 columns with "Anfang" in its first and "Ende" in its last cell
//   gui-dialog-probe scaling      the scaling of a form with a line of 100 x 20 mm
//   gui-dialog-probe database     the database definitions dialog of an empty form
//   gui-dialog-probe settings     the settings of an empty form
//   gui-dialog-probe list         the list choice "Klasse wählen" of 5a, 5b, 6a, 6b (the index)
//   gui-dialog-probe messages     the macro messages "Makro-Meldungen" with two errors and a hint
//   gui-dialog-probe open FILTER  the file chooser "Bild öffnen" (the chosen path)
// Exit status 77 when there is no display.
#include "calls/Library.h"
#include "designer/DialogState.h"
#include "designer/TDatenbankAbfragen.h"
#include "designer/TEinstellungen.h"
#include "designer/TSkalierung.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "gtk/Toolkit.h"
#include "objects/InputTabObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    using namespace brimvale;
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[1], "open") == 0)) {
        std::fprintf(stderr,
                     "usage: gui-dialog-probe "
                     "text-line|table|input-table|scaling|database|settings|list|messages|open FILTER\n");
        return 2;
    }
    Library library;
    if (!EnsureToolkit()) {
        std::fprintf(stderr, "no display\n");
        return 77;
    }
    ZeugnisFormular& form = CurrentDocument();
    if (std::strcmp(argv[1], "text-line") == 0) {
        auto& object =
            static_cast<StringObject&>(form.Page(1).Add(std::make_unique<StringObject>(u"Alt", 20, 30)));
        object.FontName = u"Arial";
        object.FontSize = 18;
        object.FontStyle = StyleBold;
        object.Color = 0x0000ff;
        const bool confirmed = object.EditProperties(MeasureOutput());
        std::printf("confirmed=%d text=\"%s\" x=%s y=%s\n", confirmed ? 1 : 0,
                    Utf16ToUtf8(object.Content).c_str(), FormatDecimal(object.X, 1).c_str(),
                    FormatDecimal(object.Y, 1).c_str());
        std::printf("font=\"%s\" size=%s style=%d colour=%06x\n", Utf16ToUtf8(object.FontName).c_str(),
                    FormatDecimal(object.FontSize, 1).c_str(), object.FontStyle, object.Color);
        return 0;
    }
    if (std::strcmp(argv[1], "table") == 0) {
        ObjectRec& object = form.Page(1).Add(std::make_unique<TabObject>(10, 10));
        const bool confirmed = object.EditProperties(MeasureOutput());
        std::printf("confirmed=%d x=%s\n", confirmed ? 1 : 0, FormatDecimal(object.X, 1).c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "input-table") == 0) {
        auto& table = static_cast<InputTabObject&>(
            form.Page(1).Add(std::make_unique<InputTabObject>(u"Gross", 10, 10)));
        table.Zeilenzahl = InputTabObject::MaxLines;
        table.SpaltenZahl = InputTabObject::MaxColumns;
        table.SetCell(1, 1, u"Anfang");
        table.SetCell(InputTabObject::MaxLines, InputTabObject::MaxColumns, u"Ende");
        const bool confirmed = table.EditProperties(MeasureOutput());
        std::printf("confirmed=%d lines=%d columns=%d first=\"%s\" last=\"%s\"\n", confirmed ? 1 : 0,
                    static_cast<int>(table.Zeilenzahl), static_cast<int>(table.SpaltenZahl),
                    Utf16ToUtf8(table.GetCell(1, 1)).c_str(),
                    Utf16ToUtf8(table.GetCell(InputTabObject::MaxLines, InputTabObject::MaxColumns)).c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "scaling") == 0) {
        auto line = std::make_unique<LineObject>(40, 60);
        line->Width = 100;
        line->Height = 20;
        ObjectRec& object = form.Page(1).Add(std::move(line));
        const bool confirmed = ShowSkalierung(form);
        std::printf("confirmed=%d width=%s height=%s\n", confirmed ? 1 : 0,
                    FormatDecimal(object.Width, 1).c_str(), FormatDecimal(object.Height, 1).c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "database") == 0) {
        TDatenbankAbfragen dialog(form);
        const bool confirmed = ShowDialog(dialog);
        std::printf("confirmed=%d", confirmed ? 1 : 0);
        for (const Abfrage& query : form.Abfragen)
            std::printf(" %s=\"%s\"", Utf16ToUtf8(query.Variable).c_str(),
                        Utf16ToUtf8(query.Definition).c_str());
        std::printf("\n");
        return 0;
    }
    if (std::strcmp(argv[1], "settings") == 0) {
        const bool confirmed = ShowEinstellungen(form);
        std::printf("confirmed=%d OffsetX=%s DoFieldResize=%d\n", confirmed ? 1 : 0,
                    FormatDecimal(form.OffsetX, 1).c_str(), form.DoFieldResize ? 1 : 0);
        return 0;
    }
    if (std::strcmp(argv[1], "list") == 0) {
        const int32_t chosen = CurrentUi().SelectFromList(u"Klasse wählen", {u"5a", u"5b", u"6a", u"6b"});
        std::printf("chosen=%d\n", chosen);
        return 0;
    }
    if (std::strcmp(argv[1], "messages") == 0) {
        CurrentUi().ShowMacroMessages(u"Makro-Meldungen",
                                      {u"Zeile 3: Unbekannte Variable \"Note\"", u"Zeile 7: Klammer fehlt"},
                                      {u"Zeile 1: Variable \"x\" wird nicht benutzt"});
        std::printf("closed\n");
        return 0;
    }
    if (std::strcmp(argv[1], "open") == 0) {
        const auto chosen =
            CurrentUi().ChooseFile(FileChooserMode::Open, u"Bild öffnen", Utf8ToUtf16(argv[2]));
        std::printf("chosen=\"%s\"\n", chosen ? chosen->c_str() : "");
        return 0;
    }
    std::fprintf(stderr, "unknown dialog %s\n", argv[1]);
    return 2;
}
