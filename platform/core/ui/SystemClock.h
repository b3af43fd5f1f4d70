#pragma once

#include "ui/Clock.h"

namespace platform {

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

} // namespace platform
