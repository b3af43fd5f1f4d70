#pragma once

#include "ui/Clock.h"

#include <QDateTime>

namespace platform {

// A clock for tests: it shows the time it was given until it is set or
// advanced.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& time) : m_time(time) {}

    QDateTime now() const override { return m_time; }
    void set(const QDateTime& time) { m_time = time; }
    void advanceSeconds(qint64 seconds) { m_time = m_time.addSecs(seconds); }

private:
    QDateTime m_time;
};

} // namespace platform
