// The input text object: a multi-line field of a finished form that the end user types into,
// bound by its field name like the input line (see HostBinding).
#pragma once

#include "objects/TextObject.h"

#include <memory>
#include <string>

namespace brimvale {

class InputTextObject : public TextObject {
  public:
    // Registers itself as a named object.
    InputTextObject(std::u16string text, std::u16string fieldName, double x, double y);
    explicit InputTextObject(TTextReader& reader);
    ~InputTextObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@InputText"; }
    // Takes Feldname only from another input text; any text block gives its inherited fields.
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
    // The field name line comes before the text block record.
    InputTextObject(std::u16string fieldName, TTextReader& reader);
};

} // namespace brimvale
