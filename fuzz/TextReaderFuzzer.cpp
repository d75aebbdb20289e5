// The line reader under every form record: any bytes must read as lines, numbers, integers,
// booleans, strings, text blocks and Base64 picture blocks without a fault, in every file version
// and with a small line limit. What one read gives must read back the same after the writer has
// written it twice (the first write may normalise line ends).
// Input: a first byte choosing the file version and the line limit, then the data.
#include "objects/PictureObject.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using brimvale::MemoryStream;
using brimvale::TTextReader;
using brimvale::TTextWriter;

void Fail(const char* what) {
    std::fprintf(stderr, "%s did not read back as it was written\n", what);
    std::abort();
}

// Writes `value` with `write` and reads it back with `read` from a reader of the newest version.
template <class T>
T WrittenAndRead(const T& value, const std::function<void(TTextWriter&, const T&)>& write,
                 const std::function<T(TTextReader&)>& read) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        write(writer, value);
    }
    TTextReader reader(stream);
    return read(reader);
}

template <class T> bool Same(const T& a, const T& b) {
    return a == b;
}
template <> bool Same(const float& a, const float& b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class T>
void CheckStable(const char* what, const T& value, const std::function<void(TTextWriter&, const T&)>& write,
                 const std::function<T(TTextReader&)>& read) {
    const T once = WrittenAndRead(value, write, read);
    if (!Same(WrittenAndRead(once, write, read), once)) Fail(what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    TTextReader reader(stream, 1 + data[0] % TTextReader::Utf8FileVersion);
    if (data[0] & 0x80) reader.LineLimit = 8 + data[0] % 16;

    for (int operation = 0; !reader.AtEnd(); operation = (operation + 1) % 8) {
        switch (operation) {
        case 0:
            reader.ReadLine();
            break;
        case 1: {
            const int32_t value = reader.ReadInt();
            const int32_t back = WrittenAndRead<int32_t>(
                value, [](TTextWriter& w, const int32_t& v) { w.WriteInt(v); },
                [](TTextReader& r) { return r.ReadInt(); });
            if (back != value) Fail("an integer");
            break;
        }
        case 2:
            CheckStable<float>(
                "a number", reader.ReadNumber(), [](TTextWriter& w, const float& v) { w.WriteNumber(v, 1); },
                [](TTextReader& r) { return r.ReadNumber(); });
            break;
        case 3:
            reader.ReadBool();
            break;
        case 4:
            CheckStable<std::u16string>(
                "a string", reader.ReadString(),
                [](TTextWriter& w, const std::u16string& v) { w.WriteString(v); },
                [](TTextReader& r) { return r.ReadString(); });
            break;
        case 5:
            CheckStable<std::u16string>(
                "a text block", reader.ReadText(),
                [](TTextWriter& w, const std::u16string& v) { w.WriteText(v); },
                [](TTextReader& r) { return r.ReadText(); });
            break;
        case 6:
            reader.ReadRawString();
            break;
        case 7: {
            const auto bytes = brimvale::PictureObject::ReadBase64Block(reader);
            if (!bytes) break;
            const auto back = WrittenAndRead<std::vector<uint8_t>>(
                *bytes,
                [](TTextWriter& w, const std::vector<uint8_t>& v) {
                    brimvale::PictureObject::WriteBase64Block(w, v);
                },
                [](TTextReader& r) {
                    return brimvale::PictureObject::ReadBase64Block(r).value_or(std::vector<uint8_t>{1});
                });
            if (back != *bytes) Fail("a Base64 block");
            break;
        }
        }
    }
    return 0;
}
