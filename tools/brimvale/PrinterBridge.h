// Installs the methods of "VuzedIruzid.MetaFileDrucker" behind the bridge's GetMonoMethod and
// forwards their calls to a HostPrinter. Every call is one trace line (`printer METHOD ARG ...
// -> RESULT`); a HostException, or a failure the script asked for with `host raise`, becomes a
// host exception object in the method's exception slot.
//
// The methods as the library calls them (C calling convention, the exception slot last; strings
// and byte arrays are managed objects, booleans one byte, colours int32, reals double; the
// bridge's monocall_printer.h, where present, declares the same and is checked against them):
//   McObject* SetFont(McObject* name, bool bold, bool italic, bool underline, bool strikeOut,
//                     double size, McObject** exception)
//   void TextAusmessen(McObject* font, McObject* text, double* width, double* height, McObject**)
//   void Text(McObject* font, int32_t color, McObject* text, double x, double y, McObject**)
//   void TextClip(McObject* font, int32_t color, McObject* text, double x, double y,
//                 double clipLeft, double clipRight, double clipBottom, double clipTop, McObject**)
//   void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth, McObject**)
//   void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth, McObject**)
//   void Fill(int32_t color, double x1, double y1, double x2, double y2, McObject**)
//   void DrawImage(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2, McObject**)
//   void DrawEMF(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2, McObject**)
//   void DrawNamed(McObject* name, double x1, double y1, double x2, double y2, McObject**)
//   void Eject(double pageWidth, double pageHeight, McObject**)
//   void JobEnde(double pageWidth, double pageHeight, McObject**)
//   McObject* ConvertToPNG(McObject* jpegBytes, McObject**)
//   McObject* NamedToPNG(McObject* name, McObject**)
//   int32_t NamedWidth(McObject* name, McObject**)
//   int32_t NamedHeight(McObject* name, McObject**)
//   McObject* Hyphenate(McObject* word, McObject**)
//   void GetBitmap(McObject**)   (looked up, never called)
// A font handle is a managed string "F1", "F2", ...
#pragma once

#include "HostPrinter.h"
#include "Trace.h"

#include <monocall.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class PrinterBridge {
  public:
    static constexpr const char* ClassPrefix = "VuzedIruzid.MetaFileDrucker:";
    static const std::vector<std::string>& MethodNames();

    // Makes every method findable and routes it to `printer`; Uninstall before either dies.
    explicit PrinterBridge(HostPrinter& printer);
    ~PrinterBridge();
    PrinterBridge(const PrinterBridge&) = delete;
    PrinterBridge& operator=(const PrinterBridge&) = delete;

    // Every later call of `method` fails with `message` (host raise); Unraise ends that.
    void Raise(const std::string& method, std::string message) { Raised[method] = std::move(message); }
    void Unraise(const std::string& method) { Raised.erase(method); }
    // The printer class no longer has `method` (host lack). False for a name it never had.
    bool Lack(const std::string& method);

    HostPrinter& Printer() { return Target; }

    // Used by the method functions: runs `body` for METHOD; `args` gives the traced arguments,
    // and is only called when there is a trace (a print calls methods tens of thousands of times
    // and formats nothing for a log). The body returns the traced result (empty for none).
    // Failures land in `exception`.
    template <class Args, class Body>
    void Run(const char* method, Args&& args, McObject** exception, Body&& body);

  private:
    void Finish(const char* method, const std::string& args, const std::string& result,
                const std::string* failure, McObject** exception);

    HostPrinter& Target;
    std::map<std::string, std::string> Raised;
    std::vector<std::string> Notices; // the host's remarks during one call, traced after it
};

template <class Args, class Body>
void PrinterBridge::Run(const char* method, Args&& args, McObject** exception, Body&& body) {
    auto traced = [&args] { return Trace::Tracing() ? args() : std::string(); };
    auto raised = Raised.find(method);
    if (raised != Raised.end()) {
        Finish(method, traced(), {}, &raised->second, exception);
        return;
    }
    std::string result;
    try {
        result = body();
    } catch (const std::exception& error) {
        std::string message = error.what();
        Finish(method, traced(), {}, &message, exception);
        return;
    }
    Finish(method, traced(), result, nullptr, exception);
}

} // namespace brimvale
