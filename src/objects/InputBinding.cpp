/*
 * Resolves an input field's name to a host value, pushes an edited text to that value and reads it
 * back, and turns a field's millimetre geometry into an editor placement in canvas pixels.
 * CommitEditorText depends on HostBinding to decide whether the host is involved at all, and
 * TakeEditorText wraps that commit around an open editor, writing the result back both to the
 * editor and to the field's content.
 */
#include "objects/InputBinding.h"

#include "document/ParameterStore.h"
#include "host/Exchange.h"
#include "objects/FontObject.h"
#include "ui/Ui.h"

#include <cmath>

namespace brimvale {

namespace {

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3, -2.5 gives -3.
int Pixels(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

std::optional<std::u16string> HostBinding(std::u16string_view feldname) {
    if (feldname.empty()) return std::nullopt;
    // Safe on a one-character name, since feldname is not empty here; a lone "!" binds to the
    // empty name.
    const std::u16string_view name = feldname.substr(1);
    if (feldname.front() == u'!') return std::u16string(name);
    if (feldname.front() != u'@') return std::nullopt;
    // The template is looked up by the name without its "@"; an empty template counts as no
    // binding.
    std::u16string expression = Parameters().FieldTemplate(name);
    if (expression.empty()) return std::nullopt;
    return expression;
}

bool CollectsFieldName(std::u16string_view feldname, bool includeHostExpressions) {
    if (feldname.empty()) return false;
    return feldname.front() == u'@' || (feldname.front() == u'!' && includeHostExpressions);
}

std::u16string FieldNameLine(std::u16string feldname) {
    for (char16_t& unit : feldname)
        if (unit < 32) unit = u' ';
    return feldname;
}

std::u16string CommitEditorText(std::u16string_view feldname, const std::u16string& content,
                                const std::u16string& editorText) {
    const std::optional<std::u16string> name = HostBinding(feldname);
    // An unchanged text or an unbound field makes no host call and keeps the typed text.
    if (editorText == content || !name) return editorText;
    if (!host::Set(*name, editorText)) {
        CurrentUi().ShowMessage(MessageKind::Error, u"Die Daten konnten nicht gespeichert werden!");
        return content;
    }
    // The host stored the value; an answer it cannot give must not blank what was typed.
    HostAnswer stored = host::Get(*name);
    return stored.Ok ? std::move(stored.Text) : editorText;
}

void TakeEditorText(FieldEditor* editor, std::u16string_view feldname, std::u16string& content) {
    if (!editor) return;
    const std::u16string typed = editor->Text();
    std::u16string committed = CommitEditorText(feldname, content, typed);
    // The editor is only rewritten when the commit answered something else, such as the previous
    // content after a refusal or a host-normalised value.
    if (committed != typed) editor->SetText(committed);
    content = std::move(committed);
}

FieldEditorSetup EditorSetup(const FontObject& field, FieldEditorKind kind, const std::u16string& text,
                             const Ausgabe& output, int gx, int gy, double frame) {
    FieldEditorSetup setup;
    setup.Kind = kind;
    setup.Text = text;
    // The point size is scaled by the zoom and rounded: 10 at zoom 1.5 gives 15.
    setup.Font =
        FontInfo{field.FontName, std::round(field.FontSize * output.Zoom), field.FontStyle, field.Color};
    setup.Left = Pixels(gx + output.MmToDevZoom(field.X));
    setup.Top = Pixels(gy + output.MmToDevZoom(field.Y));
    // The frame is added after the zoom conversion, so it stays the same number of pixels at every
    // zoom.
    setup.Width = Pixels(output.MmToDevZoom(field.Width) + frame);
    setup.Height = Pixels(output.MmToDevZoom(field.Height) + frame);
    return setup;
}

} // namespace brimvale
