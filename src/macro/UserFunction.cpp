/*
 * Implements the call node of a built-in: Evaluate hands the node itself to the built-in's entry,
 * which pulls its arguments back through the Arg accessors, each evaluating one argument
 * expression into a fresh value and converting it.
 */
#include "macro/UserFunction.h"

#include "macro/BuiltinRegistry.h"
#include "text/Unicode.h"

namespace brimvale {

UserFunction::UserFunction(const BasFunctionDef& entry, std::vector<std::unique_ptr<BasicFunction>> arguments)
    : entry(entry), arguments(std::move(arguments)) {
    for (const auto& argument : this->arguments)
        CountChild(argument.get());
}

void UserFunction::Evaluate(BasicWert& result) const {
    // Clearing first means a built-in that sets no result yields the default value, not what the
    // caller's result held.
    result = BasicWert();
    entry.Entry(*this, result);
}

BasicWert UserFunction::ArgValue(size_t i) const {
    BasicWert value;
    // at() throws std::out_of_range for an index of 0 (which wraps to the largest size_t) or
    // beyond the count.
    arguments.at(i - 1)->Evaluate(value);
    return value;
}

int32_t UserFunction::ArgInt(size_t i) const {
    return ArgValue(i).ToInteger();
}

double UserFunction::ArgReal(size_t i) const {
    return ArgValue(i).ToReal();
}

std::u16string UserFunction::ArgText(size_t i) const {
    return ArgValue(i).ToText();
}

std::string UserFunction::ArgTextUtf8(size_t i) const {
    return Utf16ToUtf8(ArgText(i));
}

const std::u16string& UserFunction::Name() const {
    return entry.Name;
}

} // namespace brimvale
