// The calls with which the host creates, loads and saves the current form.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "designer/DesignerState.h"
#include "document/ZeugnisFormular.h"
#include "host/Exchange.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "objects/Ungroup.h"
#include "print/Varlist.h"

namespace brimvale::entry {

namespace {

// Where Save goes: a host record (a buffer-loaded form is saved to the host under -1), a file,
// or nowhere.
void SaveToTarget() {
    auto& host = Host();
    if (host.DbFormId != 0)
        SaveFormToHost(CurrentDocument(), host.DbFormId);
    else if (!host.FileName.empty())
        CurrentDocument().SaveToFile(host.FileName);
}

} // namespace

void Open(McObject* path) {
    Guarded("DES_Open", [&] {
        auto& host = Host();
        host.FileName = PathIn(path);
        LogLine("DES_Open " + host.FileName);
        ZeugnisFormular& document = CurrentDocument();
        document.Clear();
        host.DbFormName.clear();
        host.DbFormId = 0;
        document.LoadFromFile(host.FileName);
        NotifyDocumentReplaced(DocumentOrigin::File);
    });
}

void OpenDB(int32_t id, McObject* name) {
    Guarded("DES_OpenDB", [&] {
        auto& host = Host();
        host.DbFormName = StringIn(name);
        LogLine(u"DES_OpenDB: " + host.DbFormName);
        host.FileName.clear();
        host.DbFormId = id;
        CurrentDocument().LoadFromHost(id);
        NotifyDocumentReplaced(DocumentOrigin::Host);
    });
}

void OpenBuf(McObject* data, McObject* name) {
    Guarded("DES_OpenBuf", [&] {
        Bytes bytes = BytesIn(data);
        auto& host = Host();
        host.DbFormName = StringIn(name);
        LogLine(u"DES_OpenBuf: " + host.DbFormName);
        host.FileName.clear();
        host.DbFormId = -1;
        ZeugnisFormular& document = CurrentDocument();
        document.Clear();
        // A byte answer of the host ends here too: a later OpenDB of a record the host does not
        // deliver must give an empty form, not the one saved or loaded before this buffer.
        auto& exchange = Exchange();
        exchange.LastSaved.clear();
        exchange.MacroResultBytes.clear();
        if (!bytes.empty()) document.LoadFromBytes(bytes);
        NotifyDocumentReplaced(DocumentOrigin::Host);
    });
}

void New() {
    Guarded("DES_New", [] {
        LogLine("DES_New");
        CurrentDocument().Clear();
        auto& host = Host();
        host.FileName.clear();
        host.DbFormName.clear();
        host.DbFormId = 0;
        // More than a new caption: the old pages and objects an open window shows are gone.
        NotifyDocumentReplaced(DocumentOrigin::File);
    });
}

void Save() {
    Guarded("DES_Save", [] {
        LogLine("DES_Save");
        SaveToTarget();
    });
}

void SaveChanged() {
    Guarded("DES_SaveChanged", [] {
        LogLine("DES_SaveChanged");
        if (!CurrentDocument().Unchanged) SaveToTarget();
    });
}

void SaveAs(McObject* path) {
    Guarded("DES_SaveAs", [&] {
        auto& host = Host();
        host.FileName = PathIn(path);
        LogLine("DES_SaveAs: " + host.FileName);
        host.DbFormName.clear();
        host.DbFormId = 0;
        CurrentDocument().SaveToFile(host.FileName);
        NotifyDocumentRenamed();
    });
}

void SaveAsDB(int32_t id, McObject* name) {
    Guarded("DES_SaveAsDB", [&] {
        auto& host = Host();
        host.DbFormName = StringIn(name);
        LogLine(u"DES_SaveAsDB: " + host.DbFormName);
        host.FileName.clear();
        host.DbFormId = id;
        SaveFormToHost(CurrentDocument(), id);
    });
}

McObject* GetLastSaved() {
    return GuardedMakingDefault(
        "DES_GetLastSaved", [] { return BytesOut({}); },
        [] {
            LogLine("DES_GetLastSaved");
            return BytesOut(Exchange().LastSaved);
        });
}

void SetMode(int32_t mode) {
    Guarded("DES_SetMode", [&] {
        LogLine("DES_SetMode: " + std::to_string(mode));
        Host().PlanMode = mode == 1;
    });
}

void SetHelpPDF(McObject* path) {
    Guarded("DES_SetHelp_", [&] {
        auto& host = Host();
        host.HelpFile = PathIn(path);
        LogLine("DES_SetHelp_: " + host.HelpFile);
    });
}

void Anwender(McObject* name, uint8_t flag) {
    Guarded("DES_Anwender", [&] {
        auto& host = Host();
        host.UserName = StringIn(name);
        host.UserFlag = flag != 0;
        LogLine(u"DES_Anwender: " + host.UserName);
    });
}

void UngroupAll() {
    Guarded("DES_UngroupAll", [] {
        UngroupAll(CurrentDocument());
        NotifyObjectsReplaced();
    });
}

} // namespace brimvale::entry
