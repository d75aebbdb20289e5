/*
 * Holds the fixed list of calls a host can make, each with its name, its "ARGS>RESULT" signature
 * and whether it is an export, and answers two questions about it: which full name a script's
 * short name stands for, and which entry a full name has. Both lookups scan the list in order. The
 * returned Call pointers point into a static array and stay valid for the whole run. CallInvoker
 * reads the signature of a found entry to choose how to call it.
 */
#include "CallTable.h"

#include <array>

namespace brimvale {

namespace {

// Argument letters: s managed string, b managed byte array, i int32, d double, z bool (one
// byte), R bool passed by reference. Result letters: v none, s string, b byte array, z bool.
constexpr std::array Calls{
    CallTable::Call{"DES_Load", ">v", true},
    CallTable::Call{"DES_SetLevel", "i>v", true},

    CallTable::Call{"Misc.KorvathDll::DES_SetParameter", "ss>v", false},
    CallTable::Call{"Misc.KorvathDll::DES_SetMacroResultBytes", "b>v", false},
    CallTable::Call{"Misc.KorvathDll::DES_SetMacroResult", "s>v", false},
    CallTable::Call{"Misc.KorvathDll::DES_ParameterEingabe", "sssR>s", false},
    CallTable::Call{"Misc.KorvathDll::DES_GetMacroBytes", ">b", false},

    // Documents and the designer.
    CallTable::Call{"Utils.Brimvale::Open", "s>v", false},
    CallTable::Call{"Utils.Brimvale::OpenDB", "is>v", false},
    CallTable::Call{"Utils.Brimvale::OpenBuf", "bs>v", false},
    CallTable::Call{"Utils.Brimvale::New", ">v", false},
    CallTable::Call{"Utils.Brimvale::Save", ">v", false},
    CallTable::Call{"Utils.Brimvale::SaveChanged", ">v", false},
    CallTable::Call{"Utils.Brimvale::SaveAs", "s>v", false},
    CallTable::Call{"Utils.Brimvale::SaveAsDB", "is>v", false},
    CallTable::Call{"Utils.Brimvale::GetLastSaved", ">b", false},
    CallTable::Call{"Utils.Brimvale::OpenDesigner", "zz>v", false},
    CallTable::Call{"Utils.Brimvale::CloseDesigner", ">v", false},
    CallTable::Call{"Utils.Brimvale::DES_DesignerOffen", ">z", false},
    CallTable::Call{"Utils.Brimvale::Preview", "z>v", false},
    CallTable::Call{"Utils.Brimvale::SetMode", "i>v", false},
    CallTable::Call{"Utils.Brimvale::SetHelpPDF", "s>v", false},
    CallTable::Call{"Utils.Brimvale::Anwender", "sz>v", false},
    CallTable::Call{"Utils.Brimvale::EditText", "s>s", false},
    CallTable::Call{"Utils.Brimvale::EditText2", "sss>s", false},
    CallTable::Call{"Utils.Brimvale::EditText3", "ssssii>s", false},
    CallTable::Call{"Utils.Brimvale::UngroupAll", ">v", false},

    // Printing and export.
    CallTable::Call{"Utils.Brimvale::Print", ">v", false},
    CallTable::Call{"Utils.Brimvale::PreparePrint", ">v", false},
    CallTable::Call{"Utils.Brimvale::PrintPage", ">v", false},
    CallTable::Call{"Utils.Brimvale::PrintPart", "id>v", false},
    CallTable::Call{"Utils.Brimvale::PrintPart2", "idd>v", false},
    CallTable::Call{"Utils.Brimvale::PrintNextPage", ">v", false},
    CallTable::Call{"Utils.Brimvale::FinishPrint", ">v", false},
    CallTable::Call{"Utils.Brimvale::SetMetaAusgabe", "z>v", false},
    CallTable::Call{"Utils.Brimvale::BeginExport", "s>z", false},
    CallTable::Call{"Utils.Brimvale::ExportData", ">z", false},
    CallTable::Call{"Utils.Brimvale::EndExport", ">z", false},
    CallTable::Call{"Utils.Brimvale::DES_PrintBarcode", "isdddd>v", false},

    // Parameters and macros.
    CallTable::Call{"Utils.Brimvale::GetParameter", "s>s", false},
    CallTable::Call{"Utils.Brimvale::SetParameter", "ss>v", false},
    CallTable::Call{"Utils.Brimvale::ClearParameter", ">v", false},
    CallTable::Call{"Utils.Brimvale::LoadParameter", "s>v", false},
    CallTable::Call{"Utils.Brimvale::InitFeldnamen", ">v", false},
    CallTable::Call{"Utils.Brimvale::AddFeldnamen", "siss>v", false},
    CallTable::Call{"Utils.Brimvale::PlatzhalterInfo", "s>v", false},
    CallTable::Call{"Utils.Brimvale::GetFormPlatzhalterInfo", ">s", false},
    CallTable::Call{"Utils.Brimvale::RunCode", ">v", false},
    CallTable::Call{"Utils.Brimvale::ParameterEingabe", "sssR>s", false},
    CallTable::Call{"Utils.Brimvale::SaveVarlist", "i>v", false},

    // Exchange with the host during requests.
    CallTable::Call{"Utils.Brimvale::SetMacroResult", "s>v", false},
    CallTable::Call{"Utils.Brimvale::SetMacroResultBytes", "b>v", false},
    CallTable::Call{"Utils.Brimvale::GetMacroData", ">s", false},
    CallTable::Call{"Utils.Brimvale::GetMacroBytes", ">b", false},
};

} // namespace

// Checks run in order: a name with "::" is taken as already qualified, an export's symbol is kept
// bare, and anything else is put in Utils.Brimvale. So "Print" becomes "Utils.Brimvale::Print" and
// "DES_Load" stays as it is. "DES_SetParameter" becomes "Utils.Brimvale::DES_SetParameter", which
// the list does not hold, so the Misc.KorvathDll entries have to be named with their namespace.
std::string CallTable::FullName(std::string_view scriptName) {
    if (scriptName.find("::") != std::string_view::npos) return std::string(scriptName);
    // Only exported entries are compared here; a registered name given without its namespace
    // matches nothing in this loop.
    for (const Call& call : Calls)
        if (call.Exported && call.Name == scriptName) return std::string(scriptName);
    return "Utils.Brimvale::" + std::string(scriptName);
}

// Compares whole names exactly, so "Print" without its namespace returns null; the first entry
// with that name is returned.
const CallTable::Call* CallTable::Find(std::string_view fullName) {
    for (const Call& call : Calls)
        if (call.Name == fullName) return &call;
    return nullptr;
}

} // namespace brimvale
