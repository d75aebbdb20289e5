// libmonocall: our bridge between a host program and libBrimvale. Managed values are plain
// heap objects tracked in a registry so that the host can release them the way a managed
// runtime's collector would.
#include "monocall_host.h"

#include <glib.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// Says which fields of McObject hold the value: text for String and Exception, bytes for
// ByteArray, data for Handle.
enum class Kind { String, ByteArray, Exception, Handle };

// One struct serves all four kinds, and only the fields of its own kind are filled while the rest
// stay empty. So text read from a handle or byte array is simply empty.
struct McObject {
    Kind kind;
    std::u16string text;        // string and exception text
    std::vector<uint8_t> bytes; // byte array
    // Rebuilt on every mch_string_to_utf8 call, so a pointer it returned should be used only until
    // the next call for the same object.
    std::string utf8;           // cached UTF-8 form for mch_string_to_utf8
    void* data = nullptr;       // handle
    // Starts at 1 for the first value made, because Track increments the counter before assigning
    // it. A mark of 0 therefore covers every value.
    uint64_t serial = 0;        // order of making, for mch_release_since
};

namespace {

// Shared by every bridge function. live owns each tracked object, calls keeps registration order
// including duplicate names, and methods maps one name to one pointer.
struct BridgeState {
    std::unordered_set<McObject*> live;
    uint64_t made = 0; // values made so far
    std::vector<std::pair<std::string, const void*>> calls;
    std::map<std::string, void*> methods;
    mch_callback_fn callback = nullptr;
    void* callbackContext = nullptr;
    mch_log_fn log = nullptr;
    void* logContext = nullptr;
};

BridgeState& State() {
    static BridgeState* state = new BridgeState; // never destroyed: used until the process ends
    return *state;
}

// Takes ownership into live. For example, the third value ever made gets serial 3, and mch_mark
// called right after it returns 3.
McObject* Track(std::unique_ptr<McObject> object) {
    McObject* raw = object.release();
    raw->serial = ++State().made;
    State().live.insert(raw);
    return raw;
}

// A null pointer gives an empty string. Invalid bytes are first replaced with U+FFFD by
// g_utf8_make_valid, so the conversion does not reject the text. If glib still returns null, the
// result stays empty.
std::u16string Utf8ToUtf16(const char* text) {
    if (!text) return {};
    gchar* valid = g_utf8_make_valid(text, -1);
    glong units = 0;
    gunichar2* utf16 = g_utf8_to_utf16(valid, -1, nullptr, &units, nullptr);
    std::u16string result;
    if (utf16) result.assign(reinterpret_cast<const char16_t*>(utf16), static_cast<size_t>(units));
    g_free(utf16);
    g_free(valid);
    return result;
}

// A hand-written UTF-16 to UTF-8 encoder that needs no glib allocation and never fails.
std::string Utf16ToUtf8(const std::u16string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // which the 4-byte branch writes as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone high or low surrogate becomes U+FFFD rather than being encoded as an invalid
            // sequence.
            c = 0xFFFD;
        }
        // Chooses 1, 2, 3 or 4 bytes by the code point's range.
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

} // namespace

extern "C" {

void RegisterMonoCall(const char* name, const void* entry) {
    // A null name is stored as an empty name. Registering the same name twice keeps both entries,
    // and mch_find_call returns the earlier one.
    State().calls.emplace_back(name ? name : "", entry);
}

void* GetMonoMethod(const char* name) {
    auto& methods = State().methods;
    // A null name is looked up as the empty name.
    auto it = methods.find(name ? name : "");
    return it == methods.end() ? nullptr : it->second;
}

int32_t CallBack(const char* category, const char* command, const char* argument) {
    auto& state = State();
    if (!state.callback) return 0;
    // Null arguments reach the handler as empty strings, so a handler never sees null.
    return state.callback(state.callbackContext, category ? category : "", command ? command : "",
                          argument ? argument : "");
}

void DoLogMsg(const char* line) {
    auto& state = State();
    if (state.log) state.log(state.logContext, line ? line : "");
}

// Copies the text into a new tracked string that the caller must not free itself. A null exception
// gives an empty string, and a non-exception object gives its own text, which is empty for byte
// arrays and handles.
McObject* GetExceptionString(McObject* exception) {
    auto result = std::make_unique<McObject>();
    result->kind = Kind::String;
    if (exception) result->text = exception->text;
    return Track(std::move(result));
}

int32_t GetMonoArrayLen(McObject* array) {
    if (!array || array->kind != Kind::ByteArray) return 0;
    return static_cast<int32_t>(array->bytes.size());
}

uint8_t* GetMonoArrayBytes(McObject* array) {
    static uint8_t empty = 0;
    // Answers with a static zero byte instead of null, so callers may dereference it.
    // GetMonoArrayLen reports 0 in the same cases.
    if (!array || array->kind != Kind::ByteArray || array->bytes.empty()) return &empty;
    return array->bytes.data();
}

const uint16_t* GetMonoStringBuf(McObject* string, int32_t* length) {
    static const uint16_t empty = 0;
    // Only byte arrays are refused, so an exception yields its message and a handle yields an
    // empty text.
    if (!string || string->kind == Kind::ByteArray) {
        if (length) *length = 0;
        return &empty;
    }
    if (length) *length = static_cast<int32_t>(string->text.size());
    // Points into the object's own text, which is zero-terminated. It stays valid while the object
    // lives.
    return reinterpret_cast<const uint16_t*>(string->text.c_str());
}

McObject* ReturnMonoString(const uint16_t* data, int32_t length) {
    auto result = std::make_unique<McObject>();
    result->kind = Kind::String;
    // Null data or a length of zero or less makes an empty string.
    if (data && length > 0) result->text.assign(reinterpret_cast<const char16_t*>(data), length);
    return Track(std::move(result));
}

McObject* ReturnByteArray(const uint8_t* data, int32_t length) {
    return mch_byte_array(data, length);
}

McObject* mch_string_utf16(const uint16_t* data, int32_t length) {
    return ReturnMonoString(data, length);
}

McObject* mch_string_utf8(const char* text) {
    auto result = std::make_unique<McObject>();
    result->kind = Kind::String;
    result->text = Utf8ToUtf16(text);
    return Track(std::move(result));
}

McObject* mch_byte_array(const uint8_t* data, int32_t length) {
    auto result = std::make_unique<McObject>();
    result->kind = Kind::ByteArray;
    if (data && length > 0) result->bytes.assign(data, data + length);
    return Track(std::move(result));
}

McObject* mch_exception(const char* message_utf8) {
    auto result = std::make_unique<McObject>();
    result->kind = Kind::Exception;
    result->text = Utf8ToUtf16(message_utf8);
    return Track(std::move(result));
}

McObject* mch_handle(void* data) {
    auto result = std::make_unique<McObject>();
    result->kind = Kind::Handle;
    result->data = data;
    return Track(std::move(result));
}

int mch_is_string(const McObject* object) {
    return object && object->kind == Kind::String;
}
int mch_is_byte_array(const McObject* object) {
    return object && object->kind == Kind::ByteArray;
}
int mch_is_exception(const McObject* object) {
    return object && object->kind == Kind::Exception;
}
int mch_is_handle(const McObject* object) {
    return object && object->kind == Kind::Handle;
}

void* mch_handle_data(const McObject* object) {
    return object && object->kind == Kind::Handle ? object->data : nullptr;
}

const char* mch_string_to_utf8(McObject* object) {
    if (!object) return "";
    object->utf8 = Utf16ToUtf8(object->text);
    return object->utf8.c_str();
}

void mch_release(McObject* object) {
    // Deletes only objects still in live. A second release, or a pointer the registry never
    // tracked, does nothing.
    if (object && State().live.erase(object)) delete object;
}

void mch_release_all(void) {
    auto& live = State().live;
    // Every pointer held elsewhere now dangles. made is not reset, so serials and later marks keep
    // increasing.
    for (McObject* object : live)
        delete object;
    live.clear();
}

uint64_t mch_mark(void) {
    return State().made;
}

// If mch_mark returned 5 and values 6 and 7 were made afterwards, those two are deleted while 1 to
// 5 stay alive.
void mch_release_since(uint64_t mark) {
    auto& live = State().live;
    for (auto it = live.begin(); it != live.end();) {
        if ((*it)->serial > mark) {
            delete *it;
            // erase hands back the next iterator, since the erased one is invalid after the
            // delete.
            it = live.erase(it);
        } else {
            ++it;
        }
    }
}

int32_t mch_live_count(void) {
    return static_cast<int32_t>(State().live.size());
}

const void* mch_find_call(const char* name) {
    // A linear search in registration order where the first match wins. A null name matches a call
    // registered with a null or empty name.
    std::string wanted = name ? name : "";
    for (const auto& [callName, entry] : State().calls)
        if (callName == wanted) return entry;
    return nullptr;
}

int32_t mch_call_count(void) {
    return static_cast<int32_t>(State().calls.size());
}

const char* mch_call_name(int32_t index) {
    auto& calls = State().calls;
    // An index outside 0 to count-1 gives null.
    if (index < 0 || static_cast<size_t>(index) >= calls.size()) return nullptr;
    return calls[index].first.c_str();
}

void mch_clear_calls(void) {
    State().calls.clear();
}

void mch_set_callback(mch_callback_fn handler, void* context) {
    State().callback = handler;
    State().callbackContext = context;
}

void mch_set_log(mch_log_fn handler, void* context) {
    State().log = handler;
    State().logContext = context;
}

void mch_set_method(const char* name, void* method) {
    std::string key = name ? name : "";
    // Setting a name again replaces its method, and a null method erases the entry so
    // GetMonoMethod answers null.
    if (method)
        State().methods[key] = method;
    else
        State().methods.erase(key);
}

void mch_clear_methods(void) {
    State().methods.clear();
}

} // extern "C"
