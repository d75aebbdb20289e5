/*
 * Builds the library's exception from UTF-8 or UTF-16 text and records the call stack at
 * construction, so the exception report can show where it was raised.
 */
#include "host/Errors.h"

#include "text/Unicode.h"

#include <execinfo.h>

namespace brimvale {

BrimvaleError::BrimvaleError(std::string messageUtf8, std::string className)
    : message(std::move(messageUtf8)), className(std::move(className)) {
    CaptureFrames();
}

BrimvaleError::BrimvaleError(const std::u16string& message, std::string className)
    : message(Utf16ToUtf8(message)), className(std::move(className)) {
    CaptureFrames();
}

void BrimvaleError::CaptureFrames() {
    void* buffer[24];
    // At most 24 return addresses are kept; deeper stacks are cut off.
    int count = backtrace(buffer, 24);
    // The first frames are this constructor's own.
    for (int i = 2; i < count; ++i)
        frames.push_back(buffer[i]);
}

} // namespace brimvale
