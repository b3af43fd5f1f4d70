#pragma once

#include "ui/Clock.h"

#include <QDateTime>

namespace platform {

// A clock for tests: it shows the time it was given until it is set or
// advanced. Setting it is the user setting the wall clock (the steady
// reading stays); advancing it is time passing (both readings run on).
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& time) : m_time(time) {}

    QDateTime now() const override { return m_time; }
    int64_t steadyMsecs() const override { return m_steadyMsecs; }
    void set(const QDateTime& time) { m_time = time; }
    void advanceSeconds(qint64 seconds) { advanceMsecs(seconds * 1000); }
    void advanceMsecs(qint64 msecs)
    {
        m_time = m_time.addMSecs(msecs);
        m_steadyMsecs += msecs;
    }

private:
    QDateTime m_time;
    int64_t m_steadyMsecs = 0;
};

} // namespace platform
