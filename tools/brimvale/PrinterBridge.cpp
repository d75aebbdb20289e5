/*
 * Implements the managed printer methods that the library finds by name under ClassPrefix, and
 * hands each call on to the HostPrinter of the live PrinterBridge. The bridge's constructor
 * records itself in a file-wide pointer and registers every function with mch_set_method; every
 * function reaches the printer through that pointer. The destructor unregisters them, and Lack
 * unregisters one. Each function wraps its printer call in PrinterBridge::Run, which applies
 * raised failures, catches exceptions and traces one line. Finish then fills the exception slot
 * and traces the notices the printer gave during that call.
 */
#include "PrinterBridge.h"

#include "HostException.h"
#include "TextCodec.h"
#include "Trace.h"

#include <monocall_host.h>
#if __has_include(<monocall_printer.h>)
#include <monocall_printer.h>
// Marks that the bridge header is present, so the signature checks further down are compiled only
// when there is something to check against.
#define BRIMVALE_PRINTER_HEADER 1
#endif

#include <cstdint>
#include <type_traits>

namespace brimvale {

namespace {

// The bridge whose printer the method functions use. Each constructor overwrites it, and a
// destructor clears it only while it still points to that bridge.
PrinterBridge* Active = nullptr;

PrinterBridge& Bridge() {
    return *Active;
}

// A null managed string becomes empty text, so a null name or text reaches the printer as "".
std::u16string Text16(McObject* string) {
    return string ? TextCodec::StringOf(string) : std::u16string();
}

std::string Text8(McObject* string) {
    return TextCodec::Utf16ToUtf8(Text16(string));
}

// Keeps null apart from an empty string in the trace: null gives a bare null and "" gives a quoted
// empty string.
std::string QuoteArg(McObject* string) {
    return string ? " " + Trace::Quote(Text8(string)) : " null";
}

// Copies the managed array's bytes into an owned string; a null array gives the same empty result
// as a zero-length one.
std::string Bytes(McObject* array) {
    if (!array) return {};
    int32_t length = GetMonoArrayLen(array);
    return std::string(reinterpret_cast<const char*>(GetMonoArrayBytes(array)), static_cast<size_t>(length));
}

// Only the length is traced, so image data never floods the trace.
std::string BytesArg(McObject* array) {
    return array ? " bytes " + std::to_string(GetMonoArrayLen(array)) : " null";
}

std::string Real(double value) {
    return " " + Trace::Real(value);
}

std::string Flag(bool value) {
    return value ? " 1" : " 0";
}

std::string Int(int32_t value) {
    return " " + std::to_string(value);
}

std::string Box4(double x1, double y1, double x2, double y2) {
    return Real(x1) + Real(y1) + Real(x2) + Real(y2);
}

// A handle is the managed string "F" + number; anything else is not one of ours.
int FontHandle(McObject* font) {
    // Parses a handle back into the printer's font number. For example "F12" gives 1 then 12. "F",
    // "G1", "F1x" and null all throw. Checking number > 100000000 before each step bounds the
    // result by 100000000*10+9 = 1000000009, which still fits in an int.
    std::string text = font ? Text8(font) : std::string();
    if (text.size() < 2 || text.front() != 'F') throw HostException("invalid font handle");
    int number = 0;
    for (size_t k = 1; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9' || number > 100000000) throw HostException("invalid font handle");
        number = number * 10 + (text[k] - '0');
    }
    return number;
}

std::string FontArg(McObject* font) {
    if (!font) return " null";
    std::string text = Text8(font);
    // Well-formed-looking handles are traced bare (F3); anything else is quoted, so a bad handle
    // stands out in the trace.
    return " " + (text.size() > 1 && text.front() == 'F' ? text : Trace::Quote(text));
}

McObject* ManagedBytes(const std::string& bytes) {
    // The byte count is narrowed to int32 for the managed array's length.
    return mch_byte_array(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

PageCanvas::Box MakeBox(double x1, double y1, double x2, double y2) {
    return PageCanvas::Box{x1, y1, x2, y2};
}

// The methods themselves.

McObject* SetFont(McObject* name, bool bold, bool italic, bool underline, bool strikeOut, double size,
                  McObject** exception) {
    // Stays null when Run reports a failure, so the caller gets null together with the exception.
    McObject* handle = nullptr;
    Bridge().Run(
        "SetFont",
        [&] {
            // Built only when tracing; Run calls this lambda through its traced() helper.
            return QuoteArg(name) + Flag(bold) + Flag(italic) + Flag(underline) + Flag(strikeOut) +
                   Real(size);
        },
        exception,
        [&] {
            PrinterFont font{Text8(name), bold, italic, underline, strikeOut, size};
            // Turns the printer's font number into the handle FontHandle parses later; number 3
            // becomes "F3", which is also the traced result.
            std::string text = "F" + std::to_string(Bridge().Printer().SetFont(std::move(font)));
            handle = mch_string_utf8(text.c_str());
            return text;
        });
    return handle;
}

void TextAusmessen(McObject* font, McObject* text, double* width, double* height, McObject** exception) {
    Bridge().Run(
        "TextAusmessen", [&] { return FontArg(font) + QuoteArg(text); }, exception,
        [&] {
            // An invalid handle throws before the printer is asked to measure anything.
            PangoText::Extent extent = Bridge().Printer().TextAusmessen(FontHandle(font), Text16(text));
            // Either out-pointer may be null; only the non-null ones are written.
            if (width) *width = extent.Width;
            if (height) *height = extent.Height;
            // Every text of a print is measured: its result is formatted only for a trace.
            return Trace::Tracing() ? Trace::Real(extent.Width) + Real(extent.Height) : std::string();
        });
}

void Text(McObject* font, int32_t color, McObject* text, double x, double y, McObject** exception) {
    Bridge().Run(
        "Text", [&] { return FontArg(font) + Int(color) + QuoteArg(text) + Real(x) + Real(y); }, exception,
        [&] {
            Bridge().Printer().Text(FontHandle(font), color, Text16(text), x, y);
            return std::string();
        });
}

void TextClip(McObject* font, int32_t color, McObject* text, double x, double y, double left, double right,
              double bottom, double top, McObject** exception) {
    Bridge().Run(
        "TextClip",
        [&] {
            // The clip edges are traced in the order they are passed: left, right, bottom, top.
            return FontArg(font) + Int(color) + QuoteArg(text) + Real(x) + Real(y) +
                   Box4(left, right, bottom, top);
        },
        exception,
        [&] {
            Bridge().Printer().TextClip(FontHandle(font), color, Text16(text), x, y, left, right, bottom,
                                        top);
            return std::string();
        });
}

void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth, McObject** exception) {
    Bridge().Run(
        "Rect", [&] { return Int(color) + Box4(x1, y1, x2, y2) + Real(lineWidth); }, exception,
        [&] {
            // The two corners are passed on as given; MakeBox only packs them into a
            // PageCanvas::Box.
            Bridge().Printer().Rect(color, MakeBox(x1, y1, x2, y2), lineWidth);
            return std::string();
        });
}

void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth, McObject** exception) {
    Bridge().Run(
        "Line", [&] { return Int(color) + Box4(x1, y1, x2, y2) + Real(lineWidth); }, exception,
        [&] {
            Bridge().Printer().Line(color, MakeBox(x1, y1, x2, y2), lineWidth);
            return std::string();
        });
}

void Fill(int32_t color, double x1, double y1, double x2, double y2, McObject** exception) {
    Bridge().Run(
        "Fill", [&] { return Int(color) + Box4(x1, y1, x2, y2); }, exception,
        [&] {
            Bridge().Printer().Fill(color, MakeBox(x1, y1, x2, y2));
            return std::string();
        });
}

void DrawImage(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2,
               McObject** exception) {
    Bridge().Run(
        "DrawImage", [&] { return QuoteArg(key) + BytesArg(bytes) + Box4(x1, y1, x2, y2); }, exception,
        [&] {
            Bridge().Printer().DrawImage(Text8(key), Bytes(bytes), MakeBox(x1, y1, x2, y2));
            return std::string();
        });
}

void DrawEMF(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2,
             McObject** exception) {
    Bridge().Run(
        "DrawEMF", [&] { return QuoteArg(key) + BytesArg(bytes) + Box4(x1, y1, x2, y2); }, exception,
        [&] {
            // EMF data goes to the printer's DrawEmf with the same key, bytes and box shape as
            // DrawImage.
            Bridge().Printer().DrawEmf(Text8(key), Bytes(bytes), MakeBox(x1, y1, x2, y2));
            return std::string();
        });
}

void DrawNamed(McObject* name, double x1, double y1, double x2, double y2, McObject** exception) {
    Bridge().Run(
        "DrawNamed", [&] { return QuoteArg(name) + Box4(x1, y1, x2, y2); }, exception,
        [&] {
            Bridge().Printer().DrawNamed(Text8(name), MakeBox(x1, y1, x2, y2));
            return std::string();
        });
}

void Eject(double width, double height, McObject** exception) {
    Bridge().Run(
        "Eject", [&] { return Real(width) + Real(height); }, exception,
        [&] {
            Bridge().Printer().Eject(width, height);
            return std::string();
        });
}

void JobEnde(double width, double height, McObject** exception) {
    Bridge().Run(
        "JobEnde", [&] { return Real(width) + Real(height); }, exception,
        [&] {
            Bridge().Printer().JobEnde(width, height);
            return std::string();
        });
}

McObject* ConvertToPNG(McObject* jpeg, McObject** exception) {
    // Stays null on failure; on success it holds a new managed byte array built from the printer's
    // PNG.
    McObject* png = nullptr;
    Bridge().Run(
        "ConvertToPNG", [&] { return BytesArg(jpeg); }, exception,
        [&] {
            std::string bytes = Bridge().Printer().ConvertToPng(Bytes(jpeg));
            png = ManagedBytes(bytes);
            // The trace shows the PNG's size, not its bytes.
            return "bytes " + std::to_string(bytes.size());
        });
    return png;
}

McObject* NamedToPNG(McObject* name, McObject** exception) {
    McObject* png = nullptr;
    Bridge().Run(
        "NamedToPNG", [&] { return QuoteArg(name); }, exception,
        [&] {
            std::string bytes = Bridge().Printer().NamedToPng(Text8(name));
            png = ManagedBytes(bytes);
            return "bytes " + std::to_string(bytes.size());
        });
    return png;
}

int32_t NamedWidth(McObject* name, McObject** exception) {
    // Is 0 whenever the call fails or is raised.
    int32_t width = 0;
    Bridge().Run(
        "NamedWidth", [&] { return QuoteArg(name); }, exception,
        [&] {
            width = Bridge().Printer().NamedWidth(Text8(name));
            return std::to_string(width);
        });
    return width;
}

int32_t NamedHeight(McObject* name, McObject** exception) {
    int32_t height = 0;
    Bridge().Run(
        "NamedHeight", [&] { return QuoteArg(name); }, exception,
        [&] {
            height = Bridge().Printer().NamedHeight(Text8(name));
            return std::to_string(height);
        });
    return height;
}

McObject* Hyphenate(McObject* word, McObject** exception) {
    McObject* list = nullptr;
    Bridge().Run(
        "Hyphenate", [&] { return QuoteArg(word); }, exception,
        [&] {
            // The printer's answer is returned as a managed string, and traced quoted after
            // conversion to UTF-8.
            std::u16string answer = Bridge().Printer().Hyphenate(Text16(word));
            list = TextCodec::ManagedString(answer);
            return Trace::Quote(TextCodec::Utf16ToUtf8(answer));
        });
    return list;
}

// Draws nothing and returns nothing, but still goes through Run, so it is traced and can be made
// to fail with host raise.
void GetBitmap(McObject** exception) {
    Bridge().Run(
        "GetBitmap", [] { return std::string(); }, exception, [] { return std::string(); });
}

#if BRIMVALE_PRINTER_HEADER
// The bridge declares the printer methods as the library calls them; ours are exactly those.
static_assert(std::is_same_v<decltype(&SetFont), mc_printer_set_font>);
static_assert(std::is_same_v<decltype(&TextAusmessen), mc_printer_text_ausmessen>);
static_assert(std::is_same_v<decltype(&Text), mc_printer_text>);
static_assert(std::is_same_v<decltype(&TextClip), mc_printer_text_clip>);
// Rect and Line share one function-pointer type, as do DrawImage/DrawEMF, Eject/JobEnde, the two
// PNG methods and the two size methods.
static_assert(std::is_same_v<decltype(&Rect), mc_printer_stroke>);
static_assert(std::is_same_v<decltype(&Line), mc_printer_stroke>);
static_assert(std::is_same_v<decltype(&Fill), mc_printer_fill>);
static_assert(std::is_same_v<decltype(&DrawImage), mc_printer_draw_image>);
static_assert(std::is_same_v<decltype(&DrawEMF), mc_printer_draw_image>);
static_assert(std::is_same_v<decltype(&DrawNamed), mc_printer_draw_named>);
static_assert(std::is_same_v<decltype(&Eject), mc_printer_page>);
static_assert(std::is_same_v<decltype(&JobEnde), mc_printer_page>);
static_assert(std::is_same_v<decltype(&ConvertToPNG), mc_printer_to_png>);
static_assert(std::is_same_v<decltype(&NamedToPNG), mc_printer_to_png>);
static_assert(std::is_same_v<decltype(&NamedWidth), mc_printer_named_size>);
static_assert(std::is_same_v<decltype(&NamedHeight), mc_printer_named_size>);
static_assert(std::is_same_v<decltype(&Hyphenate), mc_printer_hyphenate>);
#endif

// One registrable method: its name without ClassPrefix, and the address of its function.
struct Method {
    const char* Name;
    void* Function;
};

// Erases the function's type so every method fits into the one void* slot that mch_set_method
// takes.
template <class Function> void* Address(Function* function) {
    return reinterpret_cast<void*>(function);
}

// Built once on first use; its order is also the order of MethodNames.
const std::vector<Method>& Methods() {
    static const std::vector<Method> methods{
        {"TextAusmessen", Address(&TextAusmessen)},
        {"SetFont", Address(&SetFont)},
        {"Line", Address(&Line)},
        {"Rect", Address(&Rect)},
        {"Fill", Address(&Fill)},
        {"Text", Address(&Text)},
        {"TextClip", Address(&TextClip)},
        {"Eject", Address(&Eject)},
        {"JobEnde", Address(&JobEnde)},
        {"DrawImage", Address(&DrawImage)},
        {"DrawEMF", Address(&DrawEMF)},
        {"GetBitmap", Address(&GetBitmap)},
        {"ConvertToPNG", Address(&ConvertToPNG)},
        {"DrawNamed", Address(&DrawNamed)},
        {"NamedToPNG", Address(&NamedToPNG)},
        {"NamedHeight", Address(&NamedHeight)},
        {"NamedWidth", Address(&NamedWidth)},
        {"Hyphenate", Address(&Hyphenate)},
    };
    return methods;
}

} // namespace

const std::vector<std::string>& PrinterBridge::MethodNames() {
    // Derived once from Methods(), so the public name list and the registered functions cannot
    // drift apart.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const Method& method : Methods())
            result.emplace_back(method.Name);
        return result;
    }();
    return names;
}

// Registers each function under ClassPrefix plus its name, for example
// "VuzedIruzid.MetaFileDrucker:Text".
PrinterBridge::PrinterBridge(HostPrinter& printer) : Target(printer) {
    Active = this;
    // Notices are only collected here; Finish traces them after the line of the call that caused
    // them.
    Target.OnNotice([this](const std::string& text) { Notices.push_back(text); });
    for (const Method& method : Methods())
        mch_set_method((std::string(ClassPrefix) + method.Name).c_str(), method.Function);
}

// Unregisters every method by setting nullptr, and drops the notice callback so the printer keeps
// no lambda that captures this bridge.
PrinterBridge::~PrinterBridge() {
    for (const Method& method : Methods())
        mch_set_method((std::string(ClassPrefix) + method.Name).c_str(), nullptr);
    Target.OnNotice(nullptr);
    if (Active == this) Active = nullptr;
}

// Unregisters just that one method, so it can no longer be found. A name outside Methods() returns
// false and changes nothing.
bool PrinterBridge::Lack(const std::string& method) {
    for (const Method& known : Methods()) {
        if (method == known.Name) {
            mch_set_method((std::string(ClassPrefix) + method).c_str(), nullptr);
            return true;
        }
    }
    return false;
}

void PrinterBridge::Finish(const char* method, const std::string& args, const std::string& result,
                           const std::string* failure, McObject** exception) {
    // When there is a slot, it is written on success too (with nullptr), so it never keeps a value
    // from an earlier call.
    if (exception) *exception = failure ? mch_exception(failure->c_str()) : nullptr;
    if (Trace::Tracing()) {
        // A failure appends " !! " and the quoted message in place of a result; an empty result
        // adds nothing after the arguments.
        std::string line = std::string("printer ") + method + args;
        if (failure)
            line += " !! " + Trace::Quote(*failure);
        else if (!result.empty())
            line += " -> " + result;
        Trace::Event(line);
    }
    // Swapping first empties Notices for the next call before any tracing runs, so a notice added
    // during Trace::Notice goes to a new batch and does not change the vector being looped over.
    std::vector<std::string> notices;
    notices.swap(Notices);
    for (const std::string& notice : notices)
        Trace::Notice(notice);
}

} // namespace brimvale
