/*
 * Defines the entry base's virtual destructor out of line.
 */
#include "text/StringHashItem.h"

namespace brimvale {

StringHashItem::~StringHashItem() = default;

} // namespace brimvale
