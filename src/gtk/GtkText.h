// Conversions between the library's UTF-16 texts and the toolkit's UTF-8 strings, and the
// captions with '&' mnemonics turned into the toolkit's '_' mnemonics.
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>
#include <string>

namespace brimvale {

Glib::ustring ToGtk(const std::u16string& text);
std::u16string FromGtk(const Glib::ustring& text);

// The toolkit counts positions in characters, the library in UTF-16 units (a character outside
// the basic plane takes two). Positions beyond the text answer its end.
int32_t Utf16Position(const std::u16string& text, int characters);
int CharacterPosition(const std::u16string& text, int32_t units);

// "&Datei" -> "_Datei", "Text&&Linien" -> "Text&Linien", '_' kept as a plain character.
Glib::ustring MnemonicCaption(const std::u16string& caption);

} // namespace brimvale
