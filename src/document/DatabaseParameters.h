// What a form's database definitions leave in the parameter store beyond the form's life.
#pragma once

namespace brimvale {

class ZeugnisFormular;

// Removes the parameters the form's query variables and sub-queries define, as their
// evaluation does before setting them again: the current document forgets them when it is
// cleared, so a new or another form does not offer the last one's placeholders.
void ForgetDatabaseParameters(const ZeugnisFormular& form);

} // namespace brimvale
