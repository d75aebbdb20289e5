// The placeholder list the host asks for: every placeholder of the form with the room its value
// has, where the content of each page lies, the paper size, and the placeholder groups in use.
#pragma once

#include <cstdint>
#include <string>

namespace brimvale {

class Ausgabe;
class ZeugnisFormular;

struct Varlist {
    // "|" and then every group number of the form's placeholders followed by "|".
    std::u16string Groups;
    // Three lines per entry (name, limit 1, limit 2) as the form file writer writes them.
    std::u16string Entries;
};

// Limits in characters are measured on `measure`; stripAlternatives cuts placeholder names before
// their alternatives.
Varlist BuildVarlist(ZeugnisFormular& document, Ausgabe& measure, bool stripAlternatives);

// Builds the list on the library's measuring output and hands it to the host for record `id`
// ("PHGroups").
void SaveVarlist(ZeugnisFormular& document, int32_t id, bool stripAlternatives);

// Hands the form to the host's store for record `id` and then its placeholder list.
void SaveFormToHost(ZeugnisFormular& document, int32_t id);

} // namespace brimvale
