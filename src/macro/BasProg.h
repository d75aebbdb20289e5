// A node list: the statements of a program or block, or the arguments of a call.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>
#include <vector>

namespace brimvale {

class BasProg : public BasicFunction {
  public:
    BasProg() = default;

    // Evaluates the items in order into the same result; an empty list leaves it as it is.
    void Evaluate(BasicWert& result) const override;

    void Append(std::unique_ptr<BasicFunction> item);
    size_t Count() const { return items.size(); }
    const BasicFunction& Item(size_t index) const { return *items[index]; }
    // Hands the items over (an argument list becomes the arguments of its call).
    std::vector<std::unique_ptr<BasicFunction>> TakeItems();

  private:
    std::vector<std::unique_ptr<BasicFunction>> items;
};

} // namespace brimvale
