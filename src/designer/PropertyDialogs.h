// The property dialog of every object type, opened through the objects' EditProperties hook.
#pragma once

namespace brimvale {

class Ausgabe;
class ObjectRec;

// Opens the dialog of the object's type on it through the installed presenter; true when it
// was confirmed. Types without a dialog answer false.
bool OpenPropertyDialog(ObjectRec& object, Ausgabe& output);

// Makes ObjectRec::EditProperties open the dialogs (the object module must be installed).
void InstallPropertyDialogs();

} // namespace brimvale
