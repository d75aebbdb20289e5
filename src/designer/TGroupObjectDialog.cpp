/*
 * Edits a group's position, header or footer mark and condition; the constructor fills the fields
 * and WriteBack copies them back without touching the size.
 */
#include "designer/TGroupObjectDialog.h"

#include "objects/GroupObject.h"

namespace brimvale {

TGroupObjectDialog::TGroupObjectDialog(GroupObject& object) : object(object) {
    AddPosition(object);
    Add("chkIstKopf", FieldKind::Check, u"&Kopfzeile",
        u"Soll die Gruppe automatisch als Kopfzeile ausgegeben werden?")
        .Checked = object.IstKopf;
    Add("chkIstFuss", FieldKind::Check, u"&Fußzeile",
        u"Soll die Gruppe automatisch als Fußzeile ausgegeben werden?")
        .Checked = object.IstFuss;
    AddCondition(object, FieldActivation::DoubleClick);
}

void TGroupObjectDialog::Changed(std::string_view name) {
    ObjectDialog::Changed(name);
    // Any change to one mark, checking or unchecking, clears the other, so after a change at most
    // one is on.
    if (name == "chkIstKopf")
        Field("chkIstFuss").Checked = false;
    else if (name == "chkIstFuss")
        Field("chkIstKopf").Checked = false;
}

void TGroupObjectDialog::WriteBack() {
    ReadPosition(object);
    object.Condition = Field("Bedingung").Text;
    object.IstKopf = Field("chkIstKopf").Checked;
    object.IstFuss = Field("chkIstFuss").Checked;
}

} // namespace brimvale
