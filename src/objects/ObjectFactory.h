// The object factory: registers the record tag of every object type with the document's registry,
// so that form files and groups create the right object for each record.
#pragma once

namespace brimvale {

struct ObjectTypes;

void RegisterObjectTypes(ObjectTypes& types);

} // namespace brimvale
