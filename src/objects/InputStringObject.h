// The input line object: a one-line field of a finished form that the end user types into,
// bound by its field name to a host value, to a data field of the host, or to nothing.
#pragma once

#include "objects/StringObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brimvale {

// The host value an input field's name binds it to: "!name" binds to name; "@name" binds to the
// host expression registered for the data field name, and to nothing while there is none; any
// other name binds to nothing. Computed anew each time, so fields the host registers later
// take effect at once.
std::optional<std::u16string> HostBinding(std::u16string_view feldname);

// Whether an input field's name belongs into a placeholder collection: a data-field name
// ("@name") always, a host value ("!name") only when host expressions are collected.
bool CollectsFieldName(std::u16string_view feldname, bool includeHostExpressions);

class InputStringObject : public StringObject {
  public:
    // Registers itself as a named object.
    InputStringObject(std::u16string text, std::u16string fieldName, double x, double y);
    explicit InputStringObject(TTextReader& reader);
    ~InputStringObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@InputString"; }
    // Takes Feldname only from another input line; any text line gives its inherited fields.
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    bool IsInput() const override { return true; }
    std::u16string GetName() const override { return Feldname; }
    // A field bound to a host value takes the host's current value as its Content.
    void RefreshFromData() override;
    // The inherited entries, then the field name of a field bound through a data field ("@"),
    // or to a host value ("!") when host expressions are collected, with the room the field has.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    std::u16string Feldname;

  private:
    // The field name line comes before the text line record.
    InputStringObject(std::u16string fieldName, TTextReader& reader);
};

} // namespace brimvale
