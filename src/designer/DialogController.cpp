/*
 * Looks up and appends the fields of a DialogController. Lookups scan the fields in tab order and
 * take the first whose Name matches, so a later field with a duplicate name is never found by
 * name. The non-const Field reuses the const lookup, including its std::out_of_range for an
 * unknown name.
 */
#include "designer/DialogController.h"

#include <stdexcept>

namespace brimvale {

// Casting away const is sound here because the object itself is not const; both overloads share
// one search.
DialogField& DialogController::Field(std::string_view name) {
    return const_cast<DialogField&>(static_cast<const DialogController&>(*this).Field(name));
}

const DialogField& DialogController::Field(std::string_view name) const {
    for (const auto& field : fields)
        if (field.Name == name) return field;
    throw std::out_of_range("no dialog field " + std::string(name));
}

bool DialogController::HasField(std::string_view name) const {
    for (const auto& field : fields)
        if (field.Name == name) return true;
    return false;
}

DialogField& DialogController::Add(std::string name, FieldKind kind, std::u16string label,
                                   std::u16string hint) {
    // The field is appended with default values and then filled, so kinds that ignore Choices,
    // Index and the rest keep those defaults.
    DialogField& field = fields.emplace_back();
    field.Name = std::move(name);
    field.Kind = kind;
    field.Label = std::move(label);
    field.Hint = std::move(hint);
    return field;
}

} // namespace brimvale
