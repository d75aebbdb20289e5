/*
 * Small independent helpers over UTF-16 units: case changes and control tests use only fixed ASCII
 * ranges, and the trims return views into the given text, which must outlive the result.
 */
#include "text/TextRules.h"

namespace brimvale {

std::u16string UpperAscii(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& unit : result)
        if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - (u'a' - u'A'));
    return result;
}

std::u16string_view TrimControls(std::u16string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] <= u' ')
        ++begin;
    while (end > begin && text[end - 1] <= u' ')
        --end;
    return text.substr(begin, end - begin);
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.substr(begin, end - begin);
}

// Only the one unit before a pipe is checked, and i == 0 guards that look. Example: in "x\|y|z"
// the pipe at 2 follows a backslash, so 4 is returned.
size_t FindUnescapedPipe(std::u16string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == u'|' && (i == 0 || text[i - 1] != u'\\')) return i;
    return std::u16string_view::npos;
}

std::u16string UnescapePipes(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Dropping the backslash alone is enough, because the pipe is appended on the next pass.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'|') continue;
        result += text[i];
    }
    return result;
}

std::u16string ControlsToBlanks(std::u16string text) {
    for (char16_t& unit : text)
        if (unit < 32) unit = u' ';
    return text;
}

} // namespace brimvale
