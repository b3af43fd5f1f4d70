#include "numbers/Cents.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Far beyond any price of a project, near enough that the hundredths of a
// million such amounts still add up within 64 bits.
constexpr double kLargestAmount = 1e13;

} // namespace

int64_t CentsAsPrinted(double amount)
{
    if (std::isnan(amount))
        return 0;
    const QString text = FormatFixed(std::clamp(amount, -kLargestAmount, kLargestAmount), 2);
    // "[-]digits.dd": the digits without the point are the hundredths.
    int64_t cents = 0;
    for (const QChar c : text) {
        if (c.isDigit())
            cents = cents * 10 + c.digitValue();
    }
    return text.startsWith(QLatin1Char('-')) ? -cents : cents;
}

QString FormatCents(int64_t cents)
{
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    return QString::asprintf("%s%llu.%02llu", cents < 0 ? "-" : "", static_cast<unsigned long long>(magnitude / 100),
                             static_cast<unsigned long long>(magnitude % 100));
}

int64_t AddCents(int64_t total, int64_t amount)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(total, amount, &sum))
        return sum;
    return amount < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

} // namespace platform
