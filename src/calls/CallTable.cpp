/*
 * Builds the list of names and entry addresses that the library hands to the host. It draws on two
 * fixed tables: alias rows get the prefix "Misc.KorvathDll::" and main rows get
 * "Utils.Brimvale::", with all aliases placed before the main calls. A row whose entry is null is
 * skipped. The result feeds Library::Start, which keeps it until DES_Load registers it.
 */
#include "calls/CallTable.h"

#include "calls/EntryPoints.h"

namespace brimvale {

namespace {

struct TableRow {
    const char* Name;
    const void* Entry; // null while the call has no operation yet; such names are not registered
};

// Takes any function pointer through an abbreviated template and casts it to const void*, so that
// operations with different signatures fit the one Entry field.
const void* Fn(auto function) {
    return reinterpret_cast<const void*>(function);
}

} // namespace

std::vector<CallRegistration> RegisteredCalls() {
    using namespace entry;
    // Each alias reaches an operation that also has a row in the main table, so that operation is
    // registered twice under two full names.
    const TableRow aliases[] = {
        {"DES_SetParameter", Fn(&SetParameter)},     {"DES_SetMacroResultBytes", Fn(&SetMacroResultBytes)},
        {"DES_SetMacroResult", Fn(&SetMacroResult)}, {"DES_ParameterEingabe", Fn(&ParameterEingabe)},
        {"DES_GetMacroBytes", Fn(&GetMacroBytes)},
    };
    // Some names here already carry the DES_ prefix, such as DES_DesignerOffen, and keep it inside
    // the full name.
    const TableRow calls[] = {
        {"GetParameter", Fn(&GetParameter)},
        {"SetParameter", Fn(&SetParameter)},
        {"SetMacroResultBytes", Fn(&SetMacroResultBytes)},
        {"SetMacroResult", Fn(&SetMacroResult)},
        {"ParameterEingabe", Fn(&ParameterEingabe)},
        {"GetMacroBytes", Fn(&GetMacroBytes)},
        {"GetLastSaved", Fn(&GetLastSaved)},
        {"ClearParameter", Fn(&ClearParameter)},
        {"ExportData", Fn(&ExportData)},
        {"EndExport", Fn(&EndExport)},
        {"InitFeldnamen", Fn(&InitFeldnamen)},
        {"UngroupAll", Fn(&UngroupAll)},
        {"RunCode", Fn(&RunCode)},
        {"FinishPrint", Fn(&FinishPrint)},
        {"PrintNextPage", Fn(&PrintNextPage)},
        {"PrintPage", Fn(&PrintPage)},
        {"PrintPart", Fn(&PrintPart)},
        {"PrintPart2", Fn(&PrintPart2)},
        {"PreparePrint", Fn(&PreparePrint)},
        {"Print", Fn(&Print)},
        {"SaveChanged", Fn(&SaveChanged)},
        {"Save", Fn(&Save)},
        {"New", Fn(&New)},
        {"CloseDesigner", Fn(&CloseDesigner)},
        {"OpenDesigner", Fn(&OpenDesigner)},
        {"Preview", Fn(&Preview)},
        {"SaveVarlist", Fn(&SaveVarlist)},
        {"SetMetaAusgabe", Fn(&SetMetaAusgabe)},
        {"GetMacroData", Fn(&GetMacroData)},
        {"Open", Fn(&Open)},
        {"OpenDB", Fn(&OpenDB)},
        {"OpenBuf", Fn(&OpenBuf)},
        {"SaveAs", Fn(&SaveAs)},
        {"SaveAsDB", Fn(&SaveAsDB)},
        {"Anwender", Fn(&Anwender)},
        {"PlatzhalterInfo", Fn(&PlatzhalterInfo)},
        {"BeginExport", Fn(&BeginExport)},
        {"LoadParameter", Fn(&LoadParameter)},
        {"AddFeldnamen", Fn(&AddFeldnamen)},
        {"SetHelpPDF", Fn(&SetHelpPDF)},
        {"SetMode", Fn(&SetMode)},
        {"GetFormPlatzhalterInfo", Fn(&GetFormPlatzhalterInfo)},
        {"EditText", Fn(&EditText)},
        {"EditText2", Fn(&EditText2)},
        {"EditText3", Fn(&EditText3)},
        {"DES_DesignerOffen", Fn(&DES_DesignerOffen)},
        {"DES_PrintBarcode", Fn(&DES_PrintBarcode)},
    };
    std::vector<CallRegistration> result;
    // For example, {"DES_SetParameter", &SetParameter} is registered as
    // "Misc.KorvathDll::DES_SetParameter".
    for (const auto& row : aliases)
        if (row.Entry) result.push_back({std::string("Misc.KorvathDll::") + row.Name, row.Entry});
    // For example, {"Print", &Print} is registered as "Utils.Brimvale::Print".
    for (const auto& row : calls)
        if (row.Entry) result.push_back({std::string("Utils.Brimvale::") + row.Name, row.Entry});
    return result;
}

} // namespace brimvale
