// The registry of the built-in procedures and functions that macros call by name; filled once
// when the library starts and searched by the compiler.
#pragma once

#include "macro/BasicWert.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class UserFunction;

// A built-in's routine: reads its arguments through the call node and writes its result.
using BuiltinEntry = void (*)(const UserFunction& call, BasicWert& result);

enum class CallKind : uint8_t { Function = 0, Procedure = 1 };

struct BasFunctionDef {
    std::u16string Name; // lower-cased
    BuiltinEntry Entry = nullptr;
    int32_t ArgumentCount = 0;
    CallKind Kind = CallKind::Function;
};

class BuiltinRegistry {
  public:
    // The name is lower-cased (A to Z). A name may be registered once per kind and count.
    void Register(std::u16string_view name, BuiltinEntry entry, int32_t argumentCount, CallKind kind);
    // The entry with that name (any case), argument count and kind, or nullptr.
    const BasFunctionDef* Find(std::u16string_view name, int32_t argumentCount, CallKind kind) const;
    size_t Count() const { return entries.size(); }

  private:
    std::vector<BasFunctionDef> entries;
};

} // namespace brimvale
