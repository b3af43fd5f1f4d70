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

// The amount's "%.<decimals>f" text read as a whole number of its last
// decimal place.
int64_t FixedAsPrinted(double amount, int decimals)
{
    if (std::isnan(amount))
        return 0;
    const QString text = FormatFixed(std::clamp(amount, -kLargestAmount, kLargestAmount), decimals);
    // "[-]digits.d...": the digits without the point.
    int64_t whole = 0;
    for (const QChar c : text) {
        if (c.isDigit())
            whole = whole * 10 + c.digitValue();
    }
    return text.startsWith(QLatin1Char('-')) ? -whole : whole;
}

// Where an amount beyond the 64-bit range is held: its end on the amount's side.
int64_t RangeEnd(bool negative)
{
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

} // namespace

int64_t CentsAsPrinted(double amount)
{
    return FixedAsPrinted(amount, 2);
}

int64_t TenthsAsPrinted(double amount)
{
    return FixedAsPrinted(amount, 1);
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
    return RangeEnd(amount < 0);
}

int64_t PiecesPriceCents(int64_t count, double unitPrice)
{
    const int64_t unitCents = CentsAsPrinted(unitPrice);
    int64_t price = 0;
    if (!__builtin_mul_overflow(count, unitCents, &price))
        return price;
    return RangeEnd((count < 0) != (unitCents < 0));
}

int64_t CentsAtRate(int64_t cents, int64_t rateTenthsOfPercent)
{
    constexpr int64_t kTenthsOfWhole = 1000;
    // cents = whole x 1000 + part, both of the sign of cents: whole x rate is
    // whole hundredths already, only part x rate / 1000 has a fraction.
    const int64_t whole = cents / kTenthsOfWhole;
    const int64_t part = cents % kTenthsOfWhole;
    int64_t wholeShare = 0;
    int64_t partShare = 0;
    if (__builtin_mul_overflow(whole, rateTenthsOfPercent, &wholeShare)
        || __builtin_mul_overflow(part, rateTenthsOfPercent, &partShare))
        return RangeEnd((cents < 0) != (rateTenthsOfPercent < 0));
    int64_t rounded = partShare / kTenthsOfWhole;
    const int64_t rest = partShare % kTenthsOfWhole;
    if (2 * rest >= kTenthsOfWhole)
        ++rounded;
    else if (-2 * rest >= kTenthsOfWhole)
        --rounded;
    return AddCents(wholeShare, rounded);
}

} // namespace platform
