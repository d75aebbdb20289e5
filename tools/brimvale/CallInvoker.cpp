/*
 * Turns a call described by a CallTable signature into a real call on a library entry. Invoke
 * checks that one CallValue is given per argument letter, picks the C function type that matches
 * the whole signature string, casts the entry to it and wraps the return in a CallResult.
 * InvokeRegistered first resolves a registered name through CallTable and the bridge's
 * mch_find_call, then hands the entry to Invoke. CallResult::TraceLine renders the outcome as the
 * trace's result text.
 */
#include "CallInvoker.h"

#include "CallTable.h"
#include "TextCodec.h"
#include "Trace.h"

#include <monocall_host.h>

#include <stdexcept>

namespace brimvale {

namespace {

// The bridge hands entries out as data pointers; they are the functions the library registered.
template <class Function> Function* As(const void* entry) {
    return reinterpret_cast<Function*>(const_cast<void*>(entry));
}

CallResult NoResult() {
    return {};
}

CallResult ObjectResult(McObject* object) {
    CallResult result;
    result.ResultKind = CallResult::Kind::Object;
    result.Object = object;
    return result;
}

CallResult FlagResult(uint8_t flag) {
    CallResult result;
    result.ResultKind = CallResult::Kind::Flag;
    result.Flag = flag;
    return result;
}

} // namespace

// Kind::None returns before the remember suffix is added, so a call without result always yields
// an empty line. Objects are split three ways: null, byte array (shown by length, e.g. "= bytes
// 12"), or otherwise read as a string, converted from UTF-16 to UTF-8 and quoted.
std::string CallResult::TraceLine() const {
    std::string line;
    switch (ResultKind) {
    case Kind::None:
        return {};
    case Kind::Flag:
        line = Flag ? "= 1" : "= 0";
        break;
    case Kind::Object:
        if (!Object)
            line = "= null";
        else if (mch_is_byte_array(Object))
            line = "= bytes " + std::to_string(GetMonoArrayLen(Object));
        else
            line = "= " + Trace::Quote(TextCodec::Utf16ToUtf8(TextCodec::StringOf(Object)));
        break;
    }
    if (HasRemember) line += Remember ? " remember=1" : " remember=0";
    return line;
}

// Every argument letter is one character before the '>', so the position of '>' is the count:
// "sssR>s" gives 4, ">v" gives 0.
size_t CallInvoker::ArgumentCount(std::string_view signature) {
    return signature.find('>');
}

CallResult CallInvoker::Invoke(const void* entry, std::string_view signature,
                               const std::vector<CallValue>& arguments) {
    // Checked before dispatch so the accessor lambdas below never index past the vector.
    if (arguments.size() != ArgumentCount(signature))
        throw std::logic_error("argument count does not match signature " + std::string(signature));
    auto o = [&](size_t k) { return arguments[k].Object; };
    auto i = [&](size_t k) { return arguments[k].Integer; };
    auto d = [&](size_t k) { return arguments[k].Real; };
    auto z = [&](size_t k) { return arguments[k].Flag; };

    if (signature == ">v") {
        As<void()>(entry)();
        return NoResult();
    }
    // s and b results share one C type, a McObject pointer, so they are dispatched together;
    // TraceLine tells them apart later.
    if (signature == ">s" || signature == ">b") return ObjectResult(As<McObject*()>(entry)());
    if (signature == ">z") return FlagResult(As<uint8_t()>(entry)());
    if (signature == "s>v" || signature == "b>v") {
        As<void(McObject*)>(entry)(o(0));
        return NoResult();
    }
    if (signature == "i>v") {
        As<void(int32_t)>(entry)(i(0));
        return NoResult();
    }
    if (signature == "z>v") {
        As<void(uint8_t)>(entry)(z(0));
        return NoResult();
    }
    if (signature == "s>s") return ObjectResult(As<McObject*(McObject*)>(entry)(o(0)));
    if (signature == "s>z") return FlagResult(As<uint8_t(McObject*)>(entry)(o(0)));
    if (signature == "ss>v" || signature == "bs>v") {
        As<void(McObject*, McObject*)>(entry)(o(0), o(1));
        return NoResult();
    }
    if (signature == "is>v") {
        As<void(int32_t, McObject*)>(entry)(i(0), o(1));
        return NoResult();
    }
    if (signature == "zz>v") {
        As<void(uint8_t, uint8_t)>(entry)(z(0), z(1));
        return NoResult();
    }
    if (signature == "sz>v") {
        As<void(McObject*, uint8_t)>(entry)(o(0), z(1));
        return NoResult();
    }
    if (signature == "id>v") {
        As<void(int32_t, double)>(entry)(i(0), d(1));
        return NoResult();
    }
    if (signature == "idd>v") {
        As<void(int32_t, double, double)>(entry)(i(0), d(1), d(2));
        return NoResult();
    }
    if (signature == "sss>s")
        return ObjectResult(As<McObject*(McObject*, McObject*, McObject*)>(entry)(o(0), o(1), o(2)));
    if (signature == "ssssii>s")
        return ObjectResult(As<McObject*(McObject*, McObject*, McObject*, McObject*, int32_t, int32_t)>(
            entry)(o(0), o(1), o(2), o(3), i(4), i(5)));
    if (signature == "isdddd>v") {
        As<void(int32_t, McObject*, double, double, double, double)>(entry)(i(0), o(1), d(2), d(3), d(4),
                                                                            d(5));
        return NoResult();
    }
    if (signature == "siss>v") {
        As<void(McObject*, int32_t, McObject*, McObject*)>(entry)(o(0), i(1), o(2), o(3));
        return NoResult();
    }
    // R passes the address of a local byte seeded from the fourth argument's Flag; the entry may
    // change it, and the value after the call is returned beside the string result.
    if (signature == "sssR>s") {
        uint8_t remember = z(3);
        CallResult result = ObjectResult(
            As<McObject*(McObject*, McObject*, McObject*, uint8_t*)>(entry)(o(0), o(1), o(2), &remember));
        result.HasRemember = true;
        result.Remember = remember;
        return result;
    }
    // A signature with the right argument count but no matching branch, e.g. "d>v", ends here.
    throw std::logic_error("no dispatcher for signature " + std::string(signature));
}

// Naming an export, or any name CallTable does not hold, is a logic error rather than a false
// return. The name is copied because c_str needs a NUL-terminated buffer that a string_view does
// not promise. When the bridge has no entry, false is returned and result is left unchanged.
bool CallInvoker::InvokeRegistered(std::string_view fullName, const std::vector<CallValue>& arguments,
                                   CallResult& result) {
    const CallTable::Call* call = CallTable::Find(fullName);
    if (!call || call->Exported) throw std::logic_error("not a registered call: " + std::string(fullName));
    std::string name(fullName);
    const void* entry = mch_find_call(name.c_str());
    if (!entry) return false;
    result = Invoke(entry, call->Signature, arguments);
    return true;
}

} // namespace brimvale
