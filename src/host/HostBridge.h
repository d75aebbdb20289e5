// The library's wrappers around the bridge: managed values in and out, host method lookup and
// raw host requests. Nothing else in the library touches managed values.
#pragma once

#include <monocall.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brimvale {

using Bytes = std::vector<uint8_t>;

std::u16string StringIn(McObject* string);       // null -> empty
std::string PathIn(McObject* string);            // as UTF-8; a zero character is refused
Bytes BytesIn(McObject* array);                  // null -> empty, bytes copied
McObject* StringOut(const std::u16string& text); // empty -> empty managed string
McObject* BytesOut(const Bytes& bytes);          // empty -> empty array

// A host method "Namespace.Class:Method"; null (and a log line) when the host has none.
void* LookupMethod(const std::string& name);

// CallBack with the three texts converted to UTF-8; true when the host answered non-zero.
bool HostCallBack(std::u16string_view category, std::u16string_view command, std::u16string_view argument);

} // namespace brimvale
