// Form files are hostile input: any bytes must load, save and load again without a fault, and a
// form the library saved twice must come back unchanged when it is loaded and saved again.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    brimvale::fuzzing::FuzzSession session;
    brimvale::ZeugnisFormular& document = brimvale::CurrentDocument();

    document.LoadFromBytes(brimvale::Bytes(data, data + size));
    brimvale::Bytes saved = document.SaveToBytes();
    // The first save may still normalise: it upgrades an older version (line breaks inside text
    // blocks become CR LF and lose the blanks before them), and geometry clamped to the page is
    // rounded to the file's one decimal, which the next load may clamp once more. From the
    // second save on nothing may change.
    document.LoadFromBytes(saved);
    saved = document.SaveToBytes();
    document.LoadFromBytes(saved);
    const brimvale::Bytes savedAgain = document.SaveToBytes();
    if (savedAgain != saved) ReportChange(saved, savedAgain);
    return 0;
}
