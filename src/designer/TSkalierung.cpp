#include "designer/TSkalierung.h"

#include "designer/DialogState.h"
#include "document/ZeugnisFormular.h"
#include "text/NumberFields.h"

namespace brimvale {

namespace {

double Percentage(const std::u16string& text) {
    double value = 100;
    if (!ParseDecimalField(text, value) || !(value > 0)) return 100;
    return value;
}

} // namespace

TSkalierung::TSkalierung(ZeugnisFormular& scaled) : form(scaled) {
    Add("hScale", FieldKind::Text, u"horizontale Skalierung:").Text = u"100";
    Add("hEinheit", FieldKind::Label).Text = u"%";
    DialogField& vertical = Add("vScale", FieldKind::Text, u"vertikale Skalierung:");
    vertical.Text = u"--";
    vertical.Enabled = false;
    Add("vEinheit", FieldKind::Label).Text = u"%";
    Add("gleichmaessig", FieldKind::Check, u"Gleichmäßige Skalierung").Checked = true;
}

void TSkalierung::Changed(std::string_view name) {
    if (name != "gleichmaessig") return;
    DialogField& vertical = Field("vScale");
    if (Field("gleichmaessig").Checked) {
        vertical.Text = u"--";
        vertical.Enabled = false;
    } else {
        vertical.Text = Field("hScale").Text;
        vertical.Enabled = true;
    }
}

std::optional<std::string> TSkalierung::Confirm() {
    const double h = Percentage(Field("hScale").Text);
    const double v = Field("gleichmaessig").Checked ? h : Percentage(Field("vScale").Text);
    // 100 % both ways (also what an unreadable entry counts as) leaves the form as it was, so
    // closing it must not ask to save a change nobody made.
    if (h == 100 && v == 100) return std::nullopt;
    form.ScaleAll(h / 100, v / 100);
    // Scaled geometry is a change like any other edit: closing must offer to save it.
    form.Unchanged = false;
    return std::nullopt;
}

bool ShowSkalierung(ZeugnisFormular& form) {
    TSkalierung dialog(form);
    return ShowDialog(dialog);
}

} // namespace brimvale
