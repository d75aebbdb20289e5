// The internal calls the host reaches by name. Every function keeps the C calling convention
// of the host's runtime: managed values are McObject*, bool is one byte, by-reference flags are
// pointers.
#pragma once

#include <monocall.h>

#include <cstdint>

namespace brimvale {
class Library;
}

namespace brimvale::entry {

// The exported functions DES_Load and DES_SetLevel. `library` is null when the module start
// could not even create the library object.
void Load(Library* library);
void SetLevel(int32_t level);

// Exchange with the host's answers.
void SetMacroResult(McObject* text);
void SetMacroResultBytes(McObject* data);
McObject* GetMacroData();
McObject* GetMacroBytes();

// Documents.
void Open(McObject* path);
void OpenDB(int32_t id, McObject* name);
void OpenBuf(McObject* data, McObject* name);
void New();
void Save();
void SaveChanged();
void SaveAs(McObject* path);
void SaveAsDB(int32_t id, McObject* name);
McObject* GetLastSaved();
void SetMode(int32_t mode);
void SetHelpPDF(McObject* path);
void Anwender(McObject* name, uint8_t flag);
void UngroupAll();

// The code editor as a plain text editor: the edited text on OK, null on cancel.
McObject* EditText(McObject* text);
McObject* EditText2(McObject* text, McObject* caption, McObject* help);
McObject* EditText3(McObject* text, McObject* caption, McObject* help, McObject* error, int32_t line,
                    int32_t column);

// The designer window.
void OpenDesigner(uint8_t fillMode, uint8_t noFileNames);
void CloseDesigner();
uint8_t DES_DesignerOffen();
void Preview(uint8_t on);

// Printing.
void DES_PrintBarcode(int32_t type, McObject* text, double x, double y, double width, double height);

// Parameters.
McObject* GetParameter(McObject* name);
void SetParameter(McObject* name, McObject* value);
void ClearParameter();
void LoadParameter(McObject* file);
void InitFeldnamen();
void AddFeldnamen(McObject* group, int32_t groupNo, McObject* name, McObject* templ);
void PlatzhalterInfo(McObject* info);
McObject* GetFormPlatzhalterInfo();

// Printing and the data export.
void Print();
void PreparePrint();
void PrintPage();
void PrintPart(int32_t page, double dy);
void PrintPart2(int32_t page, double dy, double dx);
void PrintNextPage();
void FinishPrint();
void SetMetaAusgabe(uint8_t flag);
uint8_t BeginExport(McObject* file);
uint8_t ExportData();
uint8_t EndExport();
void SaveVarlist(int32_t id);

// Macros and the value prompt.
void RunCode();
// `remember` is the host's by-reference flag: set when the prompt was confirmed with its check
// box checked, cleared otherwise.
McObject* ParameterEingabe(McObject* caption, McObject* prompt, McObject* value, uint8_t* remember);

} // namespace brimvale::entry
