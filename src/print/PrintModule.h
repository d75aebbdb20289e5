// Process-wide state of the print run and the data export: the output of the job being printed,
// the printer calibration, and the export file with its columns.
#pragma once

#include "host/ModuleState.h"
#include "print/DataExport.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace brimvale {

class Ausgabe;

struct PrintModule {
    PrintModule(); // jobs print on the host printer
    ~PrintModule();
    PrintModule(const PrintModule&) = delete;
    PrintModule& operator=(const PrintModule&) = delete;

    // Makes the output of a new job, and the output the export measures its columns on.
    std::function<std::unique_ptr<Ausgabe>()> NewPrinterOutput;

    // The output of the current job; replaced by every PreparePrint.
    std::unique_ptr<Ausgabe> PrintOutput;
    // No page of the job has been started yet.
    bool FirstPagePending = false;
    // The output mode to return to when the job ends.
    uint8_t SavedOutputMode = 0;
    // Printer calibration ("Druckeroffset"), mm.
    double PrinterOffsetX = 0;
    double PrinterOffsetY = 0;

    DataExport Export;
};

inline PrintModule& PrintState() {
    return ModuleState<PrintModule>::Get();
}

} // namespace brimvale
