// A call of a built-in procedure or function, and the argument access the built-in uses.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace brimvale {

struct BasFunctionDef;

class UserFunction : public BasicFunction {
  public:
    UserFunction(const BasFunctionDef& entry, std::vector<std::unique_ptr<BasicFunction>> arguments);

    // Calls the built-in with a result that starts as integer 0 with an empty text.
    void Evaluate(BasicWert& result) const override;

    // Argument i, counted from 1 and within the count fixed at compile time. Every access
    // evaluates the argument expression anew.
    BasicWert ArgValue(size_t i) const;
    int32_t ArgInt(size_t i) const;
    double ArgReal(size_t i) const;
    std::u16string ArgText(size_t i) const;
    std::string ArgTextUtf8(size_t i) const;

    const std::u16string& Name() const;
    size_t ArgumentCount() const { return arguments.size(); }

  private:
    const BasFunctionDef& entry;
    std::vector<std::unique_ptr<BasicFunction>> arguments;
};

} // namespace brimvale
