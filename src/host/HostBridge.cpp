/*
 * Converts between managed strings and byte arrays and the library's UTF-16 texts and byte
 * vectors, and wraps method lookup and CallBack. Null or empty managed values read as empty. Empty
 * results go out through a static zero unit with length 0, so the bridge is never handed a null
 * buffer. File names holding a zero character are refused before use.
 */
#include "host/HostBridge.h"

#include "host/Errors.h"
#include "host/Log.h"
#include "text/Unicode.h"

namespace brimvale {

std::u16string StringIn(McObject* string) {
    if (!string) return {};
    int32_t length = 0;
    const uint16_t* data = GetMonoStringBuf(string, &length);
    // A null buffer or a non-positive length gives empty text, so a negative length never reaches
    // the size_t cast.
    if (!data || length <= 0) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(data), static_cast<size_t>(length));
}

std::string PathIn(McObject* string) {
    std::string path = Utf16ToUtf8(StringIn(string));
    // The file system ends a name at its first zero byte, so "a.zez\0x" would open or overwrite
    // a.zez. Such a name names no file; it is refused before anything is touched.
    if (path.find('\0') != std::string::npos) {
        std::string shown;
        for (char c : path)
            shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        throw BrimvaleError("Ungültiger Dateiname (enthält ein Nullzeichen): \"" + shown + "\"");
    }
    return path;
}

Bytes BytesIn(McObject* array) {
    if (!array) return {};
    int32_t length = GetMonoArrayLen(array);
    if (length <= 0) return {};
    const uint8_t* data = GetMonoArrayBytes(array);
    if (!data) return {};
    return Bytes(data, data + length);
}

McObject* StringOut(const std::u16string& text) {
    static const uint16_t empty = 0;
    if (text.empty()) return ReturnMonoString(&empty, 0);
    return ReturnMonoString(reinterpret_cast<const uint16_t*>(text.data()),
                            static_cast<int32_t>(text.size()));
}

McObject* BytesOut(const Bytes& bytes) {
    static const uint8_t empty = 0;
    if (bytes.empty()) return ReturnByteArray(&empty, 0);
    return ReturnByteArray(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void* LookupMethod(const std::string& name) {
    void* method = GetMonoMethod(name.c_str());
    if (!method) LogLine("Mono-Methode nicht gefunden: " + name);
    return method;
}

bool HostCallBack(std::u16string_view category, std::u16string_view command, std::u16string_view argument) {
    std::string cat = Utf16ToUtf8(category);
    std::string cmd = Utf16ToUtf8(command);
    std::string arg = Utf16ToUtf8(argument);
    // Any non-zero answer counts as success.
    return CallBack(cat.c_str(), cmd.c_str(), arg.c_str()) != 0;
}

} // namespace brimvale
