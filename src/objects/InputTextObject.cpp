/*
 * A multi-line input field built on the text block, adding a field name and an optional open
 * editor. The field name is read and written as its own line ahead of the inherited text block
 * record. Text typed into the editor reaches Content only through TakeEditorText. That call runs
 * before drawing outside the designer, before saving, when the editor is hidden and when the
 * object is destroyed. Every constructor registers the object as named, and the destructor
 * unregisters it after closing the editor.
 */
#include "objects/InputTextObject.h"

#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "host/Exchange.h"
#include "objects/EditorParent.h"
#include "objects/InputBinding.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

InputTextObject::InputTextObject(std::u16string text, std::u16string fieldName, double x, double y)
    : TextObject(std::move(text), x, y), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

// The argument is read before the delegated constructor runs, so the field name line is consumed
// before TextObject reads its record.
InputTextObject::InputTextObject(TTextReader& reader) : InputTextObject(reader.ReadString(), reader) {}

InputTextObject::InputTextObject(std::u16string fieldName, TTextReader& reader)
    : TextObject(reader), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

InputTextObject::~InputTextObject() {
    // Destructors never throw; a host that fails the commit loses only this last edit.
    try {
        HideEditor();
    } catch (...) {
    }
    UnregisterNamedObject(this);
}

double InputTextObject::Draw(Ausgabe& output, double dx, double dy) {
    const bool designer = Objects().OutputMode == OutputDesigner;
    // Committing first makes the drawn text match what was typed.
    if (!designer) TakeEditorText();
    // In the designer, an open editor suppresses the text and only the height is reported.
    if (Editor && designer) return Height;
    return TextObject::Draw(output, dx, dy);
}

void InputTextObject::Save(TTextWriter& writer) const {
    // Saving is the moment the typed text must not be lost; the objects themselves are never
    // const, only this interface is.
    const_cast<InputTextObject*>(this)->TakeEditorText();
    // The same order the reading constructor expects: field name line, then the text block record.
    writer.WriteString(FieldNameLine(Feldname));
    TextObject::Save(writer);
}

void InputTextObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const InputTextObject*>(&source)) Feldname = other->Feldname;
    TextObject::Assign(source);
}

std::unique_ptr<ObjectRec> InputTextObject::Clone() const {
    // Assign copies the field name and text but never the editor, so a clone starts with no open
    // editor.
    auto copy = std::make_unique<InputTextObject>(u"", u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void InputTextObject::ShowEditor(EditorParent* parent, Ausgabe& output, int gx, int gy) {
    if (Editor || !parent) return;
    // The editor starts from the host's current value, not from a stale Content.
    RefreshFromData();
    Editor = parent->OpenFieldEditor(EditorSetup(*this, FieldEditorKind::MultiLine, Content, output, gx, gy));
}

bool InputTextObject::HideEditor() {
    if (!Editor) return false;
    TakeEditorText();
    // Resetting after the commit destroys the editor only once its text is taken.
    Editor.reset();
    return true;
}

void InputTextObject::RefreshFromData() {
    // Fields without a host binding keep their Content unchanged.
    if (auto name = HostBinding(Feldname)) Content = host::Get(*name).Text;
}

void InputTextObject::CollectPlaceholders(Ausgabe& output, StringHash& collection,
                                          bool includeHostExpressions, bool stripAlternatives) {
    TextObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    // substr(1) drops the leading binding marker, so the placeholder is entered under the bare
    // name.
    if (CollectsFieldName(Feldname, includeHostExpressions))
        AddPlaceholder(collection, Feldname.substr(1), u"", CharactersPerLine(output), LinesInBox(output));
}

void InputTextObject::TakeEditorText() {
    brimvale::TakeEditorText(Editor.get(), Feldname, Content);
}

} // namespace brimvale
