/*
 * Defines the message shown to calls that find no display.
 */
#include "designer/WindowToolkit.h"

namespace brimvale {

const char16_t* const NoDisplayMessage =
    u"Keine Anzeige verfügbar: der Designer braucht eine grafische Oberfläche (DISPLAY)";

} // namespace brimvale
