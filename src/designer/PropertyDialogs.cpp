/*
 * Maps each object type's file tag to its property dialog and installs that mapping as the object
 * module's EditProperties hook. OpenPropertyDialog chooses by tag, and ShowFor then checks the
 * dynamic type, builds the dialog on the typed object and shows it through ShowDialog. An unknown
 * tag, or an object whose class fails the cast, answers false without showing anything. Only the
 * picture dialog also receives the output device.
 */
#include "designer/PropertyDialogs.h"

#include "designer/DialogState.h"
#include "designer/TBarcodeObjectDialog.h"
#include "designer/TGroupObjectDialog.h"
#include "designer/TInputStringObjectDialog.h"
#include "designer/TInputTabObjectDialog.h"
#include "designer/TInputTextObjectDialog.h"
#include "designer/TLineObjectDialog.h"
#include "designer/TPPictureObjectDialog.h"
#include "designer/TPictureObjectDialog.h"
#include "designer/TStringObjectDialog.h"
#include "designer/TTabObjectDialog.h"
#include "designer/TTextObjectDialog.h"
#include "designer/TVarTabObjectDialog.h"
#include "document/ObjectModule.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"

namespace brimvale {

namespace {

// Shows the dialog made for the object when it is of type T.
template <class T, class Dialog, class... Extra> bool ShowFor(ObjectRec& object, Extra&... extra) {
    // Guards against an object whose tag does not match its class; no dialog is built then.
    auto* typed = dynamic_cast<T*>(&object);
    if (!typed) return false;
    Dialog dialog(*typed, extra...);
    return ShowDialog(dialog);
}

} // namespace

bool OpenPropertyDialog(ObjectRec& object, Ausgabe& output) {
    // By the type's own tag, so that an input line gets its dialog and not the text line's.
    const std::string tag = object.FileTag();
    // Tags are compared exactly; any tag not listed here falls through to false.
    if (tag == "@String") return ShowFor<StringObject, TStringObjectDialog>(object);
    if (tag == "@Text") return ShowFor<TextObject, TTextObjectDialog>(object);
    if (tag == "@Line") return ShowFor<LineObject, TLineObjectDialog>(object);
    if (tag == "@Tabelle") return ShowFor<TabObject, TTabObjectDialog>(object);
    if (tag == "@VarTabelle") return ShowFor<pTabObject, TVarTabObjectDialog>(object);
    if (tag == "@InputTabelle") return ShowFor<InputTabObject, TInputTabObjectDialog>(object);
    if (tag == "@InputString") return ShowFor<InputStringObject, TInputStringObjectDialog>(object);
    if (tag == "@InputText") return ShowFor<InputTextObject, TInputTextObjectDialog>(object);
    if (tag == "@Picture") return ShowFor<PictureObject, TPictureObjectDialog>(object, output);
    if (tag == "@PPicture") return ShowFor<PPictureObject, TPPictureObjectDialog>(object);
    if (tag == "@Group") return ShowFor<GroupObject, TGroupObjectDialog>(object);
    if (tag == "@Barcode") return ShowFor<BarcodeObject, TBarcodeObjectDialog>(object);
    return false;
}

void InstallPropertyDialogs() {
    // From here on, every EditProperties call on an object goes through OpenPropertyDialog and its
    // dialogs.
    Objects().EditPropertiesHook = &OpenPropertyDialog;
}

} // namespace brimvale
