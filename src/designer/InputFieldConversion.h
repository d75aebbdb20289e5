// The conversion between text objects and input fields of "Eingabefeld erstellen": a text line
// or text block naming a placeholder becomes an input field bound to that name, and an input
// field becomes a text showing its placeholder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace brimvale {

class ObjectRec;

// The field name an input field made from a text gets: the text without surrounding blanks and
// control characters and without "<" in front and ">" behind, with "@" in front when it names
// a data field of the host (and is not a host value "!name"). Empty when there is no name.
std::u16string InputFieldNameOfText(std::u16string_view content);
// The placeholder name a text made from an input field shows: the field name without
// surrounding blanks and control characters and without "@" in front. Empty when there is none.
std::u16string PlaceholderNameOfField(std::u16string_view feldname);

// The object that replaces `object`, with its geometry, font and condition; none for objects of
// other types and for an empty name. An input field made this way starts empty and then takes
// the value it is bound to.
std::unique_ptr<ObjectRec> ConvertedInputField(const ObjectRec& object);

} // namespace brimvale
