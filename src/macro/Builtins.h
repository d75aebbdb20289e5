// The built-in procedures and functions of the macro language.
#pragma once

namespace brimvale {

class BuiltinRegistry;

// Registers all 53 built-ins.
void RegisterBuiltins(BuiltinRegistry& registry);

} // namespace brimvale
