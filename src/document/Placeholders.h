// Placeholders ("<Name>", "<!expression>", "<Name|cmp|then|else@format>") and inline queries
// ("{SELECT ...}") in form texts: resolution against the parameter store, expansion, collection,
// the validity check, and the placeholder options reported to the host.
#pragma once

#include "host/Exchange.h"
#include "text/StringHash.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brimvale {

// The value a placeholder body stands for; never fails (unknown names give the empty text).
// "\|" in the name and in the alternatives stands for a literal "|".
std::u16string ResolvePlaceholder(std::u16string_view body);

// Every placeholder replaced by its resolution; inserted values are not scanned again.
std::u16string ExpandPlaceholders(std::u16string_view text);
// Every inline query replaced by the host's answer (also when the query failed).
std::u16string ExpandQueries(std::u16string_view text);
std::u16string ExpandText(std::u16string_view text);

// The answer to a query after its placeholders are expanded; successful answers are cached in
// the store's QueryCache, keyed by the expanded text (the case of A to Z does not count).
HostAnswer RunCachedQuery(std::u16string_view query);

// Adds the placeholders of `text` to a collection of DumpHashItem. Host expressions ("<!...>")
// are collected, with their "!", only with `includeHostExpressions`; `stripAlternatives` cuts
// the name before its alternatives.
void CollectTextPlaceholders(StringHash& collection, std::u16string_view text, int32_t limit1, int32_t limit2,
                             bool includeHostExpressions, bool stripAlternatives);

// The error text for the first placeholder or inline query of `text` that is wrong, or the
// empty text when all are valid.
std::u16string CheckText(std::u16string_view text);

// Store the host's or the form's placeholder information and report the combination to the
// host when it changed.
void SetHostPlaceholderInfo(std::u16string_view text);
void SetFormPlaceholderOptions(std::u16string_view text);

} // namespace brimvale
