#include "DxfRealText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace drawport {
namespace {

// Below this magnitude a value's thousandths are a whole number that a
// double holds exactly.
constexpr double kWholeThousandthsLimit = 1e12;

// The digits of n / 1000 for n in 0..999 behind the point: three, less the
// trailing zeros, one at least ("0" for none).
struct FractionDigits {
    char text[3];
    uint8_t length;
};

constexpr std::array<FractionDigits, 1000> kFractionDigits = [] {
    std::array<FractionDigits, 1000> table{};
    for (int n = 0; n < 1000; ++n) {
        FractionDigits& digits = table[static_cast<size_t>(n)];
        digits.text[0] = static_cast<char>('0' + n / 100);
        digits.text[1] = static_cast<char>('0' + n / 10 % 10);
        digits.text[2] = static_cast<char>('0' + n % 10);
        digits.length = n % 100 == 0 ? 1 : n % 10 == 0 ? 2 : 3;
    }
    return table;
}();

} // namespace

// Plan coordinates are whole thousandths of their unit in mm, cm and m
// alike: such a value is written digit by digit, as the decimal n / 1000
// that it is the nearest double to. Other values take the shortest text
// that reads back.
char* PutRealText(char* out, double value)
{
    if (std::fabs(value) < kWholeThousandthsLimit) {
        // The nearest whole number of thousandths, or a neighbour of it,
        // which the check below turns away.
        const auto n = static_cast<int64_t>(value * 1000.0 + std::copysign(0.5, value));
        if (static_cast<double>(n) / 1000.0 == value) {
            // -0.0 is written as 0.0.
            *out = '-';
            out += n < 0 ? 1 : 0;
            const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
            out = std::to_chars(out, out + 20, magnitude / 1000).ptr;
            *out++ = '.';
            // All three digits are copied, the trailing zeros then dropped.
            const FractionDigits& fraction = kFractionDigits[magnitude % 1000];
            std::memcpy(out, fraction.text, sizeof(fraction.text));
            return out + fraction.length;
        }
    }
    char* const start = out;
    out = std::to_chars(out, out + kLongestRealText - 2, value).ptr;
    if (std::find_if(start, out, [](char c) { return c == '.' || c == 'e'; }) == out) {
        *out++ = '.';
        *out++ = '0';
    }
    return out;
}

char* DxfRealTextCache::PutAndRemember(char* out, double value, Entry& entry)
{
    char* const end = PutRealText(out, value);
    const auto length = static_cast<size_t>(end - out);
    if (length <= sizeof(entry.text)) {
        entry.bits = std::bit_cast<uint64_t>(value);
        std::memcpy(entry.text, out, length);
        entry.length = static_cast<uint8_t>(length);
    }
    return end;
}

} // namespace drawport
