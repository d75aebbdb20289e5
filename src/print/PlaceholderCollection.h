// Building the placeholder collection of a whole form, the part the placeholder list and the
// data export share, and the order in which a collection is handed on.
#pragma once

#include "document/DumpHashItem.h"

#include <vector>

namespace brimvale {

class Ausgabe;
class ObjektListe;
class ZeugnisFormular;

// Every object of the page from the last to the first.
void CollectPagePlaceholders(const ObjektListe& page, Ausgabe& output, StringHash& collection,
                             bool includeHostExpressions, bool stripAlternatives);
// The placeholders of every query variable's definition, without limits.
void CollectQueryPlaceholders(const ZeugnisFormular& document, StringHash& collection,
                              bool includeHostExpressions, bool stripAlternatives);

// The entries bucket by bucket (0 to 1008), each bucket's chain from its head: the newest entry
// of a bucket comes first.
std::vector<const DumpHashItem*> InBucketOrder(const StringHash& collection);

} // namespace brimvale
