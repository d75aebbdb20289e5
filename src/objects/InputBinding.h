// What the input line and the input text share: the binding of a field name to a host value, the
// commit of an in-place editor's text, and the editor's setup.
#pragma once

#include "objects/FieldEditor.h"

#include <optional>
#include <string>
#include <string_view>

namespace brimvale {

class FontObject;

// The host value an input field's name binds it to: "!name" binds to name; "@name" binds to the
// host expression registered for the data field name, and to nothing while there is none; any
// other name binds to nothing. Computed anew each time, so fields the host registers later
// take effect at once.
std::optional<std::u16string> HostBinding(std::u16string_view feldname);

// Whether an input field's name belongs into a placeholder collection: a data-field name
// ("@name") always, a host value ("!name") only when host expressions are collected.
bool CollectsFieldName(std::u16string_view feldname, bool includeHostExpressions);

// The field name as its file line holds it: every control character becomes a blank.
std::u16string FieldNameLine(std::u16string feldname);

// The text a field holds once the editor's text is committed. A changed text of a bound field
// goes to the host ("Set"); when the host takes it, the host's value as it reads it back is the
// answer (the host may normalise it; the typed text when the host cannot read it back). When the
// host refuses, the error box "Die Daten konnten nicht gespeichert werden!" is shown and the
// previous content is the answer. Otherwise the typed text is the answer.
std::u16string CommitEditorText(std::u16string_view feldname, const std::u16string& content,
                                const std::u16string& editorText);

// Commits an open editor's text into `content` and shows the committed text in the editor;
// without an editor nothing happens.
void TakeEditorText(FieldEditor* editor, std::u16string_view feldname, std::u16string& content);

// The editor for `field` showing `text`, placed over the field on `output` in canvas pixels at the
// output's zoom and `frame` pixels wider and higher than the field (room for the editor's frame
// around the field's text); gx, gy is the canvas pixel origin of the enclosing group (0 on page
// level).
FieldEditorSetup EditorSetup(const FontObject& field, FieldEditorKind kind, const std::u16string& text,
                             const Ausgabe& output, int gx, int gy, double frame = 6);

} // namespace brimvale
