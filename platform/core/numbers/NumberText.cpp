#include "numbers/NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Number text is ASCII; any other character ends a number, so it is mapped
// to one that no number contains.
std::string ToAscii(QStringView text)
{
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text)
        ascii.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
    return ascii;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

size_t CountDigits(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - from;
}

// Length of the decimal number at the start of text: [sign] digits [. digits]
// [e [sign] digits], at least one digit in the mantissa; 0 when there is none.
// The exponent counts only when digits follow its letter, as in strtod.
size_t ScanDecimal(std::string_view text)
{
    size_t pos = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const size_t whole = CountDigits(text, pos);
    pos += whole;
    size_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        fraction = CountDigits(text, pos + 1);
        if (whole + fraction > 0)
            pos += 1 + fraction;
    }
    if (whole + fraction == 0)
        return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const size_t digits = CountDigits(text, exponent);
        if (digits > 0)
            pos = exponent + digits;
    }
    return pos;
}

// strtod of the C locale, whatever the process locale is.
double CLocaleStrtod(const std::string& number)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// The integer at the start of text (after the sign), clamped to 32 bits;
// the number of characters taken goes to length (0 when there is none).
int32_t ScanInt(std::string_view text, size_t& length)
{
    const bool negative = !text.empty() && text[0] == '-';
    const size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    const size_t digits = CountDigits(text, start);
    length = digits == 0 ? 0 : start + digits;
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t magnitude = 0;
    for (size_t i = start; i < start + digits; ++i)
        magnitude = std::min(limit + 1, magnitude * 10 + (text[i] - '0'));
    if (magnitude > limit)
        length = std::string_view::npos; // out of range
    magnitude = std::min(magnitude, limit);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// UTF-8 needs no mapping to be read as ASCII: every byte of a character
// beyond ASCII is 0x80 or above, which no number or blank contains.
std::string_view AsciiOfUtf8(QByteArrayView utf8)
{
    return std::string_view(utf8.data(), size_t(utf8.size()));
}

int32_t LeadingIntOfAscii(std::string_view rest)
{
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    size_t length = 0;
    return ScanInt(rest, length);
}

double LeadingDoubleOfAscii(std::string_view rest)
{
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    const size_t length = ScanDecimal(rest);
    return length == 0 ? 0.0 : CLocaleStrtod(std::string(rest.substr(0, length)));
}

} // namespace

QString FormatInt(int32_t value)
{
    return QString::fromStdString(fmt::format("{}", value));
}

QString FormatFixed(double value, int decimals)
{
    return QString::fromStdString(fmt::format("{:.{}f}", value, std::clamp(decimals, 0, 17)));
}

std::optional<int32_t> ParseInt(QStringView text)
{
    const std::string ascii = ToAscii(text);
    const std::string_view trimmed = TrimBlanks(ascii);
    size_t length = 0;
    const int32_t value = ScanInt(trimmed, length);
    if (length == 0 || length != trimmed.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(QStringView text)
{
    const std::string ascii = ToAscii(text);
    const std::string_view trimmed = TrimBlanks(ascii);
    const size_t length = ScanDecimal(trimmed);
    if (length == 0 || length != trimmed.size())
        return std::nullopt;
    const double value = CLocaleStrtod(std::string(trimmed));
    if (value == std::numeric_limits<double>::infinity() || value == -std::numeric_limits<double>::infinity())
        return std::nullopt;
    return value;
}

int32_t LeadingInt(QStringView text)
{
    return LeadingIntOfAscii(ToAscii(text));
}

int32_t LeadingInt(QByteArrayView utf8)
{
    return LeadingIntOfAscii(AsciiOfUtf8(utf8));
}

double LeadingDouble(QStringView text)
{
    return LeadingDoubleOfAscii(ToAscii(text));
}

double LeadingDouble(QByteArrayView utf8)
{
    return LeadingDoubleOfAscii(AsciiOfUtf8(utf8));
}

} // namespace platform
