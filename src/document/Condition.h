// Object conditions: the text «Field op "value"» that decides whether an object is printed,
// split into its parts, rebuilt from them, and evaluated against the parameter store.
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

struct ConditionParts {
    std::u16string Field;
    std::u16string Operator;
    std::u16string Value;
};

ConditionParts ParseCondition(std::u16string_view text);
std::u16string BuildCondition(std::u16string_view field, std::u16string_view op, std::u16string_view value);
// True for an empty condition. The field part is resolved like a placeholder body; an operator
// other than =, <>, >, >=, < and <= tests for equality.
bool EvaluateCondition(std::u16string_view text);

} // namespace brimvale
