#pragma once

#include <cstdint>

class QDateTime;

namespace platform {

// The time as the program sees it; tests put in a FixedClock.
class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary start on a clock that only runs on:
    // for spans (how long a job has run). Neither a change of the wall
    // clock nor of the time zone moves it, and it is cheap to read where
    // now() converts to local time at every reading.
    virtual int64_t steadyMsecs() const = 0;
};

} // namespace platform
