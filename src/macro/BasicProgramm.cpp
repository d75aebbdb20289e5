/*
 * Holds a compiled macro's root and variables; Run evaluates the root once into a discarded value,
 * and FindVariable searches the variables linearly by exact name.
 */
#include "macro/BasicProgramm.h"

namespace brimvale {

BasicProgramm::BasicProgramm(std::unique_ptr<BasicFunction> root,
                             std::vector<std::unique_ptr<BasVar>> variables)
    : variables(std::move(variables)), root(std::move(root)) {}

BasicProgramm::~BasicProgramm() = default;

void BasicProgramm::Run() {
    BasicWert discarded;
    if (root) root->Evaluate(discarded);
}

BasVar* BasicProgramm::FindVariable(std::u16string_view name) const {
    for (const auto& variable : variables)
        if (variable->Name == name) return variable.get();
    return nullptr;
}

} // namespace brimvale
