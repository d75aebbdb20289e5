#include "designer/EventClock.h"

namespace brimvale {

Clock::time_point EventClock::At(uint32_t eventMs, Clock::time_point now) {
    if (eventMs == 0) return lastStamp ? lastMoment : now;
    if (!lastStamp) {
        lastStamp = eventMs;
        lastMoment = now;
        return now;
    }
    // The signed distance from the last stamp: events may also arrive slightly out of order.
    const auto distance = static_cast<int32_t>(eventMs - *lastStamp);
    lastStamp = eventMs;
    lastMoment += std::chrono::milliseconds(distance);
    return lastMoment;
}

} // namespace brimvale
