#pragma once

class QDateTime;

namespace platform {

// The time as the program sees it; tests put in a FixedClock.
class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual QDateTime now() const = 0;
};

} // namespace platform
