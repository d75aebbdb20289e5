// The library's exception: carries the exact message text the system shows or reports, and the
// call stack where it was raised for the exception report.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace brimvale {

class BrimvaleError : public std::exception {
  public:
    explicit BrimvaleError(std::string messageUtf8, std::string className = "Exception");
    explicit BrimvaleError(const std::u16string& message, std::string className = "Exception");

    const char* what() const noexcept override { return message.c_str(); }
    const std::string& Message() const noexcept { return message; }
    const std::string& ClassName() const noexcept { return className; }
    const std::vector<void*>& Frames() const noexcept { return frames; }

  private:
    void CaptureFrames();

    std::string message;
    std::string className;
    std::vector<void*> frames;
};

// An error the host raised inside one of its methods; the message is the host's text.
class HostError : public BrimvaleError {
  public:
    explicit HostError(std::string messageUtf8) : BrimvaleError(std::move(messageUtf8), "EHostException") {}
};

} // namespace brimvale
