#pragma once

#include "host/IEngineRandom.h"

#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"

#include <QDateTime>

// The runtime generator and a clock fixed at 5 January 2026, 8:00.
class FakeEngineRandom : public IEngineRandom
{
public:
    platform::RandomGenerator& Random() override { return random; }
    const platform::Clock& Time() const override { return clock; }

    platform::CRuntimeRandom random;
    platform::FixedClock clock{QDateTime(QDate(2026, 1, 5), QTime(8, 0))};
};
