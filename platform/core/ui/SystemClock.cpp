#include "ui/SystemClock.h"

#include <QDateTime>

namespace platform {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace platform
