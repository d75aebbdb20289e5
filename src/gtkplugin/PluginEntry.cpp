// The window toolkit's plugin (libBrimvaleGtk.so): its one entry hands the library the toolkit's
// functions. Everything else it uses lives in the library's core, shared with the library.
#include "gtk/Toolkit.h"

extern "C" __attribute__((visibility("default"))) const brimvale::WindowToolkit* BrimvaleWindowToolkit() {
    return &brimvale::GtkWindowToolkit();
}
