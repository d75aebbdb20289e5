// The input text object: a multi-line field of a finished form that the end user types into,
// bound by its field name like the input line (see HostBinding).
#pragma once

#include "objects/FieldEditor.h"
#include "objects/TextObject.h"

#include <memory>
#include <string>

namespace brimvale {

class InputTextObject : public TextObject {
  public:
    // Registers itself as a named object.
    InputTextObject(std::u16string text, std::u16string fieldName, double x, double y);
    explicit InputTextObject(TTextReader& reader);
    // Closes an open editor first, which commits its text.
    ~InputTextObject() override;

    // Draws as a text block; outside the designer an open editor's text is committed first, in
    // the designer an open editor shows the field instead.
    double Draw(Ausgabe& output, double dx, double dy) override;
    // Writes an open editor's text, committed first.
    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@InputText"; }
    // Takes Feldname only from another input text; any text block gives its inherited fields.
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    bool IsInput() const override { return true; }
    // Opens a multi-line editor over the field, starting with the host's current value; nothing
    // happens while one is open or without a control to hold it.
    void ShowEditor(EditorParent* parent, Ausgabe& output, int gx, int gy) override;
    // Commits and closes the open editor; false when none was open.
    bool HideEditor() override;
    std::u16string GetName() const override { return Feldname; }
    // A field bound to a host value takes the host's current value as its Content.
    void RefreshFromData() override;
    // The inherited entries, then the field name of a field bound through a data field ("@"),
    // or to a host value ("!") when host expressions are collected, with the room the field has.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    // Commits the open editor's text to the host (bound fields) and into Content.
    void TakeEditorText();

    std::u16string Feldname;
    std::unique_ptr<FieldEditor> Editor;

  private:
    // The field name line comes before the text block record.
    InputTextObject(std::u16string fieldName, TTextReader& reader);
};

} // namespace brimvale
