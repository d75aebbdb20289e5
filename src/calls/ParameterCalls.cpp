// The calls with which the host defines data fields, sets and reads parameter values and hands
// over the placeholder options.
#include "calls/EntryGuard.h"
#include "calls/EntryPoints.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "document/ZeugnisFormular.h"
#include "host/HostState.h"
#include "host/Log.h"

namespace brimvale::entry {

McObject* GetParameter(McObject* name) {
    // The key is logged before the store is asked, so the log line appears even if the lookup
    // fails.
    return Guarded("DES_GetParameter", static_cast<McObject*>(nullptr), [&] {
        std::u16string key = StringIn(name);
        LogLine(u"DES_GetParameter(\"" + key + u"\")");
        return StringOut(Parameters().GetParameter(key));
    });
}

// Both texts are read and logged before the store is touched, so the log shows the pair the host
// sent.
void SetParameter(McObject* name, McObject* value) {
    Guarded("DES_SetParameter", [&] {
        std::u16string key = StringIn(name);
        std::u16string text = StringIn(value);
        LogLine(u"DES_SetParameter(\"" + key + u"\",\"" + text + u"\")");
        Parameters().SetParameter(key, text);
    });
}

void ClearParameter() {
    Guarded("DES_ClearParameter", [] {
        LogLine("DES_ClearParameter");
        auto& store = Parameters();
        // Values are emptied and a new query cache is started before the document re-evaluates, so
        // EvaluateDatabaseDefinitions and RunCheck see the emptied store, not earlier results.
        store.ClearValues();
        store.NewQueryCache();
        ZeugnisFormular& document = CurrentDocument();
        document.EvaluateDatabaseDefinitions(true);
        document.RunCheck();
    });
}

void LoadParameter(McObject* file) {
    Guarded("DES_LoadParameter", [&] {
        std::string path = PathIn(file);
        LogLine("DES_LoadParameter");
        auto& store = Parameters();
        // LoadFieldFile is given no path, so the new PlaceholderFile is stored first and the old
        // values are cleared before it runs.
        store.PlaceholderFile = path;
        store.ClearValues();
        store.NewQueryCache();
        store.LoadFieldFile();
        ZeugnisFormular& document = CurrentDocument();
        // The same re-evaluation and check as in ClearParameter follow, now over the values just
        // loaded.
        document.EvaluateDatabaseDefinitions(true);
        document.RunCheck();
    });
}

void InitFeldnamen() {
    Guarded("DES_InitFeldnamen", [] { Parameters().InitFields(); });
}

void AddFeldnamen(McObject* group, int32_t groupNo, McObject* name, McObject* templ) {
    Guarded("DES_AddFeldnamen",
            [&] { Parameters().AddField(StringIn(group), groupNo, StringIn(name), StringIn(templ)); });
}

void PlatzhalterInfo(McObject* info) {
    Guarded("DES_PlatzhalterInfo", [&] {
        // The host hears of the new combination before the call's log line.
        SetHostPlaceholderInfo(StringIn(info));
        LogLine("DES_PlatzhalterInfo");
        // RefreshAll runs after the new placeholder info is handed to the host state.
        CurrentDocument().RefreshAll();
    });
}

// Returns the document's own PlatzhalterOptionen, not the text the host last passed to
// PlatzhalterInfo.
McObject* GetFormPlatzhalterInfo() {
    return Guarded("DES_GetFormPlatzhalterInfo", static_cast<McObject*>(nullptr),
                   [] { return StringOut(CurrentDocument().PlatzhalterOptionen); });
}

} // namespace brimvale::entry
