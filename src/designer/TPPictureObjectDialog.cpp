/*
 * Edits a placeholder picture: the constructor fills the fields and WriteBack copies them back,
 * with the picture file named by the placeholder rather than loaded here.
 */
#include "designer/TPPictureObjectDialog.h"

#include "objects/PPictureObject.h"

namespace brimvale {

TPPictureObjectDialog::TPPictureObjectDialog(PPictureObject& object) : object(object) {
    AddGeometry(object);
    // Here the condition field reacts to a single click rather than a double click.
    AddCondition(object, FieldActivation::Click);
    Add("Platzhalter", FieldKind::Text, u"Platzhalter:",
        u"Hier wird der Name des Platzhalters eingegeben, der den Dateinamen bestimmt")
        .Text = object.Platzhalter;
    Add("Proportional", FieldKind::Check, u"Seitenverhältnis beibehalten").Checked = object.Proportional;
}

void TPPictureObjectDialog::WriteBack() {
    ReadGeometry(object);
    object.Condition = Field("Bedingung").Text;
    object.Platzhalter = Field("Platzhalter").Text;
    object.Proportional = Field("Proportional").Checked;
}

} // namespace brimvale
