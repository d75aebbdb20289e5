// The host call that draws a stand-alone barcode onto the page being printed.
#include "calls/BarcodeCalls.h"

#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "document/ZeugnisFormular.h"
#include "drawing/Ausgabe.h"
#include "host/HostBridge.h"
#include "objects/BarcodeObject.h"
#include "print/PrintModule.h"

namespace brimvale {

void PrintBarcode(Ausgabe* printOutput, int32_t kind, const std::u16string& text, double x, double y,
                  double width, double height) {
    if (!printOutput) return;
    Ausgabe& output = *printOutput;
    DrawBarcodeSymbol(output, kind, text, 0, output.MmToDev(x), output.MmToDev(y), output.MmToDev(width),
                      output.MmToDev(height));
}

namespace entry {

void DES_PrintBarcode(int32_t type, McObject* text, double x, double y, double width, double height) {
    Guarded("DES_PrintBarcode", [&] {
        const std::u16string content = StringIn(text);
        // Before any job is prepared there is no page to draw on.
        Ausgabe* output = nullptr;
        if (CurrentDocument().PrintPrepared && ModuleState<PrintModule>::Installed())
            output = PrintState().PrintOutput.get();
        PrintBarcode(output, type, content, x, y, width, height);
    });
}

} // namespace entry

} // namespace brimvale
