/*
 * Takes the local time from Qt and the steady reading from the standard library's steady clock,
 * cut to whole milliseconds.
 */
#include "ui/SystemClock.h"

#include <QDateTime>

#include <chrono>

namespace platform {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

int64_t SystemClock::steadyMsecs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace platform
