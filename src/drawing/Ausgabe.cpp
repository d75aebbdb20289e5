/*
 * Converts millimetres to device units of 1/Resolution inch, with or without Zoom, capping large
 * results at DeviceCap.
 */
#include "drawing/Ausgabe.h"

namespace brimvale {

double Ausgabe::MmToDev(double mm) const {
    // For example, 25.4 mm at Resolution 72 gives 1 inch, which is 72 device units.
    long double device = static_cast<long double>(mm) / 25.4L * Resolution;
    return device > DeviceCap ? DeviceCap : static_cast<double>(device);
}

double Ausgabe::MmToDevZoom(double mm) const {
    long double device = static_cast<long double>(Zoom) * mm / 25.4L * Resolution;
    return device > DeviceCap ? DeviceCap : static_cast<double>(device);
}

} // namespace brimvale
