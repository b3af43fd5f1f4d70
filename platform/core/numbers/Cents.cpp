#include "numbers/Cents.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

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

// Wide enough for a 64-bit count times the digits of a price times 100.
__extension__ typedef __int128 Wide;

// A unit price as the decimal it was written as: the shortest decimal that
// reads back as the float (what a catalogue's "8.333" became), digits x
// 10^-decimals.
struct DecimalPrice
{
    Wide digits = 0;
    int decimals = 0;
};

constexpr int kMostDecimals = 30;

// A price that is not finite has none; an amount beyond +-10^13 is held
// there.
std::optional<DecimalPrice> ShortestDecimal(float price)
{
    if (!std::isfinite(price))
        return std::nullopt;
    price = std::clamp(price, -static_cast<float>(kLargestAmount), static_cast<float>(kLargestAmount));
    // Fixed notation of a float within 10^13 is at most 14 digits before the
    // point and some 45 after it.
    char text[64];
    const std::to_chars_result written = std::to_chars(std::begin(text), std::end(text), price, std::chars_format::fixed);
    if (written.ec != std::errc())
        return std::nullopt;
    DecimalPrice decimal;
    bool afterPoint = false;
    for (const char* c = text; c != written.ptr; ++c) {
        if (*c == '.') {
            afterPoint = true;
        } else if (*c >= '0' && *c <= '9') {
            if (afterPoint && ++decimal.decimals > kMostDecimals)
                return decimal;
            decimal.digits = decimal.digits * 10 + (*c - '0');
        }
    }
    if (text[0] == '-')
        decimal.digits = -decimal.digits;
    return decimal;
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

int64_t PiecesPriceCents(int64_t count, float unitPrice)
{
    const std::optional<DecimalPrice> price = ShortestDecimal(unitPrice);
    if (!price)
        return 0;
    // count x digits / 10^decimals in cents; below 10^30 the product of any
    // 64-bit count and the digits of a float stays under half a cent.
    if (price->decimals > kMostDecimals)
        return 0;
    const Wide hundredths = static_cast<Wide>(count) * price->digits * 100;
    Wide scale = 1;
    for (int i = 0; i < price->decimals; ++i)
        scale *= 10;
    const Wide magnitude = hundredths < 0 ? -hundredths : hundredths;
    // An exact half of a cent goes up, away from zero.
    const Wide rounded = (2 * magnitude + scale) / (2 * scale);
    if (rounded > std::numeric_limits<int64_t>::max())
        return RangeEnd(hundredths < 0);
    return static_cast<int64_t>(hundredths < 0 ? -rounded : rounded);
}

QString PiecesPriceText(int64_t count, float unitPrice)
{
    return FormatCents(PiecesPriceCents(count, unitPrice));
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
