/*
 * Forwards each drawing call of the output interface to host methods kept in the process-wide
 * PrinterMethods table, and offers static picture services and a free Hyphenate through the same
 * table. Every public method first calls LoadPrinterMethods, so entries missing at the last call
 * are looked up again and a later call may find what an earlier one did not. Each host call goes
 * through CallHost, which refuses an empty entry and turns an exception reported by the host into
 * a HostError. Text first asks the host for a font handle and then passes that handle to the text
 * method.
 */
#include "drawing/MPAusgabe.h"

#include "drawing/BildDaten.h"
#include "drawing/OutputModule.h"
#include "host/Errors.h"
#include "host/HostBridge.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "text/Unicode.h"

#include <monocall_printer.h>

#include <span>
#include <type_traits>

namespace brimvale {

namespace {

// Binds a host method name to its field in PrinterMethods through a pointer to member, so one loop
// can fill any group of fields.
struct MethodSlot {
    const char* Name;
    void* PrinterMethods::*Entry;
};

// The groups in their lookup order.
constexpr MethodSlot BaseMethods[] = {
    {"TextAusmessen", &PrinterMethods::TextAusmessen},
    {"SetFont", &PrinterMethods::SetFont},
    {"Line", &PrinterMethods::Line},
    {"Rect", &PrinterMethods::Rect},
    {"Fill", &PrinterMethods::Fill},
    {"Text", &PrinterMethods::Text},
    {"TextClip", &PrinterMethods::TextClip},
    {"Eject", &PrinterMethods::Eject},
    {"JobEnde", &PrinterMethods::JobEnde},
    {"DrawImage", &PrinterMethods::DrawImage},
    {"DrawEMF", &PrinterMethods::DrawEMF},
    {"GetBitmap", &PrinterMethods::GetBitmap},
    {"ConvertToPNG", &PrinterMethods::ConvertToPNG},
};
constexpr MethodSlot Level1Methods[] = {
    {"DrawNamed", &PrinterMethods::DrawNamed},
    {"NamedToPNG", &PrinterMethods::NamedToPNG},
    {"NamedHeight", &PrinterMethods::NamedHeight},
    {"NamedWidth", &PrinterMethods::NamedWidth},
};
constexpr MethodSlot Level2Methods[] = {
    {"Hyphenate", &PrinterMethods::Hyphenate},
};

std::string FullName(const char* method) {
    return std::string(MC_PRINTER_CLASS) + method;
}

// Writes each slot's lookup result into the shared table; a name the host lacks leaves that field
// null, and CallHost refuses it later.
void LookUp(std::span<const MethodSlot> group) {
    PrinterMethods& methods = Output().Methods;
    for (const MethodSlot& slot : group)
        methods.*(slot.Entry) = LookupMethod(FullName(slot.Name));
}

// Calls the host method in `entry` with `arguments` and the exception slot, and raises the host's
// exception text as the library's error. A method the host lacks is refused: its entry is empty
// and calling it would jump nowhere.
template <class Function, class... Arguments>
auto CallHost(void* entry, const char* name, Arguments... arguments) {
    // The name in the error is the full host name from FullName, not the bare method name.
    if (!entry) throw BrimvaleError("Mono-Methode nicht gefunden: " + FullName(name));
    auto function = reinterpret_cast<Function>(entry);
    McObject* exception = nullptr;
    // Runs after the host returns, so results the host wrote through output arguments are already
    // set when the error is raised.
    auto check = [&exception] {
        if (exception) throw HostError(Utf16ToUtf8(StringIn(GetExceptionString(exception))));
    };
    // A void host method gives no result to return, so that branch returns nothing and CallHost's
    // deduced type is void.
    if constexpr (std::is_void_v<std::invoke_result_t<Function, Arguments..., McObject**>>) {
        function(arguments..., &exception);
        check();
    } else {
        auto result = function(arguments..., &exception);
        check();
        return result;
    }
}

PrinterMethods& Methods() {
    return Output().Methods;
}

// Asks the host for a font object from the name, the bold, italic, underline and strike-out bits
// and the size; the returned handle is what Text and TextAusmessen pass on.
McObject* SetFont(const FontInfo& font) {
    return CallHost<mc_printer_set_font>(
        Methods().SetFont, "SetFont", StringOut(font.Name), static_cast<bool>(font.Style & StyleBold),
        static_cast<bool>(font.Style & StyleItalic), static_cast<bool>(font.Style & StyleUnderline),
        static_cast<bool>(font.Style & StyleStrikeOut), font.Size);
}

McObject* Utf8StringOut(const std::string& utf8) {
    return StringOut(Utf8ToUtf16(utf8));
}

} // namespace

// A fixed zoom of 1 and 72 dpi, whatever the designer's zoom is.
MPAusgabe::MPAusgabe() {
    Zoom = 1.0;
    Resolution = 72.0;
    LoadPrinterMethods();
}

// When the host lacks TextAusmessen, the whole base group is looked up again on every call, and
// likewise for DrawNamed and Hyphenate at their levels.
void MPAusgabe::LoadPrinterMethods() {
    PrinterMethods& methods = Methods();
    // Only the first entry of the base group is tested: once it was found the group is complete
    // as far as the host can complete it.
    if (!methods.TextAusmessen) {
        LogLine("MP - Procedurpointer laden");
        LookUp(BaseMethods);
    }
    // The level decides which groups are looked up; below level 1 the DrawNamed group stays null,
    // so named pictures are refused with the missing-method error.
    const int32_t level = Host().HostLevel;
    if (level >= 1 && !methods.DrawNamed) {
        LogLine("MP - Procedurpointer laden - Level=1");
        LookUp(Level1Methods);
    }
    if (level >= 2 && !methods.Hyphenate) {
        LogLine("MP - Procedurpointer laden - Level=2");
        LookUp(Level2Methods);
    }
}

void MPAusgabe::Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font,
                     double clipX1, double clipY1, double clipX2, double clipY2) {
    if (Suppress) return;
    LoadPrinterMethods();
    McObject* handle = SetFont(font);
    if (clip)
        CallHost<mc_printer_text_clip>(Methods().TextClip, "TextClip", handle, font.Color, StringOut(text), x,
                                       y, clipX1, clipX2, clipY2, clipY1);
    else
        CallHost<mc_printer_text>(Methods().Text, "Text", handle, font.Color, StringOut(text), x, y);
}

void MPAusgabe::TextAusmessen(const std::u16string& text, double& width, double& height,
                              const FontInfo& font) {
    // Measuring is not skipped under Suppress, since layout needs sizes even when nothing is
    // drawn.
    LoadPrinterMethods();
    // Zeroed first, so a host that throws or writes nothing leaves 0 x 0.
    width = 0;
    height = 0;
    McObject* handle = SetFont(font);
    CallHost<mc_printer_text_ausmessen>(Methods().TextAusmessen, "TextAusmessen", handle, StringOut(text),
                                        &width, &height);
}

void MPAusgabe::Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) {
    if (Suppress) return;
    LoadPrinterMethods();
    CallHost<mc_printer_stroke>(Methods().Rect, "Rect", color, x1, y1, x2, y2, lineWidth);
}

void MPAusgabe::Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) {
    if (Suppress) return;
    LoadPrinterMethods();
    CallHost<mc_printer_stroke>(Methods().Line, "Line", color, x1, y1, x2, y2, lineWidth);
}

void MPAusgabe::Fill(int32_t color, double x1, double y1, double x2, double y2) {
    if (Suppress) return;
    LoadPrinterMethods();
    CallHost<mc_printer_fill>(Methods().Fill, "Fill", color, x1, y1, x2, y2);
}

void MPAusgabe::DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) {
    if (Suppress) return;
    LoadPrinterMethods();
    // The table is loaded before this check, so even a null picture, which draws nothing, still
    // fills missing entries.
    if (!picture) return;
    // A named picture wins over its bytes; otherwise EMF bytes go to DrawEMF and all other bytes
    // to DrawImage, each with the picture's hash key.
    if (!picture->NamedPicture().empty())
        CallHost<mc_printer_draw_named>(Methods().DrawNamed, "DrawNamed",
                                        Utf8StringOut(picture->NamedPicture()), x1, y1, x2, y2);
    else if (picture->EmfBytes())
        CallHost<mc_printer_draw_image>(Methods().DrawEMF, "DrawEMF", Utf8StringOut(picture->HashKey()),
                                        picture->HostBytes(), x1, y1, x2, y2);
    else
        CallHost<mc_printer_draw_image>(Methods().DrawImage, "DrawImage", Utf8StringOut(picture->HashKey()),
                                        picture->HostBytes(), x1, y1, x2, y2);
}

// Page ends are not skipped under Suppress, unlike the drawing calls.
void MPAusgabe::Eject(double pageWidth, double pageHeight) {
    LoadPrinterMethods();
    CallHost<mc_printer_page>(Methods().Eject, "Eject", pageWidth, pageHeight);
}

void MPAusgabe::JobEnde(double pageWidth, double pageHeight) {
    LoadPrinterMethods();
    CallHost<mc_printer_page>(Methods().JobEnde, "JobEnde", pageWidth, pageHeight);
}

std::vector<uint8_t> MPAusgabe::ConvertToPng(const std::vector<uint8_t>& jpegBytes) {
    // Makes the shared output on first use; its constructor fills the table, so the call below
    // costs only three null tests.
    SharedPrinterOutput();
    LoadPrinterMethods();
    return BytesIn(CallHost<mc_printer_to_png>(Methods().ConvertToPNG, "ConvertToPNG", BytesOut(jpegBytes)));
}

std::vector<uint8_t> MPAusgabe::NamedToPng(const std::string& name) {
    SharedPrinterOutput();
    LoadPrinterMethods();
    return BytesIn(CallHost<mc_printer_to_png>(Methods().NamedToPNG, "NamedToPNG", Utf8StringOut(name)));
}

int32_t MPAusgabe::NamedWidth(const std::string& name) {
    SharedPrinterOutput();
    LoadPrinterMethods();
    return CallHost<mc_printer_named_size>(Methods().NamedWidth, "NamedWidth", Utf8StringOut(name));
}

int32_t MPAusgabe::NamedHeight(const std::string& name) {
    SharedPrinterOutput();
    LoadPrinterMethods();
    return CallHost<mc_printer_named_size>(Methods().NamedHeight, "NamedHeight", Utf8StringOut(name));
}

// Uses no output object; below host level 2 the entry stays null and the call is refused.
std::u16string Hyphenate(const std::u16string& word) {
    MPAusgabe::LoadPrinterMethods();
    return StringIn(CallHost<mc_printer_hyphenate>(Methods().Hyphenate, "Hyphenate", StringOut(word)));
}

} // namespace brimvale
