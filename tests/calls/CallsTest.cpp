// The entry points' behaviour when their operation fails: the report name of every call, the
// default result it answers, and the module start that fails. Failures are made by letting one
// allocation fail, which reaches every call the same way and needs nothing but the real code.
#include "calls/EntryPoints.h"
#include "calls/Library.h"
#include "host/HostState.h"
#include "print/PrintModule.h"
#include "support/FakeHost.h"

#include <monocall_host.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Set by a test: the next allocation of the program fails, the ones after it succeed again.
std::atomic<bool> failNextAllocation{false};

// Fails once when a test has armed the flag: exchange clears it in the same step, so exactly one
// allocation fails and the following ones go to malloc. A request for zero bytes asks malloc for
// one, since operator new must return a distinct non-null pointer even then.
void* Allocate(std::size_t size) {
    if (failNextAllocation.exchange(false)) throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

// Backs the nothrow forms: the failure Allocate throws becomes the null result those forms must
// give, so an armed flag fails them too.
void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

// Replacing the global allocation functions routes every new expression of the program through
// Allocate.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
// Each delete form frees with std::free because every allocation above comes from std::malloc.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace brimvale {
namespace {

// The report line of an EOutOfMemory failure up to "at 0x"; tests compare only this prefix, since
// an address follows it.
constexpr const char* ReportLine =
    "Brimvale: Program exception! \nStacktrace:\nException class: EOutOfMemory\n"
    "Message: Out of memory\n  at 0x";

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// What a call answered, in the kinds of the boundary.
enum class Answer { Nothing, False, True, Null, EmptyArray, Other };

// A null object is Null, a zero-length byte array is EmptyArray, and every other object, a
// non-empty array or a string, is Other.
Answer Kind(McObject* result) {
    if (!result) return Answer::Null;
    if (mch_is_byte_array(result) && GetMonoArrayLen(result) == 0) return Answer::EmptyArray;
    return Answer::Other;
}

// For entry points that answer a byte as a boolean: any nonzero byte is True.
Answer Kind(uint8_t result) {
    return result ? Answer::True : Answer::False;
}

// One row of the table: the name the failure is reported under, the answer expected from the
// failing call, and the runner that makes it.
struct FailingCall {
    const char* Report;
    Answer Default;
    // Prepares its arguments, then calls `run` with a function that makes the call.
    std::function<Answer(const std::function<void()>& arm)> Call;
};

// A string long enough that reading it needs memory of its own.
McObject* Text() {
    return mch_string_utf8("Zeugnis der Klasse 7a");
}

// The literal holds nine bytes with its terminating zero; only the eight visible ones are passed,
// so the array has length 8.
McObject* Data() {
    static const uint8_t bytes[] = "DB2014\r\n";
    return mch_byte_array(bytes, 8);
}

// For calls whose arguments are literals: nothing is allocated before arm, so the armed failure
// falls inside the entry point; whatever the call returns is ignored.
template <class Entry> std::function<Answer(const std::function<void()>&)> Void(Entry entry) {
    return [entry](const std::function<void()>& arm) {
        arm();
        entry();
        return Answer::Nothing;
    };
}

// Like Void, but the call's result is classified by Kind so it can be compared with the expected
// default.
template <class Entry> std::function<Answer(const std::function<void()>&)> Result(Entry entry) {
    return [entry](const std::function<void()>& arm) {
        arm();
        return Kind(entry());
    };
}

// Calls that take boundary objects make them before arm, so those allocations succeed and the
// first one inside the entry point is the one that fails. The report names do not always match the
// function names, as with DES_SetMacroResult_ and DES_SetHelp_.
std::vector<FailingCall> EveryCall() {
    return {
        {"DES_SetLevel", Answer::Nothing, Void([] { entry::SetLevel(2); })},
        {"DES_Load", Answer::Nothing, Void([] { entry::Load(nullptr); })},
        {"DES_GetParameter", Answer::Null,
         [](auto& arm) {
             McObject* name = Text();
             arm();
             return Kind(entry::GetParameter(name));
         }},
        {"DES_SetParameter", Answer::Nothing,
         [](auto& arm) {
             McObject *name = Text(), *value = Text();
             arm();
             entry::SetParameter(name, value);
             return Answer::Nothing;
         }},
        {"DES_SetMacroResultBytes", Answer::Nothing,
         [](auto& arm) {
             McObject* data = Data();
             arm();
             entry::SetMacroResultBytes(data);
             return Answer::Nothing;
         }},
        {"DES_SetMacroResult_", Answer::Nothing,
         [](auto& arm) {
             McObject* text = Text();
             arm();
             entry::SetMacroResult(text);
             return Answer::Nothing;
         }},
        {"DES_ParameterEingabe", Answer::Null,
         [](auto& arm) {
             McObject *caption = Text(), *prompt = Text(), *value = Text();
             // Starts set so that the failing call must clear it; a flag left at 1 turns the
             // answer into Other, which matches no default.
             uint8_t remember = 1;
             arm();
             Answer answer = Kind(entry::ParameterEingabe(caption, prompt, value, &remember));
             // The flag is cleared as for a cancelled prompt.
             return remember == 0 ? answer : Answer::Other;
         }},
        {"DES_GetMacroBytes", Answer::EmptyArray, Result([] { return entry::GetMacroBytes(); })},
        {"DES_GetLastSaved", Answer::EmptyArray, Result([] { return entry::GetLastSaved(); })},
        {"DES_ClearParameter", Answer::Nothing, Void([] { entry::ClearParameter(); })},
        {"DES_ExportData", Answer::False, Result([] { return entry::ExportData(); })},
        {"DES_EndExport", Answer::False, Result([] { return entry::EndExport(); })},
        {"DES_InitFeldnamen", Answer::Nothing, Void([] { entry::InitFeldnamen(); })},
        {"DES_RunCode", Answer::Nothing, Void([] { entry::RunCode(); })},
        {"DES_FinishPrint", Answer::Nothing, Void([] { entry::FinishPrint(); })},
        {"DES_PrintNextPage", Answer::Nothing, Void([] { entry::PrintNextPage(); })},
        {"DES_PrintPage", Answer::Nothing, Void([] { entry::PrintPage(); })},
        {"DES_PrintPart", Answer::Nothing, Void([] { entry::PrintPart(1, 0); })},
        {"DES_PrintPart2", Answer::Nothing, Void([] { entry::PrintPart2(1, 0, 0); })},
        {"DES_PreparePrint", Answer::Nothing, Void([] { entry::PreparePrint(); })},
        {"DES_Print", Answer::Nothing, Void([] { entry::Print(); })},
        {"DES_SaveChanged", Answer::Nothing, Void([] { entry::SaveChanged(); })},
        {"DES_Save", Answer::Nothing, Void([] { entry::Save(); })},
        {"DES_New", Answer::Nothing, Void([] { entry::New(); })},
        {"DES_SaveVarlist", Answer::Nothing, Void([] { entry::SaveVarlist(3); })},
        {"DES_SetMetaAusgabe", Answer::Nothing, Void([] { entry::SetMetaAusgabe(1); })},
        {"DES_GetMacroData", Answer::Null, Result([] { return entry::GetMacroData(); })},
        {"DES_Open", Answer::Nothing,
         [](auto& arm) {
             McObject* path = Text();
             arm();
             entry::Open(path);
             return Answer::Nothing;
         }},
        {"DES_OpenDB", Answer::Nothing,
         [](auto& arm) {
             McObject* name = Text();
             arm();
             entry::OpenDB(7, name);
             return Answer::Nothing;
         }},
        {"DES_OpenBuf", Answer::Nothing,
         [](auto& arm) {
             McObject *data = Data(), *name = Text();
             arm();
             entry::OpenBuf(data, name);
             return Answer::Nothing;
         }},
        {"DES_SaveAs", Answer::Nothing,
         [](auto& arm) {
             McObject* path = Text();
             arm();
             entry::SaveAs(path);
             return Answer::Nothing;
         }},
        {"DES_SaveAsDB", Answer::Nothing,
         [](auto& arm) {
             McObject* name = Text();
             arm();
             entry::SaveAsDB(7, name);
             return Answer::Nothing;
         }},
        {"DES_Anwender", Answer::Nothing,
         [](auto& arm) {
             McObject* name = Text();
             arm();
             entry::Anwender(name, 1);
             return Answer::Nothing;
         }},
        {"DES_PlatzhalterInfo", Answer::Nothing,
         [](auto& arm) {
             McObject* info = Text();
             arm();
             entry::PlatzhalterInfo(info);
             return Answer::Nothing;
         }},
        {"DES_BeginExport", Answer::False,
         [](auto& arm) {
             McObject* file = Text();
             arm();
             return Kind(entry::BeginExport(file));
         }},
        {"DES_LoadParameter", Answer::Nothing,
         [](auto& arm) {
             McObject* file = Text();
             arm();
             entry::LoadParameter(file);
             return Answer::Nothing;
         }},
        {"DES_AddFeldnamen", Answer::Nothing,
         [](auto& arm) {
             McObject *group = Text(), *name = Text(), *templ = Text();
             arm();
             entry::AddFeldnamen(group, 1, name, templ);
             return Answer::Nothing;
         }},
        {"DES_SetHelp_", Answer::Nothing,
         [](auto& arm) {
             McObject* path = Text();
             arm();
             entry::SetHelpPDF(path);
             return Answer::Nothing;
         }},
        {"DES_SetMode", Answer::Nothing, Void([] { entry::SetMode(1); })},
        {"DES_GetFormPlatzhalterInfo", Answer::Null, Result([] { return entry::GetFormPlatzhalterInfo(); })},
        // The three editing calls report under one name and answer null, not an empty text.
        {"DES_EditText", Answer::Null,
         [](auto& arm) {
             McObject* text = Text();
             arm();
             return Kind(entry::EditText(text));
         }},
        {"DES_EditText", Answer::Null,
         [](auto& arm) {
             McObject *text = Text(), *caption = Text(), *help = Text();
             arm();
             return Kind(entry::EditText2(text, caption, help));
         }},
        {"DES_EditText", Answer::Null,
         [](auto& arm) {
             McObject *text = Text(), *caption = Text(), *help = Text(), *error = Text();
             arm();
             return Kind(entry::EditText3(text, caption, help, error, 2, 3));
         }},
        {"DES_PrintBarcode", Answer::Nothing,
         [](auto& arm) {
             McObject* text = Text();
             arm();
             entry::DES_PrintBarcode(1, text, 10, 10, 20, 20);
             return Answer::Nothing;
         }},
    };
}

// Every call whose operation fails reports under its own name with exactly two log lines and
// one request, and answers its default. (UngroupAll of an empty form needs no memory at all.)
TEST(Calls, EveryCallReportsUnderItsNameAndAnswersItsDefault) {
    Library library;
    testing::FakeHost host;
    for (const FailingCall& call : EveryCall()) {
        // Names the failing entry in any assertion message, since the loop runs every call inside
        // one test.
        SCOPED_TRACE(call.Report);
        // The host's log and requests are cleared per call, so the counts below belong to that
        // call alone.
        host.Log.clear();
        host.Requests.clear();
        const Answer answer = call.Call([] { failNextAllocation = true; });
        // exchange both checks and resets the flag: still set means no allocation happened during
        // the call, and resetting keeps the failure from reaching the next row's argument setup.
        ASSERT_FALSE(failNextAllocation.exchange(false)) << "the call needed no memory";
        EXPECT_EQ(answer, call.Default);
        ASSERT_EQ(host.Log.size(), 2u);
        EXPECT_EQ(host.Log[0], std::string("Brimvale: RaiseError (") + call.Report + "): Out of memory");
        EXPECT_TRUE(StartsWith(host.Log[1], ReportLine)) << host.Log[1];
        ASSERT_EQ(host.Requests.size(), 1u);
        EXPECT_EQ(host.Requests[0].Category, "SYS");
        EXPECT_EQ(host.Requests[0].Command, "RAISE");
        EXPECT_EQ(host.Requests[0].Argument, "Out of memory");
    }
    // Frees every boundary object the arguments and answers made; none are released one by one
    // inside the loop.
    mch_release_all();
}

// A byte-array answer is one new array per call: the default of a failure is made only when
// the call fails.
TEST(Calls, ByteArrayAnswersMakeOneArrayPerCall) {
    Library library;
    testing::FakeHost host;
    // Starts from zero live objects so the counts below are exactly the arrays these two calls
    // made.
    mch_release_all();
    McObject* saved = entry::GetLastSaved();
    // Each call yields a fresh empty array, one live object more each time; a shared default would
    // have left the count at 1 after the second call.
    EXPECT_EQ(mch_live_count(), 1);
    EXPECT_EQ(Kind(saved), Answer::EmptyArray);
    McObject* bytes = entry::GetMacroBytes();
    EXPECT_EQ(mch_live_count(), 2);
    EXPECT_EQ(Kind(bytes), Answer::EmptyArray);
    mch_release_all();
}

// Releasing since a mark frees what was made after it, whichever side made it, and keeps the
// values made before (a call's own arguments) as well as the handles of a released value.
TEST(Calls, ReleaseSinceAMarkKeepsOlderValues) {
    mch_release_all();
    McObject* argument = mch_string_utf8("Zeugnis");
    // Only objects made after this mark are freed by mch_release_since(mark); argument was made
    // before it.
    const uint64_t mark = mch_mark();
    McObject* font = mch_string_utf8("F1");
    // The UTF-16 text is given with its length, 3 units, rather than a terminator.
    McObject* text = ReturnMonoString(reinterpret_cast<const uint16_t*>(u"Max"), 3);
    mch_release(font);
    // argument and text remain after font is released: 3 made, 1 freed, 2 live.
    EXPECT_EQ(mch_live_count(), 2);
    mch_release_since(mark);
    // Only text was made after the mark and still live, so one object, argument, is left.
    EXPECT_EQ(mch_live_count(), 1);
    EXPECT_STREQ(mch_string_to_utf8(argument), "Zeugnis");
    mch_release(text); // already released: nothing happens
    // A mark taken just now has nothing made after it, so this frees nothing.
    mch_release_since(mch_mark());
    EXPECT_EQ(mch_live_count(), 1);
    mch_release_all();
    EXPECT_EQ(mch_live_count(), 0);
}

// Collects the library's log lines for the module start tests; FailAfterInitialization makes
// OnStartLog arm the allocation failure.
struct StartLog {
    std::vector<std::string> Lines;
    bool FailAfterInitialization = false;
};

void OnStartLog(void* context, const char* line) {
    auto* log = static_cast<StartLog*>(context);
    // The line is stored before the flag is armed, so this vector's own allocation does not take
    // the failure.
    log->Lines.emplace_back(line);
    // The next allocation is the module start's first step.
    if (log->FailAfterInitialization && log->Lines.back() == "Tools.initialization")
        failNextAllocation = true;
}

// A module start that fails is reported as "DES_ModuleInit"; the remaining steps are skipped,
// the library stays usable for the two exported functions (nothing to register, the level
// cannot be kept) and ends with its usual lines.
TEST(Calls, AFailedModuleStartIsReportedAndLeavesTheExportsUsable) {
    testing::FakeHost host;
    StartLog log;
    // Armed before the Library is made, so the failure hits the module start during its
    // construction.
    log.FailAfterInitialization = true;
    mch_set_log(&OnStartLog, &log);
    // Registered calls are counted before the start so that Load can be shown to add none.
    const int32_t registeredBefore = mch_call_count();
    {
        Library library;
        // Disarmed at once so that later log lines of the test cannot arm another failure.
        log.FailAfterInitialization = false;
        ASSERT_EQ(log.Lines.size(), 3u);
        EXPECT_EQ(log.Lines[0], "Tools.initialization");
        EXPECT_EQ(log.Lines[1], "Brimvale: RaiseError (DES_ModuleInit): Out of memory");
        EXPECT_TRUE(StartsWith(log.Lines[2], ReportLine)) << log.Lines[2];
        ASSERT_EQ(host.Requests.size(), 1u);
        EXPECT_EQ(host.Requests[0].Command, "RAISE");
        // Neither module state was installed, since the steps after the failing one were skipped.
        EXPECT_FALSE(ModuleState<HostState>::Installed());
        EXPECT_FALSE(ModuleState<PrintModule>::Installed());

        log.Lines.clear();
        entry::Load(&library);
        // Load still logs and reports zero registered calls, leaving the call count as it was.
        EXPECT_EQ(log.Lines, (std::vector<std::string>{"Brimvale: DES_Load", "DoRegisterCalls: 0"}));
        EXPECT_EQ(mch_call_count(), registeredBefore);

        log.Lines.clear();
        entry::SetLevel(2);
        // The level is refused with a RaiseError; only the first two of its three lines are
        // compared.
        ASSERT_EQ(log.Lines.size(), 3u);
        EXPECT_EQ(log.Lines[0], "Brimvale: DES_SetLevel: 2");
        EXPECT_EQ(
            log.Lines[1],
            "Brimvale: RaiseError (DES_SetLevel): Die Bibliothek wurde nicht vollständig initialisiert");
        // Cleared before the scope ends so that only the lines of the Library's destruction are
        // checked below.
        log.Lines.clear();
    }
    // The literal is split after the hex escape because a \x escape would otherwise also take the
    // letters that follow as hex digits.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Tools.finalisation",
                                                   "\xC3\x9C"
                                                   "beriggebliebene Objekte: 0",
                                                   "Freigabe beendet"}));
    // Detaches the callback, whose context is the local log that goes out of scope with this test.
    mch_set_log(nullptr, nullptr);
}

// A started library logs only its start line, keeps the level and ends with the three lines.
TEST(Calls, ModuleStartAndEndLines) {
    testing::FakeHost host;
    StartLog log;
    mch_set_log(&OnStartLog, &log);
    {
        Library library;
        // Without a failure the start writes only its own line, and no request is sent, as checked
        // at the end.
        EXPECT_EQ(log.Lines, std::vector<std::string>{"Tools.initialization"});
        log.Lines.clear();
        entry::SetLevel(1);
        EXPECT_EQ(log.Lines, std::vector<std::string>{"Brimvale: DES_SetLevel: 1"});
        // The level given to SetLevel is kept in the host state, unlike after a failed start.
        EXPECT_EQ(Host().HostLevel, 1);
        log.Lines.clear();
    }
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Tools.finalisation",
                                                   "\xC3\x9C"
                                                   "beriggebliebene Objekte: 0",
                                                   "Freigabe beendet"}));
    EXPECT_TRUE(host.Requests.empty());
    mch_set_log(nullptr, nullptr);
}

} // namespace
} // namespace brimvale
