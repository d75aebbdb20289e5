// A stand-in for libBrimvale.so in the tests of the user commands `print` and `export`: it
// registers the calls those commands make and prints through the host's printer methods, so the
// commands' own behaviour (outputs, messages, exit status, requests) is tested apart from the
// real print run.
//
// A form for it is a text file: the line "FAKEFORM", then "pages N". Parameters steer it:
// Name (printed on every page), Sql (asked with "DoSQL", the answer printed), Get (asked with
// "Get" for every record), Records (how often the pages are printed; record k is printed with
// PageDef k, as a selection query does), Typed (NAME=VALUE: handed over with "Set" before
// printing, as a filled-in field does when it is left), Fehler (reported as a library error).
//
// For `fill` the form may name its selection query in a line "selection SQL", which loading asks
// with "DoSQL" and makes PageDef, and its pupil's data in a line "data SQL" ("@" stands for
// PageDef), asked with "DoSQL" into the parameter Data, as the query variables are evaluated.
// The fill window only logs the record it shows (with Data and the host's "Get" of Bemerkung)
// and hands Typed over with "Set" ("@" in the value stands for PageDef). ParameterEingabe
// answers from the parameter Antworten, one comma-separated answer per question: "=" takes the
// proposed value, "-" cancels, anything else is typed; without answers left it cancels. The
// window and the question are registered only with FAKE_DESIGNER set in the environment.
#include <monocall.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <cstdlib>
#include <string>

namespace {

std::map<std::string, std::string> Parameters;
int PageCount = 0;
std::string SelectionSql;
std::string DataSql;
size_t AnswersGiven = 0;
std::string MacroResult;
std::string MacroData;
FILE* ExportFile = nullptr;

std::string Utf8(McObject* string) {
    if (!string) return {};
    int32_t length = 0;
    const uint16_t* units = GetMonoStringBuf(string, &length);
    std::string text;
    // The host's questions are German; the tests use no characters outside the first plane.
    for (int32_t k = 0; k < length; ++k) {
        const uint16_t unit = units[k];
        if (unit < 0x80) {
            text += static_cast<char>(unit);
        } else if (unit < 0x800) {
            text += static_cast<char>(0xC0 | (unit >> 6));
            text += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (unit >> 12));
            text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return text;
}

McObject* Managed(const std::string& ascii) {
    std::u16string units(ascii.begin(), ascii.end());
    return ReturnMonoString(reinterpret_cast<const uint16_t*>(units.data()),
                            static_cast<int32_t>(units.size()));
}

void Log(const std::string& line) {
    DoLogMsg(("Brimvale: " + line).c_str());
}

void Report(const std::string& message) {
    Log("RaiseError (DES_Print): " + message);
    CallBack("SYS", "RAISE", message.c_str());
}

std::string Ask(const char* command, const std::string& argument) {
    MacroResult.clear();
    CallBack("zez", command, argument.c_str());
    return MacroResult;
}

std::string WithRecord(std::string text);

// Loading evaluates the form's database definitions with its selection, as the library does.
void EvaluateDefinitions() {
    if (!SelectionSql.empty()) {
        std::string record = Ask("DoSQL", SelectionSql);
        if (!record.empty()) Parameters["PageDef"] = record;
    }
    if (!DataSql.empty()) Parameters["Data"] = Ask("DoSQL", WithRecord(DataSql));
}

void Open(McObject* path) {
    std::string file = Utf8(path);
    Log("DES_Open " + file);
    std::ifstream in(file);
    std::string tag;
    if (!in || !std::getline(in, tag)) {
        Log("MessageBox(error): Datei nicht gefunden: " + file);
        return;
    }
    if (tag != "FAKEFORM") {
        Log("MessageBox(error): Fehlerhaftes Dateiformat: ");
        return;
    }
    std::string word;
    in >> word >> PageCount;
    SelectionSql.clear();
    DataSql.clear();
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("selection ", 0) == 0) SelectionSql = line.substr(10);
        if (line.rfind("data ", 0) == 0) DataSql = line.substr(5);
    }
    EvaluateDefinitions();
}

std::string WithRecord(std::string text) {
    for (size_t at; (at = text.find('@')) != std::string::npos;)
        text.replace(at, 1, Parameters["PageDef"]);
    return text;
}

void OpenDesigner(uint8_t fillMode, uint8_t noFileNames) {
    Log("DES_OpenDesigner, FillMode=" + std::to_string(fillMode) +
        ", NoFileNames: " + std::to_string(noFileNames));
    Log("window shows record " + Parameters["PageDef"] + ": " + Parameters["Data"] +
        ", Bemerkung=" + Ask("Get", "Bemerkung"));
    const std::string typed = Parameters["Typed"];
    if (!typed.empty()) {
        MacroData = WithRecord(typed.substr(typed.find('=') + 1));
        if (!CallBack("zez", "Set", typed.substr(0, typed.find('=')).c_str()))
            Log("MessageBox(error): Die Daten konnten nicht gespeichert werden!");
    }
}

McObject* ParameterEingabe(McObject* caption, McObject* prompt, McObject* value, uint8_t* remember) {
    Log("DES_ParameterEingabe");
    std::string answers = Parameters["Antworten"] + ",";
    std::string answer = "-";
    size_t start = 0;
    for (size_t k = 0; k < AnswersGiven && start < answers.size(); ++k)
        start = answers.find(',', start) + 1;
    if (start < answers.size() && !Parameters["Antworten"].empty())
        answer = answers.substr(start, answers.find(',', start) - start);
    ++AnswersGiven;
    std::string result = answer == "=" ? Utf8(value) : answer == "-" ? "" : answer;
    Log("Frage " + Utf8(caption) + ": " + Utf8(prompt) + " [" + Utf8(value) + "] -> " +
        (answer == "-" ? "cancel" : result));
    *remember = answer != "-";
    return Managed(result);
}

void SetParameter(McObject* name, McObject* value) {
    Parameters[Utf8(name)] = Utf8(value);
}

void LoadParameter(McObject* file) {
    std::ifstream in(Utf8(file));
    for (std::string line; std::getline(in, line);) {
        size_t equals = line.find('=');
        if (equals != std::string::npos) Parameters[line.substr(0, equals)] = line.substr(equals + 1);
    }
    EvaluateDefinitions();
}

void SetMacroResult(McObject* text) {
    MacroResult = Utf8(text);
}

McObject* GetMacroData() {
    return Managed(MacroData);
}

McObject* GetParameter(McObject* name) {
    return Managed(Parameters[Utf8(name)]);
}

template <class Function> Function Method(const char* name) {
    return reinterpret_cast<Function>(
        GetMonoMethod((std::string("VuzedIruzid.MetaFileDrucker:") + name).c_str()));
}

// False after a host exception, which is reported like the library does.
bool Checked(McObject* exception) {
    if (!exception) return true;
    Report(Utf8(GetExceptionString(exception)));
    return false;
}

void Print() {
    Log("DES_Print");
    if (!Parameters["Fehler"].empty()) {
        Report(Parameters["Fehler"]);
        return;
    }
    auto setFont = Method<McObject* (*)(McObject*, bool, bool, bool, bool, double, McObject**)>("SetFont");
    auto text = Method<void (*)(McObject*, int32_t, McObject*, double, double, McObject**)>("Text");
    auto eject = Method<void (*)(double, double, McObject**)>("Eject");
    auto jobEnde = Method<void (*)(double, double, McObject**)>("JobEnde");
    const std::string typed = Parameters["Typed"];
    if (!typed.empty()) {
        MacroData = typed.substr(typed.find('=') + 1);
        Ask("Set", typed.substr(0, typed.find('=')));
    }
    std::string sql;
    if (!Parameters["Sql"].empty()) sql = " " + Ask("DoSQL", Parameters["Sql"]);
    const bool selection = !Parameters["Records"].empty();
    int records = selection ? std::stoi(Parameters["Records"]) : 1;
    bool first = true;
    for (int record = 1; record <= records; ++record) {
        if (selection) Parameters["PageDef"] = std::to_string(record);
        std::string extra = sql;
        if (!Parameters["Get"].empty()) extra += " " + Ask("Get", Parameters["Get"]);
        for (int page = 1; page <= PageCount; ++page) {
            McObject* exception = nullptr;
            if (!first) {
                eject(595.2756, 841.8898, &exception);
                if (!Checked(exception)) return;
            }
            first = false;
            McObject* font = setFont(Managed("Liberation Sans"), 0, 0, 0, 0, 14, &exception);
            if (!Checked(exception)) return;
            text(font, 0, Managed("Seite " + std::to_string(page) + " " + Parameters["Name"] + extra), 56.7,
                 56.7, &exception);
            if (!Checked(exception)) return;
        }
    }
    McObject* exception = nullptr;
    jobEnde(595.2756, 841.8898, &exception);
    Checked(exception);
}

uint8_t BeginExport(McObject* file) {
    ExportFile = std::fopen(Utf8(file).c_str(), "w");
    if (!ExportFile) return 0;
    std::fputs("\"Name\";\"PageDef\"\n", ExportFile);
    return 1;
}

uint8_t ExportData() {
    if (!ExportFile) return 0;
    std::fprintf(ExportFile, "\"%s\";\"%s\"\n", Parameters["Name"].c_str(), Parameters["PageDef"].c_str());
    return 1;
}

uint8_t EndExport() {
    if (!ExportFile) return 0;
    bool ok = std::fclose(ExportFile) == 0;
    ExportFile = nullptr;
    return ok ? 1 : 0;
}

template <class Function> const void* Entry(Function* function) {
    return reinterpret_cast<const void*>(function);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void DES_Load() {
    RegisterMonoCall("Utils.Brimvale::Open", Entry(&Open));
    RegisterMonoCall("Utils.Brimvale::SetParameter", Entry(&SetParameter));
    RegisterMonoCall("Utils.Brimvale::LoadParameter", Entry(&LoadParameter));
    RegisterMonoCall("Utils.Brimvale::SetMacroResult", Entry(&SetMacroResult));
    RegisterMonoCall("Utils.Brimvale::GetMacroData", Entry(&GetMacroData));
    RegisterMonoCall("Utils.Brimvale::GetParameter", Entry(&GetParameter));
    RegisterMonoCall("Utils.Brimvale::Print", Entry(&Print));
    RegisterMonoCall("Utils.Brimvale::BeginExport", Entry(&BeginExport));
    RegisterMonoCall("Utils.Brimvale::ExportData", Entry(&ExportData));
    RegisterMonoCall("Utils.Brimvale::EndExport", Entry(&EndExport));
    if (std::getenv("FAKE_DESIGNER")) {
        RegisterMonoCall("Utils.Brimvale::OpenDesigner", Entry(&OpenDesigner));
        RegisterMonoCall("Utils.Brimvale::ParameterEingabe", Entry(&ParameterEingabe));
    }
}

extern "C" __attribute__((visibility("default"))) void DES_SetLevel(int32_t level) {
    Log("DES_SetLevel: " + std::to_string(level));
    // The host's switches as the library sees them when it loads.
    if (const char* menus = std::getenv("QX-DBMENUES")) Log(std::string("QX-DBMENUES: ") + menus);
}
