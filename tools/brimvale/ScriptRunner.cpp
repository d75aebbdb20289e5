/*
 * Runs a host script line by line. Each non-empty line is tokenised and sent by its first word to
 * env, cd, load, call or host. The library is opened lazily by load or by the first call. A call
 * reads its arguments according to the CallTable signature, turns them into managed objects,
 * invokes the entry, traces the result and then releases every managed object. Host directives set
 * up the request handlers, the database, the forms, the printer bridge and the printer. The first
 * failing line stops the script, and Finish always closes the library and flushes the printer.
 */
#include "ScriptRunner.h"

#include "CallTable.h"
#include "HostFile.h"
#include "PdfSink.h"
#include "ScriptError.h"
#include "TextCodec.h"
#include "Trace.h"

#include <monocall_host.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace brimvale {

namespace {

// The host keeps paths it uses later, so a later `cd` must not move them.
std::string Absolute(const std::string& path) {
    // Empty and absolute paths come back unchanged; if getcwd fails, the relative path is kept as
    // it is.
    if (path.empty() || path.front() == '/') return path;
    char directory[PATH_MAX];
    if (!getcwd(directory, sizeof directory)) return path;
    return std::string(directory) + "/" + path;
}

// The kind is one signature character: s, b, i or d. Any other character is read as a boolean.
std::string ArgumentName(char kind, size_t position) {
    std::string name;
    switch (kind) {
    case 's':
        name = "a string or null";
        break;
    case 'b':
        name = "bytes \"...\", file \"PATH\" or null";
        break;
    case 'i':
        name = "an integer";
        break;
    case 'd':
        name = "a real with a point";
        break;
    default:
        name = "true or false";
        break;
    }
    return name + " (argument " + std::to_string(position) + ")";
}

} // namespace

// Both are installed before any library load, since loading can already log and send requests.
ScriptRunner::ScriptRunner(std::string libraryPath) : LibraryPath(std::move(libraryPath)) {
    // The library logs from its module start on, and may send requests from then on too.
    Trace::InstallLogHandler();
    Requests.Install();
}

ScriptRunner::~ScriptRunner() {
    Finish();
}

int ScriptRunner::Run(const std::string& scriptPath) {
    // A missing or unreadable script gives status 2 without running any line.
    std::optional<std::string> script = HostFile::Read(scriptPath);
    if (!script) {
        std::fprintf(stderr, "brimvale: cannot read script %s\n", scriptPath.c_str());
        return 2;
    }
    int status = 0;
    size_t lineNumber = 0;
    size_t start = 0;
    // Stops after the first line that sets a nonzero status.
    while (start < script->size() && status == 0) {
        size_t end = script->find('\n', start);
        if (end == std::string::npos) end = script->size();
        std::string_view text(script->data() + start, end - start);
        // Tolerates CRLF line ends.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // A last line without '\n' ends at the end of the script, and start then passes size(),
        // which ends the loop.
        start = end + 1;
        ++lineNumber;
        try {
            ScriptLine line(text);
            if (!line.IsEmpty()) RunLine(line);
        } catch (const ScriptError& error) {
            // Flushes stdout first, so output already written appears before the error message
            // when both go to one terminal.
            std::fflush(stdout);
            std::fprintf(stderr, "brimvale: %s:%zu: %s\n", scriptPath.c_str(), lineNumber, error.what());
            status = 2;
        } catch (const std::runtime_error& error) {
            std::fflush(stdout);
            std::fprintf(stderr, "brimvale: %s:%zu: %s\n", scriptPath.c_str(), lineNumber, error.what());
            status = 1;
        }
    }
    // Runs whether or not a line failed.
    Finish();
    std::fflush(stdout);
    return status;
}

void ScriptRunner::RunLine(ScriptLine& line) {
    std::string directive = line.TakeWord("a directive");
    if (directive == "env") {
        Env(line);
    } else if (directive == "cd") {
        Cd(line);
    } else if (directive == "load") {
        line.ExpectEnd();
        EnsureLoaded();
    } else if (directive == "call") {
        Call(line);
    } else if (directive == "host") {
        Host(line);
    } else {
        throw ScriptError("unknown directive " + directive);
    }
}

void ScriptRunner::Env(ScriptLine& line) {
    std::string name = line.TakeWord("a variable name");
    std::string value = line.TakeString("the value in quotes").ToBytes();
    line.ExpectEnd();
    // Rejects names that setenv refuses: empty ones and ones containing '='.
    if (name.empty() || name.find('=') != std::string::npos) throw ScriptError("bad variable name " + name);
    // Overwrites any existing value.
    setenv(name.c_str(), value.c_str(), 1);
}

void ScriptRunner::Cd(ScriptLine& line) {
    std::string directory = line.TakeString("the directory in quotes").ToBytes();
    line.ExpectEnd();
    if (chdir(directory.c_str()) != 0) throw ScriptError("cannot change to directory " + directory);
}

void ScriptRunner::Call(ScriptLine& line) {
    std::string name = line.TakeWord("the name of the call");
    std::string fullName = CallTable::FullName(name);
    const CallTable::Call* call = CallTable::Find(fullName);
    std::vector<Argument> arguments;
    // Arguments are parsed before the library is loaded, so a malformed line fails without opening
    // it. For an unknown call, the rest of the line is not read.
    if (call) arguments = ReadArguments(line, call->Signature);

    // Loads even for an unknown call, so that the library's registrations can be checked.
    EnsureLoaded();
    if (!call) {
        // Without a signature the host cannot call it, even when the library registered it.
        if (mch_find_call(fullName.c_str()))
            throw ScriptError("the host does not know how to call " + fullName);
        Trace::Event("! not registered " + fullName);
        return;
    }
    // Exported calls are looked up among the library's exports; the others are looked up among the
    // calls the library registered.
    const void* entry = call->Exported ? Library.Export(fullName.c_str()) : mch_find_call(fullName.c_str());
    if (!entry) {
        Trace::Event((call->Exported ? "! not exported " : "! not registered ") + fullName);
        return;
    }

    std::vector<CallValue> values;
    // Managed objects are made only once the entry is known; mch_release_all below frees them
    // after the call.
    for (const Argument& argument : arguments)
        values.push_back(Materialise(argument));
    CallResult result = CallInvoker::Invoke(entry, call->Signature, values);
    std::string resultLine = result.TraceLine();
    if (!resultLine.empty()) Trace::Event(resultLine);
    // The library copies whatever it keeps; the host's runtime may collect everything now.
    mch_release_all();
}

std::vector<ScriptRunner::Argument> ScriptRunner::ReadArguments(ScriptLine& line,
                                                                std::string_view signature) {
    std::vector<Argument> arguments;
    // The first ArgumentCount characters of the signature give the kinds of the arguments, in
    // order.
    size_t count = CallInvoker::ArgumentCount(signature);
    for (size_t k = 0; k < count; ++k)
        arguments.push_back(ReadArgument(line, signature[k], k + 1));
    line.ExpectEnd();
    return arguments;
}

ScriptRunner::Argument ScriptRunner::ReadArgument(ScriptLine& line, char kind, size_t position) {
    Argument argument;
    argument.Kind = kind;
    std::string what = ArgumentName(kind, position);

    // Only strings and byte arrays may be null; the word null for an integer fails in TakeInteger.
    if ((kind == 's' || kind == 'b') && line.NextIsWord("null")) {
        line.TakeWord(what);
        argument.IsNull = true;
        return argument;
    }
    switch (kind) {
    case 's':
        argument.Text = line.TakeString(what).ToUtf16();
        break;
    case 'b': {
        std::string form = line.TakeWord(what);
        if (form == "bytes") {
            argument.Bytes = line.TakeString("the string after bytes").ToBytes();
        } else if (form == "file") {
            std::string path = line.TakeString("the path after file").ToBytes();
            std::optional<std::string> bytes = HostFile::Read(path);
            if (!bytes) throw ScriptError("cannot read file " + path);
            argument.Bytes = std::move(*bytes);
        } else {
            throw ScriptError("expected " + what + ", found " + form);
        }
        break;
    }
    case 'i':
        argument.Value.Integer = line.TakeInteger(what);
        break;
    case 'd': {
        std::string word = line.TakeWord(what);
        if (!ScriptLine::ParseReal(word, argument.Value.Real))
            throw ScriptError("expected " + what + ", found " + word);
        break;
    }
    default:
        // Booleans are stored as 1 or 0 in Flag.
        argument.Value.Flag = line.TakeChoice("true", "false", what) ? 1 : 0;
        break;
    }
    return argument;
}

CallValue ScriptRunner::Materialise(const Argument& argument) {
    // Copying Value passes integers, reals and flags through unchanged; a null argument keeps
    // whatever Object Value holds.
    CallValue value = argument.Value;
    if (argument.IsNull) return value;
    if (argument.Kind == 's')
        value.Object = TextCodec::ManagedString(argument.Text);
    else if (argument.Kind == 'b')
        value.Object = mch_byte_array(reinterpret_cast<const uint8_t*>(argument.Bytes.data()),
                                      static_cast<int32_t>(argument.Bytes.size()));
    return value;
}

void ScriptRunner::Host(ScriptLine& line) {
    std::string what = line.TakeWord("what the host does");
    if (what == "value") {
        std::string expression = line.TakeString("the expression in quotes").ToBytes();
        std::u16string text = line.TakeString("the text in quotes").ToUtf16();
        line.ExpectEnd();
        Requests.SetValue(expression, std::move(text));
    } else if (what == "check") {
        std::string expression = line.TakeString("the expression in quotes").ToBytes();
        bool ok = line.TakeChoice("ok", "fail", "ok or fail");
        line.ExpectEnd();
        Requests.SetCheck(expression, ok);
    } else if (what == "db") {
        std::string path = line.TakeString("the database path in quotes").ToBytes();
        line.ExpectEnd();
        try {
            // ":memory:" is passed on as it is, since it is not a file path. Database errors
            // become ScriptError, which gives exit status 2.
            Requests.Database().Open(path == ":memory:" ? path : Absolute(path));
        } catch (const std::runtime_error& error) {
            throw ScriptError(error.what());
        }
    } else if (what == "sql") {
        std::string statement = line.TakeString("the statement in quotes").ToBytes();
        line.ExpectEnd();
        try {
            Requests.Database().RunSetup(statement);
        } catch (const std::runtime_error& error) {
            throw ScriptError(std::string("host sql: ") + error.what());
        }
    } else if (what == "answer") {
        std::string command = line.TakeString("the command in quotes").ToBytes();
        std::string argument = line.TakeString("the argument in quotes").ToBytes();
        bool ok = line.TakeChoice("ok", "fail", "ok or fail");
        std::optional<std::u16string> text;
        // The answer text is optional; without it, an empty optional is passed on.
        if (!line.AtEnd()) text = line.TakeString("the answer text in quotes").ToUtf16();
        line.ExpectEnd();
        Requests.SetAnswer(command, argument, ok, std::move(text));
    } else if (what == "form") {
        int32_t id = line.TakeInteger("the form id");
        std::string path = line.TakeString("the form path in quotes").ToBytes();
        line.ExpectEnd();
        Requests.Forms().SetFile(id, Absolute(path));
    } else if (what == "save-form") {
        int32_t id = line.TakeInteger("the form id");
        std::string path = line.TakeString("the file path in quotes").ToBytes();
        line.ExpectEnd();
        const std::string* bytes = Requests.Forms().Kept(id);
        // An id with no kept form is traced and is not an error.
        if (!bytes) {
            Trace::Event("! no form saved under " + std::to_string(id));
            return;
        }
        if (!HostFile::Write(path, *bytes)) throw ScriptError("cannot write " + path);
    } else if (!HostPrinterDirective(what, line)) {
        throw ScriptError("unknown host directive " + what);
    }
}

// Returns false for a word it does not handle, so Host can report it as unknown.
bool ScriptRunner::HostPrinterDirective(const std::string& what, ScriptLine& line) {
    if (what == "raise") {
        std::string method = line.TakeString("the method in quotes").ToBytes();
        // Only the bare word off turns a raise off; the quoted string "off" is taken as a message.
        if (line.NextIsWord("off")) {
            line.TakeWord("off");
            line.ExpectEnd();
            PrinterMethods.Unraise(method);
            return true;
        }
        std::string message = line.TakeString("the message in quotes or off").ToBytes();
        line.ExpectEnd();
        PrinterMethods.Raise(method, std::move(message));
    } else if (what == "lack") {
        std::string method = line.TakeString("the method in quotes").ToBytes();
        line.ExpectEnd();
        // Lack returns false for a name the class never had, and that is a script error.
        if (!PrinterMethods.Lack(method)) throw ScriptError("the printer class has no method " + method);
    } else if (what == "metrics") {
        bool fixed = line.TakeChoice("fixed", "pango", "fixed or pango");
        line.ExpectEnd();
        Printer.SetMetrics(fixed ? HostPrinter::Metrics::Fixed : HostPrinter::Metrics::Pango);
    } else if (what == "named") {
        std::string name = line.TakeString("the picture name in quotes").ToBytes();
        std::string path = line.TakeString("the picture path in quotes").ToBytes();
        line.ExpectEnd();
        Printer.Named().Add(name, Absolute(path));
    } else if (what == "hyphenate") {
        std::u16string word = line.TakeString("the word in quotes").ToUtf16();
        std::u16string list = line.TakeString("the list in quotes").ToUtf16();
        line.ExpectEnd();
        Printer.SetHyphenation(word, std::move(list));
    } else if (what == "pdf") {
        std::string path = line.TakeString("the PDF path in quotes").ToBytes();
        line.ExpectEnd();
        // The path is made absolute now, so a later cd cannot move the output.
        Printer.RenderInto(std::make_unique<PdfSink>(Absolute(path)));
    } else {
        return false;
    }
    return true;
}

void ScriptRunner::EnsureLoaded() {
    // Does nothing once the library is open.
    if (!Library.IsOpen()) Library.Open(LibraryPath);
}

void ScriptRunner::Finish() {
    // The library's unload logs belong to the trace; after it, nothing may call into it.
    Library.Close();
    HostRequests::Uninstall();
    // Runs after the library is closed, so nothing in it can still be using the released objects.
    mch_release_all();
    // Closes the printer's output first, so that a sink error from writing shows up in the check
    // below.
    Printer.Finish();
    if (Printer.Canvas() && !Printer.Canvas()->Sink().Error().empty()) {
        Trace::Notice(Printer.Canvas()->Sink().Error());
        // Reported once; a second Finish (from the destructor) finds nothing new.
        Printer.StopRendering();
    }
}

} // namespace brimvale
