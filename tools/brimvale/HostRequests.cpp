/*
 * Answers the library's callbacks once Install has registered this object. Handle sends category
 * "zez" to HandleZez, keeps each "SYS"/"RAISE" argument in Reports, traces requests and returns 1
 * or 0. HandleZez prefers canned answers, then handles values (Get, Check, Set), SQL through Db,
 * and forms through Store. Results go back by invoking the registered SetMacroResult methods, and
 * input data comes through GetMacroData or GetMacroBytes. Every managed object made or received is
 * released after use.
 */
#include "HostRequests.h"

#include "CallInvoker.h"
#include "ScriptLine.h"
#include "TextCodec.h"
#include "Trace.h"

#include <monocall_host.h>

#include <exception>
#include <stdexcept>

namespace brimvale {

namespace {

// Registered managed methods invoked by name through CallInvoker.
constexpr const char* SetMacroResultCall = "Utils.Brimvale::SetMacroResult";
constexpr const char* SetMacroResultBytesCall = "Utils.Brimvale::SetMacroResultBytes";
constexpr const char* GetMacroDataCall = "Utils.Brimvale::GetMacroData";
constexpr const char* GetMacroBytesCall = "Utils.Brimvale::GetMacroBytes";
constexpr const char* GetParameterCall = "Utils.Brimvale::GetParameter";

// Entry point passed to mch_set_callback. `context` is the HostRequests given in Install, which
// must outlive the registration.
int32_t CallbackHandler(void* context, const char* category, const char* command, const char* argument) {
    return static_cast<HostRequests*>(context)->Handle(category, command, argument);
}

void NotRegistered(const char* name) {
    Trace::Event(std::string("! not registered ") + name);
}

} // namespace

void HostRequests::SetValue(const std::string& expression, std::u16string text) {
    DefaultValues[expression] = std::move(text);
}

void HostRequests::SetCheck(const std::string& expression, bool ok) {
    Checks[expression] = ok;
}

void HostRequests::SetAnswer(const std::string& command, const std::string& argument, bool ok,
                             std::optional<std::u16string> text) {
    Answers[{command, argument}] = CannedAnswer{ok, std::move(text)};
}

void HostRequests::Install() {
    mch_set_callback(&CallbackHandler, this);
}

void HostRequests::Uninstall() {
    mch_set_callback(nullptr, nullptr);
}

// Exceptions are caught here so none cross back into the library; any throw turns the reply into a
// failure.
int32_t HostRequests::Handle(const std::string& category, const std::string& command,
                             const std::string& argument) {
    Reply reply;
    try {
        if (category == "zez") reply = HandleZez(command, argument);
        if (category == "SYS" && command == "RAISE") Reports.push_back(argument);
        // Everything else, the library's exception reports ("SYS", "RAISE") included, is only
        // noted in the trace and answered with failure.
    } catch (const std::exception& error) {
        Trace::Event(std::string("! host error: ") + error.what());
        reply.Ok = false;
    }
    // A print makes hundreds of requests; their lines are only made for a trace.
    if (Trace::Tracing())
        Trace::Event("callback " + Trace::Quote(category) + " " + Trace::Quote(command) + " " +
                     Trace::Quote(argument) + (reply.Ok ? " -> ok" : " -> fail") + reply.Answer + reply.Data);
    // The library reads 1 as success and 0 as failure.
    return reply.Ok ? 1 : 0;
}

HostRequests::Reply HostRequests::HandleZez(const std::string& command, const std::string& argument) {
    Reply reply;
    // Canned answers win for every "zez" command, SQL included, keyed by the exact command and
    // argument pair.
    auto canned = Answers.find({command, argument});
    if (canned != Answers.end()) {
        if (canned->second.Text) AnswerText(reply, *canned->second.Text);
        reply.Ok = canned->second.Ok;
        // A canned DoSQL still reaches Watch, as if the database had answered.
        if (command == "DoSQL")
            Watch(argument, reply.Ok,
                  canned->second.Text ? TextCodec::Utf16ToUtf8(*canned->second.Text) : "");
        return reply;
    }

    if (command == "Get") {
        AnswerGet(reply, argument);
    } else if (command == "Check") {
        reply.Ok = AnswerCheck(argument);
    } else if (command == "Set") {
        AnswerSet(reply, argument);
    } else if (command == "DefineBasic") {
        LastDefineBasic = TextCodec::Utf8ToUtf16(argument);
        reply.Ok = true;
    } else if (command == "DoSQL" || command == "Query" || command == "Exec") {
        // The database's UTF-8 text, an error message included, is converted to UTF-16 before it
        // is handed over.
        HostDatabase::Answer answer = command == "DoSQL"   ? Db.DoSql(argument)
                                      : command == "Query" ? Db.Query(argument)
                                                           : Db.Exec(argument);
        if (answer.HasText) AnswerText(reply, TextCodec::Utf8ToUtf16(answer.Text));
        reply.Ok = answer.Ok;
        if (command == "DoSQL") Watch(argument, answer.Ok, answer.Text);
    } else if (command == "RunModule") {
        // The host has no modules of its own; a module run succeeds unless a canned answer says
        // otherwise.
        reply.Ok = true;
    } else if (command == "LoadForm") {
        int32_t id = 0;
        // An argument that does not parse, or an id Store cannot load, leaves the reply a failure.
        if (ScriptLine::ParseInteger(argument, id)) {
            if (std::optional<std::string> bytes = Store.Load(id)) {
                AnswerBytes(reply, *bytes);
                reply.Ok = true;
            }
        }
    } else if (command == "SaveForm") {
        int32_t id = 0;
        if (ScriptLine::ParseInteger(argument, id)) {
            // The form's bytes come from the library, and Keep's result decides success.
            if (std::optional<std::string> bytes = FetchBytes(reply)) {
                reply.Ok = Store.Keep(id, std::move(*bytes));
            }
        }
    } else if (command == "PHGroups") {
        // The fetched data is discarded; success only means GetMacroData could be called.
        reply.Ok = FetchText(reply).has_value();
    }
    return reply;
}

// Records only the first DoSQL after WatchingDoSql is set, then disarms itself.
void HostRequests::Watch(const std::string& sql, bool ok, const std::string& text) {
    if (!WatchingDoSql) return;
    WatchingDoSql = false;
    WatchedDoSql = SqlAnswer{sql, ok, text};
}

void HostRequests::AnswerGet(Reply& reply, const std::string& expression) {
    // Only once something has been stored does a "Get" ask the library for its record: a print
    // of a whole school makes thousands of them.
    if (ValuesInDatabase && StoredValues.HasTable()) {
        // A value stored for the current record wins over the default of the same name.
        if (std::optional<std::string> stored = StoredValues.Find(CurrentRecord(), expression)) {
            AnswerText(reply, TextCodec::Utf8ToUtf16(*stored));
            reply.Ok = true;
            return;
        }
    }
    auto value = DefaultValues.find(expression);
    if (value != DefaultValues.end()) {
        AnswerText(reply, value->second);
        reply.Ok = true;
    }
}

bool HostRequests::AnswerCheck(const std::string& expression) {
    auto check = Checks.find(expression);
    if (check != Checks.end()) return check->second;
    // A name is valid when the host knows a value of it: a default, or one stored for some record.
    return ValuesInDatabase && (DefaultValues.count(expression) > 0 || StoredValues.Knows(expression));
}

void HostRequests::AnswerSet(Reply& reply, const std::string& expression) {
    // If the library's data cannot be fetched, the reply stays a failure.
    std::optional<std::u16string> value = FetchText(reply);
    if (!value) return;
    if (!ValuesInDatabase) {
        // The host keeps the value under the name, so a later "Get" of it answers the value.
        DefaultValues[expression] = *value;
        reply.Ok = true;
        return;
    }
    try {
        StoredValues.Store(CurrentRecord(), expression, TextCodec::Utf16ToUtf8(*value));
        reply.Ok = true;
    } catch (const std::runtime_error& error) {
        // The library tells its user that the value was not kept; the command fails at its end.
        FailedStore = "cannot store the value of " + expression + ": " + error.what();
        Trace::Event("! " + FailedStore);
    }
}

// Asks the library for its "PageDef" parameter, which serves as the record key. The result is
// empty when the call fails or returns null.
std::string HostRequests::CurrentRecord() {
    McObject* name = TextCodec::ManagedString(u"PageDef");
    CallResult result;
    bool called = CallInvoker::InvokeRegistered(GetParameterCall, {CallValue{name, 0, 0, 0}}, result);
    mch_release(name);
    if (!called || !result.Object) return {};
    std::string record = TextCodec::Utf16ToUtf8(TextCodec::StringOf(result.Object));
    mch_release(result.Object);
    return record;
}

void HostRequests::AnswerText(Reply& reply, const std::u16string& text) {
    McObject* managed = TextCodec::ManagedString(text);
    CallResult ignored;
    bool called = CallInvoker::InvokeRegistered(SetMacroResultCall, {CallValue{managed, 0, 0, 0}}, ignored);
    mch_release(managed);
    if (!called) {
        NotRegistered(SetMacroResultCall);
        return;
    }
    // reply.Answer is only used in Handle's trace line, so it is built only while tracing.
    if (Trace::Tracing()) reply.Answer = " " + Trace::Quote(TextCodec::Utf16ToUtf8(text));
}

void HostRequests::AnswerBytes(Reply& reply, const std::string& bytes) {
    // The byte count is narrowed to int32_t for mch_byte_array.
    McObject* managed =
        mch_byte_array(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    CallResult ignored;
    bool called =
        CallInvoker::InvokeRegistered(SetMacroResultBytesCall, {CallValue{managed, 0, 0, 0}}, ignored);
    mch_release(managed);
    if (!called) {
        NotRegistered(SetMacroResultBytesCall);
        return;
    }
    reply.Answer = " bytes " + std::to_string(bytes.size());
}

// Returns null both when the method is not registered and when it returns null; only the second is
// noted in reply.Data.
McObject* HostRequests::Fetch(const char* call, Reply& reply) {
    CallResult result;
    if (!CallInvoker::InvokeRegistered(call, {}, result)) {
        NotRegistered(call);
        return nullptr;
    }
    if (!result.Object) reply.Data = " data null";
    return result.Object;
}

std::optional<std::u16string> HostRequests::FetchText(Reply& reply) {
    McObject* managed = Fetch(GetMacroDataCall, reply);
    if (!managed) return std::nullopt;
    std::u16string text = TextCodec::StringOf(managed);
    mch_release(managed);
    if (Trace::Tracing()) reply.Data = " data " + Trace::Quote(TextCodec::Utf16ToUtf8(text));
    return text;
}

std::optional<std::string> HostRequests::FetchBytes(Reply& reply) {
    McObject* managed = Fetch(GetMacroBytesCall, reply);
    if (!managed) return std::nullopt;
    // The array's bytes are copied into the string before the object is released.
    int32_t length = GetMonoArrayLen(managed);
    std::string bytes(reinterpret_cast<const char*>(GetMonoArrayBytes(managed)), static_cast<size_t>(length));
    mch_release(managed);
    reply.Data = " data bytes " + std::to_string(length);
    return bytes;
}

} // namespace brimvale
