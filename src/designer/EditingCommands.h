// The designer's commands that edit the objects of the shown page: alignment, delete, the
// clipboard, duplicate, export and import of objects, grouping, select all, stacking order,
// undo of geometry and the conversion between text and input objects. Each works on an explicit
// context and tells its caller what to do afterwards.
#pragma once

#include <cstdint>

namespace brimvale {

class DesignerClipboard;
class ObjectRec;
class ZeugnisFormular;

struct EditContext {
    ZeugnisFormular& Form;
    int32_t Page; // the shown page, 1-based; a page the form does not have holds no objects
    // The reference object of the alignment commands and the object the last command made;
    // not owned. The selection is the objects' Selected flag.
    ObjectRec*& ActiveObject;
    DesignerClipboard& Clipboard;
    bool PlanMode; // chooses the plan forms' file type for export and import
};

struct EditResult {
    bool Changed = false; // the caller marks the document modified
    bool Redraw = false;  // the caller redraws the page
};

// Alignment of every selected object but the active one to the active object (the reference,
// which need not be selected). Nothing happens without an active object.
EditResult LinksAusrichten(EditContext& context);    // left edges
EditResult RechtsAusrichten(EditContext& context);   // right edges
EditResult ObenAusrichten(EditContext& context);     // top edges
EditResult UntenAusrichten(EditContext& context);    // bottom edges
EditResult MitteAusrichten(EditContext& context);    // horizontal centres
EditResult VertikalAusrichten(EditContext& context); // vertical centres
EditResult BreiteAusrichten(EditContext& context);   // left edge and width
EditResult HoeheAusrichten(EditContext& context);    // top edge and height

// "Objekt Löschen": destroys the selected objects.
EditResult mnuLoeschenClick(EditContext& context);
// "Objekt kopieren": the clipboard gets copies of the selected objects.
EditResult KopierenClick(EditContext& context);
// "Objekt ausschneiden": copy, then delete.
EditResult Ausschneiden1Click(EditContext& context);
// "Objekt einfügen": copies of the clipboard's objects on top of the page, selected, at the
// positions they were copied from.
EditResult EinfuegenClick(EditContext& context);
// "Duplizieren": a copy of every selected object 2 mm right of and below it.
EditResult DuplizierenClick(EditContext& context);
// "Exportieren": the selected objects into a form file chosen by the user.
EditResult ExportClick(EditContext& context);
// "Importieren": the objects of the first page of a form file chosen by the user, pasted.
EditResult ImportierenClick(EditContext& context);

// "Gruppieren": the selected objects become the members of a new group on top of the page.
EditResult GroupClick(EditContext& context);
// "Gruppe aufheben": the active group's members go back onto the page, on top and selected.
EditResult UnGroupClick(EditContext& context);
// "Alle markieren": selects every object; the topmost becomes the active object.
EditResult AlleMarkierenClick(EditContext& context);
// "Alle gruppieren": select all, then group.
EditResult GroupAllClick(EditContext& context);

// "Nach vorne" and "Nach hinten": the selected objects on top of, or below, all others.
EditResult NachVorneHolenClick(EditContext& context);
EditResult NachHintenLegenClick(EditContext& context);

// "Größenänderung zurücknehmen": every selected object gets back the geometry it had when it
// was selected.
EditResult GroessenAenderungZurcknehmenClick(EditContext& context);

// "Eingabefeld erstellen": selected text lines and text blocks become input fields named by
// their text, and input fields become texts showing their placeholder.
EditResult EingabefeldErstellen1Click(EditContext& context);

} // namespace brimvale
