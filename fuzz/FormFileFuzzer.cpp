// Form files are hostile input: any bytes must load, save and load again without a fault, and a
// form saved by the library must come back unchanged when it is loaded and saved once more
// (but for the line ends inside text blocks, which come back as CR LF).
#include "FuzzHost.h"

#include "document/ZeugnisFormular.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Says where two saves of a form part: the line number and both lines.
[[noreturn]] void ReportChange(const brimvale::Bytes& first, const brimvale::Bytes& second) {
    const auto [a, b] = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    const auto lineStart = [](const brimvale::Bytes& bytes, brimvale::Bytes::const_iterator at) {
        return std::find(std::make_reverse_iterator(at), bytes.rend(), '\n').base();
    };
    const auto line = [](brimvale::Bytes::const_iterator from, brimvale::Bytes::const_iterator end) {
        return std::string(from, std::find(from, end, '\r'));
    };
    const long number = std::count(first.begin(), a, '\n') + 1;
    std::fprintf(stderr, "form changed on its second save, line %ld:\n  first:  \"%s\"\n  second: \"%s\"\n",
                 number, line(lineStart(first, a), first.end()).c_str(),
                 line(lineStart(second, b), second.end()).c_str());
    std::abort();
}

// Every line end as CR LF, read as the reader reads them (CR LF, LF CR, CR, LF). A text block
// keeps the line breaks of its text, which need not be CR LF in old forms; read back they are.
brimvale::Bytes WithCrLf(const brimvale::Bytes& bytes) {
    brimvale::Bytes result;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t c = bytes[i];
        if (c != '\r' && c != '\n') {
            result.push_back(c);
            continue;
        }
        if (i + 1 < bytes.size() && (bytes[i + 1] == '\r' || bytes[i + 1] == '\n') && bytes[i + 1] != c) ++i;
        result.push_back('\r');
        result.push_back('\n');
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    brimvale::fuzzing::FuzzSession session;
    brimvale::ZeugnisFormular& document = brimvale::CurrentDocument();

    document.LoadFromBytes(brimvale::Bytes(data, data + size));
    const brimvale::Bytes saved = WithCrLf(document.SaveToBytes());
    document.LoadFromBytes(saved);
    const brimvale::Bytes savedAgain = document.SaveToBytes();
    if (savedAgain != saved) ReportChange(saved, savedAgain);
    return 0;
}
