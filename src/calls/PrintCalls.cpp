// The calls with which the host prints the current form through its printer, exports the form's
// data and asks for the form's placeholder list.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "document/ZeugnisFormular.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "print/DataExport.h"
#include "print/PrintRun.h"
#include "print/Varlist.h"

#include <string>

namespace brimvale::entry {

void Print() {
    Guarded("DES_Print", [] {
        LogLine("DES_Print");
        // PrintAll receives the whole current document; the separate calls below split the same
        // work into preparing, single pages and finishing.
        PrintAll(CurrentDocument());
    });
}

void PreparePrint() {
    Guarded("DES_PreparePrint", [] {
        LogLine("DES_PreparePrint");
        brimvale::PreparePrint(CurrentDocument());
    });
}

void PrintPage() {
    Guarded("DES_PrintPage", [] {
        LogLine("DES_PrintPage");
        brimvale::PrintPage(CurrentDocument());
    });
}

// The horizontal offset is always 0 here; PrintPart2 is the same call with the host's dx.
void PrintPart(int32_t page, double dy) {
    Guarded("DES_PrintPart", [&] {
        LogLine("DES_PrintPart");
        brimvale::PrintPart(CurrentDocument(), page, dy, 0);
    });
}

void PrintPart2(int32_t page, double dy, double dx) {
    Guarded("DES_PrintPart2", [&] {
        LogLine("DES_PrintPart2");
        brimvale::PrintPart(CurrentDocument(), page, dy, dx);
    });
}

void PrintNextPage() {
    Guarded("DES_PrintNextPage", [] {
        LogLine("DES_PrintNextPage");
        ZeugnisFormular& document = CurrentDocument();
        // A host may call this without PreparePrint: the first call prepares the print itself when
        // PrintPrepared is still false, and later calls skip that.
        if (!document.PrintPrepared) brimvale::PreparePrint(document);
        NextPage(document);
    });
}

void FinishPrint() {
    Guarded("DES_FinishPrint", [] {
        LogLine("DES_FinishPrint");
        brimvale::FinishPrint(CurrentDocument());
    });
}

void SetMetaAusgabe(uint8_t flag) {
    Guarded("DES_SetMetaAusgabe", [&] {
        LogLine("DES_SetMetaAusgabe");
        // Any nonzero byte from the host turns MetaMode on; only 0 turns it off.
        Host().MetaMode = flag != 0;
    });
}

uint8_t BeginExport(McObject* file) {
    return Guarded("DES_BeginExport", uint8_t{0}, [&] {
        // The path is read before the log line, so a path the host cannot pass in ends the call
        // before anything is logged.
        const std::string path = PathIn(file);
        LogLine("DES_BeginExport");
        // The library's result is narrowed to one byte for the host, for example true becomes 1
        // and false 0.
        return static_cast<uint8_t>(brimvale::BeginExport(CurrentDocument(), path));
    });
}

uint8_t ExportData() {
    return Guarded("DES_ExportData", uint8_t{0}, [] {
        LogLine("DES_ExportData");
        return static_cast<uint8_t>(brimvale::ExportData(CurrentDocument()));
    });
}

uint8_t EndExport() {
    return Guarded("DES_EndExport", uint8_t{0}, [] {
        LogLine("DES_EndExport");
        // Unlike BeginExport and ExportData, ending the export is not given the current document.
        return static_cast<uint8_t>(brimvale::EndExport());
    });
}

void SaveVarlist(int32_t id) {
    Guarded("DES_SaveVarlist", [&] {
        // The list's id is written into the log line so that several saves can be told apart.
        LogLine("DES_SaveVarlist: " + std::to_string(id));
        brimvale::SaveVarlist(CurrentDocument(), id, true);
    });
}

} // namespace brimvale::entry
