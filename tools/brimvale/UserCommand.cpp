#include "UserCommand.h"

#include "CallTable.h"
#include "PdfSink.h"
#include "PngSink.h"
#include "TextCodec.h"
#include "Trace.h"

#include <monocall_host.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace brimvale {

namespace {

constexpr const char* ErrorBoxPrefix = "Brimvale: MessageBox(error): ";
// The host level this host supports: named pictures (1) and hyphenation (2).
constexpr int DefaultLevel = 2;

bool EndsWith(const std::string& text, const char* suffix) {
    size_t length = std::strlen(suffix);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, suffix) == 0;
}

std::string SystemError() {
    return std::strerror(errno);
}

// Makes sure `path` can be written before the library works for minutes: creates it when it
// is missing (and removes it again, the printer makes it later).
void CheckWritable(const std::string& path) {
    bool existed = access(path.c_str(), F_OK) == 0;
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT, 0666);
    if (descriptor < 0) throw UserCommand::Failure("cannot write " + path + ": " + SystemError());
    close(descriptor);
    if (!existed) unlink(path.c_str());
}

void CheckReadable(const std::string& path, const std::string& what) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        throw UserCommand::Failure("cannot read " + what + " " + path + ": " + SystemError());
    if (S_ISDIR(status.st_mode))
        throw UserCommand::Failure("cannot read " + what + " " + path + ": it is a folder");
    int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) throw UserCommand::Failure("cannot read " + what + " " + path + ": " + SystemError());
    close(descriptor);
}

void CheckFolder(const std::string& path, const std::string& what) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw UserCommand::Failure(what + " " + path + " is not a folder");
}

CallValue Text(const std::string& utf8) {
    CallValue value;
    value.Object = TextCodec::ManagedString(TextCodec::Utf8ToUtf16(utf8));
    return value;
}

// The library's messages one after the other; a message such as "Fehlerhaftes Dateiformat: "
// that ends in a colon with nothing after it loses the colon.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (std::string message : messages) {
        while (!message.empty() && (message.back() == ' ' || message.back() == ':'))
            message.pop_back();
        text += (text.empty() ? "" : "; ") + message;
    }
    return text;
}

} // namespace

UserCommand::UserCommand(const CommandLine& line) : Line(line) {
    Trace::SetTarget(line.Quiet ? Trace::Target::Quiet : Trace::Target::Log);
    Trace::InstallLogHandler();
    Trace::ObserveLog(&UserCommand::ObserveLog, this);
    Requests.Install();
    Printer.SetMetrics(HostPrinter::Metrics::Pango);
}

UserCommand::~UserCommand() {
    Library.Close();
    HostRequests::Uninstall();
    Trace::ObserveLog(nullptr, nullptr);
    mch_release_all();
}

void UserCommand::ObserveLog(void* context, const char* line) {
    std::string_view text = line;
    if (text.rfind(ErrorBoxPrefix, 0) == 0)
        static_cast<UserCommand*>(context)->ErrorBoxes.emplace_back(text.substr(std::strlen(ErrorBoxPrefix)));
}

void UserCommand::Remark(const std::string& text) const {
    if (!Line.Quiet) std::fprintf(stderr, "brimvale: %s\n", text.c_str());
}

std::set<int> UserCommand::ParsePages(const std::string& list) {
    std::set<int> pages;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string piece =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int first = 0, last = 0;
        char rest = 0;
        if (std::sscanf(piece.c_str(), "%d-%d%c", &first, &last, &rest) == 2 && first >= 1 && last >= first &&
            last - first < 100000) {
            for (int page = first; page <= last; ++page)
                pages.insert(page);
        } else if (std::sscanf(piece.c_str(), "%d%c", &first, &rest) == 1 && first >= 1 &&
                   piece.find('-') == std::string::npos) {
            pages.insert(first);
        } else {
            throw CommandLine::UsageError("--pages needs page numbers like 1-2,5, not " + list);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pages;
}

void UserCommand::CheckInputs() {
    CheckReadable(Line.Form, "form");
    if (!Line.ParamsFile.empty()) CheckReadable(Line.ParamsFile, "placeholder file");
    if (!Line.Database.empty()) CheckReadable(Line.Database, "database");
    if (!Line.FormsFolder.empty()) CheckFolder(Line.FormsFolder, "the form store");
    if (!Line.NamedFolder.empty()) CheckFolder(Line.NamedFolder, "the picture folder");
}

std::vector<std::string> UserCommand::Call(const std::string& name, const std::vector<CallValue>& arguments,
                                           CallResult* result) {
    Requests.TakeReports();
    ErrorBoxes.clear();
    CallResult ignored;
    bool registered =
        CallInvoker::InvokeRegistered(CallTable::FullName(name), arguments, result ? *result : ignored);
    if (!registered) {
        mch_release_all();
        throw Failure("the library does not offer the call " + name + " (not registered)");
    }
    std::vector<std::string> reports = Requests.TakeReports();
    reports.insert(reports.end(), ErrorBoxes.begin(), ErrorBoxes.end());
    ErrorBoxes.clear();
    return reports;
}

void UserCommand::CallOrFail(const std::string& name, const std::vector<CallValue>& arguments,
                             const std::string& what) {
    std::vector<std::string> reports = Call(name, arguments);
    mch_release_all();
    if (!reports.empty()) throw Failure(what + ": " + Joined(reports));
}

void UserCommand::Start() {
    if (!Line.Database.empty()) {
        try {
            Requests.Database().Open(Line.Database);
        } catch (const std::runtime_error& error) {
            throw Failure(error.what());
        }
        Requests.KeepValuesInDatabase();
        // Filling in is typing values for the database: one that cannot keep them stops the
        // command before the first keystroke, not after the last.
        if ((Line.Which == CommandLine::Command::Design && Line.Fill) ||
            Line.Which == CommandLine::Command::Fill) {
            try {
                Requests.Values().PrepareWriting();
            } catch (const std::runtime_error& error) {
                throw Failure("cannot store values in " + Line.Database + ": " + error.what());
            }
        }
    }
    for (const auto& [expression, value] : Line.Values)
        Requests.SetValue(expression, TextCodec::Utf8ToUtf16(value));
    if (!Line.FormsFolder.empty()) Requests.Forms().SetFolder(Line.FormsFolder);
    if (!Line.NamedFolder.empty()) Printer.Named().SetFolder(Line.NamedFolder);

    // The library reads its switches from the environment when it loads.
    if (Line.DbMenus) setenv("QX-DBMENUES", "on", 1);
    try {
        Library.Open(LibraryHandle::Locate(Line.LibraryPath));
    } catch (const std::runtime_error& error) {
        throw Failure(error.what());
    }
    auto load = reinterpret_cast<void (*)()>(const_cast<void*>(Library.Export("DES_Load")));
    auto setLevel = reinterpret_cast<void (*)(int32_t)>(const_cast<void*>(Library.Export("DES_SetLevel")));
    if (!load || !setLevel) throw Failure("the library does not export DES_Load and DES_SetLevel");
    load();
    setLevel(Line.Level.value_or(DefaultLevel));
    OpenForm();
}

void UserCommand::OpenForm() {
    Requests.WatchNextDoSql();
    CallOrFail("Open", {Text(Line.Form)}, "cannot read form " + Line.Form);
    if (Line.Which == CommandLine::Command::Fill) RecordAfterOpen = Parameter("PageDef");
    if (!Line.ParamsFile.empty())
        CallOrFail("LoadParameter", {Text(Line.ParamsFile)},
                   "cannot load the placeholder file " + Line.ParamsFile);
    for (const auto& [name, value] : Line.Sets)
        CallOrFail("SetParameter", {Text(name), Text(value)}, "cannot set " + name);
}

void UserCommand::Progress(int page) {
    if (Line.Quiet) return;
    // A selection query can print a whole class; from the tenth page on the user sees how far
    // it got: one line kept up to date on a terminal, a line every 25 pages in a log.
    if (isatty(STDERR_FILENO)) {
        if (page < 10) return;
        std::fprintf(stderr, "\rbrimvale: printing, %d pages so far", page);
        ProgressShown = true;
    } else if (page % 25 == 0) {
        std::fprintf(stderr, "brimvale: printing, %d pages so far\n", page);
    }
}

int UserCommand::Print() {
    bool png = EndsWith(Line.Output, ".png");
    if (!png && !EndsWith(Line.Output, ".pdf"))
        throw CommandLine::UsageError("print writes OUT.pdf or OUT.png, not " + Line.Output);
    std::set<int> pages = Line.Pages.empty() ? std::set<int>() : ParsePages(Line.Pages);
    CheckInputs();
    CheckWritable(png ? PngSink::PageFile(Line.Output, 1) : Line.Output);

    std::unique_ptr<PageSink> sink;
    if (png)
        sink = std::make_unique<PngSink>(Line.Output, Line.Dpi);
    else
        sink = std::make_unique<PdfSink>(Line.Output);
    PageCanvas& canvas = Printer.RenderInto(std::move(sink));
    canvas.SelectPages(pages);
    Start();
    // A selection query prints a whole school in this one call. Between two pages neither side
    // references the managed values of the page before (texts, font handles), so they are
    // released there, and the memory stays that of one page however many records are printed.
    const uint64_t beforePrint = mch_mark();
    canvas.OnPage([this, beforePrint](int page) {
        mch_release_since(beforePrint);
        Progress(page);
    });
    std::vector<std::string> reports = Call("Print", {});
    mch_release_all();
    Printer.Finish();
    if (ProgressShown) std::fputc('\n', stderr);
    if (!reports.empty()) {
        // Pages up to the error would pass for a complete print.
        canvas.Sink().Discard();
        throw Failure("printing " + Line.Form + " failed: " + Joined(reports));
    }
    const std::string& writeError = canvas.Sink().Error();
    if (!writeError.empty()) throw Failure(writeError);
    if (canvas.PagesFinished() == 0)
        throw Failure("the form printed no page (a selection query without records?)");
    int written = pages.empty() ? canvas.PagesFinished()
                                : static_cast<int>(std::count_if(pages.begin(), pages.end(), [&](int page) {
                                      return page <= canvas.PagesFinished();
                                  }));
    if (written == 0)
        throw Failure("the form printed " + std::to_string(canvas.PagesFinished()) + " pages, none of " +
                      Line.Pages);
    Remark("printed " + std::to_string(canvas.PagesFinished()) +
           (canvas.PagesFinished() == 1 ? " page" : " pages") + ", wrote " + std::to_string(written) +
           " into " + canvas.Sink().Describe());
    return 0;
}

int UserCommand::Export() {
    if (!Line.Each.empty() && Line.Database.empty()) throw CommandLine::UsageError("--each needs --db");
    CheckInputs();
    CheckWritable(Line.Output);
    Start();

    HostDatabase::Table records;
    if (!Line.Each.empty()) {
        try {
            records = Requests.Database().Select(Line.Each);
        } catch (const std::runtime_error& error) {
            throw Failure(std::string("--each: ") + error.what());
        }
    }

    CallResult began;
    std::vector<std::string> reports = Call("BeginExport", {Text(Line.Output)}, &began);
    mch_release_all();
    if (!reports.empty() || !began.Flag)
        throw Failure("cannot write " + Line.Output + (reports.empty() ? "" : ": " + Joined(reports)));

    size_t written = 0;
    auto exportOne = [&] {
        CallResult exported;
        std::vector<std::string> failures = Call("ExportData", {}, &exported);
        mch_release_all();
        if (!failures.empty() || !exported.Flag)
            throw Failure("cannot export record " + std::to_string(written + 1) + " into " + Line.Output +
                          (failures.empty() ? "" : ": " + Joined(failures)));
        ++written;
    };
    if (Line.Each.empty()) {
        exportOne();
    } else {
        for (const std::vector<std::string>& row : records.Rows) {
            if (!row.empty())
                CallOrFail("SetParameter", {Text("PageDef"), Text(row.front())}, "cannot set PageDef");
            for (size_t column = 0; column < row.size(); ++column)
                CallOrFail("SetParameter", {Text(records.Columns[column]), Text(row[column])},
                           "cannot set " + records.Columns[column]);
            exportOne();
        }
    }

    CallResult ended;
    reports = Call("EndExport", {}, &ended);
    mch_release_all();
    if (!reports.empty() || !ended.Flag)
        throw Failure("cannot finish " + Line.Output + (reports.empty() ? "" : ": " + Joined(reports)));
    Remark("exported " + std::to_string(written) + (written == 1 ? " record" : " records") + " into " +
           Line.Output);
    return 0;
}

int UserCommand::Design() {
    CheckInputs();
    Start();
    CallValue fill;
    fill.Flag = Line.Fill ? 1 : 0;
    CallValue noFileNames;
    std::vector<std::string> reports = Call("OpenDesigner", {fill, noFileNames});
    mch_release_all();
    // A value the database refused was shown to the user as not saved; that is the failure to
    // report, not the error box that said so.
    const std::string storeFailure = Requests.StoreFailure();
    if (!reports.empty() && storeFailure.empty())
        throw Failure("cannot open the designer: " + Joined(reports));
    // A form filled in has no save command in the window; as a host does, the values go into the
    // form file once the window has closed. A designed form was saved (or not) by its user.
    if (Line.Fill) CallOrFail("SaveChanged", {}, "cannot save " + Line.Form);
    if (!storeFailure.empty()) throw Failure(storeFailure + " (in " + Line.Database + ")");
    return 0;
}

std::string UserCommand::Parameter(const std::string& name) {
    CallResult result;
    std::vector<std::string> reports = Call("GetParameter", {Text(name)}, &result);
    std::string value = result.Object ? TextCodec::Utf16ToUtf8(TextCodec::StringOf(result.Object)) : "";
    mch_release_all();
    if (!reports.empty()) throw Failure("cannot read the parameter " + name + ": " + Joined(reports));
    return value;
}

std::optional<UserCommand::Selection> UserCommand::LearnSelection(const std::string& recordAfterOpen) {
    // Loading a form asks its selection query with "DoSQL" before anything else and makes the
    // answer the current record. A first "DoSQL" whose answer did not become "PageDef" was some
    // other query: the form has no selection.
    const std::optional<HostRequests::SqlAnswer>& first = Requests.FirstDoSql();
    if (!first || !first->Ok || recordAfterOpen.empty() || first->Text != recordAfterOpen)
        return std::nullopt;
    Selection selection;
    selection.Sql = first->Sql;
    try {
        // The print run asks the same query with "Query"; its rows are the records it prints.
        for (const std::vector<std::string>& row : Requests.Database().Select(first->Sql).Rows)
            if (!row.empty()) selection.Records.push_back(row.front());
    } catch (const std::runtime_error& error) {
        throw Failure("cannot read the records of " + Line.Form + ": " + error.what());
    }
    return selection;
}

std::optional<size_t> UserCommand::AskNextRecord(const std::vector<std::string>& records, size_t current) {
    std::string prompt = "Datensatz " + records[current] + " (" + std::to_string(current + 1) + " von " +
                         std::to_string(records.size()) +
                         ") ist ausgefüllt. Welcher Datensatz kommt als Nächstes? Leer lassen oder "
                         "Abbrechen beendet das Ausfüllen.";
    std::string proposal = current + 1 < records.size() ? records[current + 1] : "";
    for (;;) {
        CallValue notRemembered;
        CallResult answer;
        std::vector<std::string> reports =
            Call("ParameterEingabe",
                 {Text("Zeugnisse ausfüllen"), Text(prompt), Text(proposal), notRemembered}, &answer);
        std::string chosen =
            answer.Object ? TextCodec::Utf16ToUtf8(TextCodec::StringOf(answer.Object)) : std::string();
        mch_release_all();
        if (!reports.empty()) throw Failure("cannot ask for the next record: " + Joined(reports));
        while (!chosen.empty() && chosen.back() == ' ')
            chosen.pop_back();
        while (!chosen.empty() && chosen.front() == ' ')
            chosen.erase(0, 1);
        if (chosen.empty()) return std::nullopt;
        auto found = std::find(records.begin(), records.end(), chosen);
        if (found != records.end()) return static_cast<size_t>(found - records.begin());
        prompt = "Den Datensatz " + chosen +
                 " gibt es in der Auswahl nicht. Welcher Datensatz kommt als "
                 "Nächstes? Leer lassen oder Abbrechen beendet das Ausfüllen.";
    }
}

void UserCommand::FillWindow() {
    CallValue fill;
    fill.Flag = 1;
    CallValue noFileNames;
    std::vector<std::string> reports = Call("OpenDesigner", {fill, noFileNames});
    mch_release_all();
    // A value the database refused was shown to the user as not saved; that is the failure to
    // report, not the error box that said so. The values stored before it stay stored.
    const std::string storeFailure = Requests.StoreFailure();
    if (!storeFailure.empty()) throw Failure(storeFailure + " (in " + Line.Database + ")");
    if (!reports.empty()) throw Failure("cannot open the designer: " + Joined(reports));
}

int UserCommand::Fill() {
    if (Line.Database.empty())
        throw Failure("fill needs --db FILE.sqlite: the values typed for each pupil are kept there");
    CheckInputs();
    Start();
    const std::optional<Selection> selection = LearnSelection(RecordAfterOpen);
    if (!selection) {
        if (!Line.Record.empty())
            throw Failure(Line.Form + " has no selection query, so there is no record " + Line.Record);
        // One form for one record: what was typed goes to the record the form names, if any.
        FillWindow();
        Remark("filled in " + Line.Form + " (no selection query)");
        return 0;
    }
    const std::vector<std::string>& records = selection->Records;
    size_t current = 0;
    if (!Line.Record.empty()) {
        auto found = std::find(records.begin(), records.end(), Line.Record);
        if (found == records.end())
            throw Failure("the selection query of " + Line.Form + " has no record " + Line.Record +
                          " (it has " + std::to_string(records.size()) +
                          (records.size() == 1 ? " record)" : " records)"));
        current = static_cast<size_t>(found - records.begin());
    } else if (records.empty()) {
        throw Failure("the selection query of " + Line.Form + " returns no record");
    }

    std::set<size_t> filled;
    for (;;) {
        // The form is read afresh for every record: what the window changed in it for one pupil
        // (a field that is not bound to the database) must not show for the next. Loading asks
        // the selection query, and the host answers with the record to fill in, so the library
        // sets "PageDef" and evaluates the query variables for it, as its print run does.
        Requests.SetAnswer("DoSQL", selection->Sql, true, TextCodec::Utf8ToUtf16(records[current]));
        OpenForm();
        Remark("filling in record " + records[current] + " (" + std::to_string(current + 1) + " of " +
               std::to_string(records.size()) + ")");
        FillWindow();
        filled.insert(current);
        if (!Line.Record.empty()) break;
        std::optional<size_t> next = AskNextRecord(records, current);
        if (!next) break;
        current = *next;
    }
    Remark("filled in " + std::to_string(filled.size()) + (filled.size() == 1 ? " record" : " records") +
           "; the values are kept in " + Line.Database);
    return 0;
}

} // namespace brimvale
