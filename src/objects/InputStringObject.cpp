/*
 * A one-line input field built on the text line object that registers itself as a named object for
 * its lifetime. While an in-place editor is open, the typed text is committed into Content through
 * the shared binding helpers before each draw, each save and when the editor closes, so a bound
 * host value receives it. Opening an editor first refreshes Content from the host, so the editor
 * starts from the host's current value.
 */
#include "objects/InputStringObject.h"

#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "host/Exchange.h"
#include "objects/EditorParent.h"
#include "objects/InputBinding.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

InputStringObject::InputStringObject(std::u16string text, std::u16string fieldName, double x, double y)
    : StringObject(std::move(text), x, y), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

// The field name is read as an argument before the delegated constructor runs, so it is taken from
// the reader ahead of the text line record.
InputStringObject::InputStringObject(TTextReader& reader) : InputStringObject(reader.ReadString(), reader) {}

InputStringObject::InputStringObject(std::u16string fieldName, TTextReader& reader)
    : StringObject(reader), Feldname(std::move(fieldName)) {
    RegisterNamedObject(this);
}

InputStringObject::~InputStringObject() {
    // Destructors never throw; a host that fails the commit loses only this last edit.
    try {
        // Closing commits the last edit, which calls the host and can show an error box or throw.
        HideEditor();
    } catch (...) {
    }
    UnregisterNamedObject(this);
}

double InputStringObject::Draw(Ausgabe& output, double dx, double dy) {
    TakeEditorText();
    // In the designer an open editor suppresses drawing the text; the height is answered
    // unchanged.
    if (Editor && Objects().OutputMode == OutputDesigner) return Height;
    return StringObject::Draw(output, dx, dy);
}

void InputStringObject::Save(TTextWriter& writer) const {
    // Saving is the moment the typed text must not be lost; the objects themselves are never
    // const, only this interface is.
    const_cast<InputStringObject*>(this)->TakeEditorText();
    // Control characters become blanks so the name stays on the single line it is read back from.
    writer.WriteString(FieldNameLine(Feldname));
    StringObject::Save(writer);
}

void InputStringObject::Assign(const ObjectRec& source) {
    // Any other object type leaves Feldname as it is.
    if (auto* other = dynamic_cast<const InputStringObject*>(&source)) Feldname = other->Feldname;
    StringObject::Assign(source);
}

std::unique_ptr<ObjectRec> InputStringObject::Clone() const {
    // The blank copy registers itself on construction; Assign then supplies the field name and
    // text.
    auto copy = std::make_unique<InputStringObject>(u"", u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void InputStringObject::ShowEditor(EditorParent* parent, Ausgabe& output, int gx, int gy) {
    // A second call while an editor is open, or a call without a parent, does nothing.
    if (Editor || !parent) return;
    RefreshFromData();
    Editor =
        parent->OpenFieldEditor(EditorSetup(*this, FieldEditorKind::SingleLine, Content, output, gx, gy));
}

bool InputStringObject::HideEditor() {
    if (!Editor) return false;
    TakeEditorText();
    // The commit runs before the reset, while the editor still holds its text.
    Editor.reset();
    return true;
}

void InputStringObject::RefreshFromData() {
    // Unbound fields keep their Content.
    if (auto name = HostBinding(Feldname)) Content = host::Get(*name).Text;
}

void InputStringObject::CollectPlaceholders(Ausgabe& output, StringHash& collection,
                                            bool includeHostExpressions, bool stripAlternatives) {
    StringObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    // substr(1) drops the leading "@" or "!"; the entry gets the field's characters per line and
    // one line.
    if (CollectsFieldName(Feldname, includeHostExpressions))
        AddPlaceholder(collection, Feldname.substr(1), u"", CharactersPerLine(output), 1);
}

void InputStringObject::TakeEditorText() {
    // The qualified call reaches the free function, not this member, which would call itself.
    brimvale::TakeEditorText(Editor.get(), Feldname, Content);
}

} // namespace brimvale
