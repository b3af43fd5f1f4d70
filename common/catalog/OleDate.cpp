/*
 * Converts Qt dates and times to OLE day numbers and back, with whole days counted from one epoch
 * and the time as a fraction of 86400 seconds.
 */
#include "OleDate.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr double secondsPerDay = 86400.0;

QDate OleEpoch() { return QDate(1899, 12, 30); }

} // namespace

double OleDateOf(const QDate& date)
{
    return static_cast<double>(OleEpoch().daysTo(date));
}

double OleTimeOf(const QTime& time)
{
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    return seconds / secondsPerDay;
}

QDateTime DateTimeOfOle(double oleDate)
{
    const double days = std::floor(oleDate);
    // Rounding absorbs the binary error of the fraction; 0.25 gives 21600 seconds, 06:00.
    const qint64 seconds = std::llround((oleDate - days) * secondsPerDay);
    const QDate date = OleEpoch().addDays(static_cast<qint64>(days));
    return QDateTime(date, QTime(0, 0)).addSecs(seconds);
}
