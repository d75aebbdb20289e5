// The moments of the window's input events on the designer model's clock. The toolkit stamps
// every event with the time it happened (milliseconds of the display server, a 32-bit count that
// wraps); an event handled late, after a stall, must still count as happening when it did, or
// queued motions handled at once would all seem to come at the same moment.
#pragma once

#include "designer/DesignerState.h"

#include <cstdint>
#include <optional>

namespace brimvale {

class EventClock {
  public:
    // The moment of an event stamped `eventMs`, handled at `now`. The first stamp is tied to the
    // moment it is handled; later stamps keep their distance from the one before (across the
    // counter's wrap). A stamp of 0 (an event made by a program, without a time) is taken as the
    // last moment known, or `now` before any.
    Clock::time_point At(uint32_t eventMs, Clock::time_point now);

  private:
    std::optional<uint32_t> lastStamp;
    Clock::time_point lastMoment{};
};

} // namespace brimvale
