// A compiled macro: the statement list at its root and the variables it declared, which keep
// their values from one run to the next.
#pragma once

#include "document/ZeugnisFormular.h"
#include "macro/BasVar.h"
#include "macro/BasicFunction.h"

#include <memory>
#include <vector>

namespace brimvale {

class BasicProgramm : public FormProgram {
  public:
    BasicProgramm(std::unique_ptr<BasicFunction> root, std::vector<std::unique_ptr<BasVar>> variables);
    ~BasicProgramm() override;

    // Evaluates the root once; errors of built-ins and conversions pass to the caller.
    void Run();

    // The variable with that upper-cased name, or nullptr.
    BasVar* FindVariable(std::u16string_view name) const;

  private:
    // Declared before the tree, so the tree, which refers to them, goes first.
    std::vector<std::unique_ptr<BasVar>> variables;
    std::unique_ptr<BasicFunction> root;
};

} // namespace brimvale
