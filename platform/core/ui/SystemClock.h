/*
 * The Clock that reads the computer's own time.
 */
#pragma once

#include "ui/Clock.h"

namespace platform {

class SystemClock : public Clock {
public:
    QDateTime now() const override;
    int64_t steadyMsecs() const override;
};

} // namespace platform
