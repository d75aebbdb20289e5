// Creates a form object from its record tag, reading the record with the type's reading
// constructor. Unknown tags (compared exactly) yield nothing and read nothing.
#pragma once

#include "document/ObjectRec.h"

#include <memory>
#include <string_view>

namespace brimvale {

std::unique_ptr<ObjectRec> CreateObject(std::string_view tag, TTextReader& reader);

} // namespace brimvale
