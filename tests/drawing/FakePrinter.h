// The host's printer class for unit tests: installs every "VuzedIruzid.MetaFileDrucker" method
// with the bridge for its lifetime and records each call as one line, arguments in the order the
// library passes them (as the host program's trace writes them: reals with two decimals, booleans
// 0/1, font handles F1, F2, ..., byte arrays as "bytes N").
#pragma once

#include <monocall_host.h>
#include <monocall_printer.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brimvale::testing {

class FakePrinter {
  public:
    // Each handler is a plain function with no context, so it reaches this printer through the
    // static current, which is set here first. The constructor then registers every handler with
    // the bridge. Tests that call Lack do so after this and before the code under test looks the
    // methods up.
    FakePrinter() {
        current = this;
        Install("TextAusmessen", reinterpret_cast<void*>(&OnTextAusmessen));
        Install("SetFont", reinterpret_cast<void*>(&OnSetFont));
        Install("Line", reinterpret_cast<void*>(&OnLine));
        Install("Rect", reinterpret_cast<void*>(&OnRect));
        Install("Fill", reinterpret_cast<void*>(&OnFill));
        Install("Text", reinterpret_cast<void*>(&OnText));
        Install("TextClip", reinterpret_cast<void*>(&OnTextClip));
        Install("Eject", reinterpret_cast<void*>(&OnEject));
        Install("JobEnde", reinterpret_cast<void*>(&OnJobEnde));
        Install("DrawImage", reinterpret_cast<void*>(&OnDrawImage));
        Install("DrawEMF", reinterpret_cast<void*>(&OnDrawEmf));
        Install("GetBitmap", reinterpret_cast<void*>(&OnGetBitmap));
        Install("ConvertToPNG", reinterpret_cast<void*>(&OnConvertToPng));
        Install("DrawNamed", reinterpret_cast<void*>(&OnDrawNamed));
        Install("NamedToPNG", reinterpret_cast<void*>(&OnNamedToPng));
        Install("NamedHeight", reinterpret_cast<void*>(&OnNamedHeight));
        Install("NamedWidth", reinterpret_cast<void*>(&OnNamedWidth));
        Install("Hyphenate", reinterpret_cast<void*>(&OnHyphenate));
    }
    // mch_clear_methods removes every installed method, so the next test starts without handlers.
    // current is then dropped.
    ~FakePrinter() {
        mch_clear_methods();
        current = nullptr;
    }
    // Copying is refused because current holds the address of this one object.
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    // The printer class has no method of this name (GetMonoMethod answers null).
    void Lack(const std::string& method) { mch_set_method((MC_PRINTER_CLASS + method).c_str(), nullptr); }
    // Every later call of the method fails with a host exception of this text.
    void Raise(const std::string& method, const std::string& message) { raises[method] = message; }

    // Measuring: width = 0.5 x size x UTF-16 units, height = 1.2 x size (the host program's "fixed").
    // ConvertToPNG answers ConvertedPng; the named pictures answer from Named.
    struct NamedPicture {
        std::vector<uint8_t> Png;
        int32_t Width = 0, Height = 0;
    };
    std::vector<uint8_t> ConvertedPng;
    std::map<std::string, NamedPicture> Named;
    // The word Hyphenate is asked for, mapped to its answer. Words not in the map are answered
    // unchanged.
    std::map<std::u16string, std::u16string> Hyphenations;

    // Holds one line per call, in call order: the method name, then a space and the arguments when
    // there are any, so GetBitmap is recorded as the bare name. Failing calls are recorded too.
    std::vector<std::string> Calls;
    // The bytes of the last DrawImage, DrawEMF or ConvertToPNG.
    std::vector<uint8_t> LastBytes;

    // A line matches when it equals the name or begins with the name and a space. So Count("Text")
    // passes over "TextClip F1 ...", whose first five characters are "TextC", not "Text ".
    size_t Count(const std::string& method) const {
        size_t n = 0;
        for (const std::string& call : Calls)
            n += call.compare(0, method.size() + 1, method + " ") == 0 || call == method;
        return n;
    }

  private:
    // The bridge key is MC_PRINTER_CLASS followed by the method name, the same key Lack uses with
    // a null function.
    static void Install(const std::string& method, void* function) {
        mch_set_method((MC_PRINTER_CLASS + method).c_str(), function);
    }

    // Two decimals, rounded by printf: 0.2 gives "0.20" and -1 gives "-1.00".
    static std::string Real(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    // A null string is written as the bare word null. Any other string is written as its UTF-8
    // text in double quotes, so an empty string shows as "".
    static std::string Quoted(McObject* string) {
        if (!string) return "null";
        return '"' + std::string(mch_string_to_utf8(string)) + '"';
    }
    // The handle's data is the font number OnSetFont gave it, written as F1, F2, and so on. An
    // argument that is not a handle is written as ?.
    static std::string Font(McObject* handle) {
        if (!mch_is_handle(handle)) return "?";
        return "F" + std::to_string(reinterpret_cast<intptr_t>(mch_handle_data(handle)));
    }
    // Copies the array into LastBytes, and this happens before Record runs, so LastBytes changes
    // even for a call set to fail. A null array leaves LastBytes as it was.
    static std::string Bytes(McObject* array) {
        if (!array) return "null";
        current->LastBytes.assign(GetMonoArrayBytes(array),
                                  GetMonoArrayBytes(array) + GetMonoArrayLen(array));
        return "bytes " + std::to_string(GetMonoArrayLen(array));
    }

    // Records the call; true when the method is to fail, with the exception in the slot.
    static bool Record(const std::string& method, const std::string& arguments, McObject** exception) {
        // The line is stored before the failure check, so a failing call still counts.
        current->Calls.push_back(arguments.empty() ? method : method + " " + arguments);
        // raises is never emptied, so once Raise is set, each later call of that method fails.
        auto it = current->raises.find(method);
        if (it == current->raises.end()) return false;
        *exception = mch_exception(it->second.c_str());
        return true;
    }

    // Each successful call takes the next font number, starting at 1, and keeps its size for
    // TextAusmessen. A failing call returns null and uses no number.
    static McObject* OnSetFont(McObject* name, bool bold, bool italic, bool underline, bool strikeOut,
                               double size, McObject** exception) {
        if (Record("SetFont",
                   Quoted(name) + " " + std::to_string(bold) + " " + std::to_string(italic) + " " +
                       std::to_string(underline) + " " + std::to_string(strikeOut) + " " + Real(size),
                   exception))
            return nullptr;
        const intptr_t number = ++current->fontCount;
        current->fontSizes[number] = size;
        return mch_handle(reinterpret_cast<void*>(number));
    }
    static void OnTextAusmessen(McObject* font, McObject* text, double* width, double* height,
                                McObject** exception) {
        if (Record("TextAusmessen", Font(font) + " " + Quoted(text), exception)) return;
        // The size is the one SetFont stored for this handle's number, and the width counts UTF-16
        // units. So at size 10, "Größe" (5 units) gives 0.5 x 10 x 5 = 25 and a height of 1.2 x 10
        // = 12.
        const double size = current->fontSizes[reinterpret_cast<intptr_t>(mch_handle_data(font))];
        int32_t units = 0;
        GetMonoStringBuf(text, &units);
        *width = 0.5 * size * units;
        *height = 1.2 * size;
    }
    static void OnText(McObject* font, int32_t color, McObject* text, double x, double y,
                       McObject** exception) {
        // With no result to withhold, Record's answer is not needed; on a failure the exception is
        // already in the slot.
        Record("Text",
               Font(font) + " " + std::to_string(color) + " " + Quoted(text) + " " + Real(x) + " " + Real(y),
               exception);
    }
    static void OnTextClip(McObject* font, int32_t color, McObject* text, double x, double y, double left,
                           double right, double bottom, double top, McObject** exception) {
        Record("TextClip",
               Font(font) + " " + std::to_string(color) + " " + Quoted(text) + " " + Real(x) + " " + Real(y) +
                   " " + Real(left) + " " + Real(right) + " " + Real(bottom) + " " + Real(top),
               exception);
    }
    // Writes the colour and two corners shared by Rect, Line and Fill. Rect and Line append their
    // line width after it.
    static std::string Box(int32_t color, double x1, double y1, double x2, double y2) {
        return std::to_string(color) + " " + Real(x1) + " " + Real(y1) + " " + Real(x2) + " " + Real(y2);
    }
    static void OnRect(int32_t color, double x1, double y1, double x2, double y2, double width,
                       McObject** exception) {
        Record("Rect", Box(color, x1, y1, x2, y2) + " " + Real(width), exception);
    }
    static void OnLine(int32_t color, double x1, double y1, double x2, double y2, double width,
                       McObject** exception) {
        Record("Line", Box(color, x1, y1, x2, y2) + " " + Real(width), exception);
    }
    static void OnFill(int32_t color, double x1, double y1, double x2, double y2, McObject** exception) {
        Record("Fill", Box(color, x1, y1, x2, y2), exception);
    }
    static std::string Corners(double x1, double y1, double x2, double y2) {
        return Real(x1) + " " + Real(y1) + " " + Real(x2) + " " + Real(y2);
    }
    // DrawImage and DrawEMF write the key, the byte count and the corners in the order the library
    // passes them. DrawNamed has a name and no bytes.
    static void OnDrawImage(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2,
                            McObject** exception) {
        Record("DrawImage", Quoted(key) + " " + Bytes(bytes) + " " + Corners(x1, y1, x2, y2), exception);
    }
    static void OnDrawEmf(McObject* key, McObject* bytes, double x1, double y1, double x2, double y2,
                          McObject** exception) {
        Record("DrawEMF", Quoted(key) + " " + Bytes(bytes) + " " + Corners(x1, y1, x2, y2), exception);
    }
    static void OnDrawNamed(McObject* name, double x1, double y1, double x2, double y2,
                            McObject** exception) {
        Record("DrawNamed", Quoted(name) + " " + Corners(x1, y1, x2, y2), exception);
    }
    static void OnEject(double width, double height, McObject** exception) {
        Record("Eject", Real(width) + " " + Real(height), exception);
    }
    static void OnJobEnde(double width, double height, McObject** exception) {
        Record("JobEnde", Real(width) + " " + Real(height), exception);
    }
    static void OnGetBitmap(McObject** exception) { Record("GetBitmap", "", exception); }
    // Answers a new byte array of ConvertedPng as it stands at the call. If ConvertedPng was left
    // empty, the array has length 0.
    static McObject* OnConvertToPng(McObject* jpeg, McObject** exception) {
        if (Record("ConvertToPNG", Bytes(jpeg), exception)) return nullptr;
        return mch_byte_array(current->ConvertedPng.data(),
                              static_cast<int32_t>(current->ConvertedPng.size()));
    }
    // Looks the name up by its UTF-8 text in Named. An absent name gives null.
    static const NamedPicture* Find(McObject* name) {
        auto it = current->Named.find(mch_string_to_utf8(name));
        return it == current->Named.end() ? nullptr : &it->second;
    }
    static McObject* OnNamedToPng(McObject* name, McObject** exception) {
        if (Record("NamedToPNG", Quoted(name), exception)) return nullptr;
        const NamedPicture* picture = Find(name);
        // An unknown name answers an empty array rather than null.
        if (!picture) return mch_byte_array(nullptr, 0);
        return mch_byte_array(picture->Png.data(), static_cast<int32_t>(picture->Png.size()));
    }
    static int32_t OnNamedWidth(McObject* name, McObject** exception) {
        if (Record("NamedWidth", Quoted(name), exception)) return 0;
        const NamedPicture* picture = Find(name);
        // An unknown name answers 0, as does NamedHeight.
        return picture ? picture->Width : 0;
    }
    static int32_t OnNamedHeight(McObject* name, McObject** exception) {
        if (Record("NamedHeight", Quoted(name), exception)) return 0;
        const NamedPicture* picture = Find(name);
        return picture ? picture->Height : 0;
    }
    static McObject* OnHyphenate(McObject* word, McObject** exception) {
        if (Record("Hyphenate", Quoted(word), exception)) return nullptr;
        int32_t length = 0;
        const uint16_t* data = GetMonoStringBuf(word, &length);
        // The lookup key is built from the word's exact UTF-16 units. A word without an entry
        // comes back unchanged, which is why Hyphenate(u"Zeugnis") answers "Zeugnis".
        const std::u16string text(reinterpret_cast<const char16_t*>(data), static_cast<size_t>(length));
        auto it = current->Hyphenations.find(text);
        const std::u16string answer = it == current->Hyphenations.end() ? text : it->second;
        return mch_string_utf16(reinterpret_cast<const uint16_t*>(answer.data()),
                                static_cast<int32_t>(answer.size()));
    }

    // inline lets the header define the pointer without a separate definition.
    static inline FakePrinter* current = nullptr;
    // Maps a method name, without the class prefix, to the exception text set by Raise.
    std::map<std::string, std::string> raises;
    // The last font number given out; it is 0 until the first SetFont.
    intptr_t fontCount = 0;
    // Maps a font number to the size it was made with; OnTextAusmessen reads it.
    std::map<intptr_t, double> fontSizes;
};

} // namespace brimvale::testing
